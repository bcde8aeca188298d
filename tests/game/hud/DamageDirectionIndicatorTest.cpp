// The damage direction indicator: a hit lights the mark on the side of the attacker (behind the
// player: below the crosshair), the mark follows the attacker as the view turns, nearby hits
// share a mark, and marks fade out after their time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/testkit/TestWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "hud/DamageDirectionIndicator.h"
#include "player/PlayerHealth.h"

namespace hudtest {
namespace {

// Sends hits to a DamageDirectionIndicator and reads the outcome from its marks: alpha tells
// whether a mark is lit, and the anchored position tells the direction. The camera stands at the
// origin looking along +z, with a ring of four marks built before the indicator wakes. Hits come
// in through PlayerHealth or straight through the static Report, and a step must follow before the
// marks are read. The static Instance is cleared after each test, since it would outlast the
// world.
class DamageIndicator : public ::testing::Test {
 protected:
  DamageIndicator() {
    eng::Scene& s = world.scene();
    eye = &s.create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().setPosition({0, 1.6f, 0});
    eye->addComponent<eng::Camera>();
    eng::SceneObject& ring = s.createInactive("Damage Indicator");
    ring.addComponent<eng::RectTransform>();
    for (int i = 0; i < 4; ++i) {
      eng::SceneObject& mark = s.create("Mark", &ring.transform());
      // Rects and images are filled in step, so one index means the same mark in both; litPlace
      // relies on it.
      rects.push_back(&mark.addComponent<eng::RectTransform>());
      images.push_back(&mark.addComponent<eng::Image>());
    }
    indicator = &ring.addComponent<DamageDirectionIndicator>();
    ring.setActive(true);
    world.step(1);
  }
  ~DamageIndicator() override { DamageDirectionIndicator::Instance.reset(); }

  int litMarks() const {
    int n = 0;
    // A mark still fading counts as lit until its alpha reaches zero.
    for (const eng::Image* i : images) n += i->color.a > 0 ? 1 : 0;
    return n;
  }
  /// The brightest mark's place on the ring.
  eng::Vec2 litPlace() const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < images.size(); ++i)
      if (images[i]->color.a > images[best]->color.a) best = i;
    return rects[best]->anchoredPosition;
  }

  eng::TestWorld world;
  eng::SceneObject* eye = nullptr;
  DamageDirectionIndicator* indicator = nullptr;
  std::vector<eng::RectTransform*> rects;
  std::vector<eng::Image*> images;
};

TEST_F(DamageIndicator, TheMarkSitsOnTheAttackersSideOfTheCrosshair) {
  struct Case {
    const char* what;
    eng::Vec3 attacker;
    // World x becomes screen x and world z becomes screen y, while height drops out. So {5, 1, -5}
    // gives (5, -5) / 7.071 = (0.7071, -0.7071).
    eng::Vec2 side;  // unit direction on screen, y up
  } cases[] = {{"behind lights the lower side", {0, 1, -6}, {0, -1}},
               {"ahead lights the upper side", {0, 1, 6}, {0, 1}},
               {"on the right", {6, 1, 0}, {1, 0}},
               {"on the left, far off-screen", {-40, 3, 0}, {-1, 0}},
               {"behind and to the right", {5, 1, -5}, {0.7071f, -0.7071f}}};
  for (const Case& c : cases) {
    world.run(1.5);  // every earlier mark has faded
    ASSERT_EQ(litMarks(), 0) << c.what;
    PlayerHealth health;
    // The health object starts at 0 and belongs to no scene, so 5 damage leaves -5, and the hit
    // reaches the indicator without a player object.
    health.OnDamageFrom(5, c.attacker);
    world.step(1);
    ASSERT_EQ(litMarks(), 1) << c.what;
    const eng::Vec2 p = litPlace();
    EXPECT_NEAR(glm::length(p), indicator->ringRadius, 0.5f) << c.what;
    // A dot product above 0.99 allows about 8 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(p), c.side), 0.99f) << c.what;
    EXPECT_EQ(health.currentHealth, -5) << "the hit itself still lands";
  }
}

TEST_F(DamageIndicator, AMarkFollowsTheAttackerAsTheViewTurnsAndFadesWithinItsTime) {
  DamageDirectionIndicator::Report({0, 1, -6});
  world.step(1);
  ASSERT_LT(litPlace().y, 0);
  // No new hit is reported after the turn, so the mark can only move if its place is worked out
  // again from the remembered attacker position.
  eye->transform().setRotation(eng::mathx::euler({0, 180, 0}));
  world.step(1);
  EXPECT_GT(litPlace().y, indicator->ringRadius * 0.99f) << "turned round, the attacker is ahead";
  const float early = images[0]->color.a;
  world.run(0.5);
  EXPECT_LT(images[0]->color.a, early) << "fading";
  EXPECT_GT(images[0]->color.a, 0);
  world.run(0.6);
  EXPECT_EQ(litMarks(), 0) << "gone after about a second";
}

TEST_F(DamageIndicator, HitsFromOneSideShareAMarkAndOtherSidesGetTheirOwn) {
  DamageDirectionIndicator::Report({0, 1, -6});
  // Half a metre sideways at 6 m is under 5 degrees from the first hit, close enough to share its
  // mark.
  DamageDirectionIndicator::Report({0.5f, 1, -6});
  world.step(1);
  EXPECT_EQ(litMarks(), 1);
  // Right, left and ahead join the mark behind, which fills all four places before the last
  // report.
  DamageDirectionIndicator::Report({6, 1, 0});
  DamageDirectionIndicator::Report({-6, 1, 0});
  DamageDirectionIndicator::Report({0, 1, 6});
  DamageDirectionIndicator::Report({4, 1, 4});  // a fifth side takes the oldest mark
  world.step(1);
  EXPECT_EQ(litMarks(), 4);
}

}  // namespace
}  // namespace hudtest
