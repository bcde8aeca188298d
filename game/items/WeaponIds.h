#pragma once
// A weapon's id as the items read it: the Weapon_ID of its firearm when its motion says Shooter,
// of its melee behaviour when it says Melee, else 0.
namespace eng {
class SceneObject;
}
class WeaponClassification;

/// The id of `weapon` (0 for none or an unknown kind).
int WeaponIdOf(const eng::SceneObject* weapon);
/// The id of the ammunition manager's weapon in hand (0 when there is none).
int CurrentWeaponId();
/// The player has this entry: it may switch to it, or it is the one in hand (a level started
/// without the shop hands its first weapon over whether it is owned or not).
bool IsOwned(const WeaponClassification& entry);
