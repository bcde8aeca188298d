#include "engine/input/InputRecorder.h"

#include <fstream>

namespace eng {

InputRecorder::InputRecorder() : text_(std::string(kInputRecordHeader) + '\n') {}

void InputRecorder::capture(const InputState& s) {
  text_ += encodeInputFrame(last_, s);
  text_ += '\n';
  last_ = s;
  ++frames_;
}

bool InputRecorder::save(const std::filesystem::path& file, std::string* error) const {
  std::ofstream f(file, std::ios::binary);
  if (f) f << text_;
  if (!f) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace eng
