#include "lion/HealthEvents.h"

#include <algorithm>

namespace game {

int HealthEvents::AddListener(Listener fn) {
  int id = nextId_++;
  // While raising, the list must not move under the running listener.
  (raising_ ? added_ : listeners_).push_back({id, std::move(fn), false});
  return id;
}

int HealthEvents::AddListener(std::function<void()> fn) {
  return AddListener(Listener([fn = std::move(fn)](Kavo_Health&) { fn(); }));
}

void HealthEvents::RemoveListener(int id) {
  for (auto* list : {&listeners_, &added_})
    for (auto& e : *list)
      if (e.id == id) e.removed = true;
  if (!raising_) Compact();
}

void HealthEvents::RemoveAllListeners() {
  for (auto* list : {&listeners_, &added_})
    for (auto& e : *list) e.removed = true;
  if (!raising_) Compact();
}

int HealthEvents::ListenerCount() const {
  int n = 0;
  for (const auto* list : {&listeners_, &added_})
    for (const auto& e : *list) n += e.removed ? 0 : 1;
  return n;
}

void HealthEvents::Invoke(Kavo_Health& health) {
  ++raising_;
  // Called in place: a listener that removes itself is only marked, so the
  // function it runs in stays alive until the raise is over.
  for (size_t i = 0; i < listeners_.size(); ++i)
    if (!listeners_[i].removed && listeners_[i].fn) listeners_[i].fn(health);
  if (--raising_ == 0) Compact();
}

void HealthEvents::Compact() {
  std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
  for (auto& e : added_)
    if (!e.removed) listeners_.push_back(std::move(e));
  added_.clear();
}

}  // namespace game
