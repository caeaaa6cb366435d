#pragma once
// `savanna --gallery DIR`: every screen of the gallery list rendered to
// DIR/NAME.png. Each screen runs in a client of its own (a fresh profile and
// runtime per screen), started from this program's own executable.
#include <string>

#include "gallery/GalleryShots.h"

namespace app {

// The script a shot runs: its taps, then a last line at its time, so that
// "the script is done" means "the screen is ready".
std::string GalleryScript(const GalleryShot& shot);

// Renders every shot at width x height; returns the exit status (0 when
// every screen was written).
int RunGallery(const std::string& dir, int width, int height);

}  // namespace app
