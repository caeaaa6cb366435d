#pragma once
// The replay file: a fixed magic and format number, the header as JSON with
// its own checksum, then compact records (names, inputs, frames) and an end
// record with the frame count and a checksum of everything before it. A file
// without its end record was cut short; anything else out of place is damage.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "replay/Replay.h"

namespace sim::replay {

inline constexpr std::uint16_t kFormat = 1;

// Builds a file in a buffer sized once at the start: appending a frame or an
// input never allocates (new widget names do, the first time they are seen).
// When the buffer is nearly full the recording stops with End::SizeLimit.
class Encoder {
 public:
  // `capacity` bytes at most for the whole file.
  void Begin(const Header& header, std::size_t capacity);
  bool active() const { return bytes_ != nullptr && !finished_; }
  bool full() const { return full_; }

  void AddInput(rt::ui::PlayerAction action, std::string_view name, std::uint32_t ordinal, bool shown, rt::Vec2 value,
                std::string_view text);
  void AddScreen(rt::Vec2 size);
  void AddFrame(float dt);
  void Finish(End end, std::string_view outcome);

  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  std::uint32_t frames() const { return frames_; }
  double seconds() const { return seconds_; }

 private:
  bool Room(std::size_t n);
  void Put(const void* p, std::size_t n);
  void Byte(std::uint8_t b) { Put(&b, 1); }
  void Varint(std::uint64_t v);
  void F32(float f);
  void Str(std::string_view s);
  std::uint32_t NameId(std::string_view name, bool& added);

  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t capacity_ = 0, size_ = 0, records_ = 0;
  std::vector<std::string> names_;
  std::uint32_t frames_ = 0;
  double seconds_ = 0;
  std::uint32_t lastDtBits_ = 0;
  bool haveDt_ = false, full_ = false, finished_ = false;
};

// Reads a whole file; false with a message that says what is wrong and where.
bool Decode(const std::uint8_t* data, std::size_t size, Replay& out, std::string& error);
bool ReadFile(const std::string& path, Replay& out, std::string& error);

std::string HeaderToJson(const Header& h);
bool HeaderFromJson(std::string_view text, Header& out, std::string& error);

}  // namespace sim::replay
