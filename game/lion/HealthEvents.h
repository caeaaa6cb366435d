#pragma once
// An event carrying the health component that raised it. Listeners are bound
// by the builders (the content's bindings); some take no argument.
#include <functional>
#include <vector>

namespace game {

class Kavo_Health;

class HealthEvents {
 public:
  using Listener = std::function<void(Kavo_Health&)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn);
  int AddListener(std::function<void()> fn);
  void RemoveListener(int id);
  void RemoveAllListeners();
  int ListenerCount() const;

  // Listeners added while raising run from the next raise on; removed ones
  // stop at once.
  void Invoke(Kavo_Health& health);

 private:
  struct Entry {
    int id;
    Listener fn;
    bool removed;
  };
  void Compact();

  std::vector<Entry> listeners_;
  std::vector<Entry> added_;  // while raising
  int raising_ = 0;
  int nextId_ = 1;
};

}  // namespace game
