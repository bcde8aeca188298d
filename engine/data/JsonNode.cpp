/*
 * Builds a tree of JsonNode values from JSON text, each stamped with the line it was read on, so
 * that later errors can point into the file. parseJson gives nlohmann's SAX parser two iterators
 * that record the furthest character read in a ReadMark, and a NodeBuilder that receives the
 * events. For each value the builder turns the mark into an offset, and LineTable turns the offset
 * into a line. The builder refers to the text, mark and result without owning them, so they must
 * outlive it. A failed parse yields an empty root with an error text.
 */
#include "engine/data/JsonNode.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

// Searches in file order. Nodes that are not objects give nullptr, so callers can ask without
// checking the kind first. In a parsed tree names are unique, because NodeBuilder::key() drops
// earlier duplicates.
const JsonNode* JsonNode::member(std::string_view name) const {
  if (kind != Kind::Object) return nullptr;
  for (const JsonNode& m : items)
    if (m.key == name) return &m;
  return nullptr;
}

std::string JsonNode::describe() const {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return b ? "true" : "false";
    case Kind::Int: return std::to_string(i);
    case Kind::Float: return fmt::format("{}", f);
    case Kind::String: return '"' + (s.size() > 40 ? s.substr(0, 40) + "..." : s) + '"';
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "?";
}

namespace {

// nlohmann's SAX events carry no position, so the input is read through an iterator that notes
// the furthest character read. When an event arrives, that character ends the token just read (or
// is the one character of look-ahead after a number, which sits on the same line unless it is the
// line break itself).
struct ReadMark {
  const char* furthest = nullptr;
};

class MarkingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  MarkingIterator() = default;
  MarkingIterator(const char* p, ReadMark* mark) : p_(p), mark_(mark) {}
  const char& operator*() const {
    // The mark only moves forward, so reading an earlier character again cannot pull it back.
    // Copies of an iterator share one mark because they copy the pointer.
    if (mark_ && (!mark_->furthest || p_ > mark_->furthest)) mark_->furthest = p_;
    return *p_;
  }
  MarkingIterator& operator++() {
    ++p_;
    return *this;
  }
  MarkingIterator operator++(int) {
    MarkingIterator t = *this;
    ++p_;
    return t;
  }
  bool operator==(const MarkingIterator& o) const { return p_ == o.p_; }
  bool operator!=(const MarkingIterator& o) const { return p_ != o.p_; }

 private:
  const char* p_ = nullptr;
  ReadMark* mark_ = nullptr;
};

class LineTable {
 public:
  explicit LineTable(std::string_view text) : text_(text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') starts_.push_back(i + 1);
  }
  int lineOf(std::size_t offset) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(it - starts_.begin());
  }
  /// Line of the token that ends at `offset` (skipping a line break read as look-ahead).
  int tokenLine(std::size_t offset) const {
    if (offset > 0 && offset < text_.size() && text_[offset] == '\n') --offset;
    return lineOf(offset);
  }

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

class NodeBuilder {
 public:
  using json = nlohmann::json;
  NodeBuilder(std::string_view text, const ReadMark& mark, JsonParseResult& out)
      : text_(text), lines_(text), mark_(mark), out_(out) {}

  bool null() { return add(JsonNode::Kind::Null); }
  bool boolean(bool v) {
    JsonNode& n = *add(JsonNode::Kind::Bool);
    n.b = v;
    return true;
  }
  bool number_integer(json::number_integer_t v) {
    JsonNode& n = *add(JsonNode::Kind::Int);
    n.i = v;
    n.f = static_cast<double>(v);
    return true;
  }
  bool number_unsigned(json::number_unsigned_t v) {
    // The parser reports non-negative integers as unsigned. One above 9223372036854775807 does not
    // fit in `i`, so it becomes a Float node with only `f` set, possibly rounded.
    if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
      JsonNode& n = *add(JsonNode::Kind::Float);
      n.f = static_cast<double>(v);
      return true;
    }
    return number_integer(static_cast<json::number_integer_t>(v));
  }
  bool number_float(json::number_float_t v, const json::string_t&) {
    JsonNode& n = *add(JsonNode::Kind::Float);
    n.f = v;
    return true;
  }
  bool string(json::string_t& v) {
    JsonNode& n = *add(JsonNode::Kind::String);
    n.s = std::move(v);
    return true;
  }
  // JSON text has no binary values, but the SAX interface requires this handler.
  bool binary(json::binary_t&) { return add(JsonNode::Kind::Null) != nullptr; }
  bool start_object(std::size_t) { return open(JsonNode::Kind::Object); }
  // The name waits in pendingKey_ until add() makes the node for its value. Since the old member
  // is erased and the new one appended, {"a": 1, "b": 2, "a": 3} ends up as b, then a with 3.
  bool key(json::string_t& k) {
    JsonNode* obj = stack_.back();
    // A repeated member replaces the earlier one.
    obj->items.erase(std::remove_if(obj->items.begin(), obj->items.end(), [&](const JsonNode& m) { return m.key == k; }),
                     obj->items.end());
    pendingKey_ = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(JsonNode::Kind::Array); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    out_.errorLine = lines_.tokenLine(offset());
    std::string what = ex.what();
    // The library's message begins with an exception id and its own position. Only the cause is
    // kept, since the line is reported in errorLine.
    const auto at = what.find("syntax error");
    out_.error = at == std::string::npos ? what : what.substr(at);
    failed_ = true;
    return false;
  }

  bool failed() const { return failed_; }

 private:
  std::size_t offset() const { return mark_.furthest ? static_cast<std::size_t>(mark_.furthest - text_.data()) : 0; }

  // Fills the root when no container is open, otherwise appends to the innermost one. Growing
  // `items` may move its earlier elements, but those are already closed. The pointers in stack_
  // are the open ancestors, which live in other vectors and stay valid. The returned pointer holds
  // only until the next sibling is added.
  JsonNode* add(JsonNode::Kind kind) {
    JsonNode* n;
    if (stack_.empty()) {
      n = &out_.root;
    } else {
      JsonNode* parent = stack_.back();
      parent->items.emplace_back();
      n = &parent->items.back();
      if (parent->kind == JsonNode::Kind::Object) n->key = std::move(pendingKey_);
    }
    n->kind = kind;
    n->line = lines_.tokenLine(offset());
    return n;
  }
  bool open(JsonNode::Kind kind) {
    // With 200 containers open, the next one is refused before its node is added. Returning false
    // stops the parser without a parse_error() call, so the message and line must be set here.
    if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
      out_.errorLine = lines_.tokenLine(offset());
      out_.error = fmt::format("nesting deeper than {} levels", kMaxJsonDepth);
      failed_ = true;
      return false;
    }
    stack_.push_back(add(kind));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }

  std::string_view text_;
  LineTable lines_;
  const ReadMark& mark_;
  JsonParseResult& out_;
  std::vector<JsonNode*> stack_;
  std::string pendingKey_;
  bool failed_ = false;
};

}  // namespace

JsonParseResult parseJson(std::string_view text) {
  JsonParseResult out;
  ReadMark mark;
  NodeBuilder builder(text, mark, out);
  MarkingIterator first(text.data(), &mark);
  MarkingIterator last(text.data() + text.size(), &mark);
  const bool ok = nlohmann::json::sax_parse(first, last, &builder, nlohmann::json::input_format_t::json,
                                            /*strict=*/true, /*ignore_comments=*/true);
  out.ok = ok && !builder.failed();
  if (!out.ok) {
    // Drops the partly built tree, so a failed parse cannot be mistaken for a short document.
    out.root = JsonNode{};
    if (out.error.empty()) {
      out.error = "syntax error";
      out.errorLine = 1;
    }
  }
  return out;
}

}  // namespace eng
