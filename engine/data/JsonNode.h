#pragma once
// A parsed JSON value that remembers the line it starts on, for messages that point into
// content files. Comments are allowed. Internal to the engine.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct JsonNode {
  enum class Kind { Null, Bool, Int, Float, String, Array, Object };
  Kind kind = Kind::Null;
  bool b = false;
  /// Int: the value; Float: unused.
  std::int64_t i = 0;
  /// Numeric value of Int and Float nodes.
  double f = 0;
  std::string s;
  /// Array elements, or object members in file order (each with its key).
  std::vector<JsonNode> items;
  /// Member name when this node is the value of an object member.
  std::string key;
  /// 1-based line where the value starts.
  int line = 0;

  bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
  bool isObject() const { return kind == Kind::Object; }
  bool isArray() const { return kind == Kind::Array; }
  /// Object member by name, or nullptr.
  const JsonNode* member(std::string_view name) const;
  /// Short description for messages: "wide" (quoted), 12, true, null, an object, an array.
  std::string describe() const;
};

struct JsonParseResult {
  bool ok = false;
  JsonNode root;
  /// Line and text of a syntax error.
  int errorLine = 0;
  std::string error;
};

/// Parses JSON text with // and /* */ comments. Nesting deeper than kMaxJsonDepth is an error.
JsonParseResult parseJson(std::string_view text);

inline constexpr int kMaxJsonDepth = 200;

}  // namespace eng
