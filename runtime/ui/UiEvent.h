#pragma once
// Listener lists for widget events (click, value changed, end edit).
// Listeners may add or remove listeners, or destroy the widget's object,
// while the event runs: removal only blanks the slot, new listeners wait for
// the next invocation.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace rt::ui {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void RemoveListener(int id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
    Prune();
  }
  void RemoveAllListeners() {
    for (auto& l : listeners_) l.fn = nullptr;
    Prune();
  }
  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++invoking_;
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
      if (!listeners_[i].fn) continue;
      auto fn = listeners_[i].fn;  // the listener may remove itself
      fn(args...);
    }
    --invoking_;
    Prune();
  }

 private:
  struct Slot {
    int id;
    Listener fn;
  };
  void Prune() {
    if (invoking_ > 0) return;
    std::erase_if(listeners_, [](const Slot& s) { return !s.fn; });
  }
  std::vector<Slot> listeners_;
  int lastId_ = 0;
  int invoking_ = 0;
};

}  // namespace rt::ui
