/*
 * Stores baked meshes as a raw header followed by the content digest and the mesh bytes, and reads
 * them back only if they fit the request. The file name comes from the scene and the geometry
 * digest; load then compares the header, the exact file size, the content and finally a digest of
 * the mesh, cheapest first. A file that fails a check is treated as a miss, so the caller bakes
 * again. The bytes are in the machine's own layout and order, so the files are a local cache and
 * not an exchange format.
 */
#include "engine/nav/NavBakeCache.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <cstring>
#include <fstream>

#include "engine/core/Digest.h"
#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr std::array<char, 8> kMagic{'Z', 'E', 'D', 'N', 'A', 'V', 0, 0};
// Raise when the layout below or the bake's output format changes.
constexpr std::uint32_t kFormatVersion = 1;
// Counts the floats in the settings, now 8. A field of another size or type would break the copy
// in settingsOf, and a new float changes the header's size, which calls for a new format version.
constexpr int kSettingsFloats = sizeof(NavBakeSettings) / sizeof(float);
static_assert(sizeof(NavBakeSettings) == kSettingsFloats * sizeof(float), "bake settings are plain floats");

// Written and read as raw memory, so the order and types of these members are the file format.
struct FileHeader {
  std::array<char, 8> magic = kMagic;
  std::uint32_t version = kFormatVersion;
  std::uint32_t contentBytes = 0;
  std::uint64_t geometry = 0;
  std::uint64_t meshDigest = 0;
  std::uint32_t meshBytes = 0;
  std::array<float, kSettingsFloats> settings{};
};

std::array<float, kSettingsFloats> settingsOf(const NavBakeSettings& s) {
  std::array<float, kSettingsFloats> out{};
  std::memcpy(out.data(), &s, sizeof s);
  return out;
}

std::uint64_t digestOf(const std::vector<unsigned char>& bytes) {
  Digest64 d;
  d.mix(bytes.data(), bytes.size());
  return d.value();
}

// Why the header does not describe `key` (nullptr when it does).
const char* mismatch(const FileHeader& h, const NavBakeKey& key) {
  if (h.magic != kMagic) return "not a navigation cache";
  if (h.version != kFormatVersion) return "written by another version";
  // Comes before the lengths are used, so a damaged header cannot make load allocate more than the
  // two limits.
  if (h.contentBytes > NavBakeCache::kMaxContentBytes || h.meshBytes > NavBakeCache::kMaxMeshBytes) return "damaged header";
  // Compares lengths only; load compares the text itself once it has read it.
  if (h.contentBytes != key.content.size()) return "made from other content";
  if (h.geometry != key.geometry) return "made from other geometry";
  if (h.settings != settingsOf(key.settings)) return "made with other bake settings";
  return nullptr;
}

// Replaces every other character with an underscore, so "cave/1" becomes "cave_1" and a scene name
// cannot add a folder to the path.
std::string fileSafe(const std::string& name) {
  std::string out;
  for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return out.empty() ? std::string("scene") : out;
}

}  // namespace

std::uint64_t NavBakeCache::geometryDigest(const NavGeometry& g) {
  Digest64 d;
  d.mixValue(g.triangles.size());
  d.mix(g.triangles.data(), g.triangles.size() * sizeof(Vec3));
  // vector<bool> packs its flags and has no plain array to hash at once, so they are mixed in one
  // by one.
  for (bool w : g.walkable) d.mixValue(static_cast<unsigned char>(w));
  d.mixValue(g.links.size());
  for (const NavGeometry::Link& l : g.links) {
    d.mixValue(l.start);
    d.mixValue(l.end);
    d.mixValue(l.radius);
    d.mixValue(static_cast<unsigned char>(l.bidirectional));
    d.mixValue(l.userId);
  }
  return d.value();
}

std::filesystem::path NavBakeCache::fileFor(const NavBakeKey& key) const {
  // Content and settings are not in the name, so a bake with new settings replaces the old file.
  // Scene "cave" with geometry 255 gives cave-00000000000000ff.navmesh.
  return folder_ / fmt::format("{}-{:016x}.navmesh", fileSafe(key.scene), key.geometry);
}

std::vector<unsigned char> NavBakeCache::load(const NavBakeKey& key) const {
  const std::filesystem::path file = fileFor(key);
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  auto reject = [&](const char* why) {
    log::infof("navigation cache {} ignored ({}); baking again", file.string(), why);
    return std::vector<unsigned char>{};
  };
  std::error_code ec;
  const std::uintmax_t fileBytes = std::filesystem::file_size(file, ec);
  FileHeader h;
  if (ec || fileBytes < sizeof h || !in.read(reinterpret_cast<char*>(&h), sizeof h)) return reject("too short");
  if (const char* why = mismatch(h, key)) return reject(why);
  // Demands an exact match, so both a cut-off file and one with extra bytes at the end are turned
  // away.
  if (fileBytes != sizeof h + h.contentBytes + h.meshBytes) return reject("wrong size");
  std::string content(h.contentBytes, '\0');
  std::vector<unsigned char> mesh(h.meshBytes);
  if (!in.read(content.data(), h.contentBytes) || !in.read(reinterpret_cast<char*>(mesh.data()), h.meshBytes))
    return reject("too short");
  if (content != key.content) return reject("made from other content");
  if (mesh.empty() || digestOf(mesh) != h.meshDigest) return reject("damaged mesh");
  return mesh;
}

bool NavBakeCache::store(const NavBakeKey& key, const std::vector<unsigned char>& mesh) const {
  // Refuses what load would turn down anyway: an empty mesh or a part above its limit.
  if (mesh.empty() || mesh.size() > kMaxMeshBytes || key.content.size() > kMaxContentBytes) return false;
  const std::filesystem::path file = fileFor(key);
  // Each process writes its own temporary file, so two games baking at once cannot mix theirs.
  const std::filesystem::path temp = file.string() + fmt::format(".{}.tmp", ::getpid());
  std::error_code ec;
  // A failure here is not checked, because opening the temporary file then fails and is caught
  // below.
  std::filesystem::create_directories(folder_, ec);
  FileHeader h;
  h.contentBytes = static_cast<std::uint32_t>(key.content.size());
  h.geometry = key.geometry;
  h.meshDigest = digestOf(mesh);
  h.meshBytes = static_cast<std::uint32_t>(mesh.size());
  h.settings = settingsOf(key.settings);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(key.content.data(), static_cast<std::streamsize>(key.content.size()));
    out.write(reinterpret_cast<const char*>(mesh.data()), static_cast<std::streamsize>(mesh.size()));
    // Closing flushes the buffer, so the test after it also sees late write errors such as a full
    // disk.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      log::warnf("navigation cache {} not written", file.string());
      return false;
    }
  }
  // The temporary file is in the same folder, so the rename stays on one file system and a reader
  // finds either the old file or the complete new one.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    log::warnf("navigation cache {} not written: {}", file.string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace eng
