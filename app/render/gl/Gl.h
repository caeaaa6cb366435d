/*
 * Expands one list of type and name pairs with different macros, so that declaring, defining and
 * loading the GL functions can't drift apart. The expansion below declares each entry as an extern
 * pointer; the source file expands the same list once to define the pointers as null and once more
 * inside Load to fill them. Load has to succeed before code calls through the pointers, since
 * calling a null pointer is undefined behaviour. The pointers are plain globals without locking,
 * so loading must be finished before another thread uses them.
 */
#pragma once
// The OpenGL 3.3 core functions the client uses, loaded at run time through
// the window system (no loader library). Call as gl::Clear(...).
#include <GL/glcorearb.h>

// X receives the pointer type from glcorearb.h and the function name without its gl prefix. The
// bare name becomes a variable in namespace gl, and Load puts the prefix back for the lookup:
// Clear turns into gl::Clear and the string "glClear". To use another function, add a line here
// and nothing else. The type must match the name, because the reinterpret_cast in Load accepts a
// mismatch silently. Each line but the last needs its trailing backslash. An entry is also a
// requirement: if its lookup gives null, Load reports failure.
#define SAVANNA_GL_FUNCTIONS(X)                                   \
  X(PFNGLCLEARPROC, Clear)                                        \
  X(PFNGLCLEARCOLORPROC, ClearColor)                              \
  X(PFNGLVIEWPORTPROC, Viewport)                                  \
  X(PFNGLENABLEPROC, Enable)                                      \
  X(PFNGLDISABLEPROC, Disable)                                    \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                \
  X(PFNGLCULLFACEPROC, CullFace)                                  \
  X(PFNGLSCISSORPROC, Scissor)                                    \
  X(PFNGLGETERRORPROC, GetError)                                  \
  X(PFNGLGETSTRINGPROC, GetString)                                \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                            \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                            \
  X(PFNGLREADPIXELSPROC, ReadPixels)                              \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                              \
  X(PFNGLFINISHPROC, Finish)                                      \
  X(PFNGLGENTEXTURESPROC, GenTextures)                            \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                      \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                            \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                              \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                        \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                        \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                        \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                      \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                              \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                        \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                              \
  X(PFNGLBUFFERDATAPROC, BufferData)                              \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                        \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                    \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)              \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                    \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)    \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)            \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)            \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                              \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                          \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)            \
  X(PFNGLCREATESHADERPROC, CreateShader)                          \
  X(PFNGLDELETESHADERPROC, DeleteShader)                          \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                          \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                        \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                            \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                  \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                        \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                        \
  X(PFNGLATTACHSHADERPROC, AttachShader)                          \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)              \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                            \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                          \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                              \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)              \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv)                              \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                  \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                    \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)              \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                    \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)          \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)      \
  X(PFNGLDRAWBUFFERPROC, DrawBuffer)                              \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                        \
  X(PFNGLFRONTFACEPROC, FrontFace)

namespace gl {

// The extern makes this a declaration, so many source files can include the header while the
// storage exists once. Without it each includer would define its own pointer and linking would
// fail on duplicates.
#define SAVANNA_GL_DECLARE(type, name) extern type name;
// Gives one declaration per entry, for example extern PFNGLCLEARPROC Clear; the helper macro is
// undefined right after so it doesn't leak into includers. SAVANNA_GL_FUNCTIONS itself stays
// defined, because the source file expands it again.
SAVANNA_GL_FUNCTIONS(SAVANNA_GL_DECLARE)
#undef SAVANNA_GL_DECLARE

// Resolves every function with `getProc`; returns the name of the first one
// missing, or nullptr when all were found.
const char* Load(void* (*getProc)(const char* name));

}  // namespace gl
