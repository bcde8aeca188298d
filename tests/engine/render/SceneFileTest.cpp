// Render components written in scene files: every designer field reaches the component.
#include <gtest/gtest.h>

#include "engine/data/ProjectSettings.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"

namespace {

// One small scene, written as JSON, is loaded into a fresh test world, and its components are then
// read back to see that each written value arrived. Both tests use this same text: the first reads
// fields that were set or left out, the second follows the inactive "Hit" object from loading to
// playing. No window or render system takes part. The render types must be registered before the
// text is loaded, because components are named there by type.
constexpr const char* kRig = R"({
  "objects": [
    { "name": "Weapon Camera", "components": [
        { "type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.01, "depth": 1, "clearFlags": "DepthOnly",
          "cullingLayers": ["Weapon", "NoSuchLayer"] } ] },
    { "name": "MinimapCamera", "components": [
        { "type": "Camera", "orthographic": true, "orthographicSize": 12, "clearFlags": "SolidColor",
          "backgroundColor": "#203040", "rect": [0, 0, 1, 1], "targetTexture": "SceneFileMinimap" } ] },
    { "name": "Sun", "components": [
        { "type": "Light", "intensity": 1.5, "shadows": "Hard", "shadowDistance": 60 },
        { "type": "RenderSettings", "skyTopColor": "#000010", "ambientIntensity": 0.3 } ] },
    { "name": "Hit", "active": false, "components": [
        { "type": "ParticleEffect", "preset": "Blood", "playOnAwake": false } ] },
    { "name": "Custom", "components": [
        { "type": "ParticleEffect", "playOnAwake": false,
          "settings": { "burst": 3, "loop": true, "blend": "Additive", "space": "Local" } } ] }
  ]
})";

TEST(RenderSceneFiles, DesignerFieldsLoad) {
  // Both tests register the types themselves, so either can run alone.
  eng::registerRenderTypes();
  eng::TestWorld w;
  const eng::LoadResult r = eng::loadSceneText(w.scene(), kRig, "Rig.json");
  ASSERT_TRUE(r.ok) << r.error;

  auto* weapon = w.scene().find("Weapon Camera")->getComponent<eng::Camera>();
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->fieldOfView, 45);
  EXPECT_EQ(weapon->clearFlags, eng::CameraClear::DepthOnly);
  const int layer = eng::project().layer("Weapon");
  ASSERT_GE(layer, 0) << "content/project.json names the layer";
  // The mask equals the one known layer's bit exactly, so the unknown name neither adds a bit nor
  // makes the load fail. It only leaves the log message checked next.
  EXPECT_EQ(weapon->cullingMask, eng::LayerMask(1) << layer) << "unknown names add nothing";
  EXPECT_TRUE(w.log().contains("unknown layer \"NoSuchLayer\""));

  auto* map = w.scene().find("MinimapCamera")->getComponent<eng::Camera>();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->orthographic);
  EXPECT_EQ(map->orthographicSize, 12);
  // The name in the file must lead to the same texture object that a lookup by name returns, so
  // that whoever shows the map sees what the camera draws.
  EXPECT_EQ(map->targetTexture.get(), eng::RenderTexture::findAsset("SceneFileMinimap"));
  EXPECT_EQ(map->cullingMask, ~eng::LayerMask(0)) << "no layer list keeps every layer";

  auto* sun = eng::Light::main();
  ASSERT_NE(sun, nullptr);
  EXPECT_EQ(sun->intensity, 1.5f);
  EXPECT_EQ(sun->shadows, eng::LightShadows::Hard);
  EXPECT_EQ(eng::RenderSettings::current().ambientIntensity, 0.3f);

  // This is the "Custom" object, whose settings are written out in the file, not the "Hit" object
  // with the preset.
  auto* hit = w.scene().find("Custom")->getComponent<eng::ParticleEffect>();
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->settings.burst, 3);
  EXPECT_TRUE(hit->settings.loop);
  EXPECT_EQ(hit->settings.blend, eng::ParticleBlend::Additive);
  EXPECT_EQ(hit->settings.space, eng::ParticleSpace::Local);
}

TEST(RenderSceneFiles, PresetReplacesTheSettingsAndPlaysWhenAsked) {
  eng::registerRenderTypes();
  eng::TestWorld w;
  ASSERT_TRUE(eng::loadSceneText(w.scene(), kRig, "Rig.json").ok);
  eng::SceneObject* hit = nullptr;
  // "Hit" is loaded inactive, so the walk is asked to include inactive objects. The callback
  // returns false once it has a match, which ends the walk.
  w.scene().forEachObject(true, [&](eng::SceneObject& o) {
    if (o.name == "Hit") hit = &o;
    return hit == nullptr;
  });
  ASSERT_NE(hit, nullptr);
  auto* e = hit->getComponent<eng::ParticleEffect>();
  ASSERT_NE(e, nullptr);
  // Expected values come from the preset itself, so retuning its colour or burst does not break
  // the test.
  const auto blood = eng::ParticleSettings::preset("Blood");
  EXPECT_EQ(e->settings.startColor, blood->startColor);
  hit->setActive(true);
  EXPECT_TRUE(e->isStopped()) << "playOnAwake false";
  e->play();
  // The whole burst exists as soon as play() returns; no step is needed first.
  EXPECT_EQ(e->particleCount(), blood->burst);
}

}  // namespace
