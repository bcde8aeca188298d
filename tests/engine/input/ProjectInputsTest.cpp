// The project file's inputs load and define every name the game reads, with the defaults' keys.
#include "InputFixture.h"

namespace {

TEST_F(InputTest, ProjectFileDefinesTheNamesTheGameReads) {
  const std::string error = eng::loadProjectSettings(eng::contentDir() / "project.json");
  ASSERT_EQ(error, "");
  for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Ironsight", "Reload",
                           "NextWeapon", "PreviousWeapon", "Inventory", "Interaction", "Pause", "ThrowItem"})
    EXPECT_NE(eng::project().input(name), nullptr) << name;
  in.setKey(eng::Key::LeftArrow, true);
  in.setKey(eng::Key::Tab, true);
  in.addMouseDelta({20, 0});
  frame();
  EXPECT_EQ(in.axis("Horizontal"), -1);
  EXPECT_TRUE(in.buttonDown("Inventory"));
  EXPECT_FLOAT_EQ(in.axis("Mouse X"), 2);
  EXPECT_FALSE(world.log().contains("unknown"));
}

}  // namespace
