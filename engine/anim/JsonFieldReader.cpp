/*
 * Fills a record's fields from a JSON object while the record presents them one by one by name.
 * Each visit looks its key up through take(), which also marks the key as used, and writes the
 * value if the JSON type fits. A key that is absent leaves the field at its current value.
 * Problems do not stop the pass: the first one is kept, and error() is meant to be asked after all
 * fields were visited, since it also reports keys that no field claimed.
 */
#include "engine/anim/JsonFieldReader.h"

#include <fmt/format.h>

namespace eng {

using nlohmann::json;

// Ignored keys start out as used, so error() does not report them. The object is held by reference
// and must outlive the reader.
JsonFieldReader::JsonFieldReader(const json& object, std::set<std::string> ignoredKeys)
    : object_(object), used_(std::move(ignoredKeys)) {}

std::string JsonFieldReader::error() const {
  // A recorded type problem wins over unknown keys; of those, only the first one met is named.
  if (!error_.empty()) return error_;
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (!used_.count(it.key())) return fmt::format("it has no field \"{}\"", it.key());
  return {};
}

const json* JsonFieldReader::take(std::string_view name) {
  if (name.empty()) return nullptr;
  auto it = object_.find(std::string(name));
  if (it == object_.end()) return nullptr;
  // Marked before the value's type is checked, so a field of the wrong type is not also taken for
  // an unknown one.
  used_.insert(std::string(name));
  return &*it;
}

void JsonFieldReader::fail(std::string message) {
  if (error_.empty()) error_ = std::move(message);
}

void JsonFieldReader::unsupported(std::string_view name) {
  // Only a key that is present is a problem; a record may have such fields as long as the file
  // leaves them out.
  if (take(name)) fail(fmt::format("field \"{}\" cannot be set from a controller file", name));
}

void JsonFieldReader::visit(std::string_view name, bool& v) {
  if (const json* j = take(name)) {
    if (j->is_boolean()) v = j->get<bool>();
    else fail(fmt::format("field \"{}\" must be true or false", name));
  }
}

void JsonFieldReader::visit(std::string_view name, int& v) {
  if (const json* j = take(name)) {
    // A number written as 2.0 is stored as floating point and refused here, while the float and
    // double fields accept 2 as well as 2.0.
    if (j->is_number_integer()) v = j->get<int>();
    else fail(fmt::format("field \"{}\" must be a whole number", name));
  }
}

void JsonFieldReader::visit(std::string_view name, float& v) {
  if (const json* j = take(name)) {
    if (j->is_number()) v = j->get<float>();
    else fail(fmt::format("field \"{}\" must be a number", name));
  }
}

void JsonFieldReader::visit(std::string_view name, double& v) {
  if (const json* j = take(name)) {
    if (j->is_number()) v = j->get<double>();
    else fail(fmt::format("field \"{}\" must be a number", name));
  }
}

void JsonFieldReader::visit(std::string_view name, std::string& v) {
  if (const json* j = take(name)) {
    if (j->is_string()) v = j->get<std::string>();
    else fail(fmt::format("field \"{}\" must be a string", name));
  }
}

template <std::size_t N, class V>
void JsonFieldReader::floats(std::string_view name, V& v) {
  const json* j = take(name);
  if (!j) return;
  // The length is checked before anything is written, so a list of the wrong size leaves v
  // untouched.
  if (!j->is_array() || j->size() != N) {
    fail(fmt::format("field \"{}\" must be a list of {} numbers", name, N));
    return;
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (!(*j)[i].is_number()) {
      fail(fmt::format("field \"{}\" must be a list of {} numbers", name, N));
      return;
    }
    v[static_cast<int>(i)] = (*j)[i].get<float>();
  }
}

void JsonFieldReader::visit(std::string_view name, Vec2& v) { floats<2>(name, v); }
void JsonFieldReader::visit(std::string_view name, Vec3& v) { floats<3>(name, v); }
void JsonFieldReader::visit(std::string_view name, Vec4& v) { floats<4>(name, v); }
void JsonFieldReader::visit(std::string_view name, Quat&) { unsupported(name); }

void JsonFieldReader::visit(std::string_view name, Color& v) {
  // Starts from the present colour, so writing it back changes nothing when the key is absent.
  Vec4 c{v.r, v.g, v.b, v.a};
  floats<4>(name, c);
  v = Color(c.x, c.y, c.z, c.w);
}

void JsonFieldReader::visit(std::string_view name, EventList&) { unsupported(name); }
void JsonFieldReader::visit(std::string_view name, Curve&) { unsupported(name); }
void JsonFieldReader::visit(std::string_view name, AssetRefBase&) { unsupported(name); }
void JsonFieldReader::visitRef(std::string_view name, RefSlot&) { unsupported(name); }
void JsonFieldReader::visitList(std::string_view name, ListSlot&) { unsupported(name); }
void JsonFieldReader::visitRecord(std::string_view name, void*, void (*)(void*, FieldVisitor&)) { unsupported(name); }

void JsonFieldReader::visitEnum(std::string_view name, int& value, const std::vector<std::string_view>& names) {
  const json* j = take(name);
  if (!j) return;
  if (j->is_number_integer()) {
    value = j->get<int>();
    return;
  }
  if (j->is_string()) {
    const auto s = j->get<std::string>();
    // The position in names is the stored value: with names A, B, C the text "B" gives 1. The
    // comparison is exact, including case.
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) {
        value = static_cast<int>(i);
        return;
      }
  }
  fail(fmt::format("field \"{}\" has no value {}", name, j->dump()));
}

}  // namespace eng
