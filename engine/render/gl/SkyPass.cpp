/*
 * Draws one screen-covering triangle, its corners made from gl_VertexID, and colours it by the
 * view ray recovered through the inverse view-projection. init() must succeed before draw(), which
 * leaves culling and depth writes on for later passes.
 */
#include "engine/render/gl/SkyPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/Shaders.h"

namespace eng::gl {

SkyPass::~SkyPass() {
  if (alive(generation_)) glDeleteVertexArrays(1, &emptyArray_);
}

bool SkyPass::init() {
  if (!program_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
  inverse_ = program_.uniform("uInverseViewProj");
  top_ = program_.uniform("uTop");
  horizon_ = program_.uniform("uHorizon");
  ground_ = program_.uniform("uGround");
  // Core profiles draw only with a vertex array bound, even one without attributes.
  glGenVertexArrays(1, &emptyArray_);
  generation_ = generation();
  return true;
}

void SkyPass::draw(const Mat4& viewProj, const RenderSettings& sky) {
  program_.use();
  const Mat4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(inverse_, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3f(top_, sky.skyTopColor.r, sky.skyTopColor.g, sky.skyTopColor.b);
  glUniform3f(horizon_, sky.skyHorizonColor.r, sky.skyHorizonColor.g, sky.skyHorizonColor.b);
  glUniform3f(ground_, sky.skyGroundColor.r, sky.skyGroundColor.g, sky.skyGroundColor.b);
  glEnable(GL_DEPTH_TEST);
  // The triangle lies at depth 1, the same as cleared pixels, so GL_LESS would reject it there
  // while GL_LEQUAL lets it pass.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

}  // namespace eng::gl
