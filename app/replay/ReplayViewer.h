#pragma once
// Watching a replay in the client: the recorded frames drive the game, the
// viewer's keys only steer the watching. Space pauses, 1/2/4 set the speed,
// C frees the camera (WASD or arrows move it, Q/E or a mouse drag turn it,
// R/F rise and sink), Esc leaves.
#include <memory>
#include <optional>
#include <string>

#include "camera/CameraPose.h"
#include "replay/Playback.h"

union SDL_Event;

namespace app {

class ReplayViewer {
 public:
  // Reads and checks the file; false with a message.
  bool Load(const std::string& file, std::string& error);
  // Sets the game up from the replay and loads its level.
  bool Start(std::function<double()> elapsed, std::string& error);

  // The viewer's keys and mouse; true when the event was the viewer's.
  bool Handle(const SDL_Event& e);
  bool quit() const { return quit_; }

  // Recorded frames to play in this displayed frame (0 while paused or ended).
  int StepsThisFrame() const;
  // Plays one recorded frame's input; returns its duration.
  float Step() { return playback_->Step(); }
  bool ended() const { return playback_->Done(); }

  // Moves the free camera by the real time of the displayed frame.
  void Fly(float realDt);
  // The free camera's pose when it is on.
  const rt::CameraPose* View() const { return free_ ? &pose_ : nullptr; }
  // "Savanna replay — career03, won — 2x — 12.3 / 95.0 s".
  std::string Title(double played) const;
  const sim::replay::Playback& playback() const { return *playback_; }

 private:
  std::unique_ptr<sim::replay::Playback> playback_;
  double length_ = 0;
  int speed_ = 1;
  bool paused_ = false;
  bool quit_ = false;
  bool free_ = false;
  rt::CameraPose pose_;
  float yaw_ = 0, pitch_ = 0;
  bool keys_[6] = {};  // forward, back, left, right, up, down
  float turn_ = 0;     // Q/E held: -1, 0 or 1
  float dragTurn_ = 0, dragPitch_ = 0;
  bool dragging_ = false;
};

}  // namespace app
