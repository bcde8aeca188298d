#pragma once
// A field visitor that ignores every value and walks into lists and records; visitors that care
// about a few kinds of field (references, event lists) override just those. Internal.
#include "engine/data/Fields.h"

namespace eng {

class FieldWalker : public FieldVisitor {
 public:
  void visit(std::string_view, bool&) override {}
  void visit(std::string_view, int&) override {}
  void visit(std::string_view, float&) override {}
  void visit(std::string_view, double&) override {}
  void visit(std::string_view, std::string&) override {}
  void visit(std::string_view, Vec2&) override {}
  void visit(std::string_view, Vec3&) override {}
  void visit(std::string_view, Vec4&) override {}
  void visit(std::string_view, Quat&) override {}
  void visit(std::string_view, Color&) override {}
  void visit(std::string_view, EventList&) override {}
  void visit(std::string_view, Curve&) override {}
  void visit(std::string_view, AssetRefBase&) override {}
  void visitRef(std::string_view, RefSlot&) override {}
  void visitEnum(std::string_view, int&, const std::vector<std::string_view>&) override {}
  void visitList(std::string_view, ListSlot& list) override {
    for (std::size_t i = 0; i < list.size(); ++i) list.visitElement(i, *this);
  }
  void visitRecord(std::string_view, void* record, void (*visitFields)(void*, FieldVisitor&)) override {
    visitFields(record, *this);
  }
};

}  // namespace eng
