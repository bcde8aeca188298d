#pragma once
// A designer-set reference to a named asset (sound clip, sprite, material, animation controller,
// mesh). Scene files store the name; the asset is looked up on first use through T::findAsset.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AssetRefBase {
 public:
  AssetRefBase() = default;
  explicit AssetRefBase(std::string n) : name(std::move(n)) {}
  virtual ~AssetRefBase() = default;
  /// Asset name as written in content files; empty means none.
  std::string name;
  bool empty() const { return name.empty(); }
  /// Forgets the looked-up asset (after the name changed).
  virtual void invalidate() const = 0;
  /// Looks the asset up now when its kind is made on first lookup at a cost worth paying while
  /// loading rather than in play (the kind declares `static constexpr bool kLoadWithScene = true`).
  virtual void loadWithScene() const = 0;
};

/// T must provide `static std::shared_ptr<T> findAsset(std::string_view name)`.
template <class T>
class AssetRef : public AssetRefBase {
 public:
  AssetRef() = default;
  AssetRef(std::string n) : AssetRefBase(std::move(n)) {}
  AssetRef(const char* n) : AssetRefBase(n) {}
  AssetRef(std::shared_ptr<T> asset, std::string n = {}) : AssetRefBase(std::move(n)), cached_(std::move(asset)), looked_(true) {}
  AssetRef(const AssetRef& o) : AssetRefBase(o.name), cached_(o.cached_), looked_(o.looked_) {}
  AssetRef& operator=(const AssetRef& o) {
    name = o.name;
    cached_ = o.cached_;
    looked_ = o.looked_;
    return *this;
  }

  /// The asset, or nullptr when unnamed or missing.
  std::shared_ptr<T> get() const {
    if (!looked_) {
      looked_ = true;
      if (!name.empty()) cached_ = T::findAsset(name);
    }
    return cached_;
  }
  T* operator->() const { return get().get(); }
  explicit operator bool() const { return get() != nullptr; }
  void invalidate() const override {
    looked_ = false;
    cached_.reset();
  }
  void loadWithScene() const override {
    if constexpr (requires { requires T::kLoadWithScene; }) (void)get();
  }

 private:
  mutable std::shared_ptr<T> cached_;
  mutable bool looked_ = false;
};

}  // namespace eng
