// The player's bindings as the store holds them: laid over the inputs at start, and a damaged
// entry skipped without losing the good ones.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/services/MemoryPrefs.h"
#include "progress/ControlBindings.h"

namespace {

TEST(ControlBindings, SavedEntriesApplyAndDamagedOnesAreSkipped) {
  eng::setPrefs(std::make_unique<eng::MemoryPrefs>());
  eng::input().reset();
  eng::prefs().setString(ControlBindings::kStoreKey, "Jump|pad|x;;garbage;Reload|sideways|t;|+|k;Reload|+|t,y;Fire|pad|");
  ControlBindings::apply();
  EXPECT_EQ(ControlBindings::controls({"Jump", eng::BindingPart::Gamepad}), std::vector<std::string>{"x"});
  EXPECT_EQ(ControlBindings::controls({"Reload", eng::BindingPart::Positive}), (std::vector<std::string>{"t", "y"}));
  EXPECT_TRUE(ControlBindings::controls({"Fire", eng::BindingPart::Gamepad}).empty()) << "saved as unbound";

  // A rebinding keeps what was saved for the other inputs.
  ControlBindings::rebind({"Crouch", eng::BindingPart::Positive}, "c", {});
  eng::clearBindingOverrides();
  ControlBindings::apply();
  EXPECT_EQ(ControlBindings::controls({"Reload", eng::BindingPart::Positive}), (std::vector<std::string>{"t", "y"}));
  EXPECT_EQ(ControlBindings::controls({"Crouch", eng::BindingPart::Positive}).front(), "c");
  ControlBindings::reset();
  EXPECT_EQ(ControlBindings::controls({"Reload", eng::BindingPart::Positive}).front(), "r");
  eng::input().reset();
}

}  // namespace
