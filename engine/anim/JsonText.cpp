#include "engine/anim/JsonText.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace eng {

bool parseJsonText(std::string_view text, std::string_view fileName, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    const std::size_t at = std::min<std::size_t>(e.byte, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    error = fmt::format("{}:{}: not valid JSON ({})", fileName, line, e.what());
    return false;
  }
}

bool readTextFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace eng
