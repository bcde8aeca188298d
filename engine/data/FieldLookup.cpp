/*
 * Finds an enum field by name: enumField runs the component's own fields() over an EnumFinder,
 * which ignores other kinds of field and keeps the first match, then hands the result back.
 */
#include "engine/data/FieldLookup.h"

#include "engine/data/FieldWalker.h"
#include "engine/scene/Component.h"

namespace eng {

namespace {

class EnumFinder final : public FieldWalker {
 public:
  explicit EnumFinder(std::string_view field) : field_(field) {}
  using FieldWalker::visit;
  void visitEnum(std::string_view n, int& value, const std::vector<std::string_view>& names) override {
    if (found || n != field_) return;
    EnumFieldValue v;
    v.index = value;
    // The index is kept even when it lies outside the names: with two names, value 5 gives index 5
    // and an empty name.
    if (value >= 0 && value < static_cast<int>(names.size())) v.name = names[static_cast<std::size_t>(value)];
    found = v;
  }
  // Top-level fields only: a field of that name inside a list or record is another thing.
  void visitList(std::string_view, ListSlot&) override {}
  void visitRecord(std::string_view, void*, void (*)(void*, FieldVisitor&)) override {}

  std::optional<EnumFieldValue> found;

 private:
  std::string_view field_;
};

}  // namespace

std::optional<EnumFieldValue> enumField(Component& c, std::string_view field) {
  EnumFinder finder(field);
  c.fields(finder);
  return finder.found;
}

}  // namespace eng
