#pragma once
// A chest widget: opening it draws one card of the whole collection and its
// tier picks the card's item; claiming grants that item.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/Object.h"
#include "shop/CardTypes.h"

namespace rt {
class Image;
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class Card;
class CardData;
class CardsCollection;
class TweenAnimation;

class Chest : public rt::Behaviour {
 public:
  DifficultyType chestType = DifficultyType::Random;
  rt::Ref<TweenAnimation> ScaleAnim;
  rt::Ref<TweenAnimation> Vibrato;
  rt::Ref<rt::Image> Glow;
  CardsCollection* CC = nullptr;
  rt::Ref<Card> card;
  std::vector<CardData*> CDlist;
  CardData* CrntData = nullptr;

  void AnimateReady(Card* AllRounderCard);
  void Claimable(bool Do);
  void DailyRewardReady();
  void CardReady();
  void Open();
  void Claim();

  void OnCreate() override;
  void Describe(rt::Json& out) const override;

 private:
  void SetVibratoY(float y);
};

// A chest tree of the given tier under parent, named name.
rt::SceneObject* BuildChest(rt::Transform* parent, const std::string& name, DifficultyType tier,
                            const std::string& sprite);

}  // namespace game
