#pragma once
// A keyed curve (time -> value) evaluated with cubic Hermite segments. Keys added without
// tangents get the default (smooth, zero at the ends) tangents. Outside the keyed range the
// curve holds its first or last value.
#include <utility>
#include <vector>

namespace eng {

class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    /// Tangents follow the neighbours (smooth inside, flat at the ends) instead of the values above.
    bool smooth = false;
  };

  Curve() = default;
  /// Keys in any order; they are sorted by time and smooth keys get their tangents.
  explicit Curve(std::vector<Key> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static Curve linear(float t0, float v0, float t1, float v1);
  /// An ease-in-out curve from (t0, v0) to (t1, v1).
  static Curve easeInOut(float t0, float v0, float t1, float v1);
  /// A curve that reads v at every time.
  static Curve constant(float v);

  /// Value at time t: the first or last value outside the keys, 0 without keys.
  float evaluate(float t) const;
  /// Adds a key with automatically computed tangents (keys stay sorted by time).
  void addKey(float time, float value);
  /// Adds a key as given (its tangents are kept unless it is smooth).
  void addKey(const Key& k);
  const std::vector<Key>& keys() const { return keys_; }
  /// Direct edits skip sorting and smoothing; call refresh() afterwards.
  std::vector<Key>& keys() { return keys_; }
  /// Sorts the keys by time and recomputes the tangents of smooth keys.
  void refresh();
  bool empty() const { return keys_.empty(); }
  /// Time of the last key, 0 for an empty curve.
  float lastKeyTime() const;

 private:
  std::vector<Key> keys_;
};

}  // namespace eng
