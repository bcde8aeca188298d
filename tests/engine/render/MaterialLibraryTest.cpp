// Named materials from a content file: good entries are defined, a bad one is reported with the
// file, its line and the field, and defines nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace {

// Writes a small library file with one good and two bad entries, loads it, and checks both the
// materials defined and the text of the error returned. One bad entry does not stop the others
// from loading.
TEST(MaterialLibrary, DefinesGoodEntriesAndNamesTheBadOnes) {
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("materials-" + std::to_string(::getpid()) + ".json");
  {
    // The block closes the stream, so the text is on disk before it is loaded.
    std::ofstream out(file);
    out << "// skins\n{\n"
           "  \"Test Desert\": { \"shader\": \"unlit\", \"color\": \"#c2a878\", \"tiling\": [2, 3] },\n"
           "  \"Test Broken\": { \"color\": \"sandy\" },\n"
           "  \"Test Typo\": { \"colour\": [1, 0, 0] }\n"
           "}\n";
  }
  const std::string error = eng::loadMaterialLibrary(file);
  std::filesystem::remove(file);

  auto desert = eng::Material::findAsset("Test Desert");
  ASSERT_TRUE(desert);
  EXPECT_EQ(desert->shader(), eng::ShaderKind::Unlit);
  EXPECT_NEAR(desert->color.r, 0xc2 / 255.0f, 1e-6);
  EXPECT_EQ(desert->tiling, eng::Vec2(2, 3));
  EXPECT_EQ(desert->name, "Test Desert");
  EXPECT_NE(error.find(file.string() + ":4: material \"Test Broken\": field \"color\""), std::string::npos) << error;
  EXPECT_NE(error.find(":5: material \"Test Typo\""), std::string::npos) << error;
  EXPECT_FALSE(eng::Material::findAsset("Test Broken"));
  EXPECT_FALSE(eng::Material::findAsset("Test Typo"));
  EXPECT_NE(eng::loadMaterialLibrary(file).find("cannot be read"), std::string::npos);
}

}  // namespace
