#pragma once
// Reads back the frame just drawn and writes it as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// Reads the back buffer (call before swapping). Rows come top first.
void ReadFrame(int width, int height, std::vector<uint8_t>& rgb);
// Writes 8-bit RGB rows (top first); false with a message on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, std::string& error);
// True when the image holds more than a trace of variation: a blank or
// single-colour frame fails.
bool LooksDrawn(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace app
