/*
 * A clip name is lowercased, matched by substring to a kind of sound, and rendered by that kind's
 * recipe into mono float samples. Recipes add notes sample by sample into a Buffer, built from
 * sines, saws and seeded noise shaped by decaying envelopes and simple filters; many then scale
 * the result to a chosen peak. The music recipes also fold their ringing tail back onto the start.
 * Each call keeps its buffers, noise and filters local, which lets the backend render music on a
 * worker thread while other clips are made elsewhere.
 */
#include "audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace app {

namespace {

constexpr float kTau = 6.2831853f;

std::string Lower(std::string_view s) {
  std::string o(s);
  for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return o;
}

bool Has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }

// A xorshift generator: the same seed gives the same sequence. A zero state would stay zero for
// good, and the + 1 keeps seed 0 away from it.
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed * 2654435761u + 1) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    // The low 24 bits map to -1 up to just under 1: 0 gives -1 and 8388608 gives 0.
    return static_cast<float>(s_ & 0xFFFFFF) / 8388608.0f - 1.0f;
  }

 private:
  uint32_t s_;
};

// A one-pole low-pass filter: y moves the fraction a of the way to each input, so a smaller a
// sounds darker. With a = 0.5, inputs 1, 1 give 0.5, 0.75. The state carries over between samples,
// so each note or layer needs its own instance.
struct OnePole {
  float y = 0;
  float Low(float x, float a) { return y += a * (x - y); }
};

// Equal temperament around A = 440 Hz at note 69; 12 notes double the frequency, so 81 gives 880
// and 45 gives 110.
float Midi(float n) { return 440.0f * std::pow(2.0f, (n - 69.0f) / 12.0f); }

// A silent mono track that notes are added into. It holds one sample more than the length asked
// for: 0.5 s at 44100 Hz gives 22051.
class Buffer {
 public:
  Buffer(float seconds, int rate) : rate_(rate), s_(static_cast<size_t>(seconds * static_cast<float>(rate)) + 1, 0.0f) {}
  int rate() const { return rate_; }
  size_t size() const { return s_.size(); }
  float dt() const { return 1.0f / static_cast<float>(rate_); }
  void Add(size_t i, float v) {
    // A note ringing past the end is cut off here, so the instruments need no bounds checks of
    // their own.
    if (i < s_.size()) s_[i] += v;
  }
  // Negative times become 0, as converting a negative float to size_t is undefined.
  size_t At(float seconds) const { return static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_)); }
  std::vector<float>& data() { return s_; }

 private:
  int rate_;
  std::vector<float> s_;
};

// ---- instruments -----------------------------------------------------------

void Marimba(Buffer& b, float start, float freq, float vol, float decay = 5.0f) {
  const float len = 1.6f;
  size_t i0 = b.At(start);
  for (size_t k = 0; k < b.At(len); ++k) {
    float t = static_cast<float>(k) * b.dt();
    // The second factor ramps up over 2.5 ms (1/400 s) so the note does not start with a click.
    // With decay 5, the first factor is down to about 37% after 0.2 s.
    float env = std::exp(-t * decay) * std::min(1.0f, t * 400.0f);
    // The overtones at 4 and 10 times the pitch die far sooner than the fundamental, giving a
    // bright strike that settles into a plain tone.
    float v = std::sin(kTau * freq * t) + 0.35f * std::sin(kTau * freq * 4.0f * t) * std::exp(-t * 25.0f) +
              0.15f * std::sin(kTau * freq * 10.0f * t) * std::exp(-t * 60.0f);
    b.Add(i0 + k, v * env * vol);
  }
}

void Kalimba(Buffer& b, float start, float freq, float vol) {
  const float len = 2.2f;
  size_t i0 = b.At(start);
  for (size_t k = 0; k < b.At(len); ++k) {
    float t = static_cast<float>(k) * b.dt();
    float env = std::exp(-t * 3.0f) * std::min(1.0f, t * 600.0f);
    // The overtone at 5.4 times the pitch is not a whole multiple, which gives the note a metallic
    // edge.
    float v = std::sin(kTau * freq * t) + 0.2f * std::sin(kTau * freq * 5.4f * t) * std::exp(-t * 18.0f);
    b.Add(i0 + k, v * env * vol);
  }
}

void Kick(Buffer& b, float start, float vol) {
  size_t i0 = b.At(start);
  float phase = 0;
  for (size_t k = 0; k < b.At(0.35f); ++k) {
    float t = static_cast<float>(k) * b.dt();
    float f = 45.0f + 90.0f * std::exp(-t * 30.0f);
    // The frequency falls from 135 towards 45 Hz, so phase is summed step by step; multiplying the
    // current frequency by t would bend the pitch wrongly.
    phase += kTau * f * b.dt();
    b.Add(i0 + k, std::sin(phase) * std::exp(-t * 9.0f) * vol);
  }
}

// The noise generator is shared by reference and advances with each sample, so adding, removing or
// reordering hits changes the noise of those that follow.
void Drum(Buffer& b, float start, float freq, float vol, Noise& n) {
  // A hand drum: a falling tone with a slap of noise.
  size_t i0 = b.At(start);
  float phase = 0;
  OnePole lp;
  for (size_t k = 0; k < b.At(0.4f); ++k) {
    float t = static_cast<float>(k) * b.dt();
    // Starts at 1.6 times freq and settles quickly: 220 begins at 352 Hz.
    float f = freq * (1.0f + 0.6f * std::exp(-t * 40.0f));
    phase += kTau * f * b.dt();
    float slap = lp.Low(n.Next(), 0.5f) * std::exp(-t * 60.0f);
    b.Add(i0 + k, (std::sin(phase) * std::exp(-t * 12.0f) + slap * 0.6f) * vol);
  }
}

void Shaker(Buffer& b, float start, float vol, Noise& n) {
  size_t i0 = b.At(start);
  OnePole lp;
  for (size_t k = 0; k < b.At(0.09f); ++k) {
    float t = static_cast<float>(k) * b.dt();
    float x = n.Next();
    // Taking the low-passed part away from the noise leaves the high hiss.
    float hp = x - lp.Low(x, 0.25f);
    float env = std::min(1.0f, t * 300.0f) * std::exp(-t * 45.0f);
    b.Add(i0 + k, hp * env * vol);
  }
}

void Bass(Buffer& b, float start, float len, float freq, float vol) {
  size_t i0 = b.At(start);
  OnePole lp;
  for (size_t k = 0; k < b.At(len + 0.1f); ++k) {
    float t = static_cast<float>(k) * b.dt();
    // While held, the level sinks from 1 to 0.6; the release then takes it from 0.6 to 0 in 0.1 s,
    // just the extra time the loop runs. Changing one of these numbers alone would leave a jump or
    // a cut.
    float env = std::min(1.0f, t * 200.0f) * (t < len ? 1.0f - 0.4f * t / len : std::max(0.0f, 0.6f - (t - len) * 6.0f));
    float ph = std::fmod(freq * t, 1.0f);
    float saw = 2.0f * ph - 1.0f;
    // The sine carries the note; the heavily filtered saw adds a little grain above it.
    float v = 0.8f * std::sin(kTau * freq * t) + 0.25f * lp.Low(saw, 0.08f);
    b.Add(i0 + k, v * env * vol);
  }
}

void Pad(Buffer& b, float start, float len, const std::vector<float>& freqs, float vol) {
  size_t i0 = b.At(start);
  OnePole lp;
  // Each note is three slightly mistuned saws, whose slow drift against each other thickens the
  // sound.
  const float detune[3] = {0.997f, 1.0f, 1.004f};
  for (size_t k = 0; k < b.At(len + 1.0f); ++k) {
    float t = static_cast<float>(k) * b.dt();
    // Fades in over 0.8 s and out over the 1 s after len, so back-to-back chords overlap.
    float env = std::min(1.0f, t / 0.8f) * (t < len ? 1.0f : std::max(0.0f, 1.0f - (t - len)));
    float v = 0;
    for (float f : freqs)
      for (float d : detune) v += 2.0f * std::fmod(f * d * t + d, 1.0f) - 1.0f;
    // Dividing by the number of saws keeps the level the same for any chord size. freqs must not
    // be empty, or this divides zero by zero.
    v = lp.Low(v / static_cast<float>(freqs.size() * 3), 0.03f);
    b.Add(i0 + k, v * env * vol);
  }
}

// Copies the tail past `loopLen` seconds back onto the start, so the loop repeats cleanly.
std::vector<float> WrapLoop(Buffer& b, float loopLen) {
  // The tail must not be longer than the loop, since only the first n samples are kept. The music
  // passes tails of 3 and 4 s against loops of over 30 s.
  size_t n = b.At(loopLen);
  std::vector<float>& d = b.data();
  for (size_t i = n; i < d.size(); ++i) d[i - n] += d[i];
  d.resize(n);
  return d;
}

void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  // A nearly silent clip is left as it is, which avoids dividing by zero or blowing up rounding
  // noise.
  if (m < 1e-6f) return;
  // With a loudest sample of 2 and a peak of 0.8, everything is scaled by 0.4.
  float g = peak / m;
  for (float& v : s) v *= g;
}

// ---- music -----------------------------------------------------------------

std::vector<float> GameMusic(int rate) {
  const float bpm = 112, beat = 60.0f / bpm;
  const int bars = 16;
  // 16 bars of 4 beats at 112 beats a minute make about 34.3 s.
  const float loop = bars * 4 * beat;
  // The extra 3 s hold what rings on after the last bar, which WrapLoop then adds to the first.
  Buffer b(loop + 3.0f, rate);
  Noise n(7);
  // i - VI - III - VII in A minor, with a second half that climbs.
  const float roots[8] = {45, 41, 48, 43, 45, 41, 43, 40};
  // Semitones above A for A, C, D, E and G; the riffs hold indexes into this table, so their
  // values must stay within 0 to 4.
  const int pent[5] = {0, 3, 5, 7, 10};
  const int riffA[8] = {0, 2, 3, 2, 4, 3, 2, 1};
  const int riffB[8] = {4, 3, 4, 2, 3, 1, 2, 0};
  for (int bar = 0; bar < bars; ++bar) {
    float t0 = static_cast<float>(bar) * 4 * beat;
    float root = roots[bar % 8];
    // Drums: kick on one and three plus a push, hand drums answering, shaker eighths.
    Kick(b, t0, 0.9f);
    Kick(b, t0 + 2 * beat, 0.8f);
    Kick(b, t0 + 3.5f * beat, 0.5f);
    Drum(b, t0 + 1 * beat, 220, 0.45f, n);
    Drum(b, t0 + 2.5f * beat, 180, 0.35f, n);
    Drum(b, t0 + 3 * beat, 240, 0.45f, n);
    Drum(b, t0 + 3.75f * beat, 300, 0.25f, n);
    for (int e = 0; e < 8; ++e) Shaker(b, t0 + static_cast<float>(e) * 0.5f * beat, e % 2 ? 0.18f : 0.28f, n);
    // Bass: root and fifth.
    Bass(b, t0, beat * 1.4f, Midi(root - 12), 0.55f);
    // Seven semitones up is the fifth: for root 45 the bass goes from note 33 (55 Hz) to note 40
    // (about 82 Hz).
    Bass(b, t0 + 1.5f * beat, beat * 0.9f, Midi(root - 12 + 7), 0.4f);
    Bass(b, t0 + 2.5f * beat, beat * 1.2f, Midi(root - 12), 0.5f);
    // Marimba riff on the A minor pentatonic.
    const int* riff = (bar / 4) % 2 ? riffB : riffA;
    for (int s = 0; s < 8; ++s) {
      if ((bar % 4 == 3) && s >= 6) continue;  // breathe at the end of each phrase
      // Adding the bar number rotates the riff by one step a bar, so the pattern shifts against
      // the beat.
      int deg = riff[(s + bar) % 8];
      // In the second half, the first and fifth eighths jump an octave. In bar 8, step 0 reads
      // riffA[0] = 0, so the note is 69 + 0 + 12 = 81, or 880 Hz.
      float note = 69 + static_cast<float>(pent[deg]) + ((bar >= 8 && s % 4 == 0) ? 12.0f : 0.0f);
      Marimba(b, t0 + static_cast<float>(s) * 0.5f * beat, Midi(note), s % 2 ? 0.22f : 0.3f);
    }
    Pad(b, t0, 4 * beat, {Midi(root + 12), Midi(root + 15), Midi(root + 19)}, 0.12f);
  }
  std::vector<float> out = WrapLoop(b, loop);
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> MenuMusic(int rate) {
  const float bpm = 84, beat = 60.0f / bpm;
  const int bars = 16;
  const float loop = bars * 4 * beat;
  Buffer b(loop + 4.0f, rate);
  Noise n(11);
  // I - V - vi - IV in D major: warm and open.
  const float roots[4] = {50, 57, 59, 55};
  const bool minor[4] = {false, false, true, false};
  for (int bar = 0; bar < bars; ++bar) {
    float t0 = static_cast<float>(bar) * 4 * beat;
    float r = roots[bar % 4];
    // Three semitones make a minor chord, four a major one; the pad and the arpeggio both use this
    // value so they stay in the same chord.
    float third = minor[bar % 4] ? 3.0f : 4.0f;
    Pad(b, t0, 4 * beat, {Midi(r), Midi(r + third), Midi(r + 7), Midi(r + 12)}, 0.16f);
    Bass(b, t0, beat * 3.0f, Midi(r - 12), 0.35f);
    // Kalimba arpeggio, rising, with a different figure every other phrase.
    const float arp[8] = {0, 7, 12, third + 12, 7, 12, 19, third + 12};
    for (int s = 0; s < 8; ++s) {
      // Bars 4 to 7 and 12 to 15 leave out the odd eighths, thinning the figure to one note a
      // beat.
      if (bar % 8 >= 4 && s % 2 == 1) continue;
      // In bar 0, with r = 50 and a third of 4, the notes run 62, 69, 74, 78, 69, 74, 81, 78.
      Kalimba(b, t0 + static_cast<float>(s) * 0.5f * beat, Midi(r + 12 + arp[s]), 0.22f);
    }
    Drum(b, t0, 110, 0.3f, n);
    Drum(b, t0 + 2.5f * beat, 150, 0.18f, n);
    for (int q = 0; q < 4; ++q) Shaker(b, t0 + static_cast<float>(q) * beat + 0.5f * beat, 0.1f, n);
  }
  std::vector<float> out = WrapLoop(b, loop);
  Normalize(out, 0.75f);
  return out;
}

// ---- effects ---------------------------------------------------------------

std::vector<float> Click(int rate) {
  Buffer b(0.08f, rate);
  for (size_t k = 0; k < b.size(); ++k) {
    float t = static_cast<float>(k) * b.dt();
    float f = 1400.0f + 900.0f * std::exp(-t * 80.0f);
    // The decay has brought the level below half a percent by 0.08 s, so the clip can end there
    // without an audible cut.
    b.Add(k, (std::sin(kTau * f * t) * 0.8f + std::sin(kTau * f * 2.01f * t) * 0.2f) * std::exp(-t * 70.0f));
  }
  return b.data();
}

std::vector<float> Chime(int rate, std::initializer_list<float> notes, float gap, float len) {
  // One gap more than the notes need: three notes 0.12 s apart and 0.9 s long end at 1.14 s in a
  // 1.26 s buffer.
  Buffer b(gap * static_cast<float>(notes.size()) + len, rate);
  int i = 0;
  for (float note : notes) {
    size_t i0 = b.At(gap * static_cast<float>(i++));
    float f = Midi(note);
    for (size_t k = 0; k < b.At(len); ++k) {
      float t = static_cast<float>(k) * b.dt();
      float env = std::exp(-t * 4.0f) * std::min(1.0f, t * 500.0f);
      float v = std::sin(kTau * f * t) + 0.4f * std::sin(kTau * f * 2.0f * t) * std::exp(-t * 6.0f) +
                0.2f * std::sin(kTau * f * 3.01f * t) * std::exp(-t * 9.0f);
      b.Add(i0 + k, v * env * 0.5f);
    }
  }
  std::vector<float> out = b.data();
  Normalize(out, 0.8f);
  return out;
}

std::vector<float> Win(int rate) {
  // A bright fanfare: rising arpeggio, then a held chord with a drum roll.
  Buffer b(4.2f, rate);
  Noise n(3);
  const float notes[6] = {72, 76, 79, 84, 79, 84};
  const float times[6] = {0, 0.14f, 0.28f, 0.42f, 0.7f, 0.84f};
  // A decay of 3.5 instead of the default 5 lets these notes ring into the chord at 1 s.
  for (int i = 0; i < 6; ++i) Marimba(b, times[i], Midi(notes[i]), 0.5f, 3.5f);
  Pad(b, 1.0f, 2.2f, {Midi(60), Midi(64), Midi(67), Midi(72), Midi(76)}, 0.35f);
  // Ten hits 0.04 s apart, from 0.6 to 0.96 s, grow from 0.12 to 0.30 in volume and lead into the
  // kick and chord at 1 s.
  for (int i = 0; i < 10; ++i) Drum(b, 0.6f + static_cast<float>(i) * 0.04f, 200, 0.12f + 0.02f * static_cast<float>(i), n);
  Kick(b, 1.0f, 0.8f);
  Marimba(b, 1.0f, Midi(84), 0.5f, 1.5f);
  Marimba(b, 1.0f, Midi(88), 0.4f, 1.5f);
  std::vector<float> out = b.data();
  Normalize(out, 0.85f);
  return out;
}

std::vector<float> Typing(int rate) {
  // Half a second of key clicks at an uneven pace; loops.
  Buffer b(0.5f, rate);
  Noise n(5);
  // The last hit ends at 0.44 s, so the clip closes in silence and the loop point is not heard.
  const float hits[6] = {0.0f, 0.07f, 0.16f, 0.24f, 0.33f, 0.41f};
  for (float h : hits) {
    size_t i0 = b.At(h);
    OnePole lp;
    // Each key gets its own pitch between 1600 and 2800 Hz.
    float pitch = 2200.0f + 600.0f * n.Next();
    for (size_t k = 0; k < b.At(0.03f); ++k) {
      float t = static_cast<float>(k) * b.dt();
      float x = n.Next();
      b.Add(i0 + k, ((x - lp.Low(x, 0.3f)) * 0.6f + std::sin(kTau * pitch * t) * 0.3f) * std::exp(-t * 160.0f));
    }
  }
  return b.data();
}

std::vector<float> FootStep(int rate) {
  Buffer b(0.25f, rate);
  Noise n(9);
  OnePole lp, lp2;
  for (size_t k = 0; k < b.size(); ++k) {
    float t = static_cast<float>(k) * b.dt();
    float thud = std::sin(kTau * (70.0f + 40.0f * std::exp(-t * 30.0f)) * t) * std::exp(-t * 25.0f);
    // Two filters in a row leave a dull scrape and take away much of its level, which the 1.5
    // below partly restores.
    float grit = lp2.Low(lp.Low(n.Next(), 0.15f), 0.3f) * std::exp(-t * 30.0f);
    b.Add(k, thud * 0.7f + grit * 1.5f);
  }
  std::vector<float> out = b.data();
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> Roar(int rate, float seconds, float basePitch, uint32_t seed) {
  // A rough, throaty tone: a jittered pulse through two low-pass stages, with
  // breath noise, swelling and falling in pitch.
  Buffer b(seconds, rate);
  Noise n(seed);
  OnePole a, c, breath;
  float phase = 0, jitter = 0;
  for (size_t k = 0; k < b.size(); ++k) {
    float t = static_cast<float>(k) * b.dt();
    // u runs from 0 to 1 over the clip, so the swell and the pitch fall stretch with its length.
    float u = t / seconds;
    // Rises over the first sixth, then falls to nothing; the last factor trembles between 0.6 and
    // 1 a little under four times a second.
    float env = std::min(1.0f, u * 6.0f) * std::pow(std::max(0.0f, 1.0f - u), 0.8f) * (0.8f + 0.2f * std::sin(t * 23.0f));
    // A random drift that the 0.995 keeps pulling back to zero, so the pitch wavers without
    // wandering off.
    jitter = jitter * 0.995f + n.Next() * 0.02f;
    // The pitch falls from 1.15 to 0.8 of the base: 110 Hz starts at 126.5 and ends at 88, before
    // jitter.
    float f = basePitch * (1.15f - 0.35f * u) * (1.0f + jitter);
    phase += f * b.dt();
    // High for a quarter of the cycle and low for the rest; -0.33 makes the average almost zero,
    // so the pulse adds hardly any constant offset.
    float pulse = std::fmod(phase, 1.0f) < 0.25f ? 1.0f : -0.33f;
    // Half the phase gives a tone an octave below.
    float sub = std::sin(kTau * phase * 0.5f) * 0.5f;
    float tone = c.Low(a.Low(pulse + sub, 0.12f), 0.2f);
    // The breath noise swells and fades with the phase, so it sounds like part of the voice
    // instead of a hiss laid over it.
    float rasp = breath.Low(n.Next(), 0.35f) * (0.4f + 0.6f * std::fabs(std::sin(kTau * phase)));
    b.Add(k, (tone * 1.6f + rasp * 0.7f) * env);
  }
  std::vector<float> out = b.data();
  Normalize(out, 0.9f);
  return out;
}

std::vector<float> Eating(int rate) {
  Buffer b(2.0f, rate);
  Noise n(13);
  for (int i = 0; i < 9; ++i) {
    // Bites come about 0.21 s apart, each shifted by up to 0.03 s. The last ends by 1.88 s, inside
    // the 2 s buffer.
    float start = 0.05f + static_cast<float>(i) * 0.21f + 0.03f * n.Next();
    size_t i0 = b.At(start);
    OnePole lp;
    for (size_t k = 0; k < b.At(0.12f); ++k) {
      float t = static_cast<float>(k) * b.dt();
      float x = n.Next();
      // About one sample in five passes at full level and the others at 0.3, which breaks the hiss
      // into crunches.
      float crunch = (x - lp.Low(x, 0.2f)) * (n.Next() > 0.6f ? 1.0f : 0.3f);
      b.Add(i0 + k, crunch * std::exp(-t * 30.0f) * 0.8f + std::sin(kTau * 120.0f * t) * std::exp(-t * 40.0f) * 0.4f);
    }
  }
  std::vector<float> out = b.data();
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> Coin(int rate) {
  Buffer b(0.55f, rate);
  auto ping = [&](float start, float freq) {
    size_t i0 = b.At(start);
    for (size_t k = 0; k < b.At(0.45f); ++k) {
      float t = static_cast<float>(k) * b.dt();
      // The sign of the sine makes a square wave, mixed in for a hard, bright edge.
      float sq = std::sin(kTau * freq * t) > 0 ? 1.0f : -1.0f;
      b.Add(i0 + k, (sq * 0.25f + std::sin(kTau * freq * t) * 0.5f) * std::exp(-t * 9.0f));
    }
  };
  ping(0, Midi(83));
  // The second, higher ping starts while the first still rings and ends at 0.53 s, just inside the
  // buffer.
  ping(0.08f, Midi(88));
  std::vector<float> out = b.data();
  Normalize(out, 0.6f);
  return out;
}

std::vector<float> Squeak(int rate) {
  Buffer b(0.5f, rate);
  float phase = 0;
  for (size_t k = 0; k < b.size(); ++k) {
    float t = static_cast<float>(k) * b.dt();
    // The pitch slides from 1800 Hz down to about 730 Hz at the end.
    float f = 1500.0f * std::exp(-t * 2.5f) + 300.0f;
    phase += f * b.dt();
    b.Add(k, std::sin(kTau * phase) * std::min(1.0f, t * 200.0f) * std::exp(-t * 6.0f) * 0.6f);
  }
  return b.data();
}

std::vector<float> Voice(int rate, float seconds, float f0, float f1, float vibrato, float tremolo, float brightness,
                         uint32_t seed) {
  // A sung animal call: a saw swept from f0 to f1 through a low-pass.
  Buffer b(seconds, rate);
  Noise n(seed);
  OnePole lp, lp2;
  float phase = 0;
  for (size_t k = 0; k < b.size(); ++k) {
    float t = static_cast<float>(k) * b.dt();
    float u = t / seconds;
    // The quarter sine moves quickly at first and then settles on f1.
    float f = f0 + (f1 - f0) * std::sin(u * 3.14159f * 0.5f);
    f *= 1.0f + vibrato * std::sin(kTau * 5.5f * t);
    phase += f * b.dt();
    float saw = 2.0f * std::fmod(phase, 1.0f) - 1.0f;
    // Tremolo dips the level 22 times a second, down to 1 - tremolo: 0.8 swings it between 1 and
    // 0.2, the bleat of the goat.
    float env = std::min(1.0f, u * 8.0f) * std::max(0.0f, 1.0f - u) * (1.0f - tremolo * 0.5f * (1 + std::sin(kTau * 22.0f * t)));
    // brightness sets both filters, so a low value muffles the saw and the breath noise together.
    float v = lp2.Low(lp.Low(saw + n.Next() * 0.1f, brightness), brightness * 1.5f);
    b.Add(k, v * env);
  }
  std::vector<float> out = b.data();
  Normalize(out, 0.7f);
  return out;
}

std::vector<float> Bursts(int rate, int count, float gap, float f0, float f1, float len, uint32_t seed) {
  Buffer b(gap * static_cast<float>(count) + len, rate);
  for (int i = 0; i < count; ++i) {
    // The starting pitch steps evenly from f0 to f1: six bursts from 500 to 900 start at 500, 580,
    // 660, 740, 820 and 900, and each glides to 450. The max keeps a single burst from dividing by
    // zero, and the changing seed varies the breath noise.
    std::vector<float> one = Voice(rate, len, f0 + (f1 - f0) * static_cast<float>(i) / std::max(1, count - 1),
                                   f0 * 0.9f, 0.02f, 0, 0.25f, seed + static_cast<uint32_t>(i));
    size_t i0 = b.At(gap * static_cast<float>(i));
    for (size_t k = 0; k < one.size(); ++k) b.Add(i0 + k, one[k]);
  }
  return b.data();
}

// The first matching animal wins, and n must already be lowercase because the search is
// case-sensitive. A name that matches none gets the plain low call at the end.
std::vector<float> AnimalCall(const std::string& n, int rate) {
  if (Has(n, "elephant")) return Voice(rate, 1.3f, 420, 620, 0.04f, 0, 0.35f, 1);
  if (Has(n, "lion") || Has(n, "tiger")) return Roar(rate, 1.4f, 95, 2);
  if (Has(n, "cheetah")) return Bursts(rate, 3, 0.18f, 1100, 1300, 0.12f, 3);
  if (Has(n, "hyena")) return Bursts(rate, 6, 0.15f, 500, 900, 0.12f, 4);
  if (Has(n, "wolf")) return Voice(rate, 2.2f, 380, 720, 0.015f, 0, 0.12f, 5);
  if (Has(n, "fox")) return Bursts(rate, 2, 0.25f, 650, 600, 0.15f, 6);
  if (Has(n, "goat") || Has(n, "sheep")) return Voice(rate, 0.8f, 300, 280, 0.01f, 0.8f, 0.3f, 7);
  if (Has(n, "buffalo")) return Voice(rate, 1.3f, 95, 80, 0.01f, 0, 0.05f, 8);
  if (Has(n, "cow")) return Voice(rate, 1.4f, 140, 170, 0.01f, 0, 0.06f, 9);
  if (Has(n, "camel")) return Voice(rate, 1.0f, 120, 90, 0.05f, 0.5f, 0.07f, 10);
  if (Has(n, "zebra")) return Bursts(rate, 4, 0.16f, 500, 700, 0.13f, 11);
  if (Has(n, "hippo")) return Bursts(rate, 4, 0.22f, 90, 70, 0.2f, 12);
  if (Has(n, "rhino")) return Roar(rate, 0.7f, 70, 13);
  if (Has(n, "croc")) return Roar(rate, 1.0f, 55, 14);
  if (Has(n, "stag")) return Voice(rate, 1.6f, 180, 120, 0.03f, 0.2f, 0.08f, 15);
  if (Has(n, "gazelle")) return Bursts(rate, 2, 0.2f, 400, 380, 0.1f, 16);
  return Voice(rate, 0.8f, 200, 160, 0.02f, 0, 0.1f, 17);
}

}  // namespace

SoundKind ClassifySound(std::string_view clipName) {
  const std::string n = Lower(clipName);
  // The order of these tests decides names that match several words. Calls come first, so
  // "call_rabbit" is an animal call and not the squeak.
  if (Has(n, "call")) return SoundKind::AnimalCall;
  // Tested before "music", so "MenuMusic" gets the menu loop and not the game one.
  if (Has(n, "mainmenu") || Has(n, "menu")) return SoundKind::MenuMusic;
  if (Has(n, "gameplay") || Has(n, "music")) return SoundKind::GameMusic;
  if (Has(n, "click") || Has(n, "button")) return SoundKind::Click;
  if (Has(n, "checkpoint") || Has(n, "check")) return SoundKind::CheckPoint;
  if (Has(n, "win")) return SoundKind::Win;
  if (Has(n, "typ")) return SoundKind::Typing;
  if (Has(n, "foot") || Has(n, "step")) return SoundKind::FootStep;
  // Must come before the plain roar, which would match these names too.
  if (Has(n, "long roar") || Has(n, "longroar")) return SoundKind::LongRoar;
  if (Has(n, "roar") || Has(n, "growl")) return SoundKind::Roar;
  // "death" holds "eat": the squeak is checked first.
  if (Has(n, "wabbit") || Has(n, "rabbit") || Has(n, "death")) return SoundKind::SmallDeath;
  if (Has(n, "eat") || Has(n, "chew")) return SoundKind::Eating;
  if (Has(n, "coin")) return SoundKind::Coin;
  if (Has(n, "hit") || Has(n, "hurt")) return SoundKind::Hit;
  if (Has(n, "whoosh") || Has(n, "swipe") || Has(n, "claw") || Has(n, "attack")) return SoundKind::Whoosh;
  if (Has(n, "fire") || Has(n, "flame")) return SoundKind::Fire;
  return SoundKind::Generic;
}

SynthClip Synthesize(std::string_view clipName, int rate) {
  SynthClip c;
  // The mixer divides this by its output rate to find the playback step, so it must be the rate
  // the samples are made at.
  c.sampleRate = rate;
  const std::string n = Lower(clipName);
  switch (ClassifySound(clipName)) {
    case SoundKind::Click: c.samples = Click(rate); break;
    case SoundKind::CheckPoint: c.samples = Chime(rate, {76, 83, 88}, 0.12f, 0.9f); break;
    case SoundKind::Win: c.samples = Win(rate); break;
    case SoundKind::Typing: c.samples = Typing(rate); break;
    case SoundKind::FootStep: c.samples = FootStep(rate); break;
    case SoundKind::Roar: c.samples = Roar(rate, 1.5f, 110, 21); break;
    case SoundKind::LongRoar: c.samples = Roar(rate, 3.0f, 85, 22); break;
    case SoundKind::Eating: c.samples = Eating(rate); break;
    case SoundKind::Coin: c.samples = Coin(rate); break;
    case SoundKind::SmallDeath: c.samples = Squeak(rate); break;
    case SoundKind::MenuMusic: c.samples = MenuMusic(rate); break;
    case SoundKind::GameMusic: c.samples = GameMusic(rate); break;
    case SoundKind::AnimalCall: c.samples = AnimalCall(n, rate); break;
    case SoundKind::Hit: c.samples = Bursts(rate, 1, 0.1f, 180, 150, 0.12f, 31); break;
    case SoundKind::Whoosh: {
      Buffer b(0.35f, rate);
      Noise nz(33);
      OnePole lp;
      for (size_t k = 0; k < b.size(); ++k) {
        float t = static_cast<float>(k) * b.dt();
        // The filter opens from 0.05 to 0.35 at the middle and closes again, so the noise grows
        // brighter as it grows louder, like something passing by.
        float a = 0.05f + 0.3f * std::sin(3.14159f * t / 0.35f);
        b.Add(k, lp.Low(nz.Next(), a) * std::sin(3.14159f * t / 0.35f));
      }
      c.samples = b.data();
      Normalize(c.samples, 0.6f);
      break;
    }
    case SoundKind::Fire: {
      Buffer b(1.5f, rate);
      Noise nz(35);
      OnePole lp;
      for (size_t k = 0; k < b.size(); ++k) {
        float t = static_cast<float>(k) * b.dt();
        // Noise exceeds 0.995 about once in 400 samples, which at 44100 Hz makes roughly 110
        // sparks a second.
        float crackle = nz.Next() > 0.995f ? 3.0f : 0.0f;
        b.Add(k, (lp.Low(nz.Next(), 0.08f) * 2.0f + crackle * nz.Next()) * std::min(1.0f, t * 10) * std::max(0.0f, 1.0f - t / 1.5f));
      }
      c.samples = b.data();
      Normalize(c.samples, 0.6f);
      break;
    }
    case SoundKind::Generic: c.samples = Chime(rate, {81}, 0.1f, 0.25f); break;
  }
  return c;
}

}  // namespace app
