#pragma once
// Items a dead zombie or a broken prop leaves behind: copies of its item templates scattered
// around it, invisible at first, grown to full size in a quarter second once the delay is over.
// Any code that ends an object calls Drop(delay) on the object's DropItems, if it has one.
#include <string>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

class DropItems : public eng::Behaviour {
 public:
  /// Template names (content/templates/<name>.json) of the items to drop, in order; an empty
  /// name is skipped with a warning.
  std::vector<std::string> _DropItems;
  /// Horizontal scatter radius (m); 0 puts every item straight above the owner.
  float dropRange = 0;

  /// Seconds the items take to grow to full size.
  static constexpr float kGrowSeconds = 0.25f;
  /// Height above the owner's position at which the items appear (m).
  static constexpr float kDropHeight = 1;

  void fields(eng::FieldVisitor& v) override;
  /// Loads the item templates as the owner wakes, so the first death of a level does not read
  /// and build them in the frame it happens in (a blast kills many at once).
  void onWake() override;
  /// An owner switched off or destroyed (a zombie removed the frame it died) stops the growth:
  /// the items still growing are shown whole.
  void onDisabled() override;

  /// Places the items now at scale zero and grows them after `delay` seconds.
  void Drop(float delay);
  /// The stepped routine Drop starts.
  eng::Routine SpawnItems(float delay);
  /// Copies of the templates around the owner at `scale`, active, at the scene's root.
  std::vector<eng::Ref<eng::SceneObject>> PlaceItems(eng::Vec3 scale);
  /// Drops from `owner` if it carries a DropItems; the one call a death or a break makes.
  static void DropFrom(eng::SceneObject& owner, float delay);

 private:
  /// Items of the growth in progress.
  std::vector<eng::Ref<eng::SceneObject>> growing_;
};
