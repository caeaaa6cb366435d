/*
 * Plays a loaded replay under the viewer's control. Load comes first, since Start, StepsThisFrame
 * and Title go straight to the playback it makes. Handle only turns events into state: pause,
 * speed, held keys and gathered mouse drag. StepsThisFrame and Fly act on that state later, so the
 * free camera moves even while the replay is paused.
 */
#include "replay/ReplayViewer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "camera/CameraBrain.h"
#include "math/Quat.h"
#include "replay/Codec.h"

namespace app {

bool ReplayViewer::Load(const std::string& file, std::string& error) {
  sim::replay::Replay replay;
  if (!sim::replay::ReadFile(file, replay, error)) return false;
  playback_ = std::make_unique<sim::replay::Playback>(std::move(replay));
  if (!playback_->Matches(error)) {
    error = "replay \"" + file + "\": " + error;
    return false;
  }
  length_ = playback_->replay().Seconds();
  return true;
}

bool ReplayViewer::Start(std::function<double()> elapsed, std::string& error) {
  return playback_->Start(std::move(elapsed), error);
}

// Speed is a count of recorded frames per displayed one: at 4, four are due, and none once paused
// or ended.
int ReplayViewer::StepsThisFrame() const { return paused_ || playback_->Done() ? 0 : speed_; }

bool ReplayViewer::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode k = e.key.keysym.sym;
      // Key repeats skip the switches, or holding Space would flip the pause over and over.
      if (down && !e.key.repeat) {
        switch (k) {
          case SDLK_SPACE: paused_ = !paused_; return true;
          case SDLK_1: speed_ = 1; return true;
          case SDLK_2: speed_ = 2; return true;
          case SDLK_4: speed_ = 4; return true;
          case SDLK_ESCAPE: quit_ = true; return true;
          case SDLK_c:
            free_ = !free_;
            if (free_) {
              // The flight starts from the game camera's pose, so the picture does not jump; with
              // no main camera the last free pose stands.
              if (rt::CameraBrain* brain = rt::CameraBrain::Main()) pose_ = brain->pose();
              const rt::Vec3 f = pose_.forward();
              // Fly rebuilds the rotation from these angles in degrees, so they are recovered from
              // the view direction. Facing (1, 0, 0) gives yaw 90 and pitch 0; a forward y of 0.5
              // gives pitch -30. The clamp keeps a rounding excess over 1 from making asin return
              // NaN.
              yaw_ = std::atan2(f.x, f.z) * 57.29578f;
              pitch_ = -std::asin(std::clamp(f.y, -1.0f, 1.0f)) * 57.29578f;
            }
            return true;
          default: break;
        }
      }
      int slot = -1;
      switch (k) {
        case SDLK_w: case SDLK_UP: slot = 0; break;
        case SDLK_s: case SDLK_DOWN: slot = 1; break;
        case SDLK_a: case SDLK_LEFT: slot = 2; break;
        case SDLK_d: case SDLK_RIGHT: slot = 3; break;
        case SDLK_r: slot = 4; break;
        case SDLK_f: slot = 5; break;
        case SDLK_q: turn_ = down ? -1.0f : 0.0f; return true;
        case SDLK_e: turn_ = down ? 1.0f : 0.0f; return true;
        default: break;
      }
      if (slot >= 0) keys_[slot] = down;
      return true;
    }
    case SDL_MOUSEBUTTONDOWN: dragging_ = true; return true;
    case SDL_MOUSEBUTTONUP: dragging_ = false; return true;
    case SDL_MOUSEMOTION:
      if (dragging_) {
        dragTurn_ += static_cast<float>(e.motion.xrel) * 0.2f;
        dragPitch_ += static_cast<float>(e.motion.yrel) * 0.2f;
      }
      return true;
    default: return false;
  }
}

void ReplayViewer::Fly(float dt) {
  if (!free_) return;
  // A held key turns by time, 45 degrees in half a second; the drag is already an angle, 10
  // degrees for 50 pixels, so it is not scaled by dt.
  yaw_ += turn_ * 90.0f * dt + dragTurn_;
  pitch_ = std::clamp(pitch_ + dragPitch_, -85.0f, 85.0f);
  dragTurn_ = dragPitch_ = 0;
  pose_.rotation = rt::Quat::Euler(pitch_, yaw_, 0);
  const rt::Vec3 forward = pose_.rotation * rt::Vec3::Forward();
  const rt::Vec3 right = pose_.rotation * rt::Vec3{1, 0, 0};
  // Opposite keys cancel out. Directions add without being normalized, so forward with right
  // covers about 17 units a second instead of 12.
  rt::Vec3 move{};
  if (keys_[0]) move = move + forward;
  if (keys_[1]) move = move - forward;
  if (keys_[3]) move = move + right;
  if (keys_[2]) move = move - right;
  if (keys_[4]) move = move + rt::Vec3{0, 1, 0};
  if (keys_[5]) move = move - rt::Vec3{0, 1, 0};
  pose_.position = pose_.position + move * (12.0f * dt);
}

std::string ReplayViewer::Title(double played) const {
  const sim::replay::Playback& p = *playback_;
  char buf[200];
  std::snprintf(buf, sizeof buf, "Savanna replay - %s, %s - %s%s - %.1f / %.1f s",
                sim::replay::LevelLabel(p.replay().header).c_str(), p.replay().outcome.c_str(),
                p.Done() ? "ended" : paused_ ? "paused" : speed_ == 1 ? "1x" : speed_ == 2 ? "2x" : "4x",
                free_ ? " - free camera" : "", played, length_);
  return buf;
}

}  // namespace app
