#pragma once
// Reading the module's JSON files (comments allowed) with errors that name file and line.
// Internal to engine/anim: include only from .cpp files.
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonNode.h"

namespace eng {

/// A problem at a line of the file being read; readers add the item's context on the way out.
struct JsonFailure {
  int line = 0;
  std::string what;
};

/// Throws JsonFailure at the line of `at`.
[[noreturn]] void failAt(const JsonNode& at, std::string what);
/// The entries of the optional list member `key` of `object` (none when it is left out).
/// Throws JsonFailure when the member is not a list.
const std::vector<JsonNode>& listMember(const JsonNode& object, const char* key);
/// Parses `text`; on a syntax error sets `error` to "<file>:<line>: not valid JSON (<reason>)"
/// and returns false.
bool parseJsonText(std::string_view text, std::string_view fileName, JsonNode& out, std::string& error);

}  // namespace eng
