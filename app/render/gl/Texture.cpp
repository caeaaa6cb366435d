/*
 * Owns one GL texture: Create makes it or refills it under the same id, and Bind attaches it to a
 * texture unit.
 */
#include "render/gl/Texture.h"

namespace app {

Texture::~Texture() {
  if (id_ && gl::DeleteTextures) gl::DeleteTextures(1, &id_);
}

void Texture::Create(int width, int height, int channels, const uint8_t* pixels, bool mipmaps) {
  if (!id_) gl::GenTextures(1, &id_);
  w_ = width;
  h_ = height;
  gl::BindTexture(GL_TEXTURE_2D, id_);
  // Rows are read as tightly packed. With GL's default alignment of 4, a one-channel image 5
  // pixels wide would be read at 8 bytes per row.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum fmt = channels == 1 ? GL_RED : GL_RGBA;
  GLint internal = channels == 1 ? GL_R8 : GL_RGBA8;
  gl::TexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, fmt, GL_UNSIGNED_BYTE, pixels);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
}

void Texture::Bind(int unit) const {
  // The unit stays active afterwards, so a later Create binds there too.
  gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  gl::BindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace app
