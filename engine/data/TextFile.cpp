/*
 * Copies a whole file in binary mode, so its bytes, line endings included, arrive unchanged.
 */
#include "engine/data/TextFile.h"

#include <fstream>
#include <sstream>

namespace eng {

bool readTextFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  out = buf.str();
  return true;
}

}  // namespace eng
