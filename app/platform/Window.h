#pragma once
// The game's SDL2 window with an OpenGL 3.3 core context.
#include <string>

struct SDL_Window;

namespace app {

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and context and loads the GL functions; on failure
  // returns false with a message for the player in `error`.
  bool Open(const char* title, int width, int height, bool vsync, std::string& error);
  void ToggleFullscreen();
  void Swap();
  // Drawable size in pixels (may differ from the window size on high-DPI screens).
  void DrawableSize(int& w, int& h) const;
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace app
