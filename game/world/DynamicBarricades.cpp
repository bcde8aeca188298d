/*
 * Builds and strips a row of boards, one board per routine run. While the player stays in the
 * trigger, StartContruction launches AddBarricades for the board at BarricadeIndex; OnDamage
 * launches DequeBarricade, which pushes one board off and restarts the cooldown. Both routines
 * share BarricadeIndex, lastDestroyedBarricade and isAddingBarricade, and a new building run
 * starts only while that last flag is false. onWake has to fill cachePositions and cacheFX first,
 * because AddBarricades indexes them by board number.
 */
#include "world/DynamicBarricades.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

ENG_COMPONENT(DynamicBarricades);
ENG_OPERATION(DynamicBarricades, OnDamage);

namespace {
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kLookAtTag = "BarricadesLookAt";
constexpr std::string_view kHudName = "BarricadesHUD";
constexpr std::string_view kSliderName = "BarricadesSlider";
constexpr std::string_view kRotaryName = "BarricadeRotary";
constexpr std::string_view kTextName = "BarricadeText";
constexpr std::string_view kDone = "Done";
constexpr std::string_view kUnderAttack = "Under Attack!";
constexpr std::string_view kPreparing = "Preparing Barricades!";

// A standing board has a blocking collider; a board that is absent, flying in or knocked off has a
// trigger instead, so it stops nobody.
void setStanding(eng::Transform& board, bool solid) {
  if (auto* collider = board.object().getComponent<eng::Collider>()) collider->setTrigger(!solid);
}
}  // namespace

void DynamicBarricades::fields(eng::FieldVisitor& v) {
  v("ChildBarricades", ChildBarricades);
  v("totalContructionLength", totalContructionLength);
  v("BarricadeLayer", BarricadeLayer);
  v("startDisabled", startDisabled);
  v("AddFx", AddFx);
  v("AddSFX", AddSFX);
  v("CompletionSFX", CompletionSFX);
  v("cooldown", cooldown);
}

// The format keeps at most seven significant digits and drops trailing zeros, so 50.0 reads "50 %"
// and 12.5 reads "12.5 %".
std::string DynamicBarricades::PercentText(float value) { return fmt::format("{:.7g} %", value); }

void DynamicBarricades::setHudAlpha(float alpha) {
  if (eng::CanvasGroup* hud = BarricadesHUD.get()) hud->alpha = alpha;
}

void DynamicBarricades::setText(const std::string& text) {
  if (eng::Text* label = BarricadeText.get()) label->text = text;
}

void DynamicBarricades::turnWheel() {
  if (eng::Transform* wheel = BarricadeRotary.get()) wheel->rotate(eng::Vec3{0, 0, kWheelStep});
}

// Jumps to the slider's own maximum because whole steps can end short of it: three boards give 3 *
// 33 = 99, not 100.
void DynamicBarricades::showDone() {
  setText(std::string(kDone));
  if (eng::Slider* slider = BarricadesSlider.get()) slider->setValue(slider->maxValue);
}

void DynamicBarricades::onWake() {
  const int n = boardCount();
  // The tagged object is only a fallback. With neither, _cam stays empty, LookingAtBarricade
  // returns false and nothing gets built.
  if (eng::Camera* camera = eng::Camera::main()) _cam.reset(&camera->transform());
  else if (eng::SceneObject* camera = scene().findWithTag("MainCamera")) _cam.reset(&camera->transform());
  // Starting at the limit lets the first board go up at once; only a strike makes the player wait.
  cooldownTimer = cooldown;
  lastDestroyedBarricade = std::max(0, n - 1);
  if (eng::SceneObject* hud = scene().find(kHudName)) {
    BarricadesHUD.reset(hud->getComponent<eng::CanvasGroup>());
    eng::SceneObject* slider = scene().find(kSliderName);
    eng::SceneObject* rotary = scene().find(kRotaryName);
    eng::SceneObject* text = scene().find(kTextName);
    BarricadesSlider.reset(slider ? slider->getComponent<eng::Slider>() : nullptr);
    BarricadeRotary.reset(rotary ? &rotary->transform() : nullptr);
    BarricadeText.reset(text ? text->getComponent<eng::Text>() : nullptr);
    setHudAlpha(0);
    if (eng::Slider* s = BarricadesSlider.get()) {
      s->minValue = 0;
      s->maxValue = kSliderMax;
    }
  }
  if (!BarricadesHUD || !BarricadesSlider || !BarricadeRotary || !BarricadeText)
    eng::log::warn("Barricade \"" + object().name + "\": the HUD lacks \"BarricadesHUD\", \"BarricadesSlider\", \"BarricadeRotary\" or \"BarricadeText\"; building shows no progress");
  // Leaving here also keeps the divisions by n below from running with zero.
  if (n == 0) {
    eng::log::warn("Barricade \"" + object().name + "\" has no boards: nothing to build, zombies leave it alone");
    allDequed = true;
    return;
  }
  // Integer division: three boards give steps of 33, and a total length of 2 seconds gives each
  // board about 0.67 seconds.
  SliderAmount = static_cast<int>(kSliderMax) / n;
  eachBarricadeDuration = totalContructionLength / static_cast<float>(n);
  _source.reset(&object().addComponent<eng::AudioSource>());
  for (const eng::Ref<eng::Transform>& boardRef : ChildBarricades) {
    eng::Transform* board = boardRef.get();
    // Empty entries get a placeholder in both caches, so that one index means the same board in
    // all three lists.
    cachePositions.push_back(board ? board->localPosition() : eng::Vec3{0});
    cacheFX.emplace_back();
    if (!board) continue;
    board->object().setActive(!startDisabled);
    // A kinematic body stays where the code puts it; DequeBarricade switches this off so that its
    // push can move the board.
    if (auto* body = board->object().getComponent<eng::RigidBody>()) body->setKinematic(true);
    setStanding(*board, false);
    // Each board gets its own copy of the effect, which stays inactive until AddBarricades has
    // placed that board.
    if (const eng::SceneObject* fx = AddFx.get()) {
      eng::SceneObject& copy = scene().clone(*fx, {.parent = board, .inactive = true});
      copy.transform().setLocalPosition(eng::Vec3{0});
      copy.setActive(false);
      cacheFX.back().reset(&copy);
    }
    // A barricade that starts complete takes the same state as a finished build: the index is n,
    // and isAddingBarricade stays true so that no run starts until a strike clears it.
    if (!startDisabled) {
      isAddingBarricade = true;
      BarricadeIndex = n;
      setStanding(*board, true);
      showDone();
    }
  }
}

bool DynamicBarricades::LookingAtBarricade() {
  eng::Transform* eye = _cam.get();
  eng::RayHit hit;
  const bool looking = eye && eng::physics::raycast(eye->position(), eye->forward(), hit, kLookDistance, BarricadeLayer) &&
                       hit.object && hit.object->compareTag(kLookAtTag);
  setHudAlpha(looking ? 1 : 0);
  return looking;
}

void DynamicBarricades::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag(kPlayerTag)) return;
  // The panel is found by name, so another barricade may have left its progress on it. This one's
  // value has to be back before AddBarricades derives its next target from the slider.
  if (eng::Slider* slider = BarricadesSlider.get()) {
    slider->setValue(static_cast<float>(cacheSliderValue));
    setText(PercentText(slider->value()));
  }
  if (BarricadeIndex >= boardCount()) showDone();
}

void DynamicBarricades::onTriggerStay(eng::Collider& other) {
  if (other.object().compareTag(kPlayerTag)) StartContruction();
}

void DynamicBarricades::onTriggerExit(eng::Collider& other) {
  if (other.object().compareTag(kPlayerTag)) setHudAlpha(0);
}

void DynamicBarricades::onFrame() {
  if (cooldownTimer < cooldown) cooldownTimer += eng::time().delta();
}

void DynamicBarricades::StartContruction() {
  // This test comes first because it also shows or hides the panel that the branches below write
  // to.
  if (!LookingAtBarricade()) return;
  if (Zombie) {
    setText(std::string(kUnderAttack));
  } else if (cooldownTimer >= cooldown) {
    // The flag stays true after the last board too, so a finished barricade starts nothing here.
    if (!isAddingBarricade && boardCount() > 0) startRoutine(AddBarricades(), "AddBarricades");
  } else {
    setHudAlpha(1);
    setText(std::string(kPreparing));
    turnWheel();
  }
}

eng::Routine DynamicBarricades::AddBarricades() {
  // Copied because the routine spans many frames and a strike can change BarricadeIndex meanwhile;
  // the run keeps moving the same board.
  const int index = BarricadeIndex;
  if (index < 0 || index >= boardCount()) co_return;
  eng::Transform* board = ChildBarricades[index].get();
  if (!board) {
    eng::log::warnOnce("Barricade \"" + object().name + "\" lists a board that no longer exists");
    co_return;
  }
  isAddingBarricade = true;
  // A board knocked off earlier was left to the physics, which would fight the scripted flight.
  if (auto* body = board->object().getComponent<eng::RigidBody>()) body->setKinematic(true);
  const eng::Vec3 home = cachePositions[index];
  // Only z is scaled: a home z of 0.4 starts at 1.0, while a home z of 0 gives no flight at all.
  const eng::Vec3 start{home.x, home.y, kFlyInFactor * home.z};
  board->setLocalPosition(start);
  board->object().setActive(true);
  eng::Slider* slider = BarricadesSlider.get();
  // The fraction is dropped before the step is added: with four boards, a slider at 25.6 aims for
  // 25 + 25 = 50.
  const float target = static_cast<float>(SliderAmount) + (slider ? std::trunc(slider->value()) : 0.0f);
  float et = 0;
  while (et <= eachBarricadeDuration) {
    // A zero duration gives t = 1, so the board lands in the first pass, and the break at the end
    // of the loop stops a second one.
    const float t = eachBarricadeDuration > 0 ? et / eachBarricadeDuration : 1;
    // Board and slider are fetched anew in each pass, since either may be destroyed while the
    // routine waits for a frame.
    if (eng::Transform* b = ChildBarricades[index].get()) b->setLocalPosition(eng::mathx::lerp(start, home, t));
    if ((slider = BarricadesSlider.get())) {
      // This starts from the slider's current value, so the bar runs ahead of the board: from 0
      // towards 25, passes at t = 0.25 and 0.5 give 6.25 and then 15.625.
      slider->setValue(eng::mathx::lerp(slider->value(), target, t));
      cacheSliderValue = static_cast<int>(slider->value());
      setText(slider->value() == slider->maxValue ? std::string(kDone) : PercentText(slider->value()));
    }
    turnWheel();
    et += eng::time().delta();
    co_await eng::nextFrame();
    if (eachBarricadeDuration <= 0) break;
  }
  allDequed = false;
  if (eng::SceneObject* fx = cacheFX[index].get()) fx->setActive(true);
  if (eng::AudioSource* source = _source.get(); source && AddSFX) {
    source->pitch = eng::rng().range(kMinAddPitch, kMaxAddPitch);
    source->playOneShot(AddSFX, 1);
  }
  // The board turns solid only after its flight, so it cannot shove anything on the way in.
  if (eng::Transform* b = ChildBarricades[index].get()) setStanding(*b, true);
  // The newest board becomes the next one to fall, so strikes undo the build in reverse order.
  lastDestroyedBarricade = index;
  BarricadeIndex = index + 1;
  if (BarricadeIndex < boardCount()) {
    isAddingBarricade = false;
  } else {
    showDone();
    if (eng::AudioSource* source = _source.get(); source && CompletionSFX) source->playOneShot(CompletionSFX, 1);
  }
}

void DynamicBarricades::OnDamage() { startRoutine(DequeBarricade(), "DequeBarricade"); }

eng::Routine DynamicBarricades::DequeBarricade() {
  cooldownTimer = 0;
  // Also reopens a finished barricade for building, though the timer reset above holds new runs
  // back until the cooldown has passed.
  isAddingBarricade = false;
  // A barricade with no standing board has nothing to knock off: it only counts as empty.
  if (BarricadeIndex <= 0 || boardCount() == 0) {
    allDequed = true;
    co_return;
  }
  const int index = std::clamp(lastDestroyedBarricade, 0, boardCount() - 1);
  eng::Transform* board = ChildBarricades[index].get();
  if (board) {
    if (auto* body = board->object().getComponent<eng::RigidBody>()) {
      body->setKinematic(false);
      body->addForce(-board->forward() * kKnockImpulse, eng::ForceMode::Impulse);
    }
    setStanding(*board, false);
  }
  // The counters go down even if the board object is gone, so a missing board still uses up a
  // strike.
  if (lastDestroyedBarricade < 1) allDequed = true;
  else lastDestroyedBarricade -= 1;
  BarricadeIndex -= 1;
  // The raw pointer may dangle after the wait, whereas the Ref turns empty if the board is
  // destroyed. Keep cooldown longer than this wait, or a board rebuilt sooner would be switched
  // off by the older run.
  eng::Ref<eng::Transform> knocked(board);
  co_await eng::seconds(kKnockedBoardSeconds);
  if (eng::Transform* b = knocked.get()) b->object().setActive(false);
}
