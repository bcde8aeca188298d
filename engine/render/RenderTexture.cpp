/*
 * Describes render textures by size and name, and keeps a process-wide table of the named ones.
 * Asking for a name creates it on first use, so a camera and a material can refer to the same
 * texture in either order.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <map>

namespace eng {

namespace {
// std::less<> lets find() take a string_view without building a string. The table's shared_ptr
// keeps each texture alive after its users let go.
std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>>& registry() {
  static std::map<std::string, std::shared_ptr<RenderTexture>, std::less<>> m;
  return m;
}
constexpr int kDefaultSize = 512;
}  // namespace

// Sizes below 1 become 1, here and in resize().
RenderTexture::RenderTexture(int w, int h, std::string name)
    : width_(std::max(w, 1)), height_(std::max(h, 1)), name_(std::move(name)) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::resize(int w, int h) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
}

std::shared_ptr<RenderTexture> RenderTexture::findAsset(std::string_view name) {
  auto& m = registry();
  if (auto it = m.find(name); it != m.end()) return it->second;
  auto rt = std::make_shared<RenderTexture>(kDefaultSize, kDefaultSize, std::string(name));
  m.emplace(std::string(name), rt);
  return rt;
}

// Resizes the shared object in place, so everyone holding this name sees the new size; the last
// caller's size wins.
std::shared_ptr<RenderTexture> RenderTexture::named(std::string_view name, int w, int h) {
  auto rt = findAsset(name);
  if (rt->width() != w || rt->height() != h) rt->resize(w, h);
  return rt;
}

}  // namespace eng
