#pragma once
// Graphics quality the options menu sets; the renderer applies changes at the next frame.
namespace eng {

/// Shadow modes, named as the options menu stores them.
enum class ShadowQuality { Disable, HardOnly, All };

struct QualitySettings {
  /// Texture resolution drop: 0 full, 1 half, 2 quarter, 3 eighth (mip levels skipped).
  int masterTextureLimit = 0;
  /// Multisample count 0, 2, 4 or 8; rounded down to what the device offers.
  int antiAliasing = 0;
  /// Disable: no shadow map; HardOnly: one tap; All: lights asking for soft shadows filter them.
  ShadowQuality shadows = ShadowQuality::All;
  /// Vertical blanks per frame (0 off).
  int vSyncCount = 0;
};

/// The process-wide quality settings.
QualitySettings& quality();

}  // namespace eng
