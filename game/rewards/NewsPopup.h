#pragma once
// What the achievement and task popups share: the queue-while-busy rule,
// the reward boxes a shown entry fills in, and closing them again.
#include <cstddef>
#include <functional>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "math/Vec.h"
#include "rewards/RewardData.h"

namespace rt {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game {

class NewsPopup : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> RewardShowArea;
  rt::Ref<rt::Image> Icon;
  rt::Ref<rt::Text> Name;
  bool WaitForGameEnd = false;
  std::vector<rt::Ref<rt::SceneObject>> RewardBoxes;
  bool isOpen = false;

 protected:
  // An entry waits while one is open, or until the level ends.
  bool MustQueue(bool endGame) const { return (WaitForGameEnd && !endGame) || isOpen; }
  // One news box per reward, at most `most`.
  void ShowRewards(const std::vector<RewardData>& rewards, size_t most);
  // Drops the boxes and hides the popup's panel.
  void Close(rt::SceneObject* panel);
  void DescribeShared(rt::Json& out) const;

  // The next queued entry, or null once the queue is through.
  template <class T>
  static const T* TakeNext(const std::vector<const T*>& queue, int& crnt) {
    if (crnt >= static_cast<int>(queue.size())) return nullptr;
    return queue[static_cast<size_t>(crnt++)];
  }
};

// The reward area (a grid of news boxes) and the OK button at a card's foot.
void BuildNewsFoot(NewsPopup* news, rt::Transform* card, rt::Vec2 areaPos, rt::Vec2 areaSize,
                   std::function<void()> ok);

}  // namespace game
