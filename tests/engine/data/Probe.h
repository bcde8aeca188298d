#pragma once
// Component types with one field of every kind, shared by the data tests.
#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/data/AssetRef.h"
#include "engine/data/EventList.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

namespace probe {

enum class Mood { Calm, Angry, Asleep };

struct Wave {
  int Count = 0;
  eng::Vec3 Where{0};
  eng::Ref<eng::SceneObject> Spawn;
  std::vector<int> Ids;
  void fields(eng::FieldVisitor& v) {
    v("Count", Count);
    v("Where", Where);
    v("Spawn", Spawn);
    v("Ids", Ids);
  }
};

struct Sound {
  static std::shared_ptr<Sound> findAsset(std::string_view name);
};

/// Records what happened to every probe, in order ("wake A", "loaded A", "Ping A", ...).
std::vector<std::string>& journal();

class Probe : public eng::Behaviour {
 public:
  float Speed = 1;
  int Lives = 3;
  bool Armed = false;
  double Big = 0;
  std::string Label = "probe";
  eng::Vec2 Size{0};
  eng::Vec3 Offset{0};
  eng::Vec4 Box{0};
  eng::Quat Turn{1, 0, 0, 0};
  eng::Color Tint;
  Mood mood = Mood::Calm;
  eng::Curve Falloff;
  eng::AssetRef<Sound> Clip;
  eng::Ref<eng::SceneObject> Target;
  eng::Ref<eng::Transform> Pivot;
  eng::Ref<Probe> Buddy;
  std::vector<eng::Ref<eng::SceneObject>> Marks;
  std::vector<Wave> Waves;
  Wave Main;
  eng::EventList OnHit;
  /// When set, the object of this name is looked up during wake (the result goes to the journal).
  std::string FindOnWake;

  void fields(eng::FieldVisitor& v) override {
    v("Speed", Speed);
    v("Lives", Lives);
    v("Armed", Armed);
    v("Big", Big);
    v("Label", Label);
    v("Size", Size);
    v("Offset", Offset);
    v("Box", Box);
    v("Turn", Turn);
    v("Tint", Tint);
    v("mood", mood);
    v("Falloff", Falloff);
    v("Clip", Clip);
    v("Target", Target);
    v("Pivot", Pivot);
    v("Buddy", Buddy);
    v("Marks", Marks);
    v("Waves", Waves);
    v("Main", Main);
    v("OnHit", OnHit);
    v("FindOnWake", FindOnWake);
  }

  void onWake() override;
  void onLoaded() override;

  void Ping();
  void SetLives(int n) { Lives = n; }
  void SetSpeed(float s) { Speed = s; }
  void Say(const std::string& s) { Label = s; }
  void Aim(eng::SceneObject* o) { Target.reset(o); }
};

/// A second type, for typed references that do not match.
class Marker : public eng::Behaviour {
 public:
  int Id = 0;
  void fields(eng::FieldVisitor& v) override { v("Id", Id); }
};

}  // namespace probe

template <>
struct eng::EnumNames<probe::Mood> {
  static std::vector<std::string_view> names() { return {"Calm", "Angry", "Asleep"}; }
};
