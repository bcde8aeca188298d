/*
 * Turns the player's look and key press into door movement and keeps linked doors in step. The
 * trigger callbacks set canInteract from a look ray, onFrame combines it with the busy test and
 * the input, and CheckDoorStatus then opens, closes or reports the door as locked. Opening and
 * closing flip isOpen first, start a clip or lerp routines, copy the flags to the linked doors and
 * finally raise the event. inCorutine and runningMoves_ track the lerps, and finishMove releases
 * the door and its partners.
 */
#include "world/DoorAction.h"

#include <algorithm>

#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "player/CameraController.h"
#include "player/VantorFPSController.h"

ENG_COMPONENT(DoorAction);
ENG_OPERATION(DoorAction, CheckDoorStatus);
ENG_OPERATION(DoorAction, OpenDoor);
ENG_OPERATION(DoorAction, CloseDoor);
ENG_OPERATION(DoorAction, UpdateCorrespondingSwitches);
ENG_OPERATION(DoorAction, ToogleDoorFromMethod);

namespace {
constexpr std::string_view kPlayerTag = "Player";
}  // namespace

void DoorAction::fields(eng::FieldVisitor& v) {
  v("_DoorActionType", _DoorActionType);
  v("needsKey", needsKey);
  v("InteractionText_Open", InteractionText_Open);
  v("InteractionText_Close", InteractionText_Close);
  v("InteractionText_Locked", InteractionText_Locked);
  v("DoorAnimation", DoorAnimation);
  v("OpenAnimation", OpenAnimation);
  v("CloseAnimation", CloseAnimation);
  v("LerpDuration", LerpDuration);
  v("FromRotation", FromRotation);
  v("ToRotation", ToRotation);
  v("FromPosition", FromPosition);
  v("ToPosition", ToPosition);
  v("OpenSound", OpenSound);
  v("CloseSound", CloseSound);
  v("LockedSound", LockedSound);
  v("CorrespondingSwitches", *switches_);
  v("OnOpen", OnOpen);
  v("OnClose", OnClose);
  v("OnLocked", OnLocked);
}

void DoorAction::Initialize() {
  _source.reset(&object().addComponent<eng::AudioSource>());
  allTransforms.clear();
  // These transforms are what the look ray is compared with. The root is left out, so a hit on the
  // root itself does not count as looking at a leaf.
  object().visitTree(true, [&](const eng::SceneObject& o) {
    if (&o != &object()) allTransforms.emplace_back(&const_cast<eng::SceneObject&>(o).transform());
    return true;
  });
  prompt.Find(scene(), "Door \"" + object().name + "\"");
  if (auto* trigger = object().getComponent<eng::Collider>()) trigger->setTrigger(true);
  else eng::log::warn("Door \"" + object().name + "\" has no collider for its trigger volume: the player cannot use it");
  if (_DoorActionType == DoorActionType::Animation && !DoorAnimation)
    eng::log::warn("Door \"" + object().name + "\" plays clips but has no DoorAnimation: it changes state without moving");
  // Only the poses the chosen type uses are compared: a position door with equal positions gets
  // the warning below even if its rotations differ.
  const bool moves = _DoorActionType == DoorActionType::LerpPosition ? FromPosition != ToPosition
                     : _DoorActionType == DoorActionType::LerpRotation ? FromRotation != ToRotation
                     : FromPosition != ToPosition || FromRotation != ToRotation;
  if (_DoorActionType != DoorActionType::Animation && !moves)
    eng::log::warn("Door \"" + object().name + "\" has the same closed and open pose: it changes state without moving");
  if (_DoorActionType != DoorActionType::Animation && LerpDuration <= 0)
    eng::log::warn("Door \"" + object().name + "\" has no LerpDuration: it jumps between its poses");
  if (std::find(switches_->begin(), switches_->end(), eng::Ref<DoorAction>(this)) != switches_->end())
    eng::log::warn("Door \"" + object().name + "\" lists itself among its linked doors");
  UpdateCorrespondingSwitches();
}

// Makes the linked doors share this door's list. If A lists B, the walk gives B the list and
// appends A, then reaches A, which already holds it; both now share {B, A}. A door with no links
// has an empty list, and both loops do nothing.
void DoorAction::UpdateCorrespondingSwitches() {
  // The list grows while it is walked (this door joins at the end), so the count is read anew
  // every step; entries only join when missing, so the walk ends.
  std::shared_ptr<DoorList> list = switches_;
  for (std::size_t i = 0; i < list->size(); ++i) {
    DoorAction* door = (*list)[i].get();
    if (!door) continue;
    door->switches_ = list;
    if (std::find(list->begin(), list->end(), eng::Ref<DoorAction>(this)) == list->end())
      list->emplace_back(this);
  }
  // Linked doors receive the flags only. Their own movement, sounds and events are not started
  // from here.
  for (const eng::Ref<DoorAction>& door : *list) {
    if (!door) continue;
    door->isOpen = isOpen;
    door->inCorutine = inCorutine;
  }
}

void DoorAction::onTriggerEnter(eng::Collider& other) {
  if (!other.object().compareTag(kPlayerTag)) return;
  // The camera is searched for once on entry, so the repeated stay callback can use the kept
  // reference.
  if (auto* camera = other.object().getComponentInChildren<CameraController>(true)) cam.reset(&camera->transform());
}

void DoorAction::onTriggerStay(eng::Collider& other) {
  if (!other.object().compareTag(kPlayerTag)) return;
  eng::Transform* eye = cam.get();
  if (!eye) return;
  const bool hit = eng::physics::raycast(eye->position(), eye->forward(), hitInfo, kLookDistance,
                                         eng::physics::kDefaultRaycastLayers, false);
  // A hit on anything outside the door's child transforms clears canInteract and hides the prompt.
  canInteract = hit && hitInfo.object &&
                std::find(allTransforms.begin(), allTransforms.end(), eng::Ref<eng::Transform>(&hitInfo.object->transform())) !=
                    allTransforms.end();
  ToggleInteractionText(canInteract);
}

void DoorAction::onTriggerExit(eng::Collider& other) {
  if (!other.object().compareTag(kPlayerTag)) return;
  // The stay callback stops once the player has left, so the flag must be cleared here or the key
  // would still work from a distance.
  canInteract = false;
  prompt.Hide(*this);
}

void DoorAction::ToggleInteractionText(bool showText) {
  if (!showText) {
    prompt.Hide(*this);
    return;
  }
  // The order matches CheckDoorStatus: an open door offers closing even when needsKey is set,
  // since the lock matters only while it is closed.
  const std::string& text = isOpen ? InteractionText_Close : needsKey ? InteractionText_Locked : InteractionText_Open;
  prompt.Show(text, *this);
}

bool DoorAction::busy() {
  // For a door with clips the flag is recomputed on each call, which also replaces a busy value
  // copied from a linked door. Other doors rely on the flag kept by the lerp routines.
  if (eng::ClipPlayer* clips = DoorAnimation.get()) inCorutine = clips->isPlaying(OpenAnimation) || clips->isPlaying(CloseAnimation);
  return inCorutine;
}

void DoorAction::onFrame() {
  if (!canInteract || busy()) return;
  VantorFPSController* player = VantorFPSController::Instance.get();
  if (player && player->Inputs.interactionInput) CheckDoorStatus();
}

void DoorAction::CheckDoorStatus() {
  if (isOpen) {
    CloseDoor();
  } else if (needsKey) {
    eng::AudioSource* source = _source.get();
    // The isPlaying test keeps a held key from restarting the sound on each frame. OnLocked is
    // raised on each call regardless.
    if (LockedSound && source && !source->isPlaying()) {
      source->clip = LockedSound;
      source->play();
    }
    OnLocked.invoke();
  } else {
    OpenDoor();
  }
}

// isOpen tells where the door is heading, not whether it has arrived, so a second call during the
// movement does nothing. The flags are copied before OnOpen, so its handlers find the linked doors
// already marked open; the event comes as the movement starts, not when it ends.
void DoorAction::OpenDoor() {
  if (isOpen) return;
  isOpen = true;
  if (eng::AudioSource* source = _source.get(); source && OpenSound) source->playOneShot(OpenSound);
  move(true);
  UpdateCorrespondingSwitches();
  OnOpen.invoke();
}

void DoorAction::CloseDoor() {
  if (!isOpen) return;
  isOpen = false;
  if (eng::AudioSource* source = _source.get(); source && CloseSound) source->playOneShot(CloseSound);
  move(false);
  UpdateCorrespondingSwitches();
  OnClose.invoke();
}

void DoorAction::move(bool open) {
  switch (_DoorActionType) {
    case DoorActionType::Animation:
      if (eng::ClipPlayer* clips = DoorAnimation.get()) clips->play(open ? OpenAnimation : CloseAnimation);
      break;
    case DoorActionType::LerpPosition: startRoutine(ToggleDoorCoroutine_Position(open)); break;
    case DoorActionType::LerpRotation: startRoutine(ToggleDoorCoroutine_Rotation(open)); break;
    // Two routines run side by side here, and runningMoves_ counts both.
    case DoorActionType::LerpPositionRotation:
      startRoutine(ToggleDoorCoroutine_Position(open));
      startRoutine(ToggleDoorCoroutine_Rotation(open));
      break;
  }
}

// When a door moves and turns, the first routine to end lowers the count from 2 to 1 and returns,
// and the other sets inCorutine again on its next step. Only the last one frees the linked doors.
// Partners with clips are skipped because busy() asks their clips, and partners still in a lerp of
// their own stay busy.
void DoorAction::finishMove() {
  inCorutine = false;
  if (--runningMoves_ > 0) return;
  // Linked doors took over the busy flag from this movement; they are idle with it.
  for (const eng::Ref<DoorAction>& door : *switches_)
    if (door && !door->DoorAnimation && door->runningMoves_ == 0) door->inCorutine = false;
}

eng::Routine DoorAction::ToggleDoorCoroutine_Position(bool shouldOpen) {
  ++runningMoves_;
  // Both ends are the configured world poses, not the door's current place. With LerpDuration 2
  // the door is halfway after 1 second.
  const eng::Vec3 from = shouldOpen ? FromPosition : ToPosition;
  const eng::Vec3 to = shouldOpen ? ToPosition : FromPosition;
  float et = 0;
  while (et < LerpDuration) {
    inCorutine = true;
    transform().setPosition(eng::mathx::lerp(from, to, et / LerpDuration));
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
  finishMove();
}

eng::Routine DoorAction::ToggleDoorCoroutine_Rotation(bool shouldOpen) {
  ++runningMoves_;
  // The angles become quaternions before blending, so the door turns as one rotation and not axis
  // by axis, and angles a full turn apart mean the same pose.
  const eng::Quat from = eng::mathx::euler(shouldOpen ? FromRotation : ToRotation);
  const eng::Quat to = eng::mathx::euler(shouldOpen ? ToRotation : FromRotation);
  float et = 0;
  while (et < LerpDuration) {
    inCorutine = true;
    transform().setRotation(eng::mathx::nlerp(from, to, et / LerpDuration));
    et += eng::time().delta();
    co_await eng::nextFrame();
  }
  finishMove();
}
