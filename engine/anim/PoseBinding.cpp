/*
 * Maps clip tracks to numbered slots, one per bound transform, and blends clips as offsets from
 * the rest pose recorded when a slot was made. A frame runs begin(), add() for each clip, finish()
 * and then apply(). Slots appear on demand, even in the middle of a blend, and grow() keeps the
 * per-slot arrays the same length as the slot list. Lookups are cached until bind() starts over.
 */
#include "engine/anim/PoseBinding.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace eng {

namespace {
// Depth first: a child's whole subtree is searched before its next sibling, which decides between
// equal names.
Transform* findByName(Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->object().name == name) return c;
    if (Transform* f = findByName(*c, name)) return f;
  }
  return nullptr;
}
}  // namespace

void PoseOffsets::resize(std::size_t n) {
  position.resize(n, Vec3(0));
  rotation.resize(n, Quat(1, 0, 0, 0));
}

void PoseOffsets::setIdentity() {
  std::fill(position.begin(), position.end(), Vec3(0));
  std::fill(rotation.begin(), rotation.end(), Quat(1, 0, 0, 0));
}

void PoseBinding::bind(SceneObject& root) {
  root_ = &root;
  slots_.clear();
  targetChars_.clear();
  byTarget_.clear();
  clipSlots_.clear();
  clipSlotPool_.clear();
  touched_.clear();
  // A value the destruction count will not match, so the next apply() checks the slots.
  checkedAt_ = ~std::uint64_t{0};
  grow();
}

int PoseBinding::slot(std::string_view target) {
  if (!root_) return -1;
  const auto at = std::lower_bound(byTarget_.begin(), byTarget_.end(), target,
                                   [&](const TargetSlot& t, std::string_view v) { return targetText(t) < v; });
  // Failed lookups are stored too, as -1, so an object added later under that name is not found
  // until bind() is called again.
  if (at != byTarget_.end() && targetText(*at) == target) return at->slot;
  const auto index = at - byTarget_.begin();
  Transform* t = nullptr;
  if (target.empty()) t = &root_->transform();
  else if ((t = root_->transform().find(target)) == nullptr && target.find('/') == std::string_view::npos)
    t = findByName(root_->transform(), target);
  const int s = t ? slotOf(*t) : -1;
  const TargetSlot entry{static_cast<std::uint32_t>(targetChars_.size()), static_cast<std::uint32_t>(target.size()), s};
  targetChars_.append(target);
  byTarget_.insert(byTarget_.begin() + index, entry);
  return s;
}

int PoseBinding::slotOf(Transform& t) {
  // Different targets that lead to the same transform, such as a path and a bare name, share one
  // slot and one rest pose.
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].transform == &t) return static_cast<int>(i);
  slots_.push_back({Ref<SceneObject>(&t.object()), &t, t.localPosition(), t.localRotation()});
  grow();
  return static_cast<int>(slots_.size()) - 1;
}

void PoseBinding::drive(int s) {
  if (s >= 0 && static_cast<std::size_t>(s) < touched_.size()) touched_[static_cast<std::size_t>(s)] = true;
}

std::span<const int> PoseBinding::slotsOf(const Clip& clip) {
  for (const ClipSlots& c : clipSlots_)
    if (c.clip == &clip) return {clipSlotPool_.data() + c.first, c.count};
  // Stored as an offset, not a pointer, because the pool may move when it grows. Tracks without a
  // match keep their -1 entry so that indices line up with clip.tracks.
  const auto first = static_cast<std::uint32_t>(clipSlotPool_.size());
  for (const ClipTrack& tr : clip.tracks) {
    const int s = slot(tr.target);
    clipSlotPool_.push_back(s);
  }
  clipSlots_.push_back({&clip, first, static_cast<std::uint32_t>(clip.tracks.size())});
  return {clipSlotPool_.data() + first, clip.tracks.size()};
}

Transform* PoseBinding::transform(int s) const {
  const Slot& sl = slots_[static_cast<std::size_t>(s)];
  return sl.object ? sl.transform : nullptr;
}

bool PoseBinding::isUnder(int s, const Transform& ancestor) const {
  const Transform* t = transform(s);
  return t && (t == &ancestor || t->isChildOf(ancestor));
}

void PoseBinding::grow() {
  const std::size_t n = slots_.size();
  touched_.resize(n, false);
  accPosition_.resize(n, Vec3(0));
  accRotation_.resize(n, Vec4(0));
  accWeight_.resize(n, 0);
}

void PoseBinding::begin() {
  std::fill(accPosition_.begin(), accPosition_.end(), Vec3(0));
  std::fill(accRotation_.begin(), accRotation_.end(), Vec4(0));
  std::fill(accWeight_.begin(), accWeight_.end(), 0.0f);
}

void PoseBinding::add(const Clip& clip, float localTime, float weight) {
  if (weight <= 0) return;
  const std::span<const int> slots = slotsOf(clip);
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const int s = slots[i];
    if (s < 0) continue;
    const ClipTrack& tr = clip.tracks[i];
    const auto u = static_cast<std::size_t>(s);
    Quat r = clip.sampleRotation(tr, localTime);
    // A quaternion and its negative are the same rotation, but summed they would cancel out.
    if (r.w < 0) r = -r;  // one hemisphere, so weighted sums stay meaningful
    accPosition_[u] += clip.samplePosition(tr, localTime) * weight;
    accRotation_[u] += Vec4(r.x, r.y, r.z, r.w) * weight;
    accWeight_[u] += weight;
    touched_[u] = true;
  }
}

void PoseBinding::finish(PoseOffsets& out) {
  out.resize(slots_.size());
  for (std::size_t s = 0; s < slots_.size(); ++s) {
    const float w = accWeight_[s];
    if (w <= 0) {
      out.position[s] = Vec3(0);
      out.rotation[s] = Quat(1, 0, 0, 0);
      continue;
    }
    Vec4 r = accRotation_[s];
    Vec3 p = accPosition_[s];
    // Adding to w blends in the identity rotation. The position needs no such step, as its rest
    // offset is zero: weight 0.25 of an offset of 0.4 is already 0.1. Above 1 in total, the sum is
    // divided back to an average, and normalizing does the same for the rotation.
    if (w < 1) r.w += 1 - w;  // the rest of the weight stays at rest
    else p /= w;
    const Quat q(r.w, r.x, r.y, r.z);
    out.position[s] = p;
    out.rotation[s] = glm::length(r) > 0 ? glm::normalize(q) : Quat(1, 0, 0, 0);
  }
}

void PoseBinding::checkLive() {
  if (checkedAt_ == SceneObject::destroyedCount()) return;
  checkedAt_ = SceneObject::destroyedCount();
  // A slot once found dead stays dead.
  for (Slot& sl : slots_) sl.live = sl.live && sl.object;
}

void PoseBinding::apply(const PoseOffsets& offsets, const std::vector<bool>& touched) {
  checkLive();
  // The offsets or flags may date from before the latest slots were added, so only the part they
  // share is written.
  const std::size_t n = std::min({slots_.size(), offsets.position.size(), touched.size()});
  for (std::size_t s = 0; s < n; ++s) {
    if (!touched[s]) continue;
    const Slot& sl = slots_[s];
    if (!sl.live) continue;
    // The offset rotation is multiplied on the right, so it acts in the bone's own rest frame.
    sl.transform->setLocalPositionAndRotation(sl.restPosition + offsets.position[s], sl.restRotation * offsets.rotation[s]);
  }
}

}  // namespace eng
