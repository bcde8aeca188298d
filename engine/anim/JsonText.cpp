/*
 * Wraps the JSON parser for the module's readers: syntax errors come back as text, while wrong
 * content is thrown as a JsonFailure carrying its line.
 */
#include "engine/anim/JsonText.h"

#include <fmt/format.h>

namespace eng {

void failAt(const JsonNode& at, std::string what) { throw JsonFailure{at.line, std::move(what)}; }

const std::vector<JsonNode>& listMember(const JsonNode& object, const char* key) {
  // Static because a reference is returned; otherwise the result points into object and lives only
  // as long as it.
  static const std::vector<JsonNode> kNone;
  const JsonNode* n = object.member(key);
  if (!n) return kNone;
  if (!n->isArray()) failAt(*n, fmt::format("\"{}\" must be a list", key));
  return n->items;
}

bool parseJsonText(std::string_view text, std::string_view fileName, JsonNode& out, std::string& error) {
  JsonParseResult parsed = parseJson(text);
  if (!parsed.ok) {
    error = fmt::format("{}:{}: not valid JSON ({})", fileName, parsed.errorLine, parsed.error);
    return false;
  }
  out = std::move(parsed.root);
  return true;
}

}  // namespace eng
