#pragma once
// A door the player opens and closes from inside its trigger volume by looking at one of its
// leaves and pressing interact. It plays an open or close clip, or moves and/or turns between two
// world poses. A locked door waits for its key; linked doors (two leaves, a door and its switches)
// share one open/closed state through one shared list.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetRef.h"
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Behaviour.h"
#include "world/InteractionPrompt.h"

namespace eng {
class AudioSource;
class ClipPlayer;
}  // namespace eng

enum class DoorActionType { Animation = 0, LerpPosition = 1, LerpRotation = 2, LerpPositionRotation = 3 };

template <>
struct eng::EnumNames<DoorActionType> {
  static std::vector<std::string_view> names() {
    return {"Animation", "LerpPosition", "LerpRotation", "LerpPositionRotation"};
  }
};

class DoorAction : public eng::Behaviour {
 public:
  using DoorList = std::vector<eng::Ref<DoorAction>>;

  DoorActionType _DoorActionType = DoorActionType::Animation;
  bool needsKey = false;
  std::string InteractionText_Open = "Open Door";
  std::string InteractionText_Close = "Close Door";
  std::string InteractionText_Locked = "Locked !!!";
  eng::Ref<eng::ClipPlayer> DoorAnimation;
  std::string OpenAnimation = "Door_Open";
  std::string CloseAnimation = "Door_Close";
  /// Seconds one lerp movement takes.
  float LerpDuration = 2;
  /// Closed and open world rotations (Euler degrees) and positions.
  eng::Vec3 FromRotation{0}, ToRotation{0}, FromPosition{0}, ToPosition{0};
  eng::AssetRef<eng::AudioClip> OpenSound, CloseSound, LockedSound;
  /// Linked doors (designer-set). After waking every linked door holds the same list object,
  /// this door included.
  DoorList& CorrespondingSwitches() { return *switches_; }
  eng::EventList OnOpen, OnClose, OnLocked;

  eng::Ref<eng::AudioSource> _source;
  /// The player's camera, taken when the player enters the trigger.
  eng::Ref<eng::Transform> cam;
  bool isOpen = false;
  /// The player is inside and looks at a leaf of the door.
  bool canInteract = false;
  eng::RayHit hitInfo;
  /// Every transform below the root (the root excluded).
  std::vector<eng::Ref<eng::Transform>> allTransforms;
  InteractionPrompt prompt;
  /// The door is moving; no interaction meanwhile.
  bool inCorutine = false;

  /// Farthest the look ray reaches (m).
  static constexpr float kLookDistance = 10;

  void fields(eng::FieldVisitor& v) override;
  void onWake() override { Initialize(); }
  void onFrame() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerStay(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

  void Initialize();
  /// Closes an open door, reports a locked one, opens an unlocked one.
  void CheckDoorStatus();
  void OpenDoor();
  void CloseDoor();
  /// Re-links the linked doors and copies this door's open and busy flags to them.
  void UpdateCorrespondingSwitches();
  void ToggleInteractionText(bool showText);
  eng::Routine ToggleDoorCoroutine_Position(bool shouldOpen);
  eng::Routine ToggleDoorCoroutine_Rotation(bool shouldOpen);
  /// Locks (true) or unlocks the door; for event lists.
  void ToogleDoorFromMethod(bool val) { needsKey = val; }

 private:
  void move(bool open);
  /// Busy test of the frame: the clips when the door has a clip component, else the flag.
  bool busy();
  /// A movement routine ended: the door and its linked doors are idle again.
  void finishMove();
  std::shared_ptr<DoorList> switches_ = std::make_shared<DoorList>();
  int runningMoves_ = 0;
};
