#pragma once
// Per-widget entries (a laid-out text, a resolved sprite) keyed by the
// widget's address. Entries that go unused are recycled with the buffers they
// grew, and the index is rebuilt in place, so once the cache has seen as many
// widgets as a screen shows, frames that bring labels in and out of view
// allocate nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

template <class T>
class WidgetCache {
 public:
  // The entry for `key`, marked as used in `frame`. `fresh` is set when the
  // entry was just taken for this key: its value then holds whatever an
  // earlier widget left in it, and the caller must fill it in.
  T& Get(const void* key, uint32_t frame, bool& fresh) {
    if (int e = Find(key); e >= 0) {
      fresh = false;
      entries_[static_cast<size_t>(e)].used = frame;
      return entries_[static_cast<size_t>(e)].value;
    }
    fresh = true;
    size_t e;
    if (!free_.empty()) {
      e = free_.back();
      free_.pop_back();
    } else {
      e = entries_.size();
      entries_.emplace_back();
      free_.reserve(entries_.capacity());
    }
    if ((live_ + 1) * 2 > index_.size()) Rehash(index_.empty() ? 64 : index_.size() * 2);
    entries_[e].key = key;
    entries_[e].used = frame;
    ++live_;
    Insert(static_cast<int32_t>(e));
    return entries_[e].value;
  }

  // Takes room for `count` widgets up front: entries made here are recycled
  // like any other.
  void Reserve(size_t count) {
    entries_.reserve(count);
    free_.reserve(count);
    while (entries_.size() < count) {
      free_.push_back(entries_.size());
      entries_.emplace_back();
    }
    // Taken last first, so the first widgets get the first entries.
    std::reverse(free_.begin(), free_.end());
    size_t slots = 64;
    while (slots < count * 2) slots *= 2;
    if (slots > index_.size()) Rehash(slots);
  }

  // Frees the entries not used in the last `age` frames.
  void Sweep(uint32_t frame, uint32_t age) {
    for (size_t e = 0; e < entries_.size(); ++e) {
      Entry& en = entries_[e];
      if (en.key && frame - en.used > age) {
        en.key = nullptr;
        free_.push_back(e);
        --live_;
      }
    }
    Rehash(index_.size());
  }

  size_t size() const { return live_; }

 private:
  struct Entry {
    const void* key = nullptr;
    uint32_t used = 0;
    T value{};
  };

  size_t Home(const void* key) const {
    auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (index_.size() - 1);
  }
  int Find(const void* key) const {
    if (index_.empty()) return -1;
    for (size_t i = Home(key);; i = (i + 1) & (index_.size() - 1)) {
      const int32_t e = index_[i];
      if (e < 0) return -1;
      if (entries_[static_cast<size_t>(e)].key == key) return e;
    }
  }
  void Insert(int32_t e) {
    size_t i = Home(entries_[static_cast<size_t>(e)].key);
    while (index_[i] >= 0) i = (i + 1) & (index_.size() - 1);
    index_[i] = e;
  }
  void Rehash(size_t slots) {
    index_.assign(slots, -1);
    for (size_t e = 0; e < entries_.size(); ++e)
      if (entries_[e].key) Insert(static_cast<int32_t>(e));
  }

  std::vector<Entry> entries_;
  std::vector<size_t> free_;
  std::vector<int32_t> index_;  // open addressing, -1 empty, a power of two long
  size_t live_ = 0;
};

}  // namespace app
