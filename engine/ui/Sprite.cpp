/*
 * Keeps one table of sprites by name and hands out shared pointers into it. The table fills itself
 * with the built-in shapes on first use; findAsset adds picture files as they are asked for, and
 * add takes sprites made elsewhere. The current theme dresses a sprite whenever it is created,
 * added or replaced here.
 */
#include "engine/ui/Sprite.h"

#include <map>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/data/ProjectSettings.h"
#include "engine/ui/UiTheme.h"

namespace eng {

namespace {

struct Library {
  // std::less<> lets find search with a string_view without building a std::string.
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::uint64_t fileGeneration = 0;
  // Works on its own map and not through find or add, which would call library() again while its
  // static is still being constructed.
  Library() {
    for (std::string_view n : Sprite::builtInNames()) {
      auto s = std::make_shared<Sprite>();
      s->name = std::string(n);
      s->size = {64, 64};
      UiTheme::current().dress(*s);
      sprites.emplace(s->name, s);
    }
  }
};

Library& library() {
  static Library lib;
  return lib;
}

}  // namespace

const std::vector<std::string_view>& Sprite::builtInNames() {
  static const std::vector<std::string_view> names{"White", "Circle", "Ring", "RoundedRect", "Vignette", kMissingSpriteName};
  return names;
}

std::shared_ptr<Sprite> Sprite::find(std::string_view name) {
  auto& s = library().sprites;
  auto it = s.find(name);
  return it == s.end() ? nullptr : it->second;
}

std::shared_ptr<Sprite> Sprite::findAsset(std::string_view name) {
  if (auto s = find(name)) return s;
  const std::filesystem::path file = contentDir() / "sprites" / (std::string(name) + ".png");
  int w = 0, h = 0, channels = 0;
  std::error_code ec;
  // stbi_info reads the picture's dimensions without decoding its pixels.
  if (std::filesystem::exists(file, ec) && stbi_info(file.string().c_str(), &w, &h, &channels)) {
    auto s = std::make_shared<Sprite>();
    s->name = std::string(name);
    s->size = {static_cast<float>(w), static_cast<float>(h)};
    s->file = file;
    UiTheme::current().dress(*s);
    library().sprites.emplace(s->name, s);
    ++library().fileGeneration;
    return s;
  }
  // The missing name is not stored, so a file that appears later is found by the next call.
  log::warnOnce(fmt::format("Sprite \"{}\" not found; drawing a placeholder", name));
  return placeholder();
}

std::shared_ptr<Sprite> Sprite::placeholder() { return find(kMissingSpriteName); }

void Sprite::add(std::shared_ptr<Sprite> sprite) {
  if (!sprite) return;
  auto& s = library().sprites;
  if (auto it = s.find(sprite->name); it != s.end()) {
    // Keep the shared object so that images holding it see the new picture.
    *it->second = *sprite;
    // The assignment replaced every field, so the theme has to be applied again.
    UiTheme::current().dress(*it->second);
    return;
  }
  UiTheme::current().dress(*sprite);
  s.emplace(sprite->name, std::move(sprite));
}

std::vector<std::shared_ptr<Sprite>> Sprite::allSprites() {
  std::vector<std::shared_ptr<Sprite>> out;
  for (auto& [name, s] : library().sprites) out.push_back(s);
  return out;
}

std::uint64_t Sprite::fileGeneration() { return library().fileGeneration; }

void Sprite::clearAdded() {
  auto& s = library().sprites;
  for (auto it = s.begin(); it != s.end();) {
    bool builtIn = false;
    for (std::string_view n : builtInNames()) builtIn = builtIn || it->first == n;
    // erase returns the next valid iterator. Sprites still held elsewhere live on through their
    // shared pointers, but can no longer be found by name.
    it = builtIn ? std::next(it) : s.erase(it);
  }
}

}  // namespace eng
