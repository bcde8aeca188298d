/*
 * Turns a vertex and a fragment source into a linked program, logging the driver's message on
 * failure. build() needs a live context and stores the program's id and generation once linking
 * has succeeded; the destructor deletes the program if that context is still the live one.
 */
#include "engine/render/gl/GlProgram.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace eng::gl {

namespace {
// Shaders and programs hand out their logs through calls of the same shape.
template <class GetParameter, class GetLog>
std::string infoLog(GLuint id, GetParameter getParameter, GetLog getLog) {
  GLint len = 0;
  getParameter(id, GL_INFO_LOG_LENGTH, &len);
  // At least one zeroed byte, so an empty log still reads as a valid empty string.
  std::vector<char> text(static_cast<std::size_t>(std::max(len, 1)));
  getLog(id, len, nullptr, text.data());
  return text.data();
}

GLuint compile(std::string_view name, GLenum stage, const char* source) {
  const GLuint s = glCreateShader(stage);
  // The version line has to come first, so `source` must not carry its own.
  const char* parts[] = {shaderHeader(), source};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log::errorf("Shader \"{}\" ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                infoLog(s, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id_ && alive(generation_)) glDeleteProgram(id_);
}

bool GlProgram::build(std::string_view name, const char* vs, const char* fs) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  const GLuint v = compile(name, GL_VERTEX_SHADER, vs);
  const GLuint f = compile(name, GL_FRAGMENT_SHADER, fs);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The shaders are still attached, so this marks them and they go when the program is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::errorf("Shader \"{}\" does not link: {}", name, infoLog(p, glGetProgramiv, glGetProgramInfoLog));
    glDeleteProgram(p);
    return false;
  }
  id_ = p;
  generation_ = generation();
  return true;
}

}  // namespace eng::gl
