/*
 * Runs the daily task screen, its rows and the menu button that opens it. Enabling the screen
 * makes the rows once, and SetUI then hands each one an active task and checks whether the day's
 * chest is due. A row's Claim pays, marks the task as claimed, lowers the manager's count and asks
 * the screen to refresh. When enough tasks are done the chest button takes the place of OK, and
 * OpenChestPanel passes the chest's template to the shared ChestReward panel.
 */
#include "rewards/DailyTaskDisplay.h"

#include <algorithm>
#include <string>

#include "ads/AdScreen.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "loop/Engine.h"
#include "prefs/Prefs.h"
#include "profile/Widgets.h"
#include "profile/XpManager.h"
#include "rewards/Chest.h"
#include "rewards/ChestReward.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/RewardRow.h"
#include "rewards/RewardShow.h"
#include "rewards/RewardsManager.h"
#include "rewards/Task.h"
#include "ui/Button.h"
#include "ui/GridLayout.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui/ScrollView.h"
#include "ui/Widgets.h"

namespace game {

// ---- menu button

void DailyTasksBtn::UpdateUI(bool x) {
  if (Mark) Mark->SetActive(x);
  if (Glow) Glow->SetActive(x);
}

// Takes the state afresh whenever the button appears. Without a manager both mark and glow stay
// off.
void DailyTasksBtn::OnEnable() {
  UpdateUI(DailyTaskManager::Instance && DailyTaskManager::Instance->NumberOfClaimables > 0);
}

void DailyTasksBtn::Describe(rt::Json& out) const {
  out["Mark"] = Mark && Mark->activeSelf();
  out["Glow"] = Glow && Glow->activeSelf();
}

// ---- row

void DailyTaskDesc::OnEnable() {
  // A row can be enabled before SetUI has given it a task. Once it has one, each enabling reads
  // the progress again.
  if (_task) SetUI(*_task);
}

void DailyTaskDesc::SetUI(const Task& task) {
  // Only the address is kept, for Claim and OnEnable, so the task must outlive its use by the row.
  _task = &task;
  const TaskVariant& d = task.GetData();
  HasClaimed = task.isClaimed();
  // A claimed task needs only its name, on a label of its own because Name sits under the hidden
  // NotComplete part. Progress, rewards and button are left as they were.
  if (HasClaimed) {
    if (NotComplete) NotComplete->SetActive(false);
    if (Claimed) Claimed->SetActive(true);
    if (NameAfterComplete) NameAfterComplete->text = task.Name;
    return;
  }
  // Both parts are set each time because a row is reused and may have shown a claimed task before.
  if (Claimed) Claimed->SetActive(false);
  if (NotComplete) NotComplete->SetActive(true);
  if (Name) Name->text = task.Name;

  // Claim pays what is in Rd, so Rd has to belong to the task now shown.
  FillRewardRow(d.Rewards, Rd, RS, RewardShowArea ? &RewardShowArea->transform() : &transform());

  // A counter of 3 with a target of 5 reads "3 / 5".
  if (FrequencyText) FrequencyText->text = std::to_string(task.CurrentAmount()) + " / " + std::to_string(d.Amount);
  if (ProgressFill) ProgressFill->fillAmount = task.GetProgress();
  if (DescText) DescText->text = task.DescriptionText();
  if (ClaimBtn) ClaimBtn->gameObject().SetActive(task.isClaimable());
}

void DailyTaskDesc::Claim() {
  // Shown only for a claimable task; a second call must not pay twice.
  if (!_task || !_task->isClaimable()) return;
  XpManager::Grant(XpEvent::DailyTaskClaim);
  if (auto* rm = RewardsManager::Instance)
    for (const RewardData& rd : Rd) rm->GiveReward(rd);
  // Both refreshes below redraw from the task's state, so the mark has to be written first.
  rt::Prefs::SetInt(_task->IsClaimedKey(), 1);
  auto* dm = DailyTaskManager::Instance;
  if (dm) {
    // The task has just stopped being claimable, so the manager's stored count drops by one
    // without a recount. The menu button reads that count when the screen closes.
    dm->NumberOfClaimables -= 1;
    if (auto* screen = dm->MyDailyTaskDisplay.get()) {
      // The screen's refresh includes this row, hence the return. With no manager or no screen,
      // the row refreshes itself below.
      screen->SetUI();
      return;
    }
  }
  SetUI(*_task);
}

void DailyTaskDesc::Describe(rt::Json& out) const {
  out["Name"] = _task ? _task->Name : std::string();
  out["HasClaimed"] = HasClaimed;
  out["FrequencyText"] = FrequencyText ? FrequencyText->text : std::string();
  out["DescText"] = DescText ? DescText->text : std::string();
  out["fill"] = ProgressFill ? ProgressFill->fillAmount : 0.0f;
  out["ClaimBtn"] = ClaimBtn && ClaimBtn->gameObject().activeSelf();
  int boxes = 0;
  // This reads as (b && active) ? 1 : 0, so null and hidden boxes add nothing.
  for (const auto& b : RS) boxes += b && b->gameObject().activeSelf() ? 1 : 0;
  out["rewardBoxes"] = boxes;
}

// ---- screen

void DailyTaskDisplay::OnCreate() {
  if (auto* dm = DailyTaskManager::Instance) dm->MyDailyTaskDisplay = this;
  RegisterOperation("OpenChestPanel", [this] { OpenChestPanel(); });
  RegisterOperation("OK", [this] { OK(); });
  if (!ChestPrefab.empty()) {
    // This chest is only for display on the screen. The one that is opened and paid is a separate
    // instance that ChestReward makes from the same template.
    rt::SceneObject* obj = rt::Instantiate(ChestPrefab, ChestBox ? ChestBox.get() : &transform());
    My_Chest = obj ? obj->GetComponent<Chest>() : nullptr;
    if (My_Chest) My_Chest->DailyRewardReady();
  }
}

void DailyTaskDisplay::OnEnable() {
  auto* dm = DailyTaskManager::Instance;
  // Registers here if OnCreate ran before there was a manager.
  if (dm && !dm->MyDailyTaskDisplay) dm->MyDailyTaskDisplay = this;
  // Rows are made on the first enabling that finds a manager and are reused afterwards.
  if (DTDs.empty() && dm) {
    rt::Transform* under = TaskPanel ? &TaskPanel->transform() : &transform();
    for (int i = 0; i < dm->TasksToday(); ++i) {
      rt::SceneObject* obj = rt::Instantiate(TaskUiPrefab, under);
      auto* row = obj ? obj->GetComponent<DailyTaskDesc>() : nullptr;
      // The same template serves every row, so after one failure the rest are not tried.
      if (!row) break;
      DTDs.push_back(row);
    }
  }
  SetUI();
}

void DailyTaskDisplay::SetUI() {
  auto* dm = DailyTaskManager::Instance;
  if (!dm) return;
  const auto& active = dm->ActiveTasks();
  int done = 0;
  // Stops at the shorter list, so neither a missing row nor a missing task is read.
  for (size_t i = 0; i < DTDs.size() && i < active.size(); ++i) {
    if (DTDs[i]) DTDs[i]->SetUI(*active[i]);
    // A task counts as soon as it can be claimed, so the chest does not wait for the rewards to be
    // collected.
    if (active[i]->isClaimable() || active[i]->isClaimed()) ++done;
  }
  const int needed = dm->TasksToday();
  // With three tasks for the day, one claimed and two claimable make 3 of 3 and the chest is
  // offered. The test for needed > 0 matters on a day without tasks, where 0 >= 0 would offer it
  // for nothing.
  if (needed > 0 && done >= needed && rt::Prefs::GetInt(kDailyTaskChestisClaimed, 0) != 1) {
    // OK and OPEN CHEST share one place, so one has to go before the other appears. The X button
    // still closes the screen.
    if (OKBtn) OKBtn->SetActive(false);
    if (My_Chest) My_Chest->Claimable(true);
    if (OpenBtn) OpenBtn->SetActive(true);
  }
}

void DailyTaskDisplay::OpenChestPanel() {
  // Offered only while OpenBtn shows; the day's chest is given once.
  if (OpenBtn && !OpenBtn->activeSelf()) return;
  if (OpenBtn) OpenBtn->SetActive(false);
  if (OKBtn) OKBtn->SetActive(true);
  if (My_Chest) My_Chest->Claimable(false);
  ChestReward* panel = RewardsManager::Instance ? RewardsManager::Instance->OpenChestPanel.get() : nullptr;
  if (!panel) return;
  // init returns false when the panel is busy and the chest was queued. Calling Open then would
  // open the other chest now on show. When it succeeds, the player goes straight to the card
  // without a second press.
  if (panel->init(ChestPrefab, true)) panel->Open();
}

void DailyTaskDisplay::OK() {
  // Only the menu button is refreshed here. Hiding the screen is left to the close handler in
  // BuildDailyTaskDisplay.
  if (DTB) DTB->UpdateUI(DailyTaskManager::Instance && DailyTaskManager::Instance->NumberOfClaimables > 0);
}

void DailyTaskDisplay::Describe(rt::Json& out) const {
  out["rows"] = static_cast<int>(DTDs.size());
  out["OpenBtn"] = OpenBtn && OpenBtn->activeSelf();
  out["OKBtn"] = OKBtn && OKBtn->activeSelf();
  out["chestClaimed"] = rt::Prefs::GetInt(kDailyTaskChestisClaimed, 0) == 1;
}

// ---- trees

rt::SceneObject* BuildDailyTaskRow(rt::Transform* parent) {
  rt::BuildScope scope;
  // Left to right: name, description and progress (60..600), the reward
  // boxes (640..940), the claim button (1010..1230).
  auto* root = ui::Widget(kDailyTaskRowTemplate, parent, ui::kTopLeft, {0, 0}, {1360, 200});
  root->AddComponent<rt::Image>()->sprite = "RowPanel";
  auto* row = root->AddComponent<DailyTaskDesc>();
  auto* claimed = ui::Fill("Claimed", &root->transform());
  row->NameAfterComplete = ui::Label("NameAfterComplete", &claimed->transform(), ui::kLeft, {60, 0}, {620, 70}, "", 40.0f);
  ui::Label("Done", &claimed->transform(), ui::kRight, {-130, 0}, {400, 70}, "CLAIMED", 36.0f);
  claimed->SetActive(false);
  row->Claimed = claimed;
  // Fills the same area as Claimed, and SetUI shows one of the two.
  auto* nc = ui::Fill("NotComplete", &root->transform());
  row->NotComplete = nc;
  row->Name = ui::Label("Name", &nc->transform(), ui::kTopLeft, {60, -28}, {540, 60}, "", 38.0f);
  row->DescText = ui::Label("DescText", &nc->transform(), ui::kTopLeft, {60, -92}, {540, 44}, "", 28.0f);
  ui::Picture("ProgressBack", &nc->transform(), ui::kBottomLeft, {60, 22}, {540, 32}, "BarBack");
  // Background, fill and counter text share one rectangle, so a change to one must be made to all
  // three.
  row->ProgressFill = ui::Bar("ProgressFill", &nc->transform(), ui::kBottomLeft, {60, 22}, {540, 32}, "BarFill");
  row->ProgressFill->color = {0.36f, 0.7f, 0.28f, 1.0f};
  row->FrequencyText = ui::Label("FrequencyText", &nc->transform(), ui::kBottomLeft, {60, 22}, {540, 32}, "", 26.0f);
  auto* area = ui::Widget("RewardShowArea", &nc->transform(), ui::kRight, {-420, 0}, {300, 130});
  auto* grid = area->AddComponent<rt::GridLayout>();
  // Two boxes with their gap take 130 + 20 + 130 = 280 of the area's 300. A third would need 430.
  grid->cellSize = {130, 130};
  grid->spacing = {20, 0};
  row->RewardShowArea = area;
  row->ClaimBtn = ui::Press("ClaimBtn", &nc->transform(), ui::kRight, {-130, 0}, {220, 100}, "CLAIM",
                            [row] { row->Claim(); });
  row->ClaimBtn->gameObject().SetActive(false);
  return root;
}

rt::SceneObject* BuildDailyTaskDisplay(rt::Transform* parent, DailyTasksBtn* dtb, bool show) {
  rt::BuildScope scope;
  auto* root = ui::Fill("DailyTaskDisplay", parent);
  // Its title and tabs sit where the top banner would.
  AdScreen::KeepTopStripOff(root);
  rt::ui::MakeBackdrop(root, "ScreenBg");
  auto* screen = root->AddComponent<DailyTaskDisplay>();
  screen->TaskUiPrefab = kDailyTaskRowTemplate;
  // OnCreate reads ChestPrefab and ChestBox to place the display chest, so both must be set before
  // it runs.
  screen->ChestPrefab = RewardsData::Get().DailyChest;
  screen->DTB = dtb;
  ui::Label("Title", &root->transform(), ui::kTop, {0, -60}, {900, 90}, "DAILY TASKS", 56.0f);
  // The day's tasks in a list that scrolls when it is longer than its place;
  // the chest and its button beside it on the right.
  auto* scrollObj = ui::Widget("Scroll", &root->transform(), ui::kCenter, {-190, -50}, {1400, 760});
  auto* scroll = scrollObj->AddComponent<rt::ScrollView>();
  auto* panel = ui::Widget("TaskPanel", &scrollObj->transform(), ui::kTopLeft, {0, 0}, {1400, 760});
  auto* contentRect = panel->GetComponent<rt::RectTransform>();
  // A pivot at the top left keeps the first row in place while the list grows downwards.
  contentRect->pivot = {0.0f, 1.0f};
  auto* grid = panel->AddComponent<rt::GridLayout>();
  // Leaving padding aside, three rows take 3 * 200 + 2 * 24 = 648 of the 760 in view, and a fourth
  // makes 872, which has to scroll.
  grid->cellSize = {1360, 200};
  grid->spacing = {0, 24};
  grid->padding = {20, 0, 10, 0};
  grid->constraint = rt::GridLayout::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  scroll->content = contentRect;
  screen->TaskPanel = panel;
  auto* box = ui::Widget("ChestBox", &root->transform(), ui::kCenter, {700, -90}, {300, 300});
  screen->ChestBox = &box->transform();
  screen->OpenBtn = &ui::Press("OpenBtn", &root->transform(), ui::kCenter, {700, -340}, {320, 110}, "OPEN CHEST",
                               [screen] { screen->OpenChestPanel(); })->gameObject();
  screen->OpenBtn->SetActive(false);
  // Shared by OK and X, so either way out updates the menu button after claims made on this
  // screen.
  auto close = [screen, root] {
    screen->OK();
    root->SetActive(false);
  };
  screen->OKBtn = &ui::Press("OKBtn", &root->transform(), ui::kCenter, {700, -340}, {320, 110}, "OK", close)->gameObject();
  // Closing never waits for the chest.
  ui::Press("Close", &root->transform(), ui::kTopRight, {-90, -70}, {120, 100}, "X", close);
  root->SetActive(show);
  return root;
}

rt::SceneObject* BuildDailyTasksBtn(rt::Transform* parent, rt::SceneObject* screen) {
  rt::BuildScope scope;
  auto* button = ui::Press("DailyTasksBtn", parent, ui::kLeft, {120, -260}, {160, 160}, "", nullptr);
  auto* root = &button->gameObject();
  root->GetComponent<rt::Image>()->sprite = "DailyTasksIcon";
  auto* btn = root->AddComponent<DailyTasksBtn>();
  btn->Glow = &ui::Picture("Glow", &root->transform(), ui::kCenter, {0, 0}, {200, 200}, "ButtonGlow")->gameObject();
  rt::Image* mark = ui::Picture("Mark", &root->transform(), ui::kTopRight, {-20, -20}, {48, 48}, "NoticeBadge");
  mark->color = {0.9f, 0.2f, 0.12f, 1.0f};
  btn->Mark = &mark->gameObject();
  if (screen) {
    // The screen is a tree of its own and may go before the button does, so the listener tests its
    // Ref at each click. Activating the screen leads to its OnEnable, which refreshes the rows.
    rt::Ref<rt::SceneObject> target = screen;
    button->onClick.AddListener([target] {
      if (target) target->SetActive(true);
    });
  }
  return root;
}

}  // namespace game
