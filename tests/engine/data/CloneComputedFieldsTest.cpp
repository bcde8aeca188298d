// Fields that a component computes in fields() (not stored as members) still reach the clone.
#include <gtest/gtest.h>

#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include "engine/testkit/TestWorld.h"

namespace {

struct Masked : eng::Component {
  unsigned mask = 1;
  float stored = 0;
  void fields(eng::FieldVisitor& v) override {
    int asInt = static_cast<int>(mask);
    v("mask", asInt);
    mask = static_cast<unsigned>(asInt);
    v("stored", stored);
  }
};
ENG_COMPONENT(Masked);

TEST(CloneComputedFields, ComputedAndStoredFieldsAreBothCopied) {
  eng::TestWorld w;
  auto& o = w.scene().create("Source");
  auto& m = o.addComponent<Masked>();
  m.mask = 0x2a;
  m.stored = 3.5f;
  auto& copy = w.scene().clone(o);
  auto* c = copy.getComponent<Masked>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->mask, 0x2au);
  EXPECT_EQ(c->stored, 3.5f);
}

}  // namespace
