#pragma once
// Names the traversal animation parameter of an off-mesh link, per end it is entered from.
#include <string>

#include "engine/data/Fields.h"
#include "engine/runtime/Behaviour.h"

class OffMeshLinkIdentifier : public eng::Behaviour {
 public:
  std::string startBoolName;
  std::string endBoolName;

  void fields(eng::FieldVisitor& v) override;
};
