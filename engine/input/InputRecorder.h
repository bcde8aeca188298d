#pragma once
// Captures the input state of every frame into the compact text of InputRecord, line by line.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputRecord.h"

namespace eng {

class InputRecorder {
 public:
  InputRecorder();
  /// Appends one frame (InputSystem calls it after each beginFrame while recording).
  void capture(const InputState& s);
  /// The recording so far, in InputRecord's text form.
  const std::string& text() const { return text_; }
  std::size_t frameCount() const { return frames_; }
  /// Writes the recording; `header` lines (without their '@') go between the first line and the
  /// frames, where InputRecord::header reads them back.
  bool save(const std::filesystem::path& file, std::string* error = nullptr,
            const std::vector<std::string>& header = {}) const;

 private:
  std::string text_;
  InputState last_;
  std::size_t frames_ = 0;
};

}  // namespace eng
