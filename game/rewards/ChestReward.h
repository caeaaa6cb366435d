#pragma once
// The chest panel: shows a chest, opens it into a card and claims it. Every
// chest of the game (daily tasks, level-ups, the shop) is opened here.
#include <string>
#include <utility>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"

namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class Card;
class CardsCollection;
class Chest;

class ChestReward : public rt::Behaviour {
 public:
  rt::Ref<rt::SceneObject> Panel;
  rt::Ref<rt::SceneObject> ClaimBtn;
  rt::Ref<rt::SceneObject> OpenBtn;
  rt::Ref<Chest> SpawnedObj;
  rt::Ref<Card> card;
  CardsCollection* CC = nullptr;
  bool isdrchest = false;

  // Shows the chest made from template CS; isDRChest marks the daily chest.
  // While another chest is shown the new one waits for its claim: false.
  bool init(const std::string& CS, bool isDRChest);
  // Bound to OpenBtn.
  void Open();
  // Bound to ClaimBtn.
  void Claim();

  void OnCreate() override;
  void OnBegin() override;
  void Describe(rt::Json& out) const override;

 private:
  std::vector<std::pair<std::string, bool>> pending_;  // chests waiting for the shown one's claim
};

// The panel's tree under parent, named "ChestReward" (hidden until init).
rt::SceneObject* BuildChestReward(rt::Transform* parent);

}  // namespace game
