#pragma once
// Reused vectors for code that copies a list before calling out (the callbacks may change the
// original) and may be entered again from those callbacks: each nesting level gets a vector of
// its own, kept with its storage for the next call, so a copy made every frame allocates nothing.
// One pool per element type; for the engine's main thread.
#include <cstddef>
#include <deque>
#include <vector>

namespace eng {

template <class T>
class ScratchList {
 public:
  ScratchList() : pool_(pool()) {
    if (pool_.depth == pool_.lists.size()) pool_.lists.emplace_back();
    list_ = &pool_.lists[pool_.depth++];
    list_->clear();
  }
  ~ScratchList() {
    list_->clear();
    --pool_.depth;
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T>& list() { return *list_; }
  typename std::vector<T>::iterator begin() { return list_->begin(); }
  typename std::vector<T>::iterator end() { return list_->end(); }

 private:
  struct Pool {
    std::deque<std::vector<T>> lists;  // a deque: outer levels keep their vectors while inner ones join
    std::size_t depth = 0;
  };
  static Pool& pool() {
    static Pool p;
    return p;
  }
  Pool& pool_;
  std::vector<T>* list_;
};

}  // namespace eng
