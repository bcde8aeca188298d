/*
 * Builds the recording as text while frames arrive. Each capture encodes the difference from the
 * last one, so captures must come in frame order.
 */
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

bool InputRecorder::save(const std::filesystem::path& file, std::string* error,
                         const std::vector<std::string>& header) const {
  std::ofstream f(file, std::ios::binary);
  // Splits after the first line, so the '@' lines can go in between.
  const std::size_t firstLine = text_.find('\n') + 1;
  if (f) f << text_.substr(0, firstLine);
  for (const std::string& line : header)
    if (f) f << '@' << line << '\n';
  if (f) f << text_.substr(firstLine);
  if (!f) {
    if (error) *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace eng
