/*
 * Keeps clips by name and hands them out as shared read-only objects. The first lookup or text
 * load adds the built-in clips and then the files, and a later clip replaces an earlier one of the
 * same name. Mirror images are made on demand in a map of their own, so making one does not add to
 * what find and names return.
 */
#include "engine/anim/ClipLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/anim/AnimContent.h"
#include "engine/anim/BuiltinClips.h"
#include "engine/anim/ClipReader.h"
#include "engine/core/Log.h"
#include "engine/data/TextFile.h"

namespace eng {

ClipLibrary& ClipLibrary::get() {
  static ClipLibrary lib;
  return lib;
}

void ClipLibrary::ensureLoaded() {
  if (loaded_) return;
  // Set before loading, because loadFile leads to loadText, which calls ensureLoaded again.
  loaded_ = true;
  for (Clip& c : buildHumanoidClips()) add(std::move(c));
  for (Clip& c : buildQuadrupedClips()) add(std::move(c));

  const auto dir = animContentDir() / "clips";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the last file by path win a shared clip name on
  // each run.
  std::sort(files.begin(), files.end());
  for (const auto& f : files)
    if (std::string err = loadFile(f.string()); !err.empty()) log::error(err);
}

std::shared_ptr<const Clip> ClipLibrary::find(std::string_view name) {
  ensureLoaded();
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::shared_ptr<const Clip> ClipLibrary::mirrored(std::string_view name) {
  ensureLoaded();
  if (auto it = mirrors_.find(name); it != mirrors_.end()) return it->second;
  auto src = find(name);
  if (!src) return nullptr;
  auto m = std::make_shared<const Clip>(mirrorClip(*src, std::string(name) + " Mirror"));
  mirrors_.emplace(std::string(name), m);
  return m;
}

void ClipLibrary::add(Clip clip) {
  std::string name = clip.name;
  // Drops the mirror of the clip being replaced, so the next mirrored call builds it from the new
  // one.
  mirrors_.erase(name);
  clips_.insert_or_assign(std::move(name), std::make_shared<const Clip>(std::move(clip)));
}

std::vector<std::string> ClipLibrary::names() {
  ensureLoaded();
  std::vector<std::string> out;
  for (const auto& [n, c] : clips_) out.push_back(n);
  return out;
}

std::string ClipLibrary::loadFile(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) return path + ": cannot be read";
  return loadText(text, path);
}

std::string ClipLibrary::loadText(std::string_view text, std::string_view fileName) {
  ensureLoaded();
  std::vector<Clip> clips;
  std::string error;
  // Nothing is added unless the whole text reads without an error.
  if (!ClipReader::read(text, fileName, clips, error)) return error;
  for (Clip& c : clips) add(std::move(c));
  return {};
}

void ClipLibrary::reset() {
  clips_.clear();
  mirrors_.clear();
  loaded_ = false;
}

}  // namespace eng
