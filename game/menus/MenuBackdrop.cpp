/*
 * Builds the 3D scene behind the menu from code: a height-mapped ground, named props, two camera
 * shots and a preview lion with wings and a flame. Two fixed spots tie it together, one for the
 * lion's stand and one for the menu's view; the ground is flattened around both, and cameras and
 * objects are placed relative to them. The caller gets pointers to the parts the menu works with
 * later, while the ground, the props and the lion's camera are not returned.
 */
#include "menus/MenuBackdrop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "anim/Animator.h"
#include "audio/AudioSource.h"
#include "camera/CameraBrain.h"
#include "camera/VirtualCamera.h"
#include "core/SceneObject.h"
#include "lion/CreatureLook.h"
#include "lion/ParticleEffect.h"
#include "loop/Engine.h"
#include "menus/PlayerStats.h"
#include "physics/TerrainCollider.h"

namespace game {

namespace {

// The ground sits at this height around the stand and the rabbits' spot.
constexpr float kGround = -0.8f;
constexpr rt::Vec3 kStand{-11.0f, kGround, 130.0f};
constexpr rt::Vec3 kMenuView{25.3f, kGround, 65.3f};

// Gives the share of hill height allowed at a point, by its distance to the nearer of the two
// spots: 0 up to 14 units away, 1 from 44 units on, and a straight ramp between, so 29 units give
// 0.5. Objects placed at kGround near a spot therefore stand exactly on the surface.
float Flatness(float x, float z) {
  auto dist = [&](rt::Vec3 p) { return std::hypot(x - p.x, z - p.z); };
  const float d = std::min(dist(kStand), dist(kMenuView));
  return std::clamp((d - 14.0f) / 30.0f, 0.0f, 1.0f);
}

void BuildGround() {
  // 51 samples a side make 50 gaps, so the heights are 220 / 50 = 4.4 units apart.
  constexpr int kRes = 51;
  constexpr float kSize = 220.0f;
  const rt::Vec3 origin{-90.0f, kGround, 10.0f};
  std::vector<float> h(static_cast<size_t>(kRes * kRes));
  for (int z = 0; z < kRes; ++z)
    for (int x = 0; x < kRes; ++x) {
      // Samples are turned into world coordinates because Flatness measures against world
      // positions. Dividing by kRes - 1 puts the last sample exactly on the far edge, at x = -90 +
      // 220 = 130.
      const float wx = origin.x + kSize * static_cast<float>(x) / (kRes - 1);
      const float wz = origin.z + kSize * static_cast<float>(z) / (kRes - 1);
      // The waves add up to between -2 and 6. These heights are relative to the ground object,
      // which itself sits at kGround, so a flattened height of 0 ends up at kGround.
      const float hills = 2.2f * std::sin(wx * 0.045f) + 1.8f * std::cos(wz * 0.06f + 1.3f) + 2.0f;
      h[static_cast<size_t>(z * kRes + x)] = hills * Flatness(wx, wz);
    }
  auto* ground = rt::SceneObject::Create("Ground");
  ground->tag = "Ground";
  ground->transform().SetPosition(origin);
  auto* terrain = ground->AddComponent<rt::TerrainCollider>();
  terrain->SetHeights(kRes, kSize, kSize, std::move(h));
  terrain->isStatic = true;
}

// Trees, bushes and rocks drawn by their names.
void BuildProps() {
  struct Prop {
    const char* kind;
    float x, z, yaw, scale;
  };
  static const Prop props[] = {
      {"Acacia", 6, 150, 20, 1.3f},  {"Acacia", -34, 146, 110, 1.1f}, {"Baobab", 18, 176, 0, 1.2f},
      {"Bush", -2, 138, 40, 1.0f},   {"Bush", -24, 136, 200, 0.9f},   {"Rock", 4, 128, 75, 0.8f},
      {"Rock", -30, 128, 15, 1.1f},  {"Acacia", 46, 92, 60, 1.4f},    {"Acacia", 6, 98, 160, 1.2f},
      {"Baobab", 60, 120, 30, 1.3f}, {"Bush", 34, 84, 10, 1.0f},      {"Bush", 14, 80, 250, 0.8f},
      {"Rock", 38, 76, 45, 0.9f},    {"Reed", 22, 90, 0, 1.0f},       {"Acacia", -14, 70, 300, 1.0f},
  };
  int n = 0;
  for (const Prop& p : props) {
    // The running number keeps names distinct while the kind stays in front: Acacia_Menu1,
    // Acacia_Menu2, Baobab_Menu3.
    auto* o = rt::SceneObject::Create(std::string(p.kind) + "_Menu" + std::to_string(++n));
    o->transform().SetPosition({p.x, kGround, p.z});
    o->transform().SetEulerAngles({0, p.yaw, 0});
    o->transform().SetLocalScale({p.scale, p.scale, p.scale});
  }
}

rt::VirtualCamera* Shot(const char* name, rt::Vec3 at, rt::Vec3 lookAt, int priority) {
  auto* o = rt::SceneObject::Create(name);
  o->transform().SetPosition(at);
  // The position has to be set first, since the direction to the target is worked out from where
  // the object stands.
  o->transform().LookAt(lookAt);
  auto* cam = o->AddComponent<rt::VirtualCamera>();
  cam->priority = priority;
  cam->positionDamping = 0;
  return cam;
}

}  // namespace

MenuBackdrop BuildMenuBackdrop() {
  rt::BuildScope scope;
  MenuBackdrop b;
  BuildGround();
  BuildProps();

  auto* brainObj = rt::SceneObject::Create("MenuCameraBrain");
  auto* brain = brainObj->AddComponent<rt::CameraBrain>();
  brain->defaultBlendTime = 0;  // the stand is far from the menu's view: cut
  brain->ignoreTimeScale = true;
  // The menu's view over the plain, and the stand's close-up with the lion
  // on the left of the screen, clear of the stats card on the right.
  b.Cam = &Shot("MainCamera", kMenuView + rt::Vec3{-12, 6, -24}, kMenuView + rt::Vec3{0, 2, 12}, 20)->gameObject();
  // The lower priority, 10 against the menu shot's 20, leaves this camera waiting until the menu's
  // shot is hidden. It aims 2.3 units to the right of the stand, which moves the lion to the left
  // of the picture.
  Shot("LionCamera", kStand + rt::Vec3{0, 1.5f, -5.0f}, kStand + rt::Vec3{2.3f, 0.8f, 0}, 10);

  auto* rabbits = rt::SceneObject::Create("RabbitReference");
  rabbits->transform().SetPosition(kMenuView);
  b.RabbitReference = &rabbits->transform();

  auto* stand = rt::SceneObject::Create("LionPos");
  stand->transform().SetPosition(kStand);
  stand->transform().SetEulerAngles({0, 150, 0});
  b.LionPos = &stand->transform();

  auto* lion = rt::SceneObject::Create("Player");
  // The lion copies the stand's pose once and is not its child, so moving the stand later does not
  // carry the lion along. Wings and flame are children of the lion and do follow it.
  lion->transform().SetPositionAndRotation(stand->transform().position(), stand->transform().rotation());
  lion->AddComponent<rt::Animator>()->SetController("lion");
  auto* roar = lion->AddComponent<rt::AudioSource>();
  roar->clip = "Roar";
  roar->mixerGroup = rt::MixerGroup::SFX;
  b.Body = lion->AddComponent<CreatureLook>();
  b.Body->build = "lion";
  b.Body->size = {2.3f, 1.2f, 0.9f};
  auto* wings = rt::SceneObject::Create("Wings", lion);
  wings->transform().SetLocalPosition({0, 1.05f, -0.1f});
  wings->AddComponent<rt::Animator>()->SetController("wings");
  b.Wings = wings->AddComponent<CreatureLook>();
  b.Wings->build = "wings";
  b.Wings->size = {3.2f, 0.1f, 1.2f};
  auto* flame = rt::SceneObject::Create("FireParticle", lion);
  flame->transform().SetLocalPosition({0, 1.05f, 1.45f});
  auto* fx = flame->AddComponent<ParticleEffect>();
  fx->kind = "Fire";
  auto* stats = lion->AddComponent<PlayerStats>();
  // The flame effect must exist by now, as the stats component is given a pointer to it.
  stats->FlamePartical = fx;
  b.Player = &lion->transform();
  return b;
}

}  // namespace game
