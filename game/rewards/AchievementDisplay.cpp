/*
 * Shows the achievements and lets the player claim their rewards. The screen creates a row for
 * each achievement from the row template and binds it with SetUI, which draws either the current
 * tier or the completed state. A row's Claim pays the rewards, advances the saved tier, corrects
 * the claimable count in AchievementManager and redraws itself. The menu button's mark is drawn
 * from that count, so closing the screen calls OK to refresh it. The Build functions at the end
 * create the widget trees and link them to these components.
 */
#include "rewards/AchievementDisplay.h"

#include <algorithm>
#include <string>

#include "ads/AdScreen.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "loop/Engine.h"
#include "profile/Widgets.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "rewards/RewardRow.h"
#include "rewards/RewardShow.h"
#include "rewards/RewardsManager.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace game {

// ---- menu button

void AchievementsBtn::UpdateUI() {
  const bool any = AchievementManager::Instance && AchievementManager::Instance->numberOfClaimableAches > 0;
  if (Mark) Mark->SetActive(any);
}

void AchievementsBtn::OnEnable() { UpdateUI(); }

void AchievementsBtn::Describe(rt::Json& out) const { out["Mark"] = Mark && Mark->activeSelf(); }

// ---- row

void AchievementDesc::OnEnable() {
  // A row is enabled before it is bound, when Ach is still null; later activations redraw it with
  // the saved progress.
  if (Ach) SetUI(*Ach);
}

void AchievementDesc::SetUI(const Achievement& ach) {
  // The row keeps a pointer, not a copy, so the achievement must outlive it. OnBegin passes
  // entries of the list behind achievementsData.
  Ach = &ach;
  // The two halves of the row are swapped one way only, since a complete achievement does not go
  // back through play. The widgets of the hidden half keep their last values.
  if (ach.isComplete()) {
    if (NotComplete) NotComplete->SetActive(false);
    if (Claimed) Claimed->SetActive(true);
    if (NameAfterComplete) NameAfterComplete->text = ach.Name;
    return;
  }
  if (Name) Name->text = ach.Name;
  if (Icon) {
    Icon->gameObject().SetActive(!ach.icon.empty());
    Icon->sprite = ach.icon;
  }
  const AchievementTier& t = ach.GetData();
  const int stars = ach.StarCount();
  // Stars[0] is lit by the builder, so the lit stars give the tier being worked on and not the
  // tiers claimed: with one claimed, Stars[0] and Stars[1] are on.
  for (int i = 1; i <= stars && i < static_cast<int>(Stars.size()); ++i)
    if (Stars[i]) Stars[i]->SetActive(true);

  // Claim pays out of Rd, so Rd has to match the tier drawn here. Without a RewardShowArea the row
  // itself is the parent for the boxes.
  FillRewardRow(t.Rewards, Rd, RS, RewardShowArea ? &RewardShowArea->transform() : &transform());

  // The counter is shown as saved and can pass the target, as in "15 / 10" before a claim.
  if (Amount) Amount->text = std::to_string(ach.CurrentAmount()) + " / " + std::to_string(t.Amount);
  if (ProgressFill) ProgressFill->fillAmount = ach.GetProgress();
  if (Desc) Desc->text = ReplaceAmount(ach.Desc, t.Amount);
  if (ClaimBtn) ClaimBtn->interactable = ach.isClaimable();
}

void AchievementDesc::Claim() {
  // The button is interactable only for a claimable tier; nothing else may
  // hand out its rewards twice.
  if (!Ach || !Ach->isClaimable()) return;
  // Paid before the tier advances and SetUI fills Rd for the next one; in the other order the
  // wrong tier's rewards would go out.
  if (auto* rm = RewardsManager::Instance)
    for (const RewardData& rd : Rd) rm->GiveReward(rd);
  // The manager counts achievements, not tiers. With targets 10, 20 and 30 and a counter of 25,
  // the first claim leaves the achievement claimable and the count unchanged; the second takes one
  // off.
  if (!Ach->Claim())
    if (auto* am = AchievementManager::Instance) am->numberOfClaimableAches -= 1;
  SetUI(*Ach);
}

// Apart from the name, the values are read back from the widgets, so the dump tells what the row
// displays and not what is saved.
void AchievementDesc::Describe(rt::Json& out) const {
  out["Name"] = Ach ? Ach->Name : std::string();
  out["complete"] = Claimed && Claimed->activeSelf();
  out["Amount"] = Amount ? Amount->text : std::string();
  out["Desc"] = Desc ? Desc->text : std::string();
  out["fill"] = ProgressFill ? ProgressFill->fillAmount : 0.0f;
  out["claimable"] = ClaimBtn && ClaimBtn->interactable;
  int stars = 0;
  for (const auto& s : Stars) stars += s && s->activeSelf() ? 1 : 0;
  out["stars"] = stars;
  int boxes = 0;
  for (const auto& b : RS) boxes += b && b->gameObject().activeSelf() ? 1 : 0;
  out["rewardBoxes"] = boxes;
}

// ---- screen

void AchievementDisplay::OnCreate() {
  // The manager may not exist yet at this point; OnBegin tries again, without displacing a display
  // that is already set.
  if (auto* am = AchievementManager::Instance) am->MyAchievementsDisplay = this;
  RegisterOperation("OK", [this] { OK(); });
}

void AchievementDisplay::OnBegin() {
  auto* am = AchievementManager::Instance;
  if (am && !am->MyAchievementsDisplay) am->MyAchievementsDisplay = this;
  if (!am || !am->achievementsData) return;
  const auto& list = am->achievementsData->Achievements;
  const int count = static_cast<int>(list.size());

  if (auto* grid = TaskPanel.get()) {
    if (auto* r = grid->gameObject().GetComponent<rt::RectTransform>()) {
      // ColumnCount is held to at least 1 because the next line divides by it.
      const int columns = std::max(1, grid->ColumnCount(count));
      // Rounds up to whole lines: 29 rows in one column give 28 / 1 + 1 = 29, while 29 in two
      // columns would give 28 / 2 + 1 = 15. With the cells set in BuildAchievementDisplay the
      // height is 250 x 29 = 7250 plus the top padding.
      const int lines = (count - 1) / columns + 1;
      const float height = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(lines) + grid->padding.top;
      r->SetSize({r->width(), height});
    }
  }

  // Claimable first, then those in progress, then the completed ones.
  std::vector<const Achievement*> order;
  // Three passes keep the content order within each group. isClaimable is false for a complete
  // achievement, so none is listed twice. The order is settled here once; a later claim redraws
  // its row but does not move it.
  for (const auto& a : list)
    if (a.isClaimable()) order.push_back(&a);
  for (const auto& a : list)
    if (!a.isClaimable() && !a.isComplete()) order.push_back(&a);
  for (const auto& a : list)
    if (a.isComplete()) order.push_back(&a);
  rt::Transform* under = TaskPanel ? &TaskPanel->transform() : &transform();
  for (const Achievement* a : order) {
    rt::SceneObject* obj = rt::Instantiate(TaskUiPrefab, under);
    auto* row = obj ? obj->GetComponent<AchievementDesc>() : nullptr;
    // Every row comes from the same template, so if one cannot be made the rest are not tried.
    if (!row) break;
    row->SetUI(*a);
    Rows.push_back(row);
  }
}

void AchievementDisplay::OK() {
  // Claims change the count while the menu button's mark stays as it was last drawn. Hiding the
  // screen is left to the close button's own listener.
  if (AchBtn) AchBtn->UpdateUI();
}

void AchievementDisplay::Describe(rt::Json& out) const {
  rt::Json rows = rt::Json::array();
  for (const auto& r : Rows)
    if (r) rows.push_back(r->Ach ? r->Ach->Name : std::string());
  out["rows"] = std::move(rows);
}

// ---- trees

rt::SceneObject* BuildAchievementRow(rt::Transform* parent) {
  rt::BuildScope scope;
  auto* root = ui::Widget(kAchievementRowTemplate, parent, ui::kTopLeft, {0, 0}, {1500, 230});
  root->AddComponent<rt::Image>()->sprite = "RowPanel";
  auto* row = root->AddComponent<AchievementDesc>();
  // "Claimed" and "NotComplete" both cover the whole row, so one of them has to be off at any
  // time. The row starts as not complete, and SetUI swaps them when needed.
  auto* claimed = ui::Fill("Claimed", &root->transform());
  row->NameAfterComplete = ui::Label("NameAfterComplete", &claimed->transform(), ui::kLeft, {60, 0}, {700, 70}, "", 40.0f);
  ui::Label("Completed", &claimed->transform(), ui::kRight, {-250, 0}, {400, 70}, "COMPLETED", 36.0f);
  claimed->SetActive(false);
  row->Claimed = claimed;
  auto* nc = ui::Fill("NotComplete", &root->transform());
  row->NotComplete = nc;
  // Left to right: icon, texts (320..760), stars over the reward boxes
  // (780..1080), claim button (1150..1370).
  row->Icon = ui::Picture("Icon", &nc->transform(), ui::kLeft, {110, 0}, {170, 170}, "");
  row->Name = ui::Label("Name", &nc->transform(), ui::kTopLeft, {320, -40}, {440, 60}, "", 38.0f);
  row->Desc = ui::Label("Desc", &nc->transform(), ui::kTopLeft, {320, -100}, {440, 44}, "", 28.0f);
  auto* stars = ui::Widget("Stars", &nc->transform(), ui::kTopLeft, {810, -12}, {240, 56});
  for (int i = 0; i < 3; ++i) {
    auto* star = ui::Picture("Star" + std::to_string(i), &stars->transform(), ui::kCenter,
                             {-80.0f + 80.0f * static_cast<float>(i), 0}, {56, 56}, "Star");
    // The centres lie at -80, 0 and 80. The first star stays on for the first tier; SetUI lights
    // the others as tiers are claimed.
    if (i > 0) star->gameObject().SetActive(false);
    row->Stars.push_back(&star->gameObject());
  }
  // Background, fill and amount text share one position and size; change them together.
  auto* back = ui::Picture("ProgressBack", &nc->transform(), ui::kBottomLeft, {320, 50}, {440, 34}, "BarBack");
  (void)back;
  row->ProgressFill = ui::Bar("ProgressFill", &nc->transform(), ui::kBottomLeft, {320, 50}, {440, 34}, "BarFill");
  row->ProgressFill->color = {0.36f, 0.7f, 0.28f, 1.0f};
  row->Amount = ui::Label("Amount", &nc->transform(), ui::kBottomLeft, {320, 50}, {440, 34}, "", 26.0f);
  auto* area = ui::Widget("RewardShowArea", &nc->transform(), ui::kRight, {-420, -25}, {300, 130});
  auto* grid = area->AddComponent<rt::GridLayout>();
  // Two cells and the gap take 130 + 20 + 130 = 280 of the 300 units, enough for the two rewards
  // that content allows per tier.
  grid->cellSize = {130, 130};
  grid->spacing = {20, 0};
  row->RewardShowArea = area;
  row->ClaimBtn = ui::Press("ClaimBtn", &nc->transform(), ui::kRight, {-130, 0}, {220, 100}, "CLAIM",
                            [row] { row->Claim(); });
  return root;
}

rt::SceneObject* BuildAchievementDisplay(rt::Transform* parent, AchievementsBtn* achBtn, bool show) {
  rt::BuildScope scope;
  auto* root = ui::Fill("AchievementDisplay", parent);
  // Its title and tabs sit where the top banner would.
  AdScreen::KeepTopStripOff(root);
  rt::ui::MakeBackdrop(root, "ScreenBg");
  auto* screen = root->AddComponent<AchievementDisplay>();
  // Must be the name under which RegisterProfile registers BuildAchievementRow, or no rows appear.
  screen->TaskUiPrefab = kAchievementRowTemplate;
  screen->AchBtn = achBtn;
  ui::Label("Title", &root->transform(), ui::kTop, {0, -70}, {900, 90}, "ACHIEVEMENTS", 56.0f);
  auto* scrollObj = ui::Widget("Scroll", &root->transform(), ui::kCenter, {0, -40}, {1560, 820});
  auto* scroll = scrollObj->AddComponent<rt::ScrollView>();
  auto* content = ui::Widget("TaskPanel", &scrollObj->transform(), ui::kTopLeft, {0, 0}, {1560, 820});
  auto* contentRect = content->GetComponent<rt::RectTransform>();
  // With the pivot at the top left the panel's top edge stays in place when OnBegin changes its
  // height, and the list grows downwards.
  contentRect->pivot = {0.0f, 1.0f};
  auto* grid = content->AddComponent<rt::GridLayout>();
  grid->cellSize = {1500, 230};
  grid->spacing = {0, 20};
  grid->padding = {30, 0, 10, 0};
  grid->constraint = rt::GridLayout::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  scroll->content = contentRect;
  screen->TaskPanel = grid;
  ui::Press("OK", &root->transform(), ui::kTopRight, {-90, -70}, {120, 100}, "X", [screen, root] {
    screen->OK();
    root->SetActive(false);
  });
  // Applied last, once the tree is complete.
  root->SetActive(show);
  return root;
}

rt::SceneObject* BuildAchievementsBtn(rt::Transform* parent, rt::SceneObject* screen) {
  rt::BuildScope scope;
  // No handler is given here; the listener is added below only when there is a screen to open.
  auto* button = ui::Press("AchievementsBtn", parent, ui::kLeft, {120, -60}, {160, 160}, "", nullptr);
  auto* root = &button->gameObject();
  root->GetComponent<rt::Image>()->sprite = "AchievementsIcon";
  auto* btn = root->AddComponent<AchievementsBtn>();
  rt::Image* mark = ui::Picture("Mark", &root->transform(), ui::kTopRight, {-20, -20}, {48, 48}, "NoticeBadge");
  mark->color = {0.9f, 0.2f, 0.12f, 1.0f};
  btn->Mark = &mark->gameObject();
  if (screen) {
    // The listener holds a Ref and tests it at the click, since the button can still be pressed
    // when the screen is gone.
    rt::Ref<rt::SceneObject> target = screen;
    button->onClick.AddListener([target] {
      if (target) target->SetActive(true);
    });
  }
  return root;
}

}  // namespace game
