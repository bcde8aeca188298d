#pragma once
// Weak references to scene objects and components: they read as empty once the target is
// destroyed (after the deferred destruction at the end of a frame).
#include <memory>

namespace eng {

/// Liveness token owned by every object and component; Ref keeps a weak copy.
using LifeToken = std::shared_ptr<int>;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { reset(p); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : ptr_(o.rawUnchecked()), life_(o.lifeWeak()) {}

  /// The target, or nullptr when unset or destroyed.
  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }

  void reset(T* p = nullptr) {
    ptr_ = p;
    life_ = p ? lifeOf(p) : std::weak_ptr<int>{};
  }

  T* rawUnchecked() const { return ptr_; }
  const std::weak_ptr<int>& lifeWeak() const { return life_; }

 private:
  template <class U>
  static std::weak_ptr<int> lifeOf(U* p) { return p->lifeToken(); }
  T* ptr_ = nullptr;
  std::weak_ptr<int> life_;
};

}  // namespace eng
