#pragma once
// The parameter values of one animator, initialised from its controller's defaults.
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace eng {

class AnimatorParameters {
 public:
  struct Value {
    ParameterKind kind = ParameterKind::Float;
    float f = 0;
    int i = 0;
    bool b = false;  // bools and triggers
  };

  /// Resets every value to the controller's defaults (no controller: no parameters).
  void reset(const AnimatorController* controller);
  std::size_t size() const { return values_.size(); }
  Value& at(int index) { return values_[static_cast<std::size_t>(index)]; }
  const Value& at(int index) const { return values_[static_cast<std::size_t>(index)]; }
  /// A float parameter's value (an int's value as a float), 0 for -1.
  float number(int index) const;
  bool flag(int index) const { return index >= 0 && at(index).b; }

  /// True when every condition holds.
  bool holds(const std::vector<Condition>& conditions) const;
  /// Clears the triggers that `conditions` test (a transition using them was taken).
  void consumeTriggers(const std::vector<Condition>& conditions);

 private:
  std::vector<Value> values_;
};

}  // namespace eng
