#pragma once
// The bot behind `savanna-sim --autoplay`: plays the loaded level as a
// competent player would. It reads the story past, takes the objectives in
// order, walks the navigation mesh round trees and rocks, fights with claw,
// fire and hunt, eats when hurt and brings the family member home, pressing
// the same buttons and holding the same stick as a thumb. It watches the
// level for the report: outcome, time, clock, health, damage and kills.
#include <map>

#include "autoplay/LevelResult.h"
#include "autoplay/PathFollower.h"
#include "math/Vec.h"
#include "wildlife/EnemyType.h"

namespace game {
class EnemyAI;
class LionMainController;
}  // namespace game

namespace sim {

class AutoPlayer {
 public:
  explicit AutoPlayer(int level) { result_.level = level; }

  // Decides this frame's presses and stick, at simulated time `now`.
  void Step(double now);
  rt::Vec2 Thumb() const { return thumb_; }
  // The level has ended (and the bot has taken its figures).
  bool Done() const { return result_.finished; }
  // Closes the figures when the run stops before the level ended.
  void Stop(double now, const char* why);
  const LevelResult& result() const { return result_; }

 private:
  void Watch(double now);
  void PlayTutorial(double now);
  void PlayLevel(double now);
  void Fight(game::LionMainController& lion, game::EnemyAI& foe, double now);
  void Walk(rt::Vec3 from, rt::Vec3 goal, double now, float speed = 1.0f);
  void Face(rt::Vec3 from, rt::Vec3 at, float speed);
  game::EnemyAI* Threat(rt::Vec3 lion) const;
  game::EnemyAI* Quarry(rt::Vec3 lion) const;
  bool Every(double now, double& next, double interval);

  LevelResult result_;
  rt::Vec2 thumb_{};
  PathFollower path_;
  double nextRead_ = 0, nextClaw_ = 0, nextFire_ = 0, nextTap_ = 0, nextPress_ = 0;
  float lastHealth_ = -1;
  float familyGap_ = 1e9f;
  double familySince_ = 0;
  bool started_ = false;
};

}  // namespace sim
