/*
 * Keeps RGBA8 images in memory, generates the stock ones and shares named ones through a static
 * cache. A lookup goes to the cache first, then to makeStock, and falls back to the placeholder.
 * The constructor and setPixels both force the pixel array to width * height * 4 bytes, which the
 * index arithmetic in pixel relies on. Files loaded with loadFile enter the cache only through
 * define.
 */
#include "engine/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <map>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::uint8_t toByte(float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Built on first call, so it is ready even for callers that run during static initialization. The
// std::less<> comparator allows lookups by string_view without making a string.
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& cache() {
  static std::map<std::string, std::shared_ptr<Texture>, std::less<>> c;
  return c;
}

// Makes a new texture on each call; findAsset does the sharing. A nullptr tells it that the name
// is not a stock one.
std::shared_ptr<Texture> makeStock(std::string_view name) {
  if (name == "white") return Texture::flat(Color::white());
  if (name == "black") return Texture::flat(Color::black());
  if (name == "grey" || name == "gray") return Texture::flat({0.5f, 0.5f, 0.5f, 1});
  if (name == "checker") return Texture::checker(64, Color::white(), {0.6f, 0.6f, 0.6f, 1}, 8);
  if (name == "grid") {
    // Light tiles with dark seams: reads as a floor or wall grid from any distance.
    auto t = Texture::flat({0.85f, 0.85f, 0.85f, 1}, 64);
    std::vector<std::uint8_t> px = t->pixels();
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (x < 2 || y < 2)
          for (int c = 0; c < 3; ++c) px[static_cast<std::size_t>((y * 64 + x) * 4 + c)] = 90;
    t->setPixels(std::move(px));
    return t;
  }
  return nullptr;
}
}  // namespace

Texture::Texture(int w, int h, std::vector<std::uint8_t> rgba, std::string name)
    : width_(std::max(w, 1)), height_(std::max(h, 1)), pixels_(std::move(rgba)), name_(std::move(name)) {
  // Too few bytes are filled up with 255 (opaque white when whole pixels are missing), and surplus
  // ones are cut off.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255);
}

Texture::~Texture() = default;

Color Texture::pixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * width_ + x) * 4)];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::setPixels(std::vector<std::uint8_t> rgba) {
  rgba.resize(pixels_.size(), 255);
  pixels_ = std::move(rgba);
  // Marks a GPU copy made from the earlier pixels as out of date.
  ++version_;
}

std::shared_ptr<Texture> Texture::flat(Color c, int size) {
  size = std::max(size, 1);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size) * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    px[i] = toByte(c.r);
    px[i + 1] = toByte(c.g);
    px[i + 2] = toByte(c.b);
    px[i + 3] = toByte(c.a);
  }
  return std::make_shared<Texture>(size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::checker(int size, Color a, Color b, int cells) {
  size = std::max(size, 1);
  // More cells than pixels could not be drawn, so the size is the upper limit.
  cells = std::clamp(cells, 1, size);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(size * size) * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Multiplying before dividing spreads uneven sizes over the board: 10 pixels in 3 cells give
      // columns of 4, 3 and 3. With size 64 and 8 cells, pixel (9, 0) is in cell (1, 0), an odd
      // sum, and takes b.
      const bool even = ((x * cells / size) + (y * cells / size)) % 2 == 0;
      const Color& c = even ? a : b;
      std::uint8_t* p = &px[static_cast<std::size_t>((y * size + x) * 4)];
      p[0] = toByte(c.r);
      p[1] = toByte(c.g);
      p[2] = toByte(c.b);
      p[3] = toByte(c.a);
    }
  return std::make_shared<Texture>(size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::loadFile(const std::filesystem::path& file) {
  int w = 0, h = 0, n = 0;
  // The flip is a global stb_image setting, so it is switched back right after the load, before
  // the failure check, to leave other users of the library unaffected.
  stbi_set_flip_vertically_on_load(1);
  // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
  stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  stbi_set_flip_vertically_on_load(0);
  if (!data) {
    log::errorf("Cannot read image {}: {}", file.string(), stbi_failure_reason());
    return nullptr;
  }
  std::vector<std::uint8_t> px(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return std::make_shared<Texture>(w, h, std::move(px), file.filename().string());
}

std::shared_ptr<Texture> Texture::findAsset(std::string_view name) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  auto tex = makeStock(name);
  // The placeholder is not stored under the unknown name, so a later define() of that name still
  // takes effect.
  if (!tex) {
    log::warnOnce(fmt::format("Unknown texture \"{}\"; drawing a placeholder", name));
    return placeholder();
  }
  tex->name_ = std::string(name);
  c.emplace(std::string(name), tex);
  return tex;
}

std::shared_ptr<Texture> Texture::placeholder() {
  static const std::shared_ptr<Texture> missing = [] {
    auto t = checker(64, {1, 0, 1, 1}, Color::black(), 8);
    t->name_ = "missing";
    return t;
  }();
  return missing;
}

// Replacing a name, stock names included, affects later lookups; holders of the earlier texture
// keep it.
void Texture::define(std::string name, std::shared_ptr<Texture> texture) { cache()[std::move(name)] = std::move(texture); }

}  // namespace eng
