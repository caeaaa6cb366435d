#pragma once
// An RGBA8 or single-channel texture.
#include <cstdint>

#include "render/gl/Gl.h"

namespace app {

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // `channels` is 1 (red) or 4 (RGBA); linear filtering, clamped.
  void Create(int width, int height, int channels, const uint8_t* pixels, bool mipmaps = false);
  void Bind(int unit = 0) const;
  int width() const { return w_; }
  int height() const { return h_; }
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  int w_ = 0, h_ = 0;
};

}  // namespace app
