#pragma once
// Draws the running scene's 3D world: it finds what to show in the scene
// graph (the terrain's height field, water, props, creatures by their looks,
// particle effects, trails, destinations, coin bags) and feeds the renderer.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "anim/Animator.h"
#include "camera/CameraPose.h"
#include "core/Object.h"
#include "render/Frustum.h"
#include "render/SceneRenderer.h"
#include "render/creatures/CreatureCache.h"
#include "render/creatures/CreaturePose.h"
#include "render/fx/Particles.h"
#include "render/fx/Trail.h"
#include "render/world/Landscape.h"
#include "render/world/TiledWorld.h"

namespace rt {
class SceneObject;
class TerrainCollider;
class Transform;
}  // namespace rt

namespace game {
class CreatureLook;
class ParticleEffect;
class TrailEffect;
}  // namespace game

namespace app {

struct WorldStats {
  int creatures = 0, creaturesCulled = 0;
  size_t creatureTriangles = 0;
  size_t particles = 0;
};

class WorldView {
 public:
  bool Init(std::string& error);
  // Draws the frame from the main camera brain's pose (a default view when
  // the scene has none). `time` is unscaled seconds; `dt` the frame's scaled time.
  void Draw(int width, int height, float time, float dt);
  // After a scene switch, before its first frame: finds what the scene shows,
  // builds the bodies of its creatures and the ground around the lion (or the
  // camera), and has every pass drawn once out of sight (it draws into the
  // back buffer, so call it after the swap), so that the first frame only
  // draws. True when it did that work; cheap when nothing is new.
  bool Prepare(int width, int height);
  // False on a level's first frames, until its lion stands at the start and
  // the camera has it in its shot: those frames are not shown (the loading
  // screen stays up), so the first one the player sees is the level's own.
  // Gives up waiting after a few frames, whatever the level does.
  bool ViewReady() const;
  // A view of the viewer's own instead of the camera brain's (replays' free
  // camera); null goes back to the brain.
  void SetViewOverride(const rt::CameraPose* pose) {
    hasOverride_ = pose != nullptr;
    if (pose) override_ = *pose;
  }
  const WorldStats& stats() const { return stats_; }
  SceneRenderer& renderer() { return renderer_; }
  // Whether a terrain is shown (scenes without one get the sky alone).
  bool hasTerrain() const { return !tiles_.empty(); }
  const TiledStats& tileStats() const { return tiles_.stats(); }
  float GroundHeight(float x, float z) const;
  // The first frame of a world waits for every tile rather than those in
  // view (a screenshot shows the whole world at any time).
  void SetCompleteWorld(bool on) { completeWorld_ = on; }

 private:
  struct Instance {
    const CreatureAsset* asset = nullptr;
    CreatureShape shape;
    std::string build, material;
    rt::Vec3 size{};
    rt::Color primary{};
    rt::Vec3 lastPos{};
    float lastYaw = 0;
    float gait = 0;
    float turn = 0;
    float speed = 0;  // smoothed, over the ground
    float seen = -1;
    bool init = false;
  };
  struct ClipInfo {
    float length = 1;
  };

  void Refresh();
  rt::CameraPose ViewPose() const;
  void RebuildStatic();
  void DrawCreatures(const Frustum& frustum, float time, float dt);
  void DrawEffects(float time, float dt);
  CreatureShape ShapeFor(const game::CreatureLook& look) const;
  Instance& InstanceOf(const game::CreatureLook& look);
  void ClipLengths(const rt::AnimatorController* c);

  SceneRenderer renderer_;
  CreatureCache creatures_;
  ParticleSystem particles_;
  std::unordered_map<uint64_t, Trail> trails_;
  std::unordered_map<uint64_t, Instance> instances_;
  std::unordered_map<const rt::AnimatorController*, std::unordered_map<std::string, float>> clipLengths_;

  // What the scene holds, refreshed when its objects change.
  std::vector<rt::Ref<game::CreatureLook>> looks_;
  std::vector<rt::Ref<game::ParticleEffect>> effects_;
  std::vector<rt::Ref<game::TrailEffect>> trailEffects_;
  std::vector<rt::Ref<rt::SceneObject>> destinations_;
  rt::Ref<rt::TerrainCollider> terrain_;
  size_t objectCount_ = SIZE_MAX;
  int sceneIndex_ = -1;
  int sceneFrames_ = 0;  // Prepare calls since the scene switched
  bool warmed_ = false;  // the passes drawn once since the scene switched
  uint64_t propSignature_ = 0;

  std::vector<float> heights_, waterLevels_;
  HeightGrid grid_;
  float waterLevel_ = -1e9f;
  const void* worldData_ = nullptr;
  TiledWorld tiles_;
  bool completeWorld_ = false;
  GpuMesh fxAlpha_, fxAdd_, shadows_, markers_, flatWater_;
  std::vector<Vertex> alphaVerts_, addVerts_, shadowVerts_, markerVerts_;
  std::vector<rt::Animator::ClipWeight> weights_;
  std::array<Mat4, kBoneCount> bones_{};
  WorldStats stats_;
  rt::CameraPose override_;
  bool hasOverride_ = false;
};

}  // namespace app
