/*
 * Holds one animator's parameter values in the order of the controller's list, so a condition's
 * index picks its value directly. Testing conditions leaves triggers set; they are cleared
 * separately once a transition is taken.
 */
#include "engine/anim/AnimatorParameters.h"

#include <cmath>

namespace eng {

void AnimatorParameters::reset(const AnimatorController* c) {
  values_.clear();
  if (!c) return;
  for (const ParameterDef& d : c->parameters) values_.push_back({d.kind, d.defaultFloat, d.defaultInt, d.defaultBool});
}

float AnimatorParameters::number(int index) const {
  if (index < 0) return 0;
  const Value& v = at(index);
  return v.kind == ParameterKind::Int ? static_cast<float>(v.i) : v.f;
}

bool AnimatorParameters::holds(const std::vector<Condition>& conditions) const {
  // An empty list holds, so a transition can depend on its exit time alone.
  for (const Condition& c : conditions) {
    const Value& v = at(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = v.b; break;
      case ConditionMode::IfNot: ok = !v.b; break;
      case ConditionMode::Greater: ok = number(c.parameter) > c.threshold; break;
      case ConditionMode::Less: ok = number(c.parameter) < c.threshold; break;
      // Equality compares integers, with the threshold rounded to the nearest one: 2.6 becomes 3.
      case ConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
      case ConditionMode::NotEquals: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
    }
    if (!ok) return false;
  }
  return true;
}

void AnimatorParameters::consumeTriggers(const std::vector<Condition>& conditions) {
  for (const Condition& c : conditions)
    if (at(c.parameter).kind == ParameterKind::Trigger) at(c.parameter).b = false;
}

}  // namespace eng
