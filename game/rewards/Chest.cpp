/*
 * Plays a chest's poses and turns its opening into a reward. A caller first sets the pose, Open
 * then draws a card into CrntData and shows its item on the card widget, and Claim pays that same
 * item. CrntData links the two steps: it is null until a draw succeeds, and Claim does nothing
 * while it is null.
 */
#include "rewards/Chest.h"

#include "core/SceneObject.h"
#include "loop/Engine.h"
#include "log/Log.h"
#include "profile/Widgets.h"
#include "random/Random.h"
#include "rewards/RewardsManager.h"
#include "rewards/TweenAnimation.h"
#include "shop/Card.h"
#include "shop/CardData.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace game {

void Chest::OnCreate() { CC = &CardsCollection::Get(); }

void Chest::SetVibratoY(float y) {
  // Only the height changes. Without a Vibrato the glow is left where it is too.
  if (!Vibrato) return;
  if (auto* r = Vibrato->gameObject().GetComponent<rt::RectTransform>()) r->anchoredPosition.y = y;
  // The glow stays behind the chest wherever the chest sits.
  if (Glow)
    if (auto* r = Glow->gameObject().GetComponent<rt::RectTransform>()) r->anchoredPosition.y = y;
}

void Chest::AnimateReady(Card* AllRounderCard) {
  // Kept for Open, which fills this widget with the drawn item. It may be null, and the draw then
  // goes ahead without a display.
  card = AllRounderCard;
  transform().SetLocalScale({1.3f, 1.3f, 1.3f});
  if (ScaleAnim) ScaleAnim->Play();
  if (Glow) Glow->gameObject().SetActive(true);
  SetVibratoY(-30.0f);
}

void Chest::Claimable(bool Do) {
  if (ScaleAnim) {
    if (Do)
      ScaleAnim->Play();
    else
      ScaleAnim->Rewind();
  }
  if (Glow) Glow->gameObject().SetActive(Do);
}

void Chest::DailyRewardReady() {
  transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  SetVibratoY(110.0f);
}

void Chest::CardReady() { transform().SetLocalScale({0.6f, 0.6f, 0.6f}); }

void Chest::Open() {
  if (ScaleAnim) ScaleAnim->Pause();
  if (Vibrato) Vibrato->Play();
  if (Glow) Glow->gameObject().SetActive(false);
  CDlist = CC ? CC->GetRandom() : std::vector<CardData*>{};
  if (CDlist.empty()) {
    rt::Log::Error("the chest has no cards to draw from");
    // Clearing the earlier draw keeps Claim from paying for it after a failed opening.
    CrntData = nullptr;
    return;
  }
  // Valid indices run from 0 to size - 1, so this relies on Range leaving out its upper bound.
  CrntData = CDlist[rt::Random::Range(0, static_cast<int>(CDlist.size()))];
  // The tier must be set before GetItem is called, because it picks the item. The choice is stored
  // in the CardData, where Claim reads it again for the amount.
  CrntData->SetDifficulty(chestType);
  if (card)
    card->SetUI(CrntData->GetItem(), CardShowPurpose::Reward, CrntData->cardType == ShopCardType::Cards,
                CrntData->customRewardType);
}

void Chest::Claim() {
  // CrntData stays set after the payment, so paying once is up to the caller. ChestReward::Claim
  // sees to it by dropping the chest straight afterwards.
  if (!CrntData) return;
  RewardData rd;
  rd.rewardType = CrntData->customRewardType;
  rd.Reward = CrntData->GetItem().Amount.Amount;
  if (auto* rm = RewardsManager::Instance)
    rm->GiveReward(rd);
  else
    rt::Log::Warn("no rewards manager: the chest's reward is lost");
}

void Chest::Describe(rt::Json& out) const {
  out["chestType"] = DifficultyTypeName(chestType);
  out["Glow"] = Glow && Glow->gameObject().activeSelf();
  if (CrntData) {
    out["CrntData"] = CrntData->Name;
    out["item"] = CrntData->CurrentDiff;
    out["amount"] = CrntData->GetItem().Amount.Amount;
  } else {
    out["CrntData"] = nullptr;
  }
}

rt::SceneObject* BuildChest(rt::Transform* parent, const std::string& name, DifficultyType tier,
                            const std::string& sprite) {
  rt::BuildScope scope;
  auto* root = ui::Widget(name, parent, ui::kCenter, {0, 120}, {320, 320});
  auto* chest = root->AddComponent<Chest>();
  chest->chestType = tier;
  // The pulse belongs to root, the parent of glow and body, while the shake belongs to the body
  // alone.
  auto* pulse = root->AddComponent<TweenAnimation>();
  pulse->kind = "pulse";
  chest->ScaleAnim = pulse;
  chest->Glow = ui::Picture("Glow", &root->transform(), ui::kCenter, {0, 0}, {420, 420}, "ChestGlow");
  chest->Glow->gameObject().SetActive(false);
  auto* body = ui::Picture("Vibrato", &root->transform(), ui::kCenter, {0, 0}, {300, 300}, sprite);
  auto* shake = body->gameObject().AddComponent<TweenAnimation>();
  shake->kind = "shake";
  chest->Vibrato = shake;
  return root;
}

}  // namespace game
