#pragma once
// Boards across an opening that the player builds by standing in the barricade's trigger and
// looking at it: while no zombie strikes it, the boards fly into place one after another and a HUD
// panel shows the progress. Zombies find it by its tag and knock off one board per strike; after
// a strike a cooldown must pass before building resumes.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace eng {
class AudioSource;
class CanvasGroup;
class ParticleEffect;
class Slider;
class Text;
}  // namespace eng
class MorviZombieStateManager;

class DynamicBarricades : public eng::Behaviour {
 public:
  /// The boards, in build order.
  std::vector<eng::Ref<eng::Transform>> ChildBarricades;
  /// Seconds to place all boards.
  float totalContructionLength = 2;
  /// Layers the look ray tests (bit n = layer n).
  eng::LayerMask BarricadeLayer = ~0u;
  /// The barricade starts with no boards.
  bool startDisabled = true;
  /// Effect shown on a board when it is placed (an inactive object).
  eng::Ref<eng::SceneObject> AddFx;
  eng::AssetRef<eng::AudioClip> AddSFX, CompletionSFX;
  /// The last board was knocked off; zombies leave the barricade alone while set.
  bool allDequed = false;
  /// The zombie attacking the barricade; set and cleared by zombies.
  eng::Ref<MorviZombieStateManager> Zombie;
  eng::Ref<eng::Transform> _cam;
  std::vector<eng::Vec3> cachePositions;
  std::vector<eng::Ref<eng::SceneObject>> cacheFX;
  float eachBarricadeDuration = 0;
  /// A board is being placed, or all boards stand.
  bool isAddingBarricade = false;
  /// Index of the next board to place (the number of boards when all stand).
  int BarricadeIndex = 0;
  /// Index of the board the next strike knocks off.
  int lastDestroyedBarricade = 0;
  /// Seconds after a strike before building may resume, and the time since the last strike.
  float cooldown = 10;
  float cooldownTimer = 0;
  eng::Ref<eng::AudioSource> _source;
  eng::Ref<eng::CanvasGroup> BarricadesHUD;
  eng::Ref<eng::Slider> BarricadesSlider;
  eng::Ref<eng::Transform> BarricadeRotary;
  eng::Ref<eng::Text> BarricadeText;
  int SliderAmount = 0;
  int cacheSliderValue = 0;

  /// Length of the look ray (m).
  static constexpr float kLookDistance = 3;
  /// Degrees the HUD wheel turns per building frame.
  static constexpr float kWheelStep = 10;
  /// A board starts this many times its home distance out along its local z.
  static constexpr float kFlyInFactor = 2.5f;
  /// Push on a board knocked off (along its backward axis), and seconds until it is gone.
  static constexpr float kKnockImpulse = 1.2f;
  static constexpr double kKnockedBoardSeconds = 1.5;
  /// Range of the pitch of a board's placing sound.
  static constexpr float kMinAddPitch = 1, kMaxAddPitch = 1.2f;
  static constexpr float kSliderMax = 100;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override;
  void onFrame() override;
  void onPhysicsStep() override {}
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

  /// One zombie strike: one board comes off.
  void OnDamage();
  /// The building step, every physics step while the player stays in the trigger.
  void StartContruction();
  /// True (and the HUD shown) while the player's camera looks at the barricade.
  bool LookingAtBarricade();
  eng::Routine AddBarricades();
  eng::Routine DequeBarricade();

  int boardCount() const { return static_cast<int>(ChildBarricades.size()); }
  /// The panel's text for a slider value ("33.33333 %", "100 %").
  static std::string PercentText(float value);

 private:
  void setHudAlpha(float alpha);
  void setText(const std::string& text);
  void turnWheel();
  void showDone();
};
