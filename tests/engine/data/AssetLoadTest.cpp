// Assets whose kind asks for it are looked up while the scene or template loads, in lists and
// records too, so the first use in play finds them made; other kinds wait for their first use.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/runtime/Behaviour.h"
#include "engine/testkit/TestWorld.h"

namespace {

std::map<std::string, int>& lookups() {
  static std::map<std::string, int> m;
  return m;
}

struct EarlyAsset {
  static constexpr bool kLoadWithScene = true;
  static std::shared_ptr<EarlyAsset> findAsset(std::string_view name) {
    ++lookups()["early " + std::string(name)];
    return std::make_shared<EarlyAsset>();
  }
};

struct LateAsset {
  static std::shared_ptr<LateAsset> findAsset(std::string_view name) {
    ++lookups()["late " + std::string(name)];
    return std::make_shared<LateAsset>();
  }
};

struct Voice {
  eng::AssetRef<EarlyAsset> Line;
  void fields(eng::FieldVisitor& v) { v("Line", Line); }
};

struct Holder : eng::Behaviour {
  eng::AssetRef<EarlyAsset> Shot;
  eng::AssetRef<LateAsset> Picture;
  std::vector<eng::AssetRef<EarlyAsset>> Steps;
  Voice Talk;
  void fields(eng::FieldVisitor& v) override {
    v("Shot", Shot);
    v("Picture", Picture);
    v("Steps", Steps);
    v("Talk", Talk);
  }
};
ENG_COMPONENT(Holder);

TEST(AssetLoad, KindsThatAskAreLookedUpWithTheSceneOnce) {
  lookups().clear();
  eng::TestWorld w;
  const char* text = R"({"objects": [{"name": "A", "components": [{"type": "Holder", "Shot": "bang",
      "Picture": "face", "Steps": ["step1", "step2"], "Talk": {"Line": "hello"}}]},
      {"name": "B", "active": false, "components": [{"type": "Holder", "Shot": "click"}]}]})";
  const eng::LoadResult r = eng::loadSceneText(w.scene(), text, "Assets.json");
  ASSERT_TRUE(r.ok) << r.error;
  const std::map<std::string, int> afterLoad{
      {"early bang", 1}, {"early step1", 1}, {"early step2", 1}, {"early hello", 1}, {"early click", 1}};
  EXPECT_EQ(lookups(), afterLoad) << "inactive objects load theirs too; the late kind waits";

  // Use in play asks no more of the early kind; the late one is looked up at its first use.
  Holder& h = *w.scene().find("A")->getComponent<Holder>();
  EXPECT_TRUE(h.Shot.get() && h.Steps[1].get() && h.Talk.Line.get() && h.Picture.get());
  std::map<std::string, int> afterUse = afterLoad;
  afterUse["late face"] = 1;
  EXPECT_EQ(lookups(), afterUse);
}

}  // namespace
