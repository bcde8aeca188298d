#pragma once
// What a world health bar reads from the thing it floats over (a prop, a turret, a soldier). The
// owner's behaviour inherits this; the bar finds it on its own object or a parent.
class Healthbar;

class HealthbarOwner {
 public:
  virtual ~HealthbarOwner() = default;
  /// Health shown by the bar.
  virtual int healthbarHealth() const = 0;
  /// The bar that floats over this owner (set by the bar when it starts).
  virtual void setHealthbar(Healthbar* bar) = 0;
  /// A bar over several owners reads the one with the lowest rank: turrets, then props, then
  /// soldiers.
  virtual int healthbarRank() const = 0;

  static constexpr int kTurretRank = 0;
  static constexpr int kPropRank = 1;
  static constexpr int kSoldierRank = 2;
};
