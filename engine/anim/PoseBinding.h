#pragma once
// Binds clip track targets to the transforms below an animated object, remembers each bound
// transform's rest pose, and blends weighted clips into offsets from that rest pose.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/scene/Ref.h"

namespace eng {

class SceneObject;
class Transform;

/// Offsets from the rest pose, one per bound slot.
struct PoseOffsets {
  std::vector<Vec3> position;
  std::vector<Quat> rotation;
  void resize(std::size_t n);
  void setIdentity();
};

class PoseBinding {
 public:
  /// Starts over on `root` (slots are bound again as clips need them).
  void bind(SceneObject& root);
  bool bound() const { return root_ != nullptr; }
  SceneObject* root() const { return root_; }

  /// Slot of a target ("" = the root, a path below it, or a name found anywhere below it);
  /// -1 when nothing matches. The first lookup records the transform's current local pose as rest.
  int slot(std::string_view target);
  /// Slot of a transform below the root (made on first use, rest pose recorded then).
  int slotOf(Transform& t);
  /// Rewrites the slot's pose every apply() from now on, even when no clip animates it (bones
  /// that inverse kinematics bends must start each frame from the animated pose).
  void drive(int s);
  /// Slot of each track of `clip` (cached per clip; valid until another clip is first looked up).
  std::span<const int> slotsOf(const Clip& clip);
  std::size_t size() const { return slots_.size(); }
  /// The slot's transform, nullptr once its object is gone.
  Transform* transform(int s) const;
  /// True when the slot is `ancestor`'s transform or below it.
  bool isUnder(int s, const Transform& ancestor) const;

  // Blending: begin(), add() each weighted clip, finish() into offsets. Weights below 1 in total
  // leave the remainder at the rest pose.
  void begin();
  void add(const Clip& clip, float localTime, float weight);
  void finish(PoseOffsets& out);

  /// Writes rest pose combined with `offsets` to every slot whose `touched` flag is set.
  void apply(const PoseOffsets& offsets, const std::vector<bool>& touched);
  /// Slots that some added clip animated since bind() (position or rotation).
  const std::vector<bool>& touched() const { return touched_; }

 private:
  struct Slot {
    Ref<SceneObject> object;
    Transform* transform = nullptr;
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
    /// Its object was alive when the slots were last checked.
    bool live = true;
  };
  void grow();
  /// Marks the slots whose objects were destroyed, once per destruction anywhere (a pose is
  /// written every frame, and asking each bone's ref would visit memory of its own per bone).
  void checkLive();

  // Looked-up targets and clips in flat lists (a new zombie looks up hundreds of them as its clips
  // first play): the target texts share one character buffer, sorted for a binary search; the
  // clips' slots share one list.
  struct TargetSlot {
    std::uint32_t offset = 0, length = 0;
    int slot = -1;
  };
  struct ClipSlots {
    const Clip* clip = nullptr;
    std::uint32_t first = 0, count = 0;
  };
  std::string_view targetText(const TargetSlot& t) const { return {targetChars_.data() + t.offset, t.length}; }

  SceneObject* root_ = nullptr;
  std::vector<Slot> slots_;
  std::uint64_t checkedAt_ = ~std::uint64_t{0};
  std::string targetChars_;
  std::vector<TargetSlot> byTarget_;
  std::vector<ClipSlots> clipSlots_;
  std::vector<int> clipSlotPool_;
  std::vector<bool> touched_;
  // accumulators
  std::vector<Vec3> accPosition_;
  std::vector<Vec4> accRotation_;
  std::vector<float> accWeight_;
};

}  // namespace eng
