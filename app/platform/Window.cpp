/*
 * Owns the SDL window and its OpenGL context. Open sets the attributes, makes the window, then the
 * context, and loads the GL functions last. The other methods pass the window on unchecked, so
 * call them only after Open succeeds.
 */
#include "platform/Window.h"

#include <SDL.h>

#include "platform/Sanitizers.h"
#include "render/gl/Gl.h"

namespace app {

Window::~Window() {
  // The context goes before the window it was made for. The null checks cover an Open that failed
  // halfway or never ran.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Window::Open(const char* title, int width, int height, bool vsync, std::string& error) {
  // SDL applies these attributes when the window and context are created, so they must be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("could not open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("could not create an OpenGL 3.3 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  KeepDriverLibrariesLoaded();
  // Load gives null when every function was found, otherwise a name for the message. It runs once
  // the context is current.
  if (const char* missing = gl::Load(&SDL_GL_GetProcAddress)) {
    error = std::string("the OpenGL driver lacks ") + missing;
    return false;
  }
  // The interval applies to the current context. The result is not checked, so a driver refusing
  // it does not fail Open.
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  return true;
}

void Window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::DrawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

}  // namespace app
