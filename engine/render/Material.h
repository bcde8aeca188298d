#pragma once
// How a surface is drawn: a shader kind, a main colour (alpha honoured by the transparent
// shaders) and an optional texture. Renderers share materials until one asks for its own copy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Types.h"
#include "engine/render/Texture.h"

namespace eng {

/// The shaders a material can use.
enum class ShaderKind : std::uint8_t {
  Lit,        ///< "lit": sun, ambient and shadows; opaque
  Unlit,      ///< "unlit": colour x texture; opaque
  Fade,       ///< "fade": lit, blended by alpha, drawn after opaque surfaces back to front
  UnlitFade,  ///< "unlitFade": unlit and blended by alpha
  Additive,   ///< "additive": unlit, adds its colour (flashes, glows)
};

class Material {
 public:
  Material() = default;
  explicit Material(std::string_view shader, Color color = Color::white());

  /// Main colour; its alpha matters for the blended shaders only.
  Color color = Color::white();
  /// Multiplied with the colour; nullptr draws the colour alone.
  std::shared_ptr<Texture> texture;
  /// Texture repeats across the surface and offset, in texture units.
  Vec2 tiling{1, 1};
  Vec2 offset{0, 0};
  /// Free name for game code and logs.
  std::string name;

  /// Shader by name ("lit", "unlit", "fade", "unlitFade", "additive"); unknown names warn once and
  /// keep "lit".
  void setShader(std::string_view shaderName);
  void setShader(ShaderKind kind) { kind_ = kind; }
  ShaderKind shader() const { return kind_; }
  std::string_view shaderName() const;
  /// Drawn blended, after the opaque surfaces.
  bool transparent() const { return kind_ == ShaderKind::Fade || kind_ == ShaderKind::UnlitFade || kind_ == ShaderKind::Additive; }

  /// The one shared material of this look (shader, colour, texture, tiling, offset): renderers
  /// loaded with the same designer values draw with the same material.
  static std::shared_ptr<Material> shared(const Material& look);
  /// A named material: one given to define(), else nullptr with one warning.
  static std::shared_ptr<Material> findAsset(std::string_view name);
  /// Adds (or replaces) a named material (skins, fader materials).
  static void define(std::string name, std::shared_ptr<Material> material);

  static ShaderKind kindNamed(std::string_view shaderName, bool* known = nullptr);

 private:
  ShaderKind kind_ = ShaderKind::Lit;
};

}  // namespace eng
