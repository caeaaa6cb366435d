/*
 * Stores a play session as a compact byte stream and reads it back. Encoder::Begin writes a
 * checksummed JSON header, the Add calls append tagged records to a buffer of fixed size, and
 * Finish closes it with a frame count and a second checksum. Decode walks the same layout and
 * stops at the first problem with a message. Inputs and screen sizes come before the frame they
 * belong to, and names before the inputs that use them, so the order of records carries meaning on
 * both sides.
 */
#include "replay/Codec.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/Json.h"

namespace sim::replay {
namespace {

constexpr char kMagic[8] = {'S', 'A', 'V', 'R', 'E', 'P', 'L', 'Y'};
// The largest end record takes 75 bytes: tag, reason, length byte, 64 of outcome, frame count and
// checksum.
constexpr std::size_t kEndReserve = 256;     // room always kept for the end record
constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxText = 4096;
constexpr std::size_t kMaxHeader = 4u << 20;

// These values are the file format: changing one makes existing recordings unreadable unless
// kFormat changes too. Inputs take a run of tags from 0x10 upwards, which has to stay below kEnd.
enum Tag : std::uint8_t {
  kFrameSameDt = 0x01,
  kFrameDt = 0x02,
  kScreen = 0x03,
  kName = 0x04,
  kInput = 0x10,  // + action
  kEnd = 0x7E,
};
// Counts on Look being the last action; one added after it would be written but refused by Decode
// as an unknown record.
constexpr int kActions = static_cast<int>(rt::ui::PlayerAction::Look) + 1;

// 32-bit FNV-1a, used for both checksums. It reveals accidental damage and is no proof of who
// wrote the file.
std::uint32_t Fnv(const std::uint8_t* p, std::size_t n, std::uint32_t h = 2166136261u) {
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

bool HasFloat(rt::ui::PlayerAction a) {
  return a == rt::ui::PlayerAction::Slide || a == rt::ui::PlayerAction::Look;
}
bool HasText(rt::ui::PlayerAction a) { return a == rt::ui::PlayerAction::Text || a == rt::ui::PlayerAction::Type; }

// Fills the digits from the right, so the text is 16 characters long with leading zeros: 255 ends
// in "00ff".
std::string Hex(std::uint64_t v) {
  char buf[17];
  for (int i = 15; i >= 0; --i, v >>= 4) buf[i] = "0123456789abcdef"[v & 15];
  buf[16] = 0;
  return buf;
}

// Takes 1 to 16 lowercase digits, the form Hex writes; more would shift bits out of the 64. On a
// bad digit `out` holds a partial value, so callers must look at the result first.
bool FromHex(const std::string& s, std::uint64_t& out) {
  if (s.empty() || s.size() > 16) return false;
  out = 0;
  for (char c : s) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    out = out << 4 | static_cast<std::uint64_t>(d);
  }
  return true;
}

std::string DateText(const rt::DateTime& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return buf;
}

// Reads the record stream; every read checks the bytes are there.
class Reader {
 public:
  Reader(const std::uint8_t* p, std::size_t n, std::size_t at) : p_(p), n_(n), at_(at) {}
  std::size_t at() const { return at_; }
  bool Byte(std::uint8_t& b) {
    if (at_ >= n_) return false;
    b = p_[at_++];
    return true;
  }
  // Undoes Encoder::Varint, seven bits at a time with the lowest first. A value needs ten bytes at
  // most, so a tenth byte that still announces another one fails instead of shifting past 64 bits.
  bool Varint(std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      std::uint8_t b = 0;
      if (!Byte(b)) return false;
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool U32(std::uint32_t& v) {
    // The subtraction is unsigned and would wrap to a huge number if at_ were past the end; the
    // second test catches that case.
    if (n_ - at_ < 4 || at_ > n_) return false;
    std::memcpy(&v, p_ + at_, 4);
    at_ += 4;
    return true;
  }
  // Fails for two reasons that the position tells apart: with too few bytes at_ stays put, while
  // an infinity or NaN has already been stepped over.
  bool F32(float& f) {
    std::uint32_t bits = 0;
    if (!U32(bits)) return false;
    std::memcpy(&f, &bits, 4);
    return std::isfinite(f);
  }
  bool Str(std::string& s, std::size_t max) {
    std::uint64_t len = 0;
    // The length is checked against the limit and the bytes left before anything is copied, so a
    // damaged length cannot cause a huge allocation.
    if (!Varint(len) || len > max || len > n_ - at_) return false;
    s.assign(reinterpret_cast<const char*>(p_ + at_), static_cast<std::size_t>(len));
    at_ += static_cast<std::size_t>(len);
    return true;
  }

 private:
  const std::uint8_t* p_;
  std::size_t n_, at_;
};

}  // namespace

const char* EndName(End e) {
  switch (e) {
    case End::LeftLevel: return "left the level";
    case End::Quit: return "the game was closed";
    case End::SizeLimit: return "the recording reached its size limit";
  }
  // Reached only by a value outside the enum, which Decode refuses when reading a file.
  return "?";
}

std::string LevelLabel(const Header& h) {
  int mode = 1;  // a missing "ModeToPlay" means free mode
  for (const rt::PrefEntry& e : h.prefs)
    if (e.key == "ModeToPlay" && e.type == rt::PrefEntry::Int) mode = e.i;
  // The mode is decided before the level, so free play is "free" whatever careerLevel holds. In
  // other modes level 1 or lower is "tutorial" and level 7 is "career07".
  if (mode == 1) return "free";
  if (h.careerLevel <= 1) return "tutorial";
  char buf[24];  // room for any int
  std::snprintf(buf, sizeof buf, "career%02d", h.careerLevel);
  return buf;
}

double Replay::Seconds() const {
  double s = 0;
  for (const Frame& f : frames) s += f.dt;
  return s;
}

// --- header

std::string HeaderToJson(const Header& h) {
  rt::Json j;
  j["version"] = h.version;
  j["contentHash"] = h.contentHash;
  j["program"] = h.program;
  j["seed"] = h.seed;
  // Both halves of the generator state go in as hex text, which FromHex reads back bit for bit.
  j["random"] = {Hex(h.random.state), Hex(h.random.inc)};
  j["date"] = DateText(h.date);
  j["startClock"] = h.startClock;
  j["servicesDt"] = h.servicesDt;
  j["servicesStep"] = h.servicesStep;
  const rt::TimeState& t = h.clock.time;
  // Braces around key and value pairs build an object here, while the plain lists for axes and
  // screen become arrays; HeaderFromJson expects just these shapes.
  j["time"] = {{"time", t.time},
               {"unscaledTime", t.unscaledTime},
               {"deltaTime", t.deltaTime},
               {"unscaledDeltaTime", t.unscaledDeltaTime},
               {"timeScale", t.timeScale},
               {"fixedDeltaTime", t.fixedDeltaTime},
               {"maximumDeltaTime", t.maximumDeltaTime},
               {"fixedTime", t.fixedTime},
               {"frameCount", t.frameCount},
               {"accumulator", h.clock.accumulator}};
  j["axes"] = {h.axes[0], h.axes[1], h.axes[2]};
  j["screen"] = {h.screen.x, h.screen.y};
  j["ads"] = {{"fillRate", h.ads.fillRate},
              {"loadDelay", h.ads.loadDelay},
              {"reachable", h.ads.reachable},
              {"seed", h.ads.seed}};
  j["offline"] = h.offline;
  j["scene"] = h.scene;
  j["throughMenu"] = h.throughMenu;
  j["careerLevel"] = h.careerLevel;
  j["avatar"] = h.avatar;
  j["playerName"] = h.playerName;
  j["gemsShown"] = h.gemsShown;
  rt::Json prefs = rt::Json::array();
  for (const rt::PrefEntry& e : h.prefs) {
    // Each preference becomes a row of key, type name and value. The type name keeps a float that
    // happens to be whole from being read back as an int.
    switch (e.type) {
      case rt::PrefEntry::Int: prefs.push_back({e.key, "int", e.i}); break;
      case rt::PrefEntry::Float: prefs.push_back({e.key, "float", e.f}); break;
      case rt::PrefEntry::String: prefs.push_back({e.key, "string", e.s}); break;
    }
  }
  j["prefs"] = std::move(prefs);
  return j.dump();
}

namespace {

// Typed reads of the header; the first problem names its field.
class Fields {
 public:
  Fields(const rt::Json& j, std::string& error) : j_(j), error_(error) {}
  // Once an error is set this returns null, so later reads leave their targets alone and the first
  // problem is the one reported. `in` picks a nested object such as "time" in place of the header
  // itself.
  const rt::Json* At(const char* key, const rt::Json* in = nullptr) {
    const rt::Json& o = in ? *in : j_;
    if (!error_.empty()) return nullptr;
    if (!o.is_object() || !o.contains(key)) {
      error_ = std::string("header field \"") + key + "\" is missing";
      return nullptr;
    }
    return &o[key];
  }
  template <class T>
  void Num(const char* key, T& out, const rt::Json* in = nullptr) {
    const rt::Json* v = At(key, in);
    if (!v) return;
    if (!v->is_number()) return Bad(key);
    if constexpr (std::is_floating_point_v<T>) {
      const double d = v->get<double>();
      if (!std::isfinite(d)) return Bad(key);
      out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, bool>) {
      out = v->get<bool>();
    } else {
      // A whole number written as 3.0 is a float to the JSON library and is refused for an integer
      // field.
      if (!v->is_number_integer()) return Bad(key);
      if constexpr (std::is_unsigned_v<T>) {
        // A negative number is refused here, since get would wrap it to a large unsigned value.
        if (v->is_number_unsigned() || v->get<long long>() >= 0) out = v->get<T>();
        else Bad(key);
      } else {
        out = v->get<T>();
      }
    }
  }
  void Bool(const char* key, bool& out, const rt::Json* in = nullptr) {
    const rt::Json* v = At(key, in);
    if (!v) return;
    if (!v->is_boolean()) return Bad(key);
    out = v->get<bool>();
  }
  void Str(const char* key, std::string& out, const rt::Json* in = nullptr) {
    const rt::Json* v = At(key, in);
    if (!v) return;
    if (!v->is_string()) return Bad(key);
    out = v->get<std::string>();
  }
  void Bad(const char* key) {
    if (error_.empty()) error_ = std::string("header field \"") + key + "\" has a value of the wrong kind";
  }

 private:
  const rt::Json& j_;
  std::string& error_;
};

}  // namespace

// Fills `h` field by field, so after a failure it may be half written. Preferences are appended,
// not replaced, so `h` should come in fresh, as Decode provides it.
bool HeaderFromJson(std::string_view text, Header& h, std::string& error) {
  // The last argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  const rt::Json j = rt::Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "the header is not readable JSON";
    return false;
  }
  // Fields treats any text in its error string as a failure already met, so it works on an empty
  // local one and not on whatever the caller passed.
  std::string e;
  Fields f(j, e);
  f.Str("version", h.version);
  f.Str("contentHash", h.contentHash);
  f.Str("program", h.program);
  f.Num("seed", h.seed);
  if (const rt::Json* r = f.At("random")) {
    std::uint64_t s = 0, inc = 0;
    // The order matters: shape and types are tested before get, which throws on a value of another
    // type.
    if (!r->is_array() || r->size() != 2 || !(*r)[0].is_string() || !(*r)[1].is_string() ||
        !FromHex((*r)[0].get<std::string>(), s) || !FromHex((*r)[1].get<std::string>(), inc))
      f.Bad("random");
    h.random = {s, inc};
  }
  std::string date;
  f.Str("date", date);
  // Skipped after an earlier error, because `date` may then be empty and parsing it would be
  // pointless.
  if (e.empty()) {
    int y = 0, mo = 0, d = 0, hh = 0, mi = 0, ss = 0;
    // sscanf returns the number of fields it filled, so anything but 6 means a part or a separator
    // is wrong.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &hh, &mi, &ss) != 6 ||
        !rt::DateTime{y, mo, d, hh, mi, ss}.IsValid())
      f.Bad("date");
    h.date = {y, mo, d, hh, mi, ss};
  }
  f.Num("startClock", h.startClock);
  f.Num("servicesDt", h.servicesDt);
  f.Num("servicesStep", h.servicesStep);
  if (const rt::Json* t = f.At("time")) {
    rt::TimeState& ts = h.clock.time;
    f.Num("time", ts.time, t);
    f.Num("unscaledTime", ts.unscaledTime, t);
    f.Num("deltaTime", ts.deltaTime, t);
    f.Num("unscaledDeltaTime", ts.unscaledDeltaTime, t);
    f.Num("timeScale", ts.timeScale, t);
    f.Num("fixedDeltaTime", ts.fixedDeltaTime, t);
    f.Num("maximumDeltaTime", ts.maximumDeltaTime, t);
    f.Num("fixedTime", ts.fixedTime, t);
    f.Num("frameCount", ts.frameCount, t);
    f.Num("accumulator", h.clock.accumulator, t);
  }
  if (const rt::Json* a = f.At("axes")) {
    if (!a->is_array() || a->size() != 3) f.Bad("axes");
    else
      for (int i = 0; i < 3; ++i) {
        if (!(*a)[i].is_number()) f.Bad("axes");
        else h.axes[i] = (*a)[i].get<float>();
      }
  }
  if (const rt::Json* s = f.At("screen")) {
    if (!s->is_array() || s->size() != 2 || !(*s)[0].is_number() || !(*s)[1].is_number()) f.Bad("screen");
    else h.screen = {(*s)[0].get<float>(), (*s)[1].get<float>()};
  }
  if (const rt::Json* a = f.At("ads")) {
    f.Num("fillRate", h.ads.fillRate, a);
    f.Num("loadDelay", h.ads.loadDelay, a);
    f.Bool("reachable", h.ads.reachable, a);
    f.Num("seed", h.ads.seed, a);
  }
  f.Bool("offline", h.offline);
  f.Num("scene", h.scene);
  f.Bool("throughMenu", h.throughMenu);
  f.Num("careerLevel", h.careerLevel);
  f.Num("avatar", h.avatar);
  f.Str("playerName", h.playerName);
  f.Num("gemsShown", h.gemsShown);
  if (const rt::Json* p = f.At("prefs")) {
    if (!p->is_array()) f.Bad("prefs");
    else
      for (const rt::Json& row : *p) {
        if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string()) {
          f.Bad("prefs");
          break;
        }
        rt::PrefEntry pe;
        pe.key = row[0].get<std::string>();
        const std::string type = row[1].get<std::string>();
        if (type == "int" && row[2].is_number_integer()) {
          pe.type = rt::PrefEntry::Int;
          pe.i = row[2].get<int>();
        } else if (type == "float" && row[2].is_number()) {
          pe.type = rt::PrefEntry::Float;
          pe.f = row[2].get<float>();
        } else if (type == "string" && row[2].is_string()) {
          pe.type = rt::PrefEntry::String;
          pe.s = row[2].get<std::string>();
        } else {
          // Writing to `e` directly loses nothing: At gave a list only because no error was set,
          // and the loop leaves on the first one.
          e = "header entry \"prefs\" holds a bad value for \"" + pe.key + "\"";
          break;
        }
        h.prefs.push_back(std::move(pe));
      }
  }
  // Checked last and only when every field was read, so a missing scene is reported as missing and
  // not as the wrong one.
  if (e.empty() && h.scene != 2) e = "header field \"scene\" is not the gameplay scene";
  if (!e.empty()) {
    error = e;
    return false;
  }
  return true;
}

// --- encoder

void Encoder::Begin(const Header& header, std::size_t capacity) {
  const std::string json = HeaderToJson(header);
  // Whatever the caller asks for, the header fits: its framing takes 18 bytes (8 magic, 2 format,
  // 4 length, 4 checksum), within the 64 allowed. That is why the Put calls below need no Room.
  capacity_ = std::max(capacity, json.size() + 64 + kEndReserve);
  // The only allocation of the byte buffer; recording afterwards fills it without growing.
  bytes_ = std::make_unique<std::uint8_t[]>(capacity_);
  size_ = 0;
  names_.clear();
  names_.reserve(64);  // a control first used mid-level adds its name without growing the list
  frames_ = 0;
  seconds_ = 0;
  // With haveDt_ false the first frame writes its time in full, which Decode insists on.
  haveDt_ = full_ = finished_ = false;
  Put(kMagic, sizeof kMagic);
  const std::uint16_t format = kFormat;
  // Numbers are copied as they lie in memory, here and in Decode, so both sides must share a byte
  // order.
  Put(&format, 2);
  const auto len = static_cast<std::uint32_t>(json.size());
  Put(&len, 4);
  Put(json.data(), json.size());
  const std::uint32_t sum = Fnv(reinterpret_cast<const std::uint8_t*>(json.data()), json.size());
  Put(&sum, 4);
  // The records' checksum starts here; Decode works out the same place as 14 + JSON length + 4.
  records_ = size_;
}

// Callers pass an upper bound for the whole entry before writing any of it. Once full, the encoder
// stays full: a smaller record let in later would follow a gap, whereas now the file holds an
// unbroken start of the session.
bool Encoder::Room(std::size_t n) {
  if (!active() || full_) return false;
  if (size_ + n + kEndReserve > capacity_) {
    full_ = true;
    return false;
  }
  return true;
}

// Does no bounds check of its own; the space must already be assured by Room, by the sizing in
// Begin or by the end reserve.
void Encoder::Put(const void* p, std::size_t n) {
  std::memcpy(bytes_.get() + size_, p, n);
  size_ += n;
}

// Low seven bits first, with the top bit set on every byte but the last: 300 becomes AC 02, and
// values below 128 take one byte.
void Encoder::Varint(std::uint64_t v) {
  while (v >= 0x80) {
    Byte(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  Byte(static_cast<std::uint8_t>(v));
}

void Encoder::F32(float f) { Put(&f, 4); }

void Encoder::Str(std::string_view s) {
  Varint(s.size());
  Put(s.data(), s.size());
}

// A name's id is its place in order of first use. Decode rebuilds the same list by appending, so a
// name's record must be written as soon as it is added and names can never be removed or
// reordered.
std::uint32_t Encoder::NameId(std::string_view name, bool& added) {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) {
      added = false;
      return static_cast<std::uint32_t>(i);
    }
  added = true;
  names_.emplace_back(name);
  return static_cast<std::uint32_t>(names_.size() - 1);
}

void Encoder::AddInput(rt::ui::PlayerAction action, std::string_view name, std::uint32_t ordinal, bool shown,
                       rt::Vec2 value, std::string_view text) {
  // Cut before the lookup, so that the stored name is the one compared next time and fits the
  // limit Decode enforces.
  if (name.size() > kMaxName) name = name.substr(0, kMaxName);
  if (text.size() > kMaxText) text = text.substr(0, kMaxText);
  // One check covers the name record and the input together, so neither is stored without the
  // other. The fixed part, 49 bytes, is more than the tags, lengths, ids and floats can take.
  if (!Room(1 + 10 + name.size() + 20 + 8 + 10 + text.size())) return;
  bool added = false;
  const std::uint32_t id = NameId(name, added);
  if (added) {
    Byte(kName);
    Str(name);
  }
  Byte(static_cast<std::uint8_t>(kInput + static_cast<int>(action)));
  Varint(id);
  // Packs the flag into the lowest bit: ordinal 3 and shown gives 7, which Decode splits into 7 /
  // 2 = 3 and 7 & 1 = 1. Widening first keeps the doubling from overflowing.
  Varint(std::uint64_t{ordinal} * 2 + (shown ? 1 : 0));
  if (HasFloat(action)) F32(value.x);
  if (action == rt::ui::PlayerAction::Stick) {
    F32(value.x);
    F32(value.y);
  }
  if (HasText(action)) Str(text);
}

// Takes effect with the next AddFrame; a second size before that frame replaces the first when
// read.
void Encoder::AddScreen(rt::Vec2 s) {
  if (!Room(9)) return;
  Byte(kScreen);
  F32(s.x);
  F32(s.y);
}

// Closes a frame: the inputs added since the previous call belong to it, so they must be added
// first.
void Encoder::AddFrame(float dt) {
  if (!Room(5)) return;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &dt, 4);
  // Compares bits, not values, so the time replayed is exactly the one recorded. At a steady rate
  // a frame costs one byte instead of five.
  if (haveDt_ && bits == lastDtBits_) {
    Byte(kFrameSameDt);
  } else {
    Byte(kFrameDt);
    F32(dt);
  }
  lastDtBits_ = bits;
  haveDt_ = true;
  ++frames_;
  seconds_ += dt;
}

// Writes without asking Room, since it must work on a full recording too; the reserve holds the
// space. A second call does nothing.
void Encoder::Finish(End end, std::string_view outcome) {
  if (!bytes_ || finished_) return;
  if (outcome.size() > 64) outcome = outcome.substr(0, 64);
  Byte(kEnd);
  Byte(static_cast<std::uint8_t>(end));
  Str(outcome);
  Put(&frames_, 4);
  // Covers the records, the end tag, the reason, the outcome and the frame count, but not the
  // checksum itself.
  const std::uint32_t sum = Fnv(bytes_.get() + records_, size_ - records_);
  Put(&sum, 4);
  finished_ = true;
}

// --- decoder

bool Decode(const std::uint8_t* p, std::size_t n, Replay& out, std::string& error) {
  // Starts from an empty replay. After a failure `out` keeps what was read up to that point, so
  // only the return value says whether it is complete.
  out = Replay{};
  // 14 bytes hold the magic, format and length, so the fixed reads below stay inside the data and
  // n - 14 cannot wrap. The size test comes first, so `p` is not read when there are too few
  // bytes.
  if (n < sizeof kMagic + 6 || std::memcmp(p, kMagic, sizeof kMagic) != 0) {
    error = "not a replay file (it does not start the way a replay does)";
    return false;
  }
  std::uint16_t format = 0;
  std::memcpy(&format, p + 8, 2);
  if (format != kFormat) {
    error = "made with replay format " + std::to_string(format) + "; this game reads format " +
            std::to_string(kFormat);
    return false;
  }
  std::uint32_t len = 0;
  std::memcpy(&len, p + 10, 4);
  if (len > kMaxHeader || n - 14 < std::size_t{len} + 4) {
    error = "the file is truncated inside its header";
    return false;
  }
  const std::uint8_t* json = p + 14;
  std::uint32_t sum = 0;
  std::memcpy(&sum, json + len, 4);
  // Tested before parsing, so a damaged header is reported as such and not as some odd field
  // error.
  if (sum != Fnv(json, len)) {
    error = "the header is damaged (its checksum does not match)";
    return false;
  }
  std::string why;
  if (!HeaderFromJson(std::string_view(reinterpret_cast<const char*>(json), len), out.header, why)) {
    error = "the header is damaged: " + why;
    return false;
  }
  const std::size_t records = 14 + std::size_t{len} + 4;
  Reader r(p, n, records);
  std::uint32_t pendingInputs = 0;
  rt::Vec2 pendingScreen{};
  bool hasScreen = false;
  // Both helpers return false so that a caller can report and leave in one statement. The byte
  // given is where reading stopped, which may lie after the start of the bad record.
  auto damaged = [&](const std::string& what) {
    error = "damaged at byte " + std::to_string(r.at()) + " (after frame " + std::to_string(out.frames.size()) +
            "): " + what;
    return false;
  };
  auto truncated = [&] {
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.1f", out.Seconds());
    error = std::string("truncated after frame ") + std::to_string(out.frames.size()) + " (" + secs +
            " s of play): the recording did not finish";
    return false;
  };
  // The only successful way out is a valid end record; running out of bytes before it means the
  // recording was cut short.
  for (;;) {
    const std::size_t start = r.at();
    std::uint8_t tag = 0;
    if (!r.Byte(tag)) return truncated();
    if (tag == kFrameSameDt || tag == kFrameDt) {
      Frame f;
      if (tag == kFrameDt) {
        if (!r.F32(f.dt)) return r.at() + 4 > n ? truncated() : damaged("a frame time is not a number");
      } else {
        if (out.frames.empty()) return damaged("the first frame repeats a frame time it never gave");
        f.dt = out.frames.back().dt;
      }
      if (f.dt < 0 || f.dt > 10) return damaged("a frame lasts " + std::to_string(f.dt) + " s");
      // The pending inputs are the last ones in the list: with 7 stored and 2 pending, the frame
      // starts at 5 and owns 5 and 6.
      f.firstInput = static_cast<std::uint32_t>(out.inputs.size()) - pendingInputs;
      f.inputCount = pendingInputs;
      f.screen = pendingScreen;
      f.hasScreen = hasScreen;
      out.frames.push_back(f);
      pendingInputs = 0;
      // Only the flag is cleared, and pendingScreen keeps the old size, so a frame's `screen`
      // counts only when hasScreen is set.
      hasScreen = false;
    } else if (tag == kScreen) {
      if (!r.F32(pendingScreen.x) || !r.F32(pendingScreen.y)) return truncated();
      hasScreen = true;
    } else if (tag == kName) {
      std::string name;
      if (!r.Str(name, kMaxName)) return truncated();
      out.names.push_back(std::move(name));
    } else if (tag >= kInput && tag < kInput + kActions) {
      Input in;
      in.action = static_cast<rt::ui::PlayerAction>(tag - kInput);
      std::uint64_t id = 0, ord = 0;
      if (!r.Varint(id) || !r.Varint(ord)) return truncated();
      // Ids index the names read so far, so a name that comes later in the file does not help.
      if (id >= out.names.size()) return damaged("an input names a widget that was never named");
      if (ord / 2 > 1u << 20) return damaged("an input's widget number is out of range");
      in.widget = {static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(ord / 2), (ord & 1) != 0};
      if (HasFloat(in.action) && !r.F32(in.value.x)) return truncated();
      if (in.action == rt::ui::PlayerAction::Stick && (!r.F32(in.value.x) || !r.F32(in.value.y))) return truncated();
      if (HasText(in.action) && !r.Str(in.text, kMaxText)) return truncated();
      out.inputs.push_back(std::move(in));
      ++pendingInputs;
    } else if (tag == kEnd) {
      std::uint8_t reason = 0;
      std::uint32_t frames = 0, check = 0;
      if (!r.Byte(reason) || !r.Str(out.outcome, 64) || !r.U32(frames)) return truncated();
      // Marks the end of the summed bytes before the checksum is read, matching what Finish
      // covered.
      const std::size_t summed = r.at();
      if (!r.U32(check)) return truncated();
      // Makes the cast to End below valid; it relies on SizeLimit being the highest value.
      if (reason > static_cast<std::uint8_t>(End::SizeLimit)) return damaged("the end record gives no known reason");
      if (frames != out.frames.size())
        return damaged("the end record counts " + std::to_string(frames) + " frames, the file holds " +
                       std::to_string(out.frames.size()));
      if (check != Fnv(p + records, summed - records)) {
        error = "the recording is damaged (its checksum does not match)";
        return false;
      }
      // Nothing may follow the end record, so two recordings joined together are refused.
      if (r.at() != n) return damaged("bytes follow the end of the recording");
      out.end = static_cast<End>(reason);
      (void)start;
      return true;
    } else {
      return damaged("unknown record " + std::to_string(tag));
    }
  }
}

bool ReadFile(const std::string& path, Replay& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read \"" + path + "\"";
    return false;
  }
  // Loads the whole file first, since Decode works on one block of memory. An empty file gives
  // size 0, which Decode turns down as not a replay.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string why;
  if (!Decode(bytes.data(), bytes.size(), out, why)) {
    error = "replay \"" + path + "\": " + why;
    return false;
  }
  return true;
}

}  // namespace sim::replay
