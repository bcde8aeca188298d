#pragma once
// What a tape says about the run it holds, beside its inputs: how the run started (seed, scene,
// environment, level, bonus, levels in a row, screen), which program and content made it, and the
// world's fingerprint every few frames and at the end, so that a replay can check itself.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Scene;
}

namespace zedline {

struct Options;

/// The world at one frame: its hash and the hash of each root object's tree, in scene order.
struct RunCheckpoint {
  long frame = 0;
  std::uint64_t world = 0;
  std::vector<std::pair<std::string, std::uint64_t>> roots;

  /// The checkpoint of `scene` as it is now.
  static RunCheckpoint of(const eng::Scene& scene, long frame);
};

class RunRecord {
 public:
  /// Frames between two checkpoints.
  static constexpr long kCheckEvery = 60;

  unsigned long long seed = 1;
  std::string scene;  // --scene; empty: the start was picked by env and level or the build list
  std::optional<int> env, level;
  bool bonus = false;
  int levels = 1;
  int width = 0, height = 0;
  std::string version;  // of the program that recorded the run
  std::string content;  // digest of the content folder it ran on
  std::vector<RunCheckpoint> checkpoints;
  std::optional<RunCheckpoint> end;

  /// The start of a run with these options, made by this program on this content.
  static RunRecord startOf(const Options& options);
  /// The header lines of a tape.
  std::vector<std::string> toHeader() const;
  /// Reads header lines; false with `error` naming the line when one is malformed. A tape
  /// without a run line (made by hand) gives a record with `present` false.
  static bool fromHeader(const std::vector<std::string>& lines, RunRecord& out, std::string& error);
  bool present = false;

  /// Writes the recorded start into `options`; false with `error` when a flag given on the
  /// command line (named in options.given) says otherwise.
  bool applyTo(Options& options, std::string& error) const;
};

/// 64-bit digest, in hex, of every file under `dir` (names and bytes, in name order).
std::string contentDigest(const std::filesystem::path& dir);
/// This program's version.
std::string programVersion();

/// The root objects, in order, whose trees differ between two checkpoints of the same frame.
std::vector<std::string> differingRoots(const RunCheckpoint& recorded, const RunCheckpoint& now);

}  // namespace zedline
