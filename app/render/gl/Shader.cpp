/*
 * Compiles two shader stages, links them into a program and finds uniforms by name. Build comes
 * first, then Use, then the setters, because glUniform calls write to the program currently in
 * use. Loc asks the driver once per name and afterwards answers from its list.
 */
#include "render/gl/Shader.h"

namespace app {

namespace {
GLuint Compile(GLenum kind, const char* defines, const char* src, std::string& error) {
  GLuint s = gl::CreateShader(kind);
  // GLSL wants the version line before everything else, so the defines go between it and the
  // source.
  const char* sources[] = {"#version 330 core\n", defines, src};
  gl::ShaderSource(s, 3, sources, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

Shader::~Shader() {
  if (program_ && gl::DeleteProgram) gl::DeleteProgram(program_);
}

bool Shader::Build(const char* name, const char* vs, const char* fs, const std::vector<const char*>& attributes,
                   std::string& error, const char* defines) {
  GLuint v = Compile(GL_VERTEX_SHADER, defines, vs, error);
  if (!v) { error = std::string(name) + " vertex shader: " + error; return false; }
  GLuint f = Compile(GL_FRAGMENT_SHADER, defines, fs, error);
  if (!f) { gl::DeleteShader(v); error = std::string(name) + " fragment shader: " + error; return false; }
  program_ = gl::CreateProgram();
  gl::AttachShader(program_, v);
  gl::AttachShader(program_, f);
  // Attribute bindings take effect at link time, so they must come before LinkProgram.
  for (size_t i = 0; i < attributes.size(); ++i) gl::BindAttribLocation(program_, static_cast<GLuint>(i), attributes[i]);
  gl::LinkProgram(program_);
  // Shaders still attached are just flagged here and go away with the program.
  gl::DeleteShader(v);
  gl::DeleteShader(f);
  GLint ok = 0;
  gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string(name) + " link: " + log;
    return false;
  }
  return true;
}

void Shader::Use() const { gl::UseProgram(program_); }

GLint Shader::Loc(const char* uniform) {
  for (auto& [n, l] : locs_)
    if (n == uniform) return l;
  GLint l = gl::GetUniformLocation(program_, uniform);
  // A name the program lacks is cached too, as -1, which glUniform calls ignore.
  locs_.emplace_back(uniform, l);
  return l;
}

}  // namespace app
