#pragma once
// Procedural meshes, centred on the origin, +y up. Sizes are in metres.
#include <memory>

#include "engine/render/Mesh.h"

namespace eng::shapes {

/// Box of the given full size.
std::shared_ptr<Mesh> box(Vec3 size = Vec3(1));
/// UV sphere.
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// Capsule along y; `height` includes both caps (as a character capsule's height).
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2, int segments = 16, int capRings = 6);
/// Closed cylinder along y.
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2, int segments = 24);
/// Flat rectangle in the xz plane facing +y.
std::shared_ptr<Mesh> plane(Vec2 size = Vec2(1));
/// Flat rectangle in the xy plane facing -z (towards a camera looking along +z).
std::shared_ptr<Mesh> quad(Vec2 size = Vec2(1));
/// Wedge inside the box of `size`: full floor and back (+z) wall, a slope rising from the front
/// bottom edge (-z) to the back top edge (+z), triangular sides.
std::shared_ptr<Mesh> ramp(Vec3 size = Vec3(1));

}  // namespace eng::shapes
