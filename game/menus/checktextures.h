#pragma once
// Puts the chosen skin on a weapon model wherever it is shown (the shop, a level): the integer
// key named by `tag` holds the skin index into `materials`.
#include <string>
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Fields.h"
#include "engine/render/Material.h"
#include "engine/runtime/Behaviour.h"

class checktextures : public eng::Behaviour {
 public:
  /// The model's skin key.
  std::string tag;
  std::vector<eng::AssetRef<eng::Material>> materials;

  void fields(eng::FieldVisitor& v) override;
  /// Applies the saved skin to this object's renderer; an index past the list shows skin 0.
  void onFirstFrame() override;
};
