#pragma once
// The screens of the gallery: for each, how to reach it from a fresh profile
// (start options and preferences), the taps that lead there, and when it is
// shown. The client renders them (`savanna --gallery DIR`); tests walk the
// same list headless to check every screen's sprites and layout.
#include <string>
#include <vector>

namespace app {

struct GalleryShot {
  std::string name;               // the PNG is DIR/name.png
  std::vector<std::string> args;  // runner options (scene, career, prefs, date, ...)
  std::string script;             // runner script lines, "at T ..." each
  double at = 1.0;                // seconds of game time when the screen is taken
  std::string shows = "/scene >= 0";  // a script condition that holds when it is taken (the screen is there)
};

const std::vector<GalleryShot>& GalleryShots();

}  // namespace app
