/*
 * Builds a scene that shows creature bodies in one chosen motion. StatesFor turns the clip name
 * into animator states, Creature makes an object with a body, an animator and a ZooPose, and
 * BuildZoo lays them out on flat ground and loads the scene. Once it runs, ZooPose does the work:
 * in each frame it sets the animator to a time it works out from the game clock, so a motion that
 * would end repeats for as long as the scene is up.
 */
#include "client/Zoo.h"

#include <cmath>

#include "math/MathUtil.h"
#include <vector>

#include "anim/Animator.h"
#include "camera/CameraBrain.h"
#include "camera/VirtualCamera.h"
#include "content/Content.h"
#include "core/Json.h"
#include "core/SceneObject.h"
#include "lion/CreatureLook.h"
#include "loop/Engine.h"
#include "physics/TerrainCollider.h"
#include "scene/SceneManager.h"

namespace app {

namespace {

// Holds an animator in one state, replaying it, so actions are seen mid-way.
class ZooPose : public rt::Behaviour {
 public:
  std::string state;
  // Seconds for one pass; it is a divisor in OnFrame, so it must not be 0.
  float length = 1.0f;
  float offset = 0;
  void OnFrame() override {
    auto* a = gameObject().GetComponent<rt::Animator>();
    if (!a || state.empty()) return;
    // A phase from 0 up to 1: at time 2.5 with length 2 and offset 0.25, 1.25 + 0.25 = 1.5 leaves
    // 0.5.
    float t = std::fmod(rt::Time::time() / length + offset, 1.0f);
    a->Play(state, t);
  }
};

struct ClipStates {
  const char* animal;
  const char* lion;
  float lionVertical;
};

// For the lion's own actions, such as roar or leap, the animals stand in Idle. Walk, trot and run
// share the lion's Locomotion state and differ by the vertical value alone. An unknown name gives
// the idle pose.
ClipStates StatesFor(const std::string& clip) {
  if (clip == "walk") return {"Walk", "Locomotion", 0.45f};
  if (clip == "trot") return {"Walk", "Locomotion", 0.7f};
  if (clip == "run") return {"Run", "Locomotion", 1.0f};
  if (clip == "claw_left") return {"Attack", "LeftAttack", 0};
  if (clip == "claw_right") return {"Attack", "RightAttack", 0};
  if (clip == "leap") return {"Idle", "HuntJump", 0};
  if (clip == "drink") return {"Idle", "Drink", 0};
  if (clip == "attack" || clip == "claw") return {"Attack", "ClawAttack", 0};
  if (clip == "death") return {"Death", "Death", 0};
  if (clip == "fire") return {"Idle", "FireAttack", 0};
  if (clip == "roar") return {"Idle", "Roar", 0};
  if (clip == "eat") return {"Idle", "Eat", 0};
  if (clip == "jump") return {"Idle", "Jump", 0};
  if (clip == "fly") return {"Idle", "Flying", 0};
  return {"Idle", "Locomotion", 0};
}

float StateLength(const rt::Animator& a, const std::string& state) {
  if (const rt::AnimatorController* c = a.controller()) {
    int i = c->FindState(state);
    if (i >= 0) {
      const rt::AnimState& s = c->states[static_cast<size_t>(i)];
      // A blend takes the length of its last entry, whatever the vertical value is.
      return s.IsBlend() && !s.blend.empty() ? s.blend.back().length : s.length;
    }
  }
  // Without a controller or the named state, one second keeps the division in ZooPose finite.
  return 1.0f;
}

rt::Color ColorOf(const rt::Json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), 1}; }

rt::SceneObject* Creature(const std::string& name, const std::string& build, rt::Vec3 size, rt::Color p,
                          rt::Color s, rt::Color a, const char* controller, rt::Vec3 pos, float yaw,
                          const std::string& state, float vertical) {
  auto* o = rt::SceneObject::Create(name);
  o->transform().SetPosition(pos);
  o->transform().SetEulerAngles({0, yaw, 0});
  auto* look = o->AddComponent<game::CreatureLook>();
  look->build = build;
  look->size = size;
  look->primary = p;
  look->secondary = s;
  look->accent = a;
  auto* anim = o->AddComponent<rt::Animator>();
  anim->SetController(controller);
  anim->applyRootMotion = false;
  anim->SetFloat("vertical", vertical);
  auto* pose = o->AddComponent<ZooPose>();
  pose->state = state;
  // Needs the controller set above, since StateLength looks the state up in it.
  pose->length = StateLength(*anim, state);
  // The place in the scene sets the phase, so neighbours do not move in step. fmod keeps the sign:
  // the lion at x -6, z -6 gives -1.2, then -0.2, and the line below lifts it to 0.8.
  pose->offset = std::fmod(pos.x * 0.13f + pos.z * 0.07f, 1.0f);
  if (pose->offset < 0) pose->offset += 1;
  return o;
}

}  // namespace

void BuildZoo(const std::string& clip, bool close) {
  auto& scenes = rt::Engine::Get().scenes();
  // Clip and close are captured by copy, so the builder does not depend on the caller's string.
  scenes.Register(0, "Zoo", [clip, close](rt::Scene&) {
    const ClipStates st = StatesFor(clip);
    auto* ground = rt::SceneObject::Create("Ground");
    ground->tag = "Ground";
    ground->transform().SetPosition({-100, 0, -100});
    ground->AddComponent<rt::TerrainCollider>()->SetHeights(2, 200, 200, {0, 0, 0, 0});

    const rt::Json& enemies = rt::Content::Load("enemies.json")["Enemies"];
    int i = 0;
    for (const rt::Json& e : enemies) {
      const rt::Json& look = e["look"];
      rt::Vec3 size{look["size"][0].get<float>(), look["size"][1].get<float>(), look["size"][2].get<float>()};
      // Five to a row: the enemy with i = 7 lands in row 1, column 2, at x 0 and z 6.5.
      int row = i / 5, col = i % 5;
      rt::Vec3 pos{(static_cast<float>(col) - 2.0f) * 5.2f, 0, static_cast<float>(row) * 6.5f};
      Creature(e["Prefab"].get<std::string>(), look["build"].get<std::string>(), size, ColorOf(look["primary"]),
               ColorOf(look["secondary"]), ColorOf(look["accent"]), "animal", pos, -70, st.animal, 0);
      ++i;
    }
    // The player's lion with its wings, then the family, a rabbit and a coin bag, in front.
    rt::SceneObject* lion = Creature("Lion", "lion", {2.3f, 1.2f, 0.9f}, {0.82f, 0.62f, 0.34f}, {0.45f, 0.26f, 0.1f},
                                     {0.15f, 0.1f, 0.06f}, "lion", {-6, 0, -6}, -60, st.lion, st.lionVertical);
    // As a child of the lion the wings take its place and turn, while their own animator runs them
    // apart from the body.
    auto* wings = rt::SceneObject::Create("Wings", lion);
    wings->transform().SetLocalPosition({0, 1.05f, -0.1f});
    auto* wl = wings->AddComponent<game::CreatureLook>();
    wl->build = "wings";
    wl->size = {3.2f, 0.1f, 1.2f};
    wl->primary = {0.95f, 0.92f, 0.85f};
    wl->secondary = {0.8f, 0.72f, 0.6f};
    wings->AddComponent<rt::Animator>()->SetController("wings");
    auto* wp = wings->AddComponent<ZooPose>();
    wp->state = clip == "fly" ? "Flap" : "Folded";
    wp->length = clip == "fly" ? 0.6f : 2.0f;
    Creature("FamilyMate", "lioness", {2.1f, 1.05f, 0.75f}, {0.84f, 0.66f, 0.4f}, {0.93f, 0.84f, 0.66f},
             {0.3f, 0.2f, 0.12f}, "family", {0, 0, -6}, -60, clip == "run" ? "Run" : "Idle", 0);
    Creature("FamilyCub", "cub", {1.1f, 0.6f, 0.45f}, {0.84f, 0.66f, 0.4f}, {0.93f, 0.84f, 0.66f},
             {0.3f, 0.2f, 0.12f}, "family", {3, 0, -6}, -60, clip == "run" ? "Run" : "Idle", 0);
    Creature("Rabbit", "rabbit", {0.45f, 0.35f, 0.25f}, {0.62f, 0.52f, 0.42f}, {0.92f, 0.9f, 0.86f},
             {0.9f, 0.65f, 0.65f}, "rabbit", {5, 0, -6.5f}, -60, clip == "run" ? "Run" : "Idle", 0);
    // No animator or ZooPose here: the bag stands still.
    auto* bag = rt::SceneObject::Create("CoinBag");
    bag->transform().SetPosition({7, 0, -6.5f});
    auto* bl = bag->AddComponent<game::CreatureLook>();
    bl->build = "coinbag";
    bl->size = {0.6f, 0.7f, 0.6f};
    bl->primary = {0.55f, 0.36f, 0.18f};
    bl->secondary = {0.95f, 0.78f, 0.2f};

    auto* brainObj = rt::SceneObject::Create("Main Camera");
    brainObj->AddComponent<rt::CameraBrain>();
    auto* camObj = rt::SceneObject::Create("ZooCam");
    if (close) {
      // Three-quarters from the front of the lion (at -6, -6, facing yaw -60).
      const float a = -20.0f * rt::kDeg2Rad;
      // -20 degrees is 40 away from the lion's heading of -60. The spot comes out near x -7.23, z
      // -2.62, 3.6 units from the lion on the ground.
      camObj->transform().SetPosition({-6 + std::sin(a) * 3.6f, 1.5f, -6 + std::cos(a) * 3.6f});
      camObj->transform().LookAt(rt::Vec3{-6, 0.75f, -6});
    } else {
      camObj->transform().SetPosition({0, 7.5f, -15});
      camObj->transform().LookAt(rt::Vec3{0, 0.5f, 6});
    }
    auto* cam = camObj->AddComponent<rt::VirtualCamera>();
    cam->fieldOfView = 58;
  });
  scenes.LoadImmediate(0);
}

}  // namespace app
