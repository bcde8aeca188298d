#pragma once
// Parsing of the module's JSON files (comments allowed) with errors that name file and line.
// Internal to engine/anim: include only from .cpp files.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

/// Parses `text`; on a syntax error sets `error` to "<file>:<line>: <reason>" and returns false.
bool parseJsonText(std::string_view text, std::string_view fileName, nlohmann::json& out, std::string& error);
/// Reads a whole file; false when it cannot be opened.
bool readTextFile(const std::string& path, std::string& out);

}  // namespace eng
