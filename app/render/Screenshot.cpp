/*
 * Copies the back buffer into tightly packed RGB rows, saves such rows as a PNG, and judges
 * whether a frame shows more than one flat colour.
 */
#include "render/Screenshot.h"

#include <algorithm>
#include <cstdlib>

#include "render/gl/Gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace app {

void ReadFrame(int width, int height, std::vector<uint8_t>& rgb) {
  std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 3);
  // The default alignment of 4 pads rows: at width 5, 15 bytes become 16 and the read would
  // overrun raw.
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadBuffer(GL_BACK);
  gl::ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
  rgb.resize(raw.size());
  const size_t row = static_cast<size_t>(width) * 3;
  // OpenGL returns the bottom row first, so with height 4, output row 0 comes from raw row 3.
  for (int y = 0; y < height; ++y)
    std::copy_n(raw.data() + static_cast<size_t>(height - 1 - y) * row, row, rgb.data() + static_cast<size_t>(y) * row);
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error) {
  if (rgb.size() < static_cast<size_t>(width) * height * 3) {
    error = "no frame to write";
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
    error = "could not write " + path;
    return false;
  }
  return true;
}

bool LooksDrawn(int width, int height, const std::vector<uint8_t>& rgb) {
  if (width <= 0 || height <= 0 || rgb.size() < static_cast<size_t>(width) * height * 3) return false;
  // Count pixels that differ clearly from the first one.
  size_t differing = 0;
  const size_t n = static_cast<size_t>(width) * height;
  for (size_t i = 0; i < n; ++i) {
    int d = std::abs(rgb[i * 3] - rgb[0]) + std::abs(rgb[i * 3 + 1] - rgb[1]) + std::abs(rgb[i * 3 + 2] - rgb[2]);
    if (d > 24) ++differing;
  }
  // A 1280 x 720 frame needs more than 9216 differing pixels; below 100 pixels in total, one is
  // enough.
  return differing > n / 100;
}

}  // namespace app
