/*
 * Defines each listed GL pointer as null, then Load fills them in list order; a failed lookup
 * returns at once and leaves the later pointers untouched.
 */
#include "render/gl/Gl.h"

namespace gl {

#define SAVANNA_GL_DEFINE(type, name) type name = nullptr;
SAVANNA_GL_FUNCTIONS(SAVANNA_GL_DEFINE)
#undef SAVANNA_GL_DEFINE

const char* Load(void* (*getProc)(const char* name)) {
#define SAVANNA_GL_LOAD(type, name)                              \
  name = reinterpret_cast<type>(getProc("gl" #name));            \
  if (!name) return "gl" #name;
  SAVANNA_GL_FUNCTIONS(SAVANNA_GL_LOAD)
#undef SAVANNA_GL_LOAD
  return nullptr;
}

}  // namespace gl
