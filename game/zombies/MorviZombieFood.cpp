/*
 * Records a touching zombie only while the food is UnAvailable; an earlier touch leaves _Zombie
 * unchanged, and a later one replaces it. ToggleFoodAvailability stores the value it is given and
 * does not flip the current one.
 */
#include "zombies/MorviZombieFood.h"

#include "engine/physics/Collider.h"
#include "zombies/MorviZombieStateManager.h"

ENG_COMPONENT(MorviZombieFood);
ENG_OPERATION(MorviZombieFood, ToggleFoodAvailability);

void MorviZombieFood::fields(eng::FieldVisitor& v) { v("_availability", _availability); }

void MorviZombieFood::onTriggerEnter(eng::Collider& other) {
  if (_availability != FoodAvailability::UnAvailable || !other.object().compareTag("MorviZombie")) return;
  _Zombie.reset(other.object().getComponent<MorviZombieStateManager>());
}

void MorviZombieFood::ToggleFoodAvailability(FoodAvailability a) { _availability = a; }
