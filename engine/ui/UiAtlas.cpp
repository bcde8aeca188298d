#include "engine/ui/UiAtlas.h"

#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

namespace eng {

namespace {

constexpr int kShapeSize = 64;
// Each sprite gets a gutter of its own edge pixels: filtering at a sprite's border then reads the
// sprite, not its neighbour in the atlas (which drew faint outlines around round buttons).
constexpr int kGutter = 1;

/// Coverage (0..1) of a built-in shape at pixel centre (x, y) of a 64 x 64 square.
using Shape = std::function<float(float x, float y)>;

float edge(float d) { return std::clamp(d + 0.5f, 0.0f, 1.0f); }

Shape shapeFor(std::string_view name) {
  const float c = kShapeSize * 0.5f, r = c - 0.5f;
  if (name == "Circle") return [=](float x, float y) { return edge(r - std::hypot(x - c, y - c)); };
  if (name == "Ring")
    return [=](float x, float y) {
      const float d = std::hypot(x - c, y - c);
      return edge(r - d) * edge(d - r * 0.75f);
    };
  if (name == "RoundedRect")
    return [=](float x, float y) {
      const float k = 16;  // corner radius
      const float dx = std::max(std::fabs(x - c) - (c - k), 0.0f), dy = std::max(std::fabs(y - c) - (c - k), 0.0f);
      return edge(k - 0.5f - std::hypot(dx, dy));
    };
  if (name == "Vignette")
    // Clear in the middle, darkening smoothly towards the edges and most in the corners; stretched
    // over the screen it shades the edges without bands.
    return [=](float x, float y) {
      const float d = std::hypot((x - c) / c, (y - c) / c);
      const float t = std::clamp((d - 0.55f) / (1.35f - 0.55f), 0.0f, 1.0f);
      return t * t * (3 - 2 * t);
    };
  return {};
}

struct Packed {
  std::shared_ptr<Sprite> sprite;
  int rect = -1;
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
};

void setUv(ImFontAtlas& atlas, Sprite& s, const ImFontAtlasCustomRect* r) {
  const ImVec2 a{static_cast<float>(r->X + kGutter) * atlas.TexUvScale.x, static_cast<float>(r->Y + kGutter) * atlas.TexUvScale.y};
  const ImVec2 b{static_cast<float>(r->X + r->Width - kGutter) * atlas.TexUvScale.x,
                 static_cast<float>(r->Y + r->Height - kGutter) * atlas.TexUvScale.y};
  s.texture = 0;
  s.uv0 = {a.x, b.y};  // the atlas runs top-down, sprites bottom-up
  s.uv1 = {b.x, a.y};
}

}  // namespace

ImFont* UiAtlas::build(ImFontAtlas& atlas) {
  atlas.Clear();
  const std::filesystem::path fontFile = std::filesystem::path(ZEDLINE_FONT_DIR) / "DejaVuSans.ttf";
  ImFont* font = nullptr;
  std::error_code ec;
  if (std::filesystem::exists(fontFile, ec)) font = atlas.AddFontFromFileTTF(fontFile.string().c_str(), kFontPixels);
  if (!font) {
    log::warnOnce(fmt::format("Font \"{}\" not found; using the built-in font", fontFile.string()));
    ImFontConfig cfg;
    cfg.SizePixels = kFontPixels;
    font = atlas.AddFontDefault(&cfg);
  }

  std::vector<Packed> packed;
  for (const auto& s : Sprite::allSprites()) {
    Packed p{s};
    if (s->name == kMissingSpriteName || shapeFor(s->name)) {
      p.w = p.h = kShapeSize;
    } else if (!s->file.empty()) {
      int channels = 0;
      unsigned char* px = stbi_load(s->file.string().c_str(), &p.w, &p.h, &channels, 4);
      if (!px) {
        log::warnOnce(fmt::format("Sprite \"{}\" could not be read from {}", s->name, s->file.string()));
        continue;
      }
      p.rgba.assign(px, px + static_cast<std::size_t>(p.w) * p.h * 4);
      stbi_image_free(px);
    } else {
      continue;  // white, or a texture of its own
    }
    p.rect = atlas.AddCustomRectRegular(p.w + 2 * kGutter, p.h + 2 * kGutter);
    packed.push_back(std::move(p));
  }
  atlas.Build();

  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  std::shared_ptr<Sprite> missing = Sprite::placeholder();
  for (Packed& p : packed) {
    const ImFontAtlasCustomRect* r = atlas.GetCustomRectByIndex(p.rect);
    const Shape shape = shapeFor(p.sprite->name);
    for (int gy = 0; gy < p.h + 2 * kGutter; ++gy) {
      for (int gx = 0; gx < p.w + 2 * kGutter; ++gx) {
        // The gutter repeats the nearest edge pixel.
        const int x = std::clamp(gx - kGutter, 0, p.w - 1), y = std::clamp(gy - kGutter, 0, p.h - 1);
        unsigned char* out = pixels + (static_cast<std::size_t>(r->Y + gy) * width + r->X + gx) * 4;
        if (!p.rgba.empty()) {
          std::copy_n(p.rgba.data() + (static_cast<std::size_t>(y) * p.w + x) * 4, 4, out);
        } else if (shape) {
          out[0] = out[1] = out[2] = 255;
          out[3] = static_cast<unsigned char>(std::lround(shape(x + 0.5f, y + 0.5f) * 255));
        } else {
          const bool odd = ((x / 8) + (y / 8)) % 2 != 0;  // magenta and black checks
          out[0] = out[2] = odd ? 0 : 255;
          out[1] = 0;
          out[3] = 255;
        }
      }
    }
    setUv(atlas, *p.sprite, r);
  }
  if (auto white = Sprite::find("White")) {
    white->texture = 0;
    white->uv0 = white->uv1 = {atlas.TexUvWhitePixel.x, atlas.TexUvWhitePixel.y};
  }
  // File sprites that could not be read show the placeholder.
  for (const auto& s : Sprite::allSprites())
    if (!s->file.empty() && std::none_of(packed.begin(), packed.end(), [&](const Packed& p) { return p.sprite == s; }) && missing) {
      s->texture = 0;
      s->uv0 = missing->uv0;
      s->uv1 = missing->uv1;
    }
  return font;
}

}  // namespace eng
