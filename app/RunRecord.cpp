/*
 * Describes a run as header lines of a tape, reads them back, and computes the fingerprints that
 * let two runs be compared. startOf() fills a record from the options, toHeader() writes it,
 * fromHeader() parses it and applyTo() carries the start back into the options of a replay. The
 * writer and the reader share a fixed order of tokens, so a change to one needs the same change in
 * the other. RunCheckpoint::of() and differingRoots() serve the comparison of worlds.
 */
#include "app/RunRecord.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/Options.h"
#include "engine/core/Digest.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/InputRecord.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHash.h"

namespace zedline {

namespace {

std::string hex(std::uint64_t v) {
  // Sixteen digits and the terminating zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

bool fromHex(const std::string& s, std::uint64_t& v) {
  // Accepts exactly the form hex() writes, so strtoull below can neither overflow nor stop early.
  if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  v = std::strtoull(s.c_str(), nullptr, 16);
  return true;
}

// A whole non-negative number that fits T, digits only.
template <class T>
bool number(const std::string& s, T& v) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  // The digits may still be too many: 2147483648 does not fit a 32-bit int and is refused.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size();
}

// The dash keeps an unset value apart from 0, which is a valid environment or level.
std::string optionalInt(const std::optional<int>& v) { return v ? std::to_string(*v) : "-"; }

bool readOptionalInt(const std::string& s, std::optional<int>& v) {
  if (s == "-") {
    v.reset();
    return true;
  }
  int n = 0;
  if (!number(s, n)) return false;
  v = n;
  return true;
}

std::string checkLine(const char* word, const RunCheckpoint& c) {
  std::string line = std::string(word) + " " + std::to_string(c.frame) + " " + hex(c.world);
  // Names are quoted so that one with spaces comes back from splitInputLine() as a single token.
  for (const auto& [name, h] : c.roots) line += " " + eng::quoteInputToken(name) + " " + hex(h);
  return line;
}

bool readCheck(const std::vector<std::string>& t, RunCheckpoint& c) {
  // A valid line has an odd number of tokens: the word, the frame and the world hash, then a name
  // and a hash for each root. Two roots make 3 + 4 = 7.
  if (t.size() < 3 || t.size() % 2 == 0 || !number(t[1], c.frame) || !fromHex(t[2], c.world)) return false;
  for (std::size_t i = 3; i + 1 < t.size(); i += 2) {
    std::uint64_t h = 0;
    if (!fromHex(t[i + 1], h)) return false;
    // Roots are appended, so c must come in empty; fromHeader() passes a new one for each line.
    c.roots.emplace_back(t[i], h);
  }
  return true;
}

}  // namespace

RunCheckpoint RunCheckpoint::of(const eng::Scene& scene, long frame) {
  RunCheckpoint c;
  c.frame = frame;
  c.world = eng::sceneHash(scene);
  for (const eng::SceneObject* root : scene.roots()) c.roots.emplace_back(root->name, eng::objectTreeHash(*root));
  return c;
}

RunRecord RunRecord::startOf(const Options& o) {
  RunRecord r;
  r.present = true;
  r.seed = o.seed;
  r.scene = o.scene;
  r.env = o.env;
  r.level = o.level;
  r.bonus = o.bonus;
  r.levels = o.levels;
  r.width = o.width;
  r.height = o.height;
  r.version = programVersion();
  // This reads every regular file of the content folder, so it costs time in proportion to the
  // content.
  r.content = contentDigest(eng::contentDir());
  return r;
}

std::vector<std::string> RunRecord::toHeader() const {
  std::vector<std::string> lines;
  lines.push_back("run seed " + std::to_string(seed) + " scene " + eng::quoteInputToken(scene) + " env " + optionalInt(env) +
                  " level " + optionalInt(level) + " bonus " + (bonus ? "1" : "0") + " levels " + std::to_string(levels) +
                  " screen " + std::to_string(width) + " " + std::to_string(height));
  lines.push_back("program " + eng::quoteInputToken(version) + " content " + content);
  for (const RunCheckpoint& c : checkpoints) lines.push_back(checkLine("check", c));
  if (end) lines.push_back(checkLine("end", *end));
  return lines;
}

bool RunRecord::fromHeader(const std::vector<std::string>& lines, RunRecord& out, std::string& error) {
  // Clears whatever the caller passed in. After a failure out may hold the lines read so far and
  // must not be used.
  out = RunRecord{};
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::vector<std::string> t;
    bool ok = eng::splitInputLine(lines[n], t) && !t.empty();
    const std::string word = ok ? t[0] : "";
    if (word == "run") {
      // The 16 tokens are seven labels, the word "run" and eight values, the screen taking two of
      // them. The labels are checked at their places, so a line with swapped fields is refused.
      ok = t.size() == 16 && t[1] == "seed" && number(t[2], out.seed) && t[3] == "scene" && t[5] == "env" &&
           readOptionalInt(t[6], out.env) && t[7] == "level" && readOptionalInt(t[8], out.level) && t[9] == "bonus" &&
           (t[10] == "0" || t[10] == "1") && t[11] == "levels" && number(t[12], out.levels) && out.levels > 0 &&
           t[13] == "screen" && number(t[14], out.width) && number(t[15], out.height);
      if (ok) {
        out.scene = t[4];
        out.bonus = t[10] == "1";
        out.present = true;
      }
    } else if (word == "program") {
      ok = t.size() == 4 && t[2] == "content";
      if (ok) {
        out.version = t[1];
        out.content = t[3];
      }
    } else if (word == "check" || word == "end") {
      RunCheckpoint c;
      ok = readCheck(t, c);
      if (ok && word == "check") out.checkpoints.push_back(std::move(c));
      if (ok && word == "end") out.end = std::move(c);
    } else {
      ok = false;
    }
    if (!ok) {
      error = "header line " + std::to_string(n + 2) + ": not a run record: @" + lines[n].substr(0, 80);
      return false;
    }
  }
  return true;
}

bool RunRecord::applyTo(Options& o, std::string& error) const {
  // A tape without a run line has nothing to impose, so the options stay as given.
  if (!present) return true;
  // Only a typed flag can clash. With a tape of seed 7, "--seed 8" is an error, "--seed 7" passes,
  // and no --seed at all passes too.
  const auto clash = [&](const char* flag, const std::string& given, const std::string& recorded) {
    if (!o.given.contains(flag) || given == recorded) return false;
    error = std::string(flag) + " " + given + " contradicts the tape, which was recorded with " +
            (recorded.empty() ? "the default start" : recorded);
    return true;
  };
  // The tests stop at the first clash, which is the one named in error. --menu is compared through
  // the scene because the record holds no menu: "--menu game" leaves the scene empty and so
  // clashes with a tape that started in "Main Menu".
  if (clash("--seed", std::to_string(o.seed), std::to_string(seed)) || clash("--scene", o.scene, scene) ||
      clash("--menu", "(scene \"" + o.scene + "\")", "(scene \"" + scene + "\")") ||
      clash("--env", optionalInt(o.env), optionalInt(env)) || clash("--level", optionalInt(o.level), optionalInt(level)) ||
      clash("--bonus", o.bonus ? "on" : "off", bonus ? "on" : "off") ||
      clash("--levels", std::to_string(o.levels), std::to_string(levels)))
    return false;
  // Assigned only after all tests have passed, so a refused tape leaves the options untouched.
  // Width and height are left out; a replay takes its screen size from the recorded frames.
  o.seed = seed;
  o.scene = scene;
  o.env = env;
  o.level = level;
  o.bonus = bonus;
  o.levels = levels;
  return true;
}

std::string contentDigest(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory iteration has no fixed order, so without sorting the same content could give
  // different digests.
  std::sort(files.begin(), files.end());
  eng::Digest64 h;
  for (const auto& f : files) {
    const std::string name = std::filesystem::relative(f, dir, ec).generic_string();
    // Names are relative, so the folder's location does not matter. The extra byte mixes in the
    // terminating zero, which separates the name from the file's bytes: "ab" followed by "c"
    // differs from "a" followed by "bc".
    h.mix(name.c_str(), name.size() + 1);
    std::ifstream in(f, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    h.mix(bytes.data(), bytes.size());
  }
  return hex(h.value());
}

std::string programVersion() { return ZEDLINE_VERSION; }

std::vector<std::string> differingRoots(const RunCheckpoint& recorded, const RunCheckpoint& now) {
  std::vector<std::string> out;
  const std::size_t n = std::max(recorded.roots.size(), now.roots.size());
  // Roots are matched by position, not by name. Recorded A, B against A, C, D gives C and D, and a
  // root missing now is listed under its recorded name. A new root at the front shifts the rest,
  // so later ones may be listed though their own trees are unchanged.
  for (std::size_t i = 0; i < n; ++i) {
    const bool both = i < recorded.roots.size() && i < now.roots.size();
    if (both && recorded.roots[i] == now.roots[i]) continue;
    out.push_back(i < now.roots.size() ? now.roots[i].first : recorded.roots[i].first);
  }
  return out;
}

}  // namespace zedline
