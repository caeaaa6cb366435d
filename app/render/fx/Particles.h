#pragma once
// Particle effects by kind (fire breath, blood, hunt sparks, coins,
// butterflies, fireflies, dust), simulated on the CPU and written as
// camera-facing quads. Pure: the renderer uploads the quads.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "math/Quat.h"
#include "math/Vec.h"
#include "render/mesh/Vertex.h"

namespace app {

enum class FxKind { Fire, Blood, Hunt, Coins, Butterflies, Fireflies, Dust, Sparkle };
FxKind ClassifyFx(std::string_view kind);
// Glowing kinds are drawn additively.
bool FxAdditive(FxKind k);

struct Particle {
  rt::Vec3 pos, vel;
  float age = 0, life = 1;
  float size = 0.2f;
  Rgba8 color;
  float seed = 0;
};

struct Emitter {
  FxKind kind = FxKind::Sparkle;
  rt::Vec3 position{};
  rt::Quat rotation{};
  bool playing = false;
  bool wasPlaying = false;
  float carry = 0;     // fractional particles owed
  float seen = 0;      // last time the effect was seen
  std::vector<Particle> particles;
};

class ParticleSystem {
 public:
  // Room for this many emitters at once, each with its particles' storage,
  // so that an effect starting in play (a kill's blood, fire) allocates
  // nothing. Emitters are pooled: one dropped leaves its storage to the next.
  void Reserve(size_t emitters);
  // The emitter for an effect, created on first use (key: the effect's id, not 0).
  // The reference stays good while the emitter lives.
  Emitter& Get(uint64_t key, FxKind kind);
  // Advances every emitter; emitters not touched for a while are dropped.
  void Update(float dt, float now);
  // Camera-facing quads of the particles, split by blending.
  void Build(rt::Vec3 camRight, rt::Vec3 camUp, std::vector<Vertex>& alpha, std::vector<Vertex>& additive) const;
  size_t ParticleCount() const;
  // A one-off burst not tied to an effect (coin pick-ups, hits).
  void Burst(FxKind kind, rt::Vec3 at, int count);

 private:
  void Emit(Emitter& e, int count);
  Emitter& Take(uint64_t key);
  // Slots in use have a key; bursts have keys of their own, high bit set.
  struct Slot {
    uint64_t key = 0;
    std::unique_ptr<Emitter> emitter;
  };
  std::vector<Slot> slots_;
  uint64_t nextBurst_ = 0;
  uint32_t rng_ = 12345;
  float Rand();
  float now_ = 0;
};

// Appends a camera-facing soft quad.
void PushQuad(std::vector<Vertex>& out, rt::Vec3 center, rt::Vec3 right, rt::Vec3 up, float size, Rgba8 color);

}  // namespace app
