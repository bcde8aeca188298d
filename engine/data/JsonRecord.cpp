/*
 * Turns a record's fields into compact JSON text and reads such text back into a record. Both
 * directions run the record's own field declaration through a type-erased callback: writeFields
 * passes it a FieldWriter, which adds each value to the container on top of its stack, and
 * overwriteFields hands it to a FieldReader over the parsed text. Lists and nested records push a
 * container, visit their contents and pop it, so nesting in the JSON follows nesting in the data.
 * Overwriting makes two passes, the first a dry run.
 */
#include "engine/data/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Curve.h"
#include "engine/data/AssetRef.h"
#include "engine/data/EventList.h"
#include "engine/data/FieldReader.h"
#include "engine/scene/SceneObject.h"

namespace eng::json {

namespace {

using Json = nlohmann::ordered_json;

/// The shortest decimal that reads back as the same float (0.1f is written 0.1, not 0.100000001).
Json number(float f) {
  // JSON has no NaN or infinity, so these become null.
  if (!std::isfinite(f)) return nullptr;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  *r.ptr = '\0';
  // The library stores a double, and casting 0.1f directly would give 0.10000000149011612. Parsing
  // the short text gives the double nearest to 0.1 instead.
  return std::strtod(buf, nullptr);
}

Json objectPath(SceneObject* o) {
  if (!o) return nullptr;
  return o->transform().path();
}

// Fills the root it is given in place, so that root must outlive the writer. Json is an ordered
// type that keeps members in insertion order, which is what puts them in field declaration order.
class FieldWriter final : public FieldVisitor {
 public:
  explicit FieldWriter(Json& root) { stack_.push_back(&root); }

  void visit(std::string_view n, bool& v) override { put(n, v); }
  void visit(std::string_view n, int& v) override { put(n, v); }
  void visit(std::string_view n, float& v) override { put(n, number(v)); }
  void visit(std::string_view n, double& v) override { put(n, std::isfinite(v) ? Json(v) : Json(nullptr)); }
  void visit(std::string_view n, std::string& v) override { put(n, v); }
  // Each inner pair starts with a string, so the braces make an object and not an array of arrays.
  void visit(std::string_view n, Vec2& v) override { put(n, Json{{"x", number(v.x)}, {"y", number(v.y)}}); }
  void visit(std::string_view n, Vec3& v) override {
    put(n, Json{{"x", number(v.x)}, {"y", number(v.y)}, {"z", number(v.z)}});
  }
  void visit(std::string_view n, Vec4& v) override {
    put(n, Json{{"x", number(v.x)}, {"y", number(v.y)}, {"z", number(v.z)}, {"w", number(v.w)}});
  }
  void visit(std::string_view n, Quat& v) override {
    put(n, Json{{"x", number(v.x)}, {"y", number(v.y)}, {"z", number(v.z)}, {"w", number(v.w)}});
  }
  void visit(std::string_view n, Color& v) override {
    put(n, Json{{"r", number(v.r)}, {"g", number(v.g)}, {"b", number(v.b)}, {"a", number(v.a)}});
  }
  // A binding without an argument gets no "arg" member, and "dynamic" is written only when true.
  // Unset targets and object arguments are written as null. Enum arguments are written as numbers,
  // since no value names are at hand here.
  void visit(std::string_view n, EventList& v) override {
    Json list = Json::array();
    for (const EventBinding& b : v.bindings) {
      Json e = Json::object();
      e["target"] = objectPath(b.target.get());
      e["type"] = b.type;
      e["call"] = b.operation;
      switch (b.arg.kind) {
        case EventArg::Kind::None: break;
        case EventArg::Kind::Int:
        case EventArg::Kind::Enum: e["arg"] = b.arg.i; break;
        case EventArg::Kind::Float: e["arg"] = number(b.arg.f); break;
        case EventArg::Kind::Bool: e["arg"] = b.arg.b; break;
        case EventArg::Kind::String: e["arg"] = b.arg.s; break;
        case EventArg::Kind::Object: e["arg"] = objectPath(b.arg.object.get()); break;
      }
      if (b.dynamic) e["dynamic"] = true;
      list.push_back(std::move(e));
    }
    put(n, std::move(list));
  }
  void visit(std::string_view n, Curve& v) override {
    Json keys = Json::array();
    for (const Curve::Key& k : v.keys())
      keys.push_back(Json{{"time", number(k.time)},
                          {"value", number(k.value)},
                          {"inTangent", number(k.inTangent)},
                          {"outTangent", number(k.outTangent)}});
    put(n, std::move(keys));
  }
  void visit(std::string_view n, AssetRefBase& v) override { put(n, v.empty() ? Json(nullptr) : Json(v.name)); }
  void visitRef(std::string_view n, RefSlot& ref) override { put(n, objectPath(ref.target())); }
  void visitEnum(std::string_view n, int& value, const std::vector<std::string_view>& names) override {
    // A value without a name is written as its number, which covers enums with no EnumNames. With
    // two names, 1 gives the second name and 2 gives the number 2.
    if (value >= 0 && value < static_cast<int>(names.size())) put(n, std::string(names[static_cast<std::size_t>(value)]));
    else put(n, value);
  }
  void visitList(std::string_view n, ListSlot& list) override {
    Json items = Json::array();
    stack_.push_back(&items);
    for (std::size_t i = 0; i < list.size(); ++i) list.visitElement(i, *this);
    // The array must leave the stack before put(), which writes to the top. Otherwise it would be
    // added to itself and not to its parent.
    stack_.pop_back();
    put(n, std::move(items));
  }
  void visitRecord(std::string_view n, void* record, void (*visitFields)(void*, FieldVisitor&)) override {
    Json obj = Json::object();
    stack_.push_back(&obj);
    visitFields(record, *this);
    stack_.pop_back();
    put(n, std::move(obj));
  }

 private:
  // List elements arrive with the name "", which an array ignores. In an object the name is the
  // key, so a name visited twice keeps the later value.
  void put(std::string_view name, Json value) {
    Json& top = *stack_.back();
    if (top.is_array()) top.push_back(std::move(value));
    else top[std::string(name)] = std::move(value);
  }
  // Containers under construction live on the C++ stack until complete, so these stay valid.
  std::vector<Json*> stack_;
};

}  // namespace

std::string writeFields(void* record, void (*visitFields)(void*, FieldVisitor&)) {
  Json root = Json::object();
  FieldWriter w(root);
  visitFields(record, w);
  return root.dump();
}

// Returns false when the text does not parse, when its root is not an object or when the reader
// throws a FieldError.
bool overwriteFields(std::string_view text, void* record, void (*visitFields)(void*, FieldVisitor&)) {
  JsonParseResult parsed = parseJson(text);
  if (!parsed.ok || !parsed.root.isObject()) return false;
  // The first pass finds a wrong value in the last member before the first member has been
  // written. Keep the two sets of options equal apart from dryRun, or the second pass could fail
  // on something the first did not check.
  FieldReader::Options check;
  check.dryRun = true;
  check.strictMembers = false;
  check.readRefs = false;
  try {
    FieldReader(parsed.root, check).read(record, visitFields);
  } catch (const FieldError&) {
    return false;
  }
  FieldReader::Options apply = check;
  apply.dryRun = false;
  try {
    FieldReader(parsed.root, apply).read(record, visitFields);
  } catch (const FieldError&) {
    return false;  // the check above reads the same values, so this is not reached
  }
  return true;
}

}  // namespace eng::json
