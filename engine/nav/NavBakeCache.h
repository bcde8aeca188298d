#pragma once
// Baked navigation meshes kept on disk between runs: one file per scene and bake input, checked
// against the content, the bake settings and the input geometry before it is used.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/NavBakeSettings.h"
#include "engine/nav/NavGeometry.h"

namespace eng {

/// What a cached mesh was baked from; a file is used only when all of it matches.
struct NavBakeKey {
  std::string scene;
  /// Digest of the content the scene came from (the caller's; empty is allowed).
  std::string content;
  NavBakeSettings settings;
  std::uint64_t geometry = 0;
};

class NavBakeCache {
 public:
  /// Largest mesh the cache reads back (bytes); larger files are ignored.
  static constexpr std::uint32_t kMaxMeshBytes = 64u << 20;
  /// Longest content digest kept in a file.
  static constexpr std::uint32_t kMaxContentBytes = 256;

  explicit NavBakeCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  /// Digest of everything in `g` that the bake reads.
  static std::uint64_t geometryDigest(const NavGeometry& g);
  /// The file that holds the mesh for `key`.
  std::filesystem::path fileFor(const NavBakeKey& key) const;
  /// The cached mesh data for `key`: empty when there is none (silently) or when the file is
  /// damaged or was made from something else (one log line).
  std::vector<unsigned char> load(const NavBakeKey& key) const;
  /// Writes the mesh for `key` through a temporary file renamed into place; false (logged) on failure.
  bool store(const NavBakeKey& key, const std::vector<unsigned char>& mesh) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace eng
