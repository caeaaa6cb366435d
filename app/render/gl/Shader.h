#pragma once
// A linked GL program with cached uniform locations by name.
#include <string>
#include <utility>
#include <vector>

#include "render/Mat4.h"
#include "render/gl/Gl.h"

namespace app {

class Shader {
 public:
  Shader() = default;
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // Compiles and links; attribute names are bound to locations 0, 1, ...
  // On failure returns false and puts the driver's message in `error`.
  // `defines` lines ("#define X 1\n") go before both stages' sources.
  bool Build(const char* name, const char* vertexSrc, const char* fragmentSrc,
             const std::vector<const char*>& attributes, std::string& error, const char* defines = "");
  void Use() const;
  GLint Loc(const char* uniform);

  void Set(const char* u, int v) { gl::Uniform1i(Loc(u), v); }
  void Set(const char* u, float v) { gl::Uniform1f(Loc(u), v); }
  void Set(const char* u, float x, float y) { gl::Uniform2f(Loc(u), x, y); }
  void Set(const char* u, rt::Vec3 v) { gl::Uniform3f(Loc(u), v.x, v.y, v.z); }
  void Set(const char* u, float x, float y, float z, float w) { gl::Uniform4f(Loc(u), x, y, z, w); }
  void Set(const char* u, const Mat4& m) { gl::UniformMatrix4fv(Loc(u), 1, GL_FALSE, m.m); }
  void SetMatrices(const char* u, const Mat4* m, int count) { gl::UniformMatrix4fv(Loc(u), count, GL_FALSE, m[0].m); }

 private:
  GLuint program_ = 0;
  std::vector<std::pair<std::string, GLint>> locs_;
};

}  // namespace app
