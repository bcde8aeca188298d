#pragma once
// One row of a zombie's priority table: a tag and its priority (higher wins; unlisted tags are 0).
#include <string>

#include "engine/data/Fields.h"

struct TargetsToDetect {
  std::string targetTag;
  int targetDetectionPriority = 0;

  void fields(eng::FieldVisitor& v) {
    v("targetTag", targetTag);
    v("targetDetectionPriority", targetDetectionPriority);
  }
};
