#include "render/WorldView.h"

#include <algorithm>
#include <cmath>

#include "anim/AnimatorController.h"
#include "content/Content.h"
#include "core/Json.h"
#include "camera/CameraBrain.h"
#include "camera/VirtualCamera.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "lion/CreatureLook.h"
#include "lion/ParticleEffect.h"
#include "lion/TrailEffect.h"
#include "loop/Engine.h"
#include "math/MathUtil.h"
#include "physics/TerrainCollider.h"
#include "render/creatures/CreaturePlan.h"
#include "render/fx/GroundPatch.h"
#include "render/creatures/RosterLooks.h"
#include "render/Frustum.h"
#include "scenes/World.h"
#include "session/GameManager.h"
#include "scenes/WorldData.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyType.h"

namespace app {

using rt::Vec3;

namespace {

uint64_t KeyOf(const rt::Object& o) { return (static_cast<uint64_t>(o.RefSlot()) << 32) | o.RefGeneration(); }

// How far from the lion the camera may be on the first frame.
constexpr float kCameraReach = 16.0f;

size_t SceneObjectCount() {
  auto& sm = rt::Engine::Get().scenes();
  return sm.active().objects().size() + sm.persistent().objects().size();
}

}  // namespace

bool WorldView::Init(std::string& error) {
  // Room for a busy frame's particles, shadows and beacons, and for the
  // clips a body blends, so that play does not grow them.
  for (auto* v : {&alphaVerts_, &addVerts_}) v->reserve(16384);
  shadowVerts_.reserve(1024);
  markerVerts_.reserve(512);
  weights_.reserve(32);
  looks_.reserve(256);
  effects_.reserve(256);
  trailEffects_.reserve(64);
  destinations_.reserve(64);
  return renderer_.Init(error);
}

float WorldView::GroundHeight(float x, float z) const {
  if (const rt::TerrainCollider* t = terrain_.get()) return t->SampleHeight(x, z);
  return 0;
}

void WorldView::Refresh() {
  const int scene = rt::Engine::Get().scenes().activeIndex();
  const size_t count = SceneObjectCount();
  const game::WorldData* data = game::World::Data();
  if (scene == sceneIndex_ && count == objectCount_ && data == worldData_) return;
  const bool sceneChanged = scene != sceneIndex_;
  sceneIndex_ = scene;
  objectCount_ = count;
  looks_.clear();
  effects_.clear();
  trailEffects_.clear();
  destinations_.clear();
  rt::TerrainCollider* terrain = nullptr;
  float water = -1e9f;
  rt::ForEachObject([&](rt::SceneObject& o) {
    for (const auto& c : o.components()) {
      if (auto* l = dynamic_cast<game::CreatureLook*>(c.get())) looks_.push_back(l);
      else if (auto* e = dynamic_cast<game::ParticleEffect*>(c.get())) effects_.push_back(e);
      else if (auto* t = dynamic_cast<game::TrailEffect*>(c.get())) trailEffects_.push_back(t);
      else if (auto* tc = dynamic_cast<rt::TerrainCollider*>(c.get())) terrain = tc;
    }
    if (o.CompareTag("Destination")) destinations_.push_back(&o);
    if (!data && o.CompareTag("Water")) water = std::max(water, o.transform().position().y);
  });
  if (sceneChanged) {
    sceneFrames_ = 0;
    warmed_ = false;
    instances_.clear();
    trails_.clear();
  }
  // Bodies are found when creatures join the scene (a pool's spares at the
  // start of a level), not on the frame one first comes into view; so are
  // the effects' emitters and trails, not when a kill first shows them.
  for (const auto& ref : looks_)
    if (game::CreatureLook* look = ref.get()) {
      InstanceOf(*look);
      if (const rt::Animator* anim = look->gameObject().GetComponent<rt::Animator>()) ClipLengths(anim->controller());
    }
  particles_.Reserve(effects_.size() + 8);
  for (const auto& ref : trailEffects_)
    if (game::TrailEffect* t = ref.get()) trails_.try_emplace(KeyOf(*t));
  if (terrain != terrain_.get() || data != worldData_ || water != waterLevel_) {
    terrain_ = terrain;
    worldData_ = data;
    waterLevel_ = water;
    RebuildStatic();
  }
}

void WorldView::RebuildStatic() {
  WorldSource src;
  grid_ = HeightGrid{};
  if (const auto* w = static_cast<const game::WorldData*>(worldData_)) {
    // The world's own description: exact trees, bushes, rocks, grass and water.
    heights_ = w->heights;
    waterLevels_ = w->waterLevels;
    grid_.resolution = w->resolution;
    grid_.sizeX = w->sizeX;
    grid_.sizeZ = w->sizeZ;
    grid_.origin = {w->minX, 0, w->minZ};
    grid_.heights = heights_.data();
    src.waterLevels = waterLevels_.size() == heights_.size() ? waterLevels_.data() : nullptr;
    for (const game::WorldTree& t : w->trees)
      src.trees.push_back({t.kind == game::WorldTree::Kind::Baobab, t.position, t.yaw, t.trunkRadius, t.trunkHeight,
                           t.height, t.canopyRadius});
    for (const game::WorldBush& b : w->bushes) src.bushes.push_back({b.position, b.radius, b.yaw});
    for (const game::WorldRock& r : w->rocks) src.rocks.push_back({r.position, r.size, r.rotation});
    for (const game::WorldGrassPatch& g : w->grass) src.grass.push_back({g.center, g.radius, g.density, g.height, g.seed});
  } else if (rt::TerrainCollider* t = terrain_.get()) {
    heights_ = t->heights();
    grid_.resolution = t->resolution();
    grid_.sizeX = t->sizeX();
    grid_.sizeZ = t->sizeZ();
    grid_.origin = t->transform().position();
    grid_.heights = heights_.data();
    src.flatWater = waterLevel_;
  }
  src.grid = grid_;
  tiles_.Build(src);
  if (!src.waterLevels && waterLevel_ > -1e8f) {
    MeshData flat;
    BuildFlatWater(grid_, waterLevel_, 64, flat);
    flatWater_.Upload(flat);
  } else {
    flatWater_.Upload(MeshData{});
  }
}

CreatureShape WorldView::ShapeFor(const game::CreatureLook& look) const {
  CreatureShape s;
  s.build = look.build;
  s.size = look.size;
  RosterSkin skin;
  const bool rostered = FindRosterSkin(look.material, skin);
  s.primary = rostered ? skin.primary : ToRgba8(look.primary);
  s.secondary = rostered ? skin.secondary : ToRgba8(look.secondary);
  s.accent = rostered ? skin.accent : ToRgba8(look.accent);
  // A skin the roster names is already in the colours; others tint by name.
  if (!rostered) s.material = look.material;
  if (rostered && skin.hasLion) s.lion = skin.lion;
  const rt::SceneObject& o = look.gameObject();
  if (auto* ai = o.GetComponentInParent<game::EnemyAI>()) s.species = game::EnemyTypeName(ai->EnemyNameString);
  if (s.species.empty() || s.species == "None") s.species = o.name;
  // The family's lioness and cub, and the player's lion, by their build.
  if (s.build == "lioness") s.species = "Lioness";
  if (s.build == "cub") s.species = "FamilyCub";
  return s;
}

void WorldView::ClipLengths(const rt::AnimatorController* c) {
  if (!c || clipLengths_.count(c)) return;
  auto& m = clipLengths_[c];
  for (const rt::AnimState& s : c->states) {
    if (!s.clip.empty()) m[s.clip] = s.length;
    for (const rt::BlendEntry& e : s.blend) m[e.clip] = e.length;
  }
}

WorldView::Instance& WorldView::InstanceOf(const game::CreatureLook& look) {
  // The body is looked up again only when the look changes (a new skin).
  Instance& inst = instances_[KeyOf(look.gameObject())];
  if (!inst.asset || inst.build != look.build || inst.material != look.material || !(inst.size == look.size) ||
      !(inst.primary == look.primary)) {
    inst.shape = ShapeFor(look);
    inst.asset = &creatures_.Get(inst.shape);
    inst.build = look.build;
    inst.material = look.material;
    inst.size = look.size;
    inst.primary = look.primary;
  }
  return inst;
}

void WorldView::DrawCreatures(const Frustum& frustum, float time, float dt) {
  stats_.creatures = stats_.creaturesCulled = 0;
  stats_.creatureTriangles = 0;
  shadowVerts_.clear();
  for (const auto& ref : looks_) {
    game::CreatureLook* look = ref.get();
    if (!look || !look->gameObject().activeInHierarchy()) continue;
    rt::SceneObject& obj = look->gameObject();
    Instance& inst = InstanceOf(*look);
    const CreatureShape& shape = inst.shape;
    const CreatureAsset& asset = *inst.asset;
    const CreatureRig& rig = asset.model.rig;
    rt::Transform& tr = obj.transform();
    const Vec3 pos = tr.position();
    const rt::Quat rot = tr.rotation();

    // Gait follows the ground covered, so feet do not slide.
    const Vec3 fwd = rot * Vec3::Forward();
    const float yaw = std::atan2(fwd.x, fwd.z) * rt::kRad2Deg;
    float speed = 0;
    if (inst.init && dt > 0) {
      Vec3 d = pos - inst.lastPos;
      d.y = 0;
      float dist = d.Length();
      if (dist < 5.0f) {  // a teleport is not a stride
        speed = dist / dt;
        inst.speed += (speed - inst.speed) * std::min(1.0f, dt * 8.0f);
        inst.gait = std::fmod(inst.gait + dist / GaitStride(rig, inst.speed), 1.0f);
      }
      float turn = rt::DeltaAngle(inst.lastYaw, yaw) / dt;
      inst.turn += (turn - inst.turn) * std::min(1.0f, dt * 6.0f);
    }
    inst.lastPos = pos;
    inst.lastYaw = yaw;
    inst.init = true;
    inst.seen = time;

    // Bodies out of view cost no pose and no vertices; the box is generous
    // enough for outstretched limbs, wings and tails.
    const Vec3 scale = tr.lossyScale();
    const float reach = (std::max({shape.size.x, shape.size.y, shape.size.z, 0.3f}) * 1.5f + 0.5f) *
                        std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1e-3f});
    const bool inView = frustum.Intersects(pos - Vec3{reach, reach, reach}, pos + Vec3{reach, reach, reach});
    if (inView) {
      PoseInput in;
      in.time = time + static_cast<float>(obj.RefSlot() % 97) * 0.37f;
      in.turn = inst.turn;
      in.speed = inst.speed;
      rt::Animator* anim = obj.GetComponent<rt::Animator>();
      bool cycleFromClip = speed < 0.05f;
      if (anim && anim->controller()) {
        ClipLengths(anim->controller());
        const auto& lengths = clipLengths_[anim->controller()];
        weights_.clear();
        anim->GetClipWeights(weights_);
        for (const auto& w : weights_) {
          if (!w.clip) continue;
          ClipKind kind = ClassifyClip(*w.clip);
          auto it = lengths.find(*w.clip);
          float len = it != lengths.end() ? std::max(it->second, 0.01f) : 1.0f;
          float phase = w.time / len;
          phase = IsCycle(kind) ? phase - std::floor(phase) : rt::Clamp01(phase);
          if (cycleFromClip && (kind == ClipKind::Walk || kind == ClipKind::Run)) in.gaitPhase = phase;
          in.Add(kind, phase, w.weight);
        }
      }
      if (!cycleFromClip) in.gaitPhase = inst.gait;
      CreaturePose pose;
      ComputePose(rig, in, pose);
      BoneMatrices(rig, pose, bones_);
      Mat4 model = Mat4::TRS(pos, rot, scale);
      renderer_.DrawPosed(asset.mesh, model, bones_, asset.model.coat);
      ++stats_.creatures;
      stats_.creatureTriangles += asset.mesh.count() / 3;
    } else {
      ++stats_.creaturesCulled;
    }

    // A soft shadow on the ground under bodies (not under the wings object).
    if (!rig.wingsOnly) {
      float ground = terrain_ ? terrain_->SampleHeight(pos.x, pos.z) : pos.y;
      float lift = std::max(0.0f, pos.y - ground);
      float fade = rt::Clamp01(1.0f - lift / 12.0f);
      if (fade > 0.02f) {
        Vec3 right = rot * Vec3::Right(), ahead = rot * Vec3::Forward();
        right.y = ahead.y = 0;
        float w = std::max(shape.size.z, 0.2f) * 0.9f * (1 + lift * 0.05f), l = std::max(shape.size.x, 0.2f) * 0.6f;
        right = right.Normalized() * w;
        ahead = ahead.Normalized() * l;
        // Laid on the slope: a level patch on a hillside sank into it on the
        // uphill side and showed the ground's cut as a hard straight edge.
        Vec3 centre{pos.x, ground, pos.z};
        if (terrain_) LayOnGround(centre, right, ahead, [&](float x, float z) { return terrain_->SampleHeight(x, z); });
        centre.y += 0.06f;
        PushQuad(shadowVerts_, centre, right, ahead, 1.0f, Rgb(20, 14, 8, static_cast<int>(150 * fade)));
      }
    }
  }
  // Forget creatures gone for good; a pooled one waiting to come back keeps its body.
  std::erase_if(instances_, [time](const auto& kv) {
    return time - kv.second.seen > 5.0f && !rt::Object::Resolve(static_cast<uint32_t>(kv.first >> 32),
                                                                static_cast<uint32_t>(kv.first));
  });
}

void WorldView::DrawEffects(float time, float dt) {
  for (const auto& ref : effects_) {
    game::ParticleEffect* fx = ref.get();
    if (!fx) continue;
    const bool on = fx->isPlaying && fx->isActiveAndEnabled();
    if (!on && !fx->gameObject().activeInHierarchy()) {
      // Keep an existing emitter alive so its particles finish.
      continue;
    }
    Emitter& e = particles_.Get(KeyOf(*fx), ClassifyFx(fx->kind));
    e.position = fx->transform().position();
    e.rotation = fx->transform().rotation();
    e.playing = on;
  }
  particles_.Update(dt, time);
  for (const auto& ref : trailEffects_) {
    game::TrailEffect* t = ref.get();
    if (!t) continue;
    Trail& trail = trails_[KeyOf(*t)];
    trail.Update(t->transform().position(), t->isActiveAndEnabled(), time);
  }
  alphaVerts_.clear();
  addVerts_.clear();
  particles_.Build(renderer_.cameraRight(), renderer_.cameraUp(), alphaVerts_, addVerts_);
  for (auto& [k, trail] : trails_) trail.Build(renderer_.cameraPosition(), addVerts_);
  // Destinations: a beacon of light rising from a glowing ring.
  markerVerts_.clear();
  for (const auto& ref : destinations_) {
    rt::SceneObject* d = ref.get();
    if (!d || !d->activeInHierarchy()) continue;
    Vec3 p = d->transform().position();
    float ground = terrain_ ? terrain_->SampleHeight(p.x, p.z) : p.y;
    float pulse = 0.75f + 0.25f * std::sin(time * 3.0f);
    Vec3 side = renderer_.cameraRight();
    side.y = 0;
    side = side.Normalized();
    for (int i = 0; i < 4; ++i) {
      float h0 = static_cast<float>(i) * 4.0f, h1 = h0 + 4.0f;
      Rgba8 c0 = Rgb(255, 220, 90, static_cast<int>(170 * pulse * (1 - h0 / 16.0f)));
      Rgba8 c1 = Rgb(255, 220, 90, static_cast<int>(170 * pulse * (1 - h1 / 16.0f)));
      Vec3 a{p.x, ground + h0, p.z}, b{p.x, ground + h1, p.z};
      Vec3 sa = side * 1.1f, sb = side * 0.8f;
      auto v = [&](Vec3 q, float across, Rgba8 c) { markerVerts_.push_back({q.x, q.y, q.z, 0, across, 1, c, 0}); };
      v(a - sa, -1, c0); v(b - sb, -1, c1); v(b + sb, 1, c1);
      v(a - sa, -1, c0); v(b + sb, 1, c1); v(a + sa, 1, c0);
    }
    PushQuad(markerVerts_, {p.x, ground + 0.1f, p.z}, Vec3{1, 0, 0} * (2.6f * pulse), Vec3{0, 0, 1} * (2.6f * pulse), 1.0f,
             Rgb(255, 200, 60, 200));
  }
  stats_.particles = particles_.ParticleCount();
}

bool WorldView::Prepare(int width, int height) {
  Refresh();
  ++sceneFrames_;
  const bool warm = !warmed_;
  if (warm) {
    warmed_ = true;
    renderer_.WarmUp(width, height);
  }
  if (tiles_.started()) return warm;
  // A level places its lion at its start point on its first frames, and the
  // first frame shown has the camera on it there (see ViewReady).
  Vec3 view = ViewPose().position;
  if (rt::SceneObject* player = rt::FindWithTag("Player"))
    view = player->transform().position();
  else if (rt::Transform* spawn = game::GameManager::Instance ? game::GameManager::Instance->StartPoint() : nullptr)
    view = spawn->position();
  tiles_.Prepare(view, view, tiles_.waitDistance + kCameraReach);
  return true;
}

bool WorldView::ViewReady() const {
  // Free mode places its lion on the first frame and career levels on the
  // second; the shot gets the lion at the end of that frame.
  constexpr int kMostFrames = 10;
  const game::GameManager* gm = game::GameManager::Instance;
  if (hasOverride_ || !gm || sceneFrames_ > kMostFrames) return true;
  if (!gm->ActivePlayer) return false;
  const rt::CameraBrain* brain = rt::CameraBrain::Main();
  if (!brain) return false;
  const auto* shot = dynamic_cast<const rt::VirtualCamera*>(brain->ActiveVirtualCamera());
  return !shot || shot->follow || shot->lookAt;
}

rt::CameraPose WorldView::ViewPose() const {
  rt::CameraPose pose;
  if (hasOverride_)
    pose = override_;
  else if (rt::CameraBrain* brain = rt::CameraBrain::Main())
    pose = brain->pose();
  else
    pose.position = {0, 5, -10};
  return pose;
}

void WorldView::Draw(int width, int height, float time, float dt) {
  Refresh();
  const rt::CameraPose pose = ViewPose();
  renderer_.BeginFrame(pose, width, height, time);
  const Frustum frustum(renderer_.viewProj());
  tiles_.Update(frustum, pose.position, completeWorld_);
  // Creatures first: they are near the camera and hide the ground behind them.
  DrawCreatures(frustum, time, dt);
  tiles_.DrawOpaque(renderer_, frustum, pose.position);
  renderer_.DrawSky();
  shadows_.Stream(shadowVerts_.data(), shadowVerts_.size());
  renderer_.DrawTranslucent(shadows_, false);
  tiles_.DrawWater(renderer_, frustum, pose.position);
  if (flatWater_.count()) renderer_.DrawWater(flatWater_, 0);
  DrawEffects(time, dt);
  fxAlpha_.Stream(alphaVerts_.data(), alphaVerts_.size());
  fxAdd_.Stream(addVerts_.data(), addVerts_.size());
  markers_.Stream(markerVerts_.data(), markerVerts_.size());
  renderer_.DrawTranslucent(fxAlpha_, false);
  renderer_.DrawTranslucent(markers_, true);
  renderer_.DrawTranslucent(fxAdd_, true);
}

}  // namespace app
