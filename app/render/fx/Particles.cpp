/*
 * Simulates particles grouped by emitter and turns them into camera-facing quads, sorted into two
 * lists by blend mode. Get finds or creates the emitter of a lasting effect, and Update spawns
 * particles while that emitter is playing, then moves and expires them. Burst instead fills an
 * emitter of its own at once and lets it run out. Emitters sit in a pool of slots where key 0
 * means free, and Build only reads what the last Update left.
 */
#include "render/fx/Particles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "math/MathUtil.h"

namespace app {

using rt::Vec3;

namespace {
// Only s is lowered, so w must already be in lower case.
bool Has(std::string_view s, const char* w) {
  std::string l(s);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return l.find(w) != std::string::npos;
}
}  // namespace

FxKind ClassifyFx(std::string_view k) {
  if (Has(k, "fire") || Has(k, "flame")) return FxKind::Fire;
  if (Has(k, "blood") || Has(k, "hit")) return FxKind::Blood;
  if (Has(k, "hunt")) return FxKind::Hunt;
  if (Has(k, "coin")) return FxKind::Coins;
  if (Has(k, "butter")) return FxKind::Butterflies;
  if (Has(k, "firefl") || Has(k, "jugnoo") || Has(k, "glow")) return FxKind::Fireflies;
  if (Has(k, "dust") || Has(k, "land")) return FxKind::Dust;
  return FxKind::Sparkle;
}

bool FxAdditive(FxKind k) {
  return k == FxKind::Fire || k == FxKind::Hunt || k == FxKind::Coins || k == FxKind::Fireflies || k == FxKind::Sparkle;
}

// A xorshift step, which never reaches zero from a nonzero state. The low 24 bits fit a float
// exactly, so the result lies in [0, 1) and never rounds up to 1.
float ParticleSystem::Rand() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xFFFFFF) / 16777216.0f;
}

namespace {
// The most one emitter holds at once: fire, 220 a second for up to 0.55 s.
constexpr size_t kParticlesPerEmitter = 192;
// Update frees a slot with this bit as soon as it is empty, so the keys of lasting effects must
// keep it clear.
constexpr uint64_t kBurstKey = uint64_t{1} << 63;
}  // namespace

void ParticleSystem::Reserve(size_t emitters) {
  slots_.reserve(emitters);
  while (slots_.size() < emitters) {
    Slot& s = slots_.emplace_back();
    s.emitter = std::make_unique<Emitter>();
    s.emitter->particles.reserve(kParticlesPerEmitter);
  }
}

Emitter& ParticleSystem::Take(uint64_t key) {
  for (Slot& s : slots_)
    if (s.key == 0) {
      s.key = key;
      // The vector is moved out before the emitter is reset, because assigning a fresh Emitter
      // would throw away its capacity. Clearing it drops the old particles but keeps the memory.
      std::vector<Particle> storage = std::move(s.emitter->particles);
      storage.clear();
      *s.emitter = Emitter{};
      s.emitter->particles = std::move(storage);
      return *s.emitter;
    }
  // No slot was free, so eight more are added and the retry is sure to find one. Growing slots_
  // moves the slots but not the emitters behind their pointers, so references handed out earlier
  // stay good.
  Reserve(slots_.size() + 8);
  return Take(key);
}

Emitter& ParticleSystem::Get(uint64_t key, FxKind kind) {
  if (key == 0) key = ~kBurstKey;  // 0 marks a free slot
  Emitter* found = nullptr;
  for (Slot& s : slots_)
    if (s.key == key) {
      found = s.emitter.get();
      break;
    }
  Emitter& e = found ? *found : Take(key);
  // The kind belongs to the emitter, so changing it also changes how particles already in flight
  // move and are drawn.
  e.kind = kind;
  // This is the time of the last Update. Calling Get again keeps an idle emitter from being
  // dropped after two seconds.
  e.seen = now_;
  return e;
}

void ParticleSystem::Emit(Emitter& e, int count) {
  const Vec3 fwd = e.rotation * Vec3::Forward(), right = e.rotation * Vec3::Right(), up = e.rotation * Vec3::Up();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.pos = e.position;
    // The seed shifts the phase of the wandering, wing beats and glow, so that particles born
    // together don't move in step.
    p.seed = Rand();
    auto jitter = [&](float s) { return Vec3{(Rand() - 0.5f) * s, (Rand() - 0.5f) * s, (Rand() - 0.5f) * s}; };
    switch (e.kind) {
      case FxKind::Fire:
        // Speed along the emitter's forward axis is 10 to 14. The upward part runs from -0.64 to
        // 0.96, so the flame leans slightly upward.
        p.vel = fwd * (10.0f + Rand() * 4.0f) + right * ((Rand() - 0.5f) * 3.0f) + up * ((Rand() - 0.4f) * 1.6f);
        p.life = 0.35f + Rand() * 0.2f;
        p.size = 0.28f;
        p.color = Rgb(255, 200, 80);
        break;
      case FxKind::Blood:
        p.vel = up * (2.0f + Rand() * 2.5f) + jitter(4.0f);
        p.life = 0.6f + Rand() * 0.4f;
        p.size = 0.09f + Rand() * 0.08f;
        p.color = Rgb(150 + static_cast<int>(Rand() * 50), 10, 12);
        break;
      case FxKind::Hunt:
        p.pos += jitter(1.6f);
        p.vel = up * (0.6f + Rand());
        p.life = 0.8f + Rand() * 0.5f;
        p.size = 0.12f;
        p.color = Rgb(255, 220, 120);
        break;
      case FxKind::Coins:
        p.vel = up * (3.0f + Rand() * 2.0f) + jitter(2.5f);
        p.life = 0.9f + Rand() * 0.4f;
        p.size = 0.16f;
        p.color = Rgb(255, 210, 60);
        break;
      case FxKind::Butterflies: {
        // Velocity is not set here or for fireflies, since Update computes it afresh from age and
        // seed.
        p.pos += Vec3{(Rand() - 0.5f) * 4.0f, 0.3f + Rand() * 1.5f, (Rand() - 0.5f) * 4.0f};
        p.life = 6.0f + Rand() * 4.0f;
        p.size = 0.14f;
        static const Rgba8 wings[4] = {Rgb(255, 170, 40), Rgb(250, 250, 250), Rgb(120, 180, 255), Rgb(255, 110, 160)};
        p.color = wings[static_cast<int>(Rand() * 4) % 4];
        break;
      }
      case FxKind::Fireflies:
        p.pos += Vec3{(Rand() - 0.5f) * 6.0f, 0.3f + Rand() * 1.8f, (Rand() - 0.5f) * 6.0f};
        p.life = 3.0f + Rand() * 3.0f;
        p.size = 0.1f;
        p.color = Rgb(210, 255, 120);
        break;
      case FxKind::Dust:
        p.pos += jitter(1.0f);
        p.vel = Vec3{(Rand() - 0.5f) * 2.0f, 0.4f + Rand() * 0.6f, (Rand() - 0.5f) * 2.0f};
        p.life = 1.0f + Rand() * 0.6f;
        p.size = 0.35f;
        p.color = Rgb(190, 165, 120, 140);
        break;
      case FxKind::Sparkle:
        p.pos += jitter(0.8f);
        p.vel = up * (1.0f + Rand());
        p.life = 0.7f;
        p.size = 0.1f;
        p.color = Rgb(255, 255, 220);
        break;
    }
    e.particles.push_back(p);
  }
}

void ParticleSystem::Burst(FxKind kind, Vec3 at, int count) {
  // playing stays false on this emitter, so Update spawns nothing more and frees the slot once the
  // last particle has expired.
  Emitter& e = Take(kBurstKey | ++nextBurst_);
  e.kind = kind;
  e.position = at;
  Emit(e, count);
}

void ParticleSystem::Update(float dt, float now) {
  now_ = now;
  auto step = [&](Emitter& e) {
    if (e.playing) {
      // Continuous kinds keep a rate; bursty kinds fire when they start.
      float rate = 0;
      int burst = 0;
      switch (e.kind) {
        case FxKind::Fire: rate = 220; break;
        case FxKind::Hunt: rate = 40; break;
        case FxKind::Dust: rate = 20; break;
        case FxKind::Sparkle: rate = 25; break;
        // At seven or more particles the rate stays 0, so the swarm is only topped up as old ones
        // expire. Fireflies do the same at 14.
        case FxKind::Butterflies: if (e.particles.size() < 7) rate = 3; break;
        case FxKind::Fireflies: if (e.particles.size() < 14) rate = 5; break;
        case FxKind::Blood: burst = e.wasPlaying ? 0 : 26; rate = 12; break;
        case FxKind::Coins: burst = e.wasPlaying ? 0 : 20; break;
      }
      // The fraction is carried over so the rate holds at any frame length. For fire at a dt of
      // 0.016, 220 * 0.016 = 3.52: three spawn now and 0.52 waits for the next step.
      e.carry += rate * dt;
      int n = static_cast<int>(e.carry) + burst;
      e.carry -= static_cast<float>(static_cast<int>(e.carry));
      if (n > 0) Emit(e, n);
    }
    // Set only after spawning, so that the switch above can tell the first playing step from later
    // ones. Stopping and starting again gives a new burst.
    e.wasPlaying = e.playing;
    for (Particle& p : e.particles) {
      p.age += dt;
      switch (e.kind) {
        case FxKind::Blood:
        case FxKind::Coins:
          p.vel.y -= 9.8f * dt;
          break;
        case FxKind::Fire:
          // Drag slows the flame while a steady lift bends it upward. The drag factor stays
          // positive only while dt is below about 0.55 seconds.
          p.vel = p.vel * (1.0f - 1.8f * dt) + Vec3{0, 2.5f * dt, 0};
          break;
        case FxKind::Butterflies: {
          float t = p.age * 2.0f + p.seed * 20.0f;
          // The axes swing at different frequencies, so the path wanders instead of tracing a
          // simple loop.
          p.vel = Vec3{std::sin(t) * 0.9f, std::sin(t * 1.7f) * 0.4f, std::cos(t * 0.8f) * 0.9f};
          break;
        }
        case FxKind::Fireflies: {
          float t = p.age + p.seed * 30.0f;
          p.vel = Vec3{std::sin(t * 0.7f) * 0.4f, std::sin(t * 1.1f) * 0.2f, std::cos(t * 0.5f) * 0.4f};
          break;
        }
        default:
          p.vel = p.vel * (1.0f - 1.0f * dt);
          break;
      }
      p.pos += p.vel * dt;
    }
    // Build relies on this: with age below life, its age fraction stays under 1 and the fades
    // never go negative.
    std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });
  };
  for (Slot& s : slots_) {
    if (!s.key) continue;
    Emitter& e = *s.emitter;
    step(e);
    // A burst is done when its particles are; an effect's emitter once unseen for a while.
    if (e.particles.empty() && ((s.key & kBurstKey) || now - e.seen > 2.0f)) s.key = 0;
  }
}

size_t ParticleSystem::ParticleCount() const {
  size_t n = 0;
  for (const Slot& s : slots_)
    if (s.key) n += s.emitter->particles.size();
  return n;
}

// size scales both axes as a half extent, so unit axes give a quad 2 * size wide. Callers stretch
// it by passing longer or shorter axes. It is written as two triangles without an index buffer,
// with uv running from -1 to 1 across it.
void PushQuad(std::vector<Vertex>& out, Vec3 c, Vec3 right, Vec3 up, float size, Rgba8 col) {
  Vec3 r = right * size, u = up * size;
  const Vec3 p[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
  const float uv[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  for (int i : idx) out.push_back({p[i].x, p[i].y, p[i].z, uv[i][0], uv[i][1], 0, col, 0});
}

void ParticleSystem::Build(Vec3 camRight, Vec3 camUp, std::vector<Vertex>& alpha, std::vector<Vertex>& additive) const {
  auto build = [&](const Emitter& e) {
    std::vector<Vertex>& out = FxAdditive(e.kind) ? additive : alpha;
    for (const Particle& p : e.particles) {
      float t = p.age / p.life;
      Rgba8 c = p.color;
      float size = p.size;
      switch (e.kind) {
        case FxKind::Fire: {
          // Flames stretch along their flight, seen from any side.
          rt::Vec3 fwd = rt::Cross(camRight, camUp);
          // Removing the part of the velocity along the view axis leaves the flight direction as
          // seen on screen. When a flame flies almost straight along that axis nothing usable is
          // left, and the plain quad below is used.
          rt::Vec3 along = p.vel - fwd * rt::Dot(p.vel, fwd);
          if (along.SqrLength() > 1e-4f) {
            along = along.Normalized();
            rt::Vec3 across = rt::Cross(along, fwd).Normalized();
            float tt = p.age / p.life;
            // The two colour ramps meet at a quarter of the life. At tt = 0.4 the second is (0.4 -
            // 0.25) / 0.75 = 0.2 of the way to dark red, alpha is about 69 and the size is 1.5
            // times p.size.
            Rgba8 fc = tt < 0.25f ? Mix(Rgb(255, 220, 120), Rgb(255, 120, 30), tt / 0.25f)
                                  : Mix(Rgb(255, 120, 30), Rgb(110, 20, 5), (tt - 0.25f) / 0.75f);
            fc.a = static_cast<uint8_t>(150 * std::pow(1 - tt, 1.5f));
            float sz = p.size * (0.5f + tt * 2.5f);
            PushQuad(out, p.pos, across * 0.6f, along * 1.6f, sz, fc);
            continue;
          }
          // Yellow at the mouth, through orange to dark red; faint enough that
          // many flames add up to a tongue of fire rather than a white blob.
          c = t < 0.25f ? Mix(Rgb(255, 220, 120), Rgb(255, 120, 30), t / 0.25f)
                        : Mix(Rgb(255, 120, 30), Rgb(110, 20, 5), (t - 0.25f) / 0.75f);
          c.a = static_cast<uint8_t>(150 * std::pow(1 - t, 1.5f));
          size = p.size * (0.5f + t * 2.5f);
          break;
        }
        case FxKind::Butterflies: {
          // Wing beats: the quad narrows and widens.
          float flap = 0.35f + 0.65f * std::fabs(std::sin(p.age * 18.0f + p.seed * 10.0f));
          // Fades in over the first half second and out over the last. Fireflies take a full
          // second at each end.
          float fade = std::min(1.0f, std::min(p.age, p.life - p.age) * 2.0f);
          c.a = static_cast<uint8_t>(255 * fade);
          PushQuad(out, p.pos, camRight * flap, camUp, size, c);
          continue;
        }
        case FxKind::Fireflies: {
          float glow = 0.5f + 0.5f * std::sin(p.age * 4.0f + p.seed * 40.0f);
          float fade = std::min(1.0f, std::min(p.age, p.life - p.age));
          c.a = static_cast<uint8_t>(255 * glow * fade);
          size = p.size * (1.0f + glow);
          break;
        }
        case FxKind::Dust:
          // Dust fades from its own alpha of 140 rather than 255. Halfway through its life it has
          // alpha 70 and twice its starting size.
          c.a = static_cast<uint8_t>(static_cast<float>(p.color.a) * (1 - t));
          size = p.size * (1.0f + t * 2.0f);
          break;
        default:
          c.a = static_cast<uint8_t>(255 * (1 - t));
          break;
      }
      PushQuad(out, p.pos, camRight, camUp, size, c);
    }
  };
  for (const Slot& s : slots_)
    if (s.key) build(*s.emitter);
}

}  // namespace app
