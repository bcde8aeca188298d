#pragma once
// The enabled components of one kind, kept in a flat list so the renderer walks them without
// searching the scene. Each member holds its own slot for O(1) removal.
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class LiveList {
 public:
  /// Adds t (no effect when already listed).
  void add(T* t) {
    if (t->liveSlot_ >= 0) return;
    t->liveSlot_ = static_cast<int>(items_.size());
    items_.push_back(t);
  }
  /// Removes t by moving the last member into its slot (no effect when absent).
  void remove(T* t) {
    const int slot = t->liveSlot_;
    if (slot < 0) return;
    T* last = items_.back();
    items_[static_cast<std::size_t>(slot)] = last;
    last->liveSlot_ = slot;
    items_.pop_back();
    t->liveSlot_ = -1;
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace eng
