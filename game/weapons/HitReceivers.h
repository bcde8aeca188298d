#pragma once
// Who takes a hit. Every kind of thing that can be damaged (a zombie, its head, a turret, a
// soldier, a prop, the player, a rocket in flight) registers one receiver from its own file, keyed
// by the tag of the object hit; a firearm, a blade or a blast hands its damage to every receiver
// whose tag matches, so adding a kind touches no weapon. Auto-fire asks the same table whether an
// object under the crosshair is worth a shot.
#include <string_view>

#include "engine/core/Types.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

/// What dealt a hit: receivers may react differently (a blast breaks a prop at once).
enum class HitKind { Bullet, Melee, Blast };

/// One hit on one object.
struct Hit {
  /// Damage points, already rolled and multiplied by any power-up.
  int damage = 0;
  /// Who dealt it; may be null. A turret keeps it as its attacker.
  eng::SceneObject* shooter = nullptr;
  HitKind kind = HitKind::Bullet;
  /// World point of the hit (m).
  eng::Vec3 point{0};
};

struct HitReceiver {
  /// Names the receiver in messages ("Turret").
  std::string_view name;
  /// Tag of the object hit that selects this receiver; empty selects any tag.
  std::string_view tag;
  /// Receivers of one hit run in ascending order, then by name.
  int order = 0;
  /// Hands the hit to the target; false when the target carries no such receiver.
  bool (*receive)(eng::SceneObject& target, const Hit& hit) = nullptr;
  /// Log once when the tag matched but `receive` found nothing to take the hit.
  bool warnWhenMissing = false;
  /// Auto-fire shoots at an object with the tag when this says yes; null: never.
  bool (*isAutoFireTarget)(const eng::SceneObject& object) = nullptr;
};

namespace HitReceivers {
/// Adds a receiver (at load time, through ZED_HIT_RECEIVER). Returns true.
bool Register(const HitReceiver& receiver);
/// Hands `hit` to every receiver whose tag is the target's, in order; each decides on its own,
/// so one hit may reach several receivers.
void Deliver(eng::SceneObject& target, const Hit& hit);
/// True when a receiver of the object's tag calls it an auto-fire target.
bool IsAutoFireTarget(const eng::SceneObject& object);
/// A `receive` for kinds whose receiver is the component T on the object hit: hands the hit to
/// `Take` when the object carries one.
template <class T, void (*Take)(T&, const Hit&)>
bool ReceiveOn(eng::SceneObject& target, const Hit& hit) {
  T* receiver = target.getComponent<T>();
  if (receiver) Take(*receiver, hit);
  return receiver != nullptr;
}
}  // namespace HitReceivers

/// Registers a receiver from the receiving kind's own .cpp, at namespace scope:
///   ZED_HIT_RECEIVER({.name = "Turret", .tag = "Turret", .order = 30, .receive = &takeHit});
#define ZED_HIT_RECEIVER(...) \
  static const bool ENG_CAT(zed_hit_receiver_, __COUNTER__) = ::HitReceivers::Register(HitReceiver __VA_ARGS__)
