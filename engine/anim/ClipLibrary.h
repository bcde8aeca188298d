#pragma once
// The process-wide set of clips by name: the procedural humanoid and quadruped clips built in
// code, plus every clip file in content/anim/clips (loaded on first use; a file clip replaces a
// built-in clip of the same name).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

namespace eng {

class ClipLibrary {
 public:
  static ClipLibrary& get();

  /// The clip with this name, or nullptr.
  std::shared_ptr<const Clip> find(std::string_view name);
  /// The mirror image of a clip (made once, named "<name> Mirror"), or nullptr.
  std::shared_ptr<const Clip> mirrored(std::string_view name);
  /// Adds or replaces a clip.
  void add(Clip clip);
  /// Names of every clip, sorted.
  std::vector<std::string> names();

  /// Loads one clip file. Returns "" or one error message naming the file and the clip.
  std::string loadFile(const std::string& path);
  /// Loads clips from text (`fileName` is used in messages).
  std::string loadText(std::string_view text, std::string_view fileName);
  /// Drops everything; the next lookup rebuilds the built-ins and reloads the files (tests).
  void reset();

 private:
  void ensureLoaded();

  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> mirrors_;
  bool loaded_ = false;
};

}  // namespace eng
