// The engine's widget tests draw at the sizes and with the sprites they set up themselves, not
// through the game's theme in content/theme.json; the theme's own tests install theirs.
#include <gtest/gtest.h>

#include "engine/ui/UiTheme.h"

namespace {

class PlainTheme : public ::testing::Environment {
 public:
  void SetUp() override { eng::UiTheme::set({}); }
};

[[maybe_unused]] const ::testing::Environment* const kPlainTheme = ::testing::AddGlobalTestEnvironment(new PlainTheme);

}  // namespace
