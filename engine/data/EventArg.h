/*
 * Carries one value of a varying type, with kind telling which field counts. Each factory sets the
 * kind and its matching field and leaves the rest at their defaults, so reading a field that
 * doesn't match gives 0, false or empty.
 */
#pragma once
// The argument a designer stores with an event-list binding.
#include <string>

#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;

struct EventArg {
  enum class Kind { None, Int, Float, Bool, String, Object, Enum };
  Kind kind = Kind::None;
  // Serves both Int and Enum.
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;
  Ref<SceneObject> object;

  static EventArg none() { return {}; }
  static EventArg ofInt(int v) { EventArg a; a.kind = Kind::Int; a.i = v; return a; }
  static EventArg ofFloat(float v) { EventArg a; a.kind = Kind::Float; a.f = v; return a; }
  static EventArg ofBool(bool v) { EventArg a; a.kind = Kind::Bool; a.b = v; return a; }
  static EventArg ofString(std::string v) { EventArg a; a.kind = Kind::String; a.s = std::move(v); return a; }
  static EventArg ofObject(SceneObject* o) { EventArg a; a.kind = Kind::Object; a.object.reset(o); return a; }
  static EventArg ofEnum(int v) { EventArg a; a.kind = Kind::Enum; a.i = v; return a; }
};

}  // namespace eng
