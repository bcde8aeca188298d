#pragma once
// A brief flash on the part of a body where a hit lands, so the player sees where the shot went:
// the listed renderers nearest the hit point show `flashMaterial` for `flashDuration` seconds and
// then their own look again. Any hit that reaches the object or one of its children flashes it
// (its own hit receiver, whatever the tag); an object without one never flashes.
#include <memory>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Behaviour.h"
#include "engine/scene/Ref.h"

class HitFlash : public eng::Behaviour {
 public:
  /// The look of a flashing part (one material shared by every flash, so flashing bodies still
  /// draw together).
  eng::AssetRef<eng::Material> flashMaterial;
  /// The parts that may flash; left empty, every renderer under the object when it is first hit
  /// (bodies whose meshes are built at run time, such as a procedural skeleton's).
  std::vector<eng::Ref<eng::MeshRenderer>> renderers;
  /// Seconds a part shows the flash after the frame of its last hit (which always shows it).
  float flashDuration = 0.12f;
  /// Parts whose box lies within this many metres of the hit point flash; when none does, the
  /// nearest part flashes alone.
  float flashRadius = 0.15f;

  void fields(eng::FieldVisitor& v) override;
  /// Flashes the parts at `point` (world, m); a part already flashing starts its time again.
  void Flash(eng::Vec3 point);
  /// True while `r` shows the flash.
  bool isFlashing(const eng::MeshRenderer& r) const;
  void onFrame() override;
  void onDisabled() override;

 private:
  struct Lit {
    eng::Ref<eng::MeshRenderer> renderer;
    std::vector<std::shared_ptr<eng::Material>> own;
    float left = 0;
    bool shown = false;
  };
  void light(eng::MeshRenderer& r);
  void restore(Lit& lit);
  std::vector<Lit> lit_;
};
