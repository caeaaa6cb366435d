#include "lion/HealthEvents.h"

#include <algorithm>

namespace game {

int HealthEvents::AddListener(Listener fn) {
  int id = nextId_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

int HealthEvents::AddListener(std::function<void()> fn) {
  return AddListener(Listener([fn = std::move(fn)](Kavo_Health&) { fn(); }));
}

void HealthEvents::RemoveListener(int id) {
  for (auto& e : listeners_)
    if (e.id == id) e.fn = nullptr;
}

void HealthEvents::Invoke(Kavo_Health& health) {
  const size_t n = listeners_.size();
  for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
    if (!listeners_[i].fn) continue;
    Listener fn = listeners_[i].fn;  // a listener may remove itself
    fn(health);
  }
  std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
}

}  // namespace game
