/*
 * Shows the player's level and experience and trades full experience for a level and a chest.
 * SetUI copies the saved points and level into the fields and widgets, and it runs on enable, on
 * begin and after a level-up. The Reward button leads to GetChestAndUpdateXpLvl, which spends
 * points, saves the new level, refreshes the display and then opens the chest panel.
 * BuildXpDisplay creates the widgets and links them to the component.
 */
#include "profile/XpDisplay.h"

#include <string>

#include "core/SceneObject.h"
#include "hud/FillImageEffect.h"
#include "log/Log.h"
#include "math/Saturate.h"
#include "loop/Engine.h"
#include "prefs/Prefs.h"
#include "profile/Limits.h"
#include "profile/Widgets.h"
#include "profile/XpManager.h"
#include "rewards/AchievementManager.h"
#include "rewards/ChestReward.h"
#include "rewards/RewardData.h"
#include "rewards/RewardsManager.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace game {

void XpDisplay::OnCreate() {
  RegisterOperation("GetChestAndUpdateXpLvl", [this] { GetChestAndUpdateXpLvl(); });
}

void XpDisplay::OnEnable() { SetUI(); }

// The bar below comes to life after this display's first activation; show
// it again once everything has been created.
void XpDisplay::OnBegin() { SetUI(); }

void XpDisplay::SetUI() {
  XpLvl = XpManager::GetXpLvl();
  Xp.CurrentValue = static_cast<float>(XpManager::GetXp());
  if (LvlText) LvlText->text = "Lvl " + std::to_string(XpLvl + 1);
  // At XpLvl 2 with the default steps the label reads "Lvl 3" and the threshold is 50 + 50 x 2 =
  // 150. The chest button needs more than that: 150 points keep it hidden, 151 show it.
  Xp.MaxValue = static_cast<float>(XpManager::Threshold(XpLvl, Lvl1Xp, LvlIncrement));
  if (Fill) Fill->FillAmountDirect(Xp);
  if (Reward) Reward->SetActive(Xp.CurrentValue > Xp.MaxValue);
}

void XpDisplay::GetChestAndUpdateXpLvl() {
  // The button is shown only past the threshold; an operation called some
  // other way must not spend points the player does not have.
  if (!(Xp.CurrentValue > Xp.MaxValue)) return;
  // The threshold is that of the level being left, so this must come before XpLvl is raised. 151
  // points at level 2 leave 1 point at level 3. At kMaxXpLvl the level stays put, but the points
  // are still spent and the chest still given.
  rt::Prefs::SetInt("Xp", rt::SatSub(XpManager::GetXp(), XpManager::Threshold(XpLvl, Lvl1Xp, LvlIncrement)));
  if (XpLvl < kMaxXpLvl) XpLvl += 1;
  rt::Prefs::SetInt("XpLvl", XpLvl);
  if (auto* am = AchievementManager::Instance) am->AchProgressDirect(24, XpLvl);
  // A large surplus can keep the button visible: 400 points at level 0 become 350 at level 1,
  // still above its threshold of 100.
  SetUI();
  ChestReward* panel = RewardsManager::Instance ? RewardsManager::Instance->OpenChestPanel.get() : nullptr;
  if (panel)
    panel->init(ChestToOpen, false);
  else
    rt::Log::Warn("no chest panel for the level-up chest");
}

void XpDisplay::Describe(rt::Json& out) const {
  out["XpLvl"] = XpLvl;
  out["Xp"] = Xp.CurrentValue;
  out["threshold"] = Xp.MaxValue;
  out["LvlText"] = LvlText ? LvlText->text : std::string();
  out["Reward"] = Reward && Reward->activeSelf();
  out["ChestToOpen"] = ChestToOpen;
}

rt::SceneObject* BuildXpDisplay(rt::Transform* parent) {
  rt::BuildScope scope;
  auto* root = ui::Widget("XpDisplay", parent, ui::kTopLeft, {330, -70}, {560, 110});
  auto* xd = root->AddComponent<XpDisplay>();
  xd->ChestToOpen = RewardsData::Get().LevelUpChest;
  ui::Picture("Badge", &root->transform(), ui::kLeft, {0, 0}, {110, 110}, "XpBadge");
  xd->LvlText = ui::Label("LvlText", &root->transform(), ui::kLeft, {0, 0}, {110, 60}, "Lvl 1", 30.0f);
  auto* fillObj = ui::Widget("Fill", &root->transform(), ui::kLeft, {110, 0}, {360, 36});
  fillObj->AddComponent<rt::Image>()->sprite = "XpBarBack";
  auto* fillImg = ui::Bar("FillImage", &fillObj->transform(), ui::kCenter, {0, 0}, {360, 36}, "XpBar");
  auto* fx = fillObj->AddComponent<FillImageEffect>();
  fx->myFillObj = &fillImg->gameObject();
  fx->myText = ui::Label("XpText", &fillObj->transform(), ui::kCenter, {0, 0}, {360, 36}, "", 24.0f);
  xd->Fill = fx;
  auto* reward = ui::Press("Reward", &root->transform(), ui::kRight, {0, 0}, {90, 90}, "",
                           [xd] { xd->GetChestAndUpdateXpLvl(); });
  // Press gives every button the sprite "ButtonBg"; it is replaced here by the chest picture.
  reward->gameObject().GetComponent<rt::Image>()->sprite = "LevelUpChest";
  xd->Reward = &reward->gameObject();
  xd->Reward->SetActive(false);
  return root;
}

}  // namespace game
