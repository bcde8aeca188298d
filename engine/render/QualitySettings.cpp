/*
 * Holds the one quality object that the options menu and renderer share.
 */
#include "engine/render/QualitySettings.h"

namespace eng {

QualitySettings& quality() {
  static QualitySettings q;
  return q;
}

}  // namespace eng
