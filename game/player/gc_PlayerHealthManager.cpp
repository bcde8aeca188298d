/*
 * Animates two bar images and fades the play HUD through routines that advance one step per frame.
 * Callers store a new health value first, and the routines turn it into a bar fill through
 * healthFill(). A hit moves the health bar and then lets the damage bar chase it, while the start
 * of the level and healing fill the health bar and finally match the damage bar to it. The images
 * are found by name on waking, and a missing one is skipped.
 */
#include "player/gc_PlayerHealthManager.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "level/GameOver.h"

ENG_COMPONENT(gc_PlayerHealthManager);
ENG_OPERATION(gc_PlayerHealthManager, DisableUI);

namespace {

eng::Image* imageNamed(eng::Scene& s, std::string_view name) {
  eng::SceneObject* o = s.find(name);
  return o ? o->getComponent<eng::Image>() : nullptr;
}

// The play HUD faded at death; the mobile controls are optional.
constexpr std::string_view kFadedGroups[] = {"HUD", "Crosshair", "ScreenVignett", "Mobile Controls Rig"};

}  // namespace

void gc_PlayerHealthManager::fields(eng::FieldVisitor& v) { v("damageLerpDuration", damageLerpDuration); }

void gc_PlayerHealthManager::onWake() {
  HealthSlider.reset(imageNamed(scene(), "HealthSlider"));
  DamageSlider.reset(imageNamed(scene(), "DamageSlider"));
  Instance.reset(this);
}

float gc_PlayerHealthManager::healthFill() const {
  if (maximumHealth <= 0) return 0;
  // The casts matter, since integer division would turn 30 of 100 into 0 instead of 0.3.
  return eng::mathx::clamp01(static_cast<float>(currentHealth) / static_cast<float>(maximumHealth));
}

void gc_PlayerHealthManager::Initialize(int maxHealth, int currHealth) {
  currentHealth = currHealth;
  maximumHealth = maxHealth;
  if (eng::Image* h = HealthSlider.get()) h->fillAmount = 0;
  if (eng::Image* d = DamageSlider.get()) d->fillAmount = 0;
  // The damage bar stays empty during this fill and is matched only at its end, about 3.5 s later
  // with the start delay, unless a hit moves it sooner.
  startRoutine(LerpHealthSlider(true), "LerpHealthSlider");
}

void gc_PlayerHealthManager::LerpSliders(int newHealth) {
  currentHealth = newHealth;
  // The target is worked out now and stays fixed for this routine, even if the health changes
  // while it runs.
  startRoutine(LerpDamageSlider(healthFill()), "LerpDamageSlider");
}

eng::Routine gc_PlayerHealthManager::LerpDamageSlider(float fillAmt) {
  const float half = damageLerpDuration / 2;
  float t = 0;
  while (t < half) {
    // Each step starts from the bar's current fill, so the growing fraction applies to the gap
    // that is left. With a half of 0.1 s and 0.02 s frames, the fractions run 0, 0.2, 0.4 and so
    // on.
    if (eng::Image* h = HealthSlider.get()) h->fillAmount = eng::mathx::lerp(h->fillAmount, fillAmt, t / half);
    t += eng::time().delta();
    co_await eng::nextFrame();
  }
  t = 0;
  while (t < damageLerpDuration) {
    eng::Image* h = HealthSlider.get();
    // Chases the health bar's live fill rather than fillAmt, so it also follows changes another
    // routine makes to that bar.
    if (eng::Image* d = DamageSlider.get(); d && h)
      d->fillAmount = eng::mathx::lerp(d->fillAmount, h->fillAmount, t / damageLerpDuration);
    t += eng::time().delta();
    co_await eng::nextFrame();
  }
}

eng::Routine gc_PlayerHealthManager::LerpHealthSlider(bool delay) {
  if (delay) co_await eng::seconds(kStartDelay);
  float t = 0;
  while (t < kHealthLerpDuration) {
    // healthFill() is read again every frame, so a health change during the fill redirects the
    // bar.
    if (eng::Image* h = HealthSlider.get())
      h->fillAmount = eng::mathx::lerp(h->fillAmount, healthFill(), t / kHealthLerpDuration);
    t += eng::time().delta();
    co_await eng::nextFrame();
  }
  eng::Image* h = HealthSlider.get();
  if (eng::Image* d = DamageSlider.get(); d && h) d->fillAmount = h->fillAmount;
}

// The list is taken by value because the routine outlives the call in DisableUI(); a reference
// would dangle after the first wait.
eng::Routine gc_PlayerHealthManager::hideUI(std::vector<eng::CanvasGroup*> cg) {
  // The fade spans many frames, so the groups are kept as Refs and each is tested again before
  // use.
  std::vector<eng::Ref<eng::CanvasGroup>> groups(cg.begin(), cg.end());
  // Nothing to fade would loop forever without waiting.
  if (groups.empty()) co_return;
  float t = 0;
  while (t < 1) {
    for (const eng::Ref<eng::CanvasGroup>& g : groups) {
      if (eng::CanvasGroup* group = g.get()) group->alpha = eng::mathx::lerp(group->alpha, 0, t);
      // The clock and the wait sit inside the inner loop, so one group changes per frame: with
      // four groups and 0.02 s frames, each is updated every 0.08 s.
      t += eng::time().delta();
      co_await eng::nextFrame();
    }
  }
}

void gc_PlayerHealthManager::DisableUI() {
  std::vector<eng::CanvasGroup*> groups;
  // Names that are not in the scene, or whose object has no CanvasGroup, are left out.
  for (std::string_view name : kFadedGroups)
    if (eng::SceneObject* o = scene().find(name))
      if (auto* g = o->getComponent<eng::CanvasGroup>()) groups.push_back(g);
  startRoutine(hideUI(std::move(groups)), "hideUI");
  // Opens the game-over screen in the same call, without waiting for the fade to end.
  if (GameOver* over = GameOver::Instance.get()) over->EnableGameOver();
}
