#pragma once
// Sets the plain designer fields of a record from a JSON object (state behaviour settings in a
// controller file). Internal to engine/anim: include only from .cpp files.
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/data/Fields.h"

namespace eng {

class JsonFieldReader final : public FieldVisitor {
 public:
  explicit JsonFieldReader(const nlohmann::json& object, std::set<std::string> ignoredKeys = {});
  /// First problem met ("" when every key matched a field of a supported type).
  std::string error() const;

  void visit(std::string_view name, bool& v) override;
  void visit(std::string_view name, int& v) override;
  void visit(std::string_view name, float& v) override;
  void visit(std::string_view name, double& v) override;
  void visit(std::string_view name, std::string& v) override;
  void visit(std::string_view name, Vec2& v) override;
  void visit(std::string_view name, Vec3& v) override;
  void visit(std::string_view name, Vec4& v) override;
  void visit(std::string_view name, Quat& v) override;
  void visit(std::string_view name, Color& v) override;
  void visit(std::string_view name, EventList& v) override;
  void visit(std::string_view name, Curve& v) override;
  void visit(std::string_view name, AssetRefBase& v) override;
  void visitRef(std::string_view name, RefSlot& ref) override;
  void visitEnum(std::string_view name, int& value, const std::vector<std::string_view>& names) override;
  void visitList(std::string_view name, ListSlot& list) override;
  void visitRecord(std::string_view name, void* record, void (*visitFields)(void*, FieldVisitor&)) override;

 private:
  const nlohmann::json* take(std::string_view name);
  void unsupported(std::string_view name);
  void fail(std::string message);
  template <std::size_t N, class V>
  void floats(std::string_view name, V& v);

  const nlohmann::json& object_;
  std::set<std::string> used_;
  std::string error_;
};

}  // namespace eng
