#pragma once
// A small event: listeners added and removed by id, raised in the order they
// were added. Listeners removed while raising do not run; those added while
// raising run from the next raise on.
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;

  int Add(Fn fn) {
    int id = nextId_++;
    entries_.push_back({id, std::move(fn), true});
    return id;
  }
  void Remove(int id) {
    for (auto& e : entries_)
      if (e.id == id) e.live = false;
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.live = false;
    if (raising_ == 0) entries_.clear();
  }
  int Count() const {
    int n = 0;
    for (auto& e : entries_) n += e.live ? 1 : 0;
    return n;
  }
  void Raise(Args... args) {
    ++raising_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!entries_[i].live) continue;
      Fn fn = entries_[i].fn;  // the listener may remove itself while running
      fn(args...);
    }
    if (--raising_ == 0) Compact();
  }

 private:
  struct Entry {
    int id;
    Fn fn;
    bool live;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> entries_;
  int nextId_ = 1;
  int raising_ = 0;
};

}  // namespace game
