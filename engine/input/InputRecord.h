#pragma once
// A recording of the input state of consecutive frames, as compact text: a header line, then one
// line per frame that lists only what changed since the previous frame (an empty line: nothing).
//
//   zedline-input 1
//   t 0.016666668 s 1280 720 k+W m 640 360
//   k-W f 0 100 200 o "Horizontal" 0.5
//
// Tokens: t frame seconds, s screen size, k+/k- key (code name), p+/p- gamepad button,
// a<i> gamepad axis value, m mouse position, d mouse motion, w wheel, f finger id x y (down or
// moved), u finger id (up), o "name" value (forced axis/button), x "name" (cleared), M 0/1
// mouse-as-touch. Floats are written so that they read back exactly. Lines starting with '@'
// right after the first line are a header for the program that reads the recording.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputState.h"

namespace eng {

class InputRecord {
 public:
  std::vector<InputState> frames;
  /// Lines between the first line and the frames that start with '@' (kept without it): what the
  /// program that made the recording says about its run. The record itself does not read them.
  std::vector<std::string> header;

  /// The text form (header and one line per frame).
  std::string toText() const;
  /// Parses the text form; on failure returns false and names the line in `error`.
  static bool fromText(std::string_view text, InputRecord& out, std::string* error = nullptr);
  bool save(const std::filesystem::path& file, std::string* error = nullptr) const;
  static bool load(const std::filesystem::path& file, InputRecord& out, std::string* error = nullptr);
};

/// Splits a line into space-separated tokens; "quoted tokens" keep their spaces and \-escapes.
/// False on an unclosed quote.
bool splitInputLine(std::string_view line, std::vector<std::string>& out);
/// A token that splitInputLine reads back as `s`.
std::string quoteInputToken(std::string_view s);

/// The line that turns state `before` into `after`.
std::string encodeInputFrame(const InputState& before, const InputState& after);
/// Applies one line to `state`. False (with a message) on a malformed line.
bool decodeInputFrame(std::string_view line, InputState& state, std::string* error = nullptr);

/// Bounds a recording keeps to; a line outside them is refused. Every number is finite and at
/// most this large in size (pixels, axis values, wheel steps).
inline constexpr float kMaxInputRecordValue = 1e6f;
/// Longest recorded frame, in seconds.
inline constexpr float kMaxInputRecordFrameSeconds = 10.0f;
/// Largest recorded screen side, in pixels.
inline constexpr float kMaxInputRecordScreenSide = 16384.0f;

/// The first line of every recording.
inline constexpr std::string_view kInputRecordHeader = "zedline-input 1";

}  // namespace eng
