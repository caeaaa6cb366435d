/*
 * Takes a chest from its template to its payout. init creates and shows it, Open swaps it for the
 * card it drew, and Claim pays, destroys it and starts the oldest waiting one. SpawnedObj is the
 * panel's state: while it is set the panel is busy and further chests go to pending_. One card
 * widget serves every chest in turn.
 */
#include "rewards/ChestReward.h"

#include "core/SceneObject.h"
#include "core/World.h"
#include "loop/Engine.h"
#include "log/Log.h"
#include "prefs/Prefs.h"
#include "profile/Widgets.h"
#include "profile/XpManager.h"
#include "rewards/Chest.h"
#include "rewards/RewardsManager.h"
#include "rewards/Task.h"
#include "rewards/TweenAnimation.h"
#include "shop/Card.h"
#include "shop/CardData.h"
#include "ui/RectTransform.h"
#include "ui/Button.h"
#include "ui/Image.h"

namespace game {

void ChestReward::OnCreate() {
  if (auto* rm = RewardsManager::Instance) rm->OpenChestPanel = this;
  CC = &CardsCollection::Get();
  // The card is made once and reused. Without a Panel or a template it stays null, and the later
  // steps skip it.
  if (Panel && !CC->AllRounderCard.empty())
    if (auto* obj = rt::Instantiate(CC->AllRounderCard, &Panel->transform())) card = obj->GetComponent<Card>();
  RegisterOperation("Open", [this] { Open(); });
  RegisterOperation("Claim", [this] { Claim(); });
}

void ChestReward::OnBegin() {
  // The rewards manager may have come to life after this panel.
  if (auto* rm = RewardsManager::Instance)
    if (!rm->OpenChestPanel) rm->OpenChestPanel = this;
}

bool ChestReward::init(const std::string& CS, bool isDRChest) {
  // One chest at a time: another one waits for the claim of the shown one
  // instead of covering it and losing its reward.
  if (SpawnedObj) {
    pending_.push_back({CS, isDRChest});
    return false;
  }
  // Set only after the busy check, so a chest that has to wait cannot change the flag that the
  // shown chest's Claim will read.
  isdrchest = isDRChest;
  if (Panel) Panel->SetActive(true);
  if (card && card->Tween) card->Tween->Rewind();
  // The card waits hidden until the chest turns into it.
  if (card) card->gameObject().SetActive(false);
  rt::SceneObject* obj = rt::Instantiate(CS, Panel ? &Panel->transform() : &transform());
  SpawnedObj = obj ? obj->GetComponent<Chest>() : nullptr;
  // A failed template leaves SpawnedObj null and the panel hidden, so the next init is not taken
  // for a second chest.
  if (!SpawnedObj) {
    rt::Log::Error("\"" + CS + "\" is no chest");
    if (obj) rt::Destroy(obj);
    if (Panel) Panel->SetActive(false);
    return false;
  }
  SpawnedObj->AnimateReady(card.get());
  if (OpenBtn) OpenBtn->SetActive(true);
  if (ClaimBtn) ClaimBtn->SetActive(false);
  return true;
}

void ChestReward::Open() {
  if (!SpawnedObj) return;
  XpManager::Grant(XpEvent::ChestOpen);
  SpawnedObj->Open();
  // The chest has turned into the card: the card is what the player sees now.
  SpawnedObj->gameObject().SetActive(false);
  if (card) card->gameObject().SetActive(true);
  if (card && card->Tween) card->Tween->Play();
  if (OpenBtn) OpenBtn->SetActive(false);
  if (ClaimBtn) ClaimBtn->SetActive(true);
}

void ChestReward::Claim() {
  // Only an opened chest has a card to give.
  if (!SpawnedObj || !SpawnedObj->CrntData) return;
  if (ClaimBtn) ClaimBtn->SetActive(false);
  // The reward is read from the chest, so it is paid before the chest is destroyed. SpawnedObj
  // must then be null before init runs below, or the next chest would go back into the queue.
  SpawnedObj->Claim();
  if (Panel) Panel->SetActive(false);
  rt::Destroy(&SpawnedObj->gameObject());
  SpawnedObj = nullptr;
  // Written before the next init, which overwrites isdrchest: with a shop chest waiting behind the
  // daily one, the flag would already be false and the daily claim would go unrecorded.
  if (isdrchest) rt::Prefs::SetInt(kDailyTaskChestisClaimed, 1);
  if (!pending_.empty()) {
    // Copied, because erase would invalidate a reference to the front element.
    auto next = pending_.front();
    pending_.erase(pending_.begin());
    init(next.first, next.second);
  }
}

void ChestReward::Describe(rt::Json& out) const {
  out["Panel"] = Panel && Panel->activeSelf();
  out["OpenBtn"] = OpenBtn && OpenBtn->activeSelf();
  out["ClaimBtn"] = ClaimBtn && ClaimBtn->activeSelf();
  out["isdrchest"] = isdrchest;
  out["SpawnedObj"] = SpawnedObj ? SpawnedObj->gameObject().name : std::string();
  out["waiting"] = pending_.size();
}

rt::SceneObject* BuildChestReward(rt::Transform* parent) {
  rt::BuildScope scope;
  auto* root = ui::Fill("ChestReward", parent);
  auto* panel = ui::Fill("Panel", &root->transform());
  panel->GetComponent<rt::RectTransform>()->fullScreen = true;
  panel->AddComponent<rt::Image>()->sprite = "PanelShade";
  panel->GetComponent<rt::Image>()->color = {0, 0, 0, 0.8f};
  auto* cr = root->AddComponent<ChestReward>();
  cr->Panel = panel;
  cr->OpenBtn = &ui::Press("OpenBtn", &panel->transform(), ui::kBottom, {0, 140}, {360, 110}, "OPEN",
                           [cr] { cr->Open(); })->gameObject();
  // Both buttons have the same place and size, so init and Open show one and hide the other.
  cr->ClaimBtn = &ui::Press("ClaimBtn", &panel->transform(), ui::kBottom, {0, 140}, {360, 110}, "CLAIM",
                            [cr] { cr->Claim(); })->gameObject();
  cr->ClaimBtn->SetActive(false);
  panel->SetActive(false);
  return root;
}

}  // namespace game
