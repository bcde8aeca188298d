#pragma once
// Internal: GLSL sources without their version line (GlProgram adds the context's). They use only
// what both GLSL 3.30 and GLSL ES 3.00 offer.
namespace eng::gl::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kColorVertex;
extern const char* const kParticleFragment;
extern const char* const kLineFragment;

}  // namespace eng::gl::shaders
