// Materials are shared between renderers of the same look until one asks for its own copy.
#include <gtest/gtest.h>

#include "engine/data/SceneLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

namespace {

using eng::Color;

// Loads three crates from scene text and follows which renderers point to the same material. A and
// B are written alike and so start with one shared material, while C differs in mesh, colour and
// texture. The tests then ask for private copies, clone objects and swap skins, checking that a
// change to a copy does not reach the shared one. The last tests cover shader names, known and
// unknown.
constexpr const char* kTwoCrates = R"({
  "objects": [
    { "name": "A", "components": [ { "type": "MeshRenderer", "mesh": "box", "color": "#ff0000",
                                     "size": [2, 1, 3], "shader": "fade" } ] },
    { "name": "B", "components": [ { "type": "MeshRenderer", "mesh": "box", "color": "#ff0000",
                                     "size": [2, 1, 3], "shader": "fade" } ] },
    { "name": "C", "components": [ { "type": "MeshRenderer", "mesh": "sphere", "color": "#00ff00",
                                     "texture": "checker", "castShadows": false } ] }
  ]
})";

class Materials : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component types must be registered before the load, since the scene text names
    // MeshRenderer as a type.
    eng::registerRenderTypes();
    const eng::LoadResult r = eng::loadSceneText(w.scene(), kTwoCrates, "Crates.json");
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with null
    // renderers.
    ASSERT_TRUE(r.ok) << r.error;
    a = w.scene().find("A")->getComponent<eng::MeshRenderer>();
    b = w.scene().find("B")->getComponent<eng::MeshRenderer>();
    c = w.scene().find("C")->getComponent<eng::MeshRenderer>();
    ASSERT_TRUE(a && b && c);
  }
  eng::TestWorld w;
  // Borrowed from the scene, which owns the components; valid while the world lives.
  eng::MeshRenderer *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(Materials, SceneFilesSetMeshLookAndSize) {
  EXPECT_EQ(a->mesh.get(), eng::Mesh::findAsset("box"));
  EXPECT_EQ(a->size, eng::Vec3(2, 1, 3));
  EXPECT_EQ(a->sharedMaterial()->color, Color::red());
  EXPECT_EQ(a->sharedMaterial()->shader(), eng::ShaderKind::Fade);
  EXPECT_TRUE(a->sharedMaterial()->transparent());
  EXPECT_EQ(c->sharedMaterial()->texture, eng::Texture::findAsset("checker"));
  EXPECT_FALSE(c->castShadows);
  EXPECT_EQ(a->bounds().size(), eng::Vec3(2, 1, 3));
}

TEST_F(Materials, RenderersOfOneLookShareUntilOneAsksForItsOwn) {
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_NE(a->sharedMaterial(), c->sharedMaterial());
  EXPECT_FALSE(a->ownsMaterial());

  // Calling material() is what makes the private copy, even when only reading, so the sharing
  // checks above must come before it. Use sharedMaterial() to look without splitting.
  a->material().color.a = 0.25f;  // a fader dims one crate
  EXPECT_TRUE(a->ownsMaterial());
  EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
  EXPECT_EQ(b->sharedMaterial()->color.a, 1);
  EXPECT_EQ(&a->material(), a->sharedMaterial().get()) << "the own copy is made once";
  EXPECT_EQ(a->material().shader(), eng::ShaderKind::Fade) << "the copy keeps the look";
}

TEST_F(Materials, ClonesShareTheTemplatesMaterial) {
  eng::SceneObject& copy = w.scene().clone(*w.scene().find("B"));
  // The template has not asked for its own material, so the clone points to the same one rather
  // than to an equal copy.
  auto* r = copy.getComponent<eng::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->sharedMaterial(), b->sharedMaterial());
}

TEST_F(Materials, SwappingAndListingMaterials) {
  auto skin = std::make_shared<eng::Material>("lit", Color(0.2f, 0.2f, 0.9f));
  eng::Material::define("Skin_Blue", skin);
  EXPECT_EQ(eng::Material::findAsset("Skin_Blue"), skin);
  a->setSharedMaterial(skin);
  b->setSharedMaterial(skin);
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());

  // Unlike setSharedMaterial, this copies the values, so later edits to the skin do not reach b.
  b->setMaterial(*skin);  // a private copy of the skin
  EXPECT_TRUE(b->ownsMaterial());
  EXPECT_NE(b->sharedMaterial(), skin);

  // Only slot 0 was in use; setting slot 2 brings the count to 3, with slot 1 filled in between.
  a->setSharedMaterial(skin, 2);  // a third slot fills the gap with the same material
  EXPECT_EQ(a->materialCount(), 3);
  // Listing materials gives every slot its own copy, just as material() does for one, which is why
  // the loop below can edit them all and leave the skin lit.
  const auto all = a->materials();
  ASSERT_EQ(all.size(), 3u);
  for (eng::Material* m : all) m->setShader("fade");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(a->ownsMaterial(i));
  EXPECT_EQ(skin->shader(), eng::ShaderKind::Lit) << "changing own copies leaves the shared skin alone";
}

TEST_F(Materials, UnknownNamesWarnOnceAndFallBack) {
  eng::Material m;
  m.setShader("chrome");
  // The repeat is deliberate: the name is reported once, however often it is set.
  m.setShader("chrome");
  EXPECT_EQ(m.shader(), eng::ShaderKind::Lit);
  EXPECT_EQ(w.log().count("Unknown shader \"chrome\""), 1);
  EXPECT_EQ(eng::Material::findAsset("NoSuchSkin"), nullptr);
  EXPECT_TRUE(w.log().contains("Unknown material \"NoSuchSkin\""));
}

TEST(MaterialNames, EveryShaderNameRoundTrips) {
  // These are the names scene and material files may use, so each must come back from shaderName()
  // exactly as it went in.
  for (const char* n : {"lit", "unlit", "fade", "unlitFade", "additive"}) {
    eng::Material m(n);
    EXPECT_EQ(m.shaderName(), n);
  }
  EXPECT_FALSE(eng::Material("lit").transparent());
  EXPECT_FALSE(eng::Material("unlit").transparent());
  EXPECT_TRUE(eng::Material("additive").transparent());
}

}  // namespace
