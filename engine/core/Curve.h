#pragma once
// A keyed curve (time -> value) evaluated with cubic Hermite segments. Keys added without
// tangents get the default (smooth, zero at the ends) tangents. Outside the keyed range the
// curve holds its first or last value.
#include <vector>

namespace eng {

class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
  };

  Curve() = default;
  explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {}
  /// A straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0, float v0, float t1, float v1);
  /// An ease-in-out curve from (t0, v0) to (t1, v1).
  static Curve easeInOut(float t0, float v0, float t1, float v1);
  static Curve constant(float v);

  float evaluate(float t) const;
  /// Adds a key with automatically computed tangents (keys stay sorted by time).
  void addKey(float time, float value);
  void addKey(const Key& k);
  const std::vector<Key>& keys() const { return keys_; }
  std::vector<Key>& keys() { return keys_; }
  bool empty() const { return keys_.empty(); }
  /// Time of the last key, 0 for an empty curve.
  float lastKeyTime() const;

 private:
  std::vector<Key> keys_;
};

}  // namespace eng
