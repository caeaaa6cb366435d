/*
 * Shows one claimable achievement at a time on a card and holds the others back in Aches. SetUI
 * either fills the card or queues the achievement. The card's button runs OK, which closes it and
 * calls gameEnd, and gameEnd shows the next queued entry. Once the queue is empty and
 * WaitForGameEnd is set, control passes to the task popup, or to the result panel if there is
 * none.
 */
#include "rewards/AchievementNews.h"

#include <algorithm>
#include <string>

#include "core/SceneObject.h"
#include "core/World.h"
#include "loop/Engine.h"
#include "profile/Widgets.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "rewards/DailyTaskManager.h"
#include "rewards/NewsChain.h"
#include "rewards/TaskNews.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace game {

void AchievementNews::OnCreate() {
  if (auto* am = AchievementManager::Instance) am->MyAchievementNewsPanel = this;
  RegisterOperation("OK", [this] { OK(); });
  RegisterOperation("gameEnd", [this] { gameEnd(); });
}

void AchievementNews::OnBegin() {
  // The manager may have come to life after this popup.
  if (auto* am = AchievementManager::Instance)
    if (!am->MyAchievementNewsPanel) am->MyAchievementNewsPanel = this;
}

void AchievementNews::SetUI(const Achievement& ach, bool EndGame) {
  if (MustQueue(EndGame)) {
    // Only the address is queued, so the achievement must outlive its wait. Name, tier and stars
    // are read when it is finally shown.
    Aches.push_back(&ach);
    return;
  }
  isOpen = true;
  if (Name) Name->text = ach.Name;
  if (Icon) Icon->sprite = ach.icon;
  const AchievementTier& t = ach.GetData();
  if (Desc) Desc->text = ReplaceAmount(ach.Desc, t.Amount);
  // Stars 1 .. StarCount - 1; the ones a previous popup showed above that
  // are hidden again, or the popup would tell the wrong tier.
  const int stars = ach.StarCount();
  // The number of stars the loop leaves visible, at least 1 and at most the widgets there are:
  // with three widgets a StarCount of 0 gives 1, and 5 gives 3.
  const int shown = std::max(1, std::min(stars, static_cast<int>(Stars.size())));
  // Positions are spread around zero in steps of 120: two stars land at -60 and 60, three at -120,
  // 0 and 120.
  for (int i = 0; i < static_cast<int>(Stars.size()); ++i) {
    if (!Stars[i]) continue;
    Stars[i]->SetActive(i == 0 || i < stars);
    // The row of stars stays in the middle of the card.
    if (auto* r = Stars[i]->GetComponent<rt::RectTransform>())
      r->anchoredPosition.x = 120.0f * (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f);
  }
  ShowRewards(t.Rewards, 3);
  if (Panel) Panel->SetActive(true);
}

// One press handles one card: gameEnd either brings up the next queued achievement or ends this
// popup's turn.
void AchievementNews::OK() {
  Close(Panel.get());
  gameEnd();
}

void AchievementNews::gameEnd() {
  // The true passed to SetUI marks the level as over for MustQueue, which decides whether the
  // entry is shown or queued again.
  if (const Achievement* next = TakeNext(Aches, CrntAchievement)) {
    SetUI(*next, true);
    return;
  }
  // A popup that does not wait for the level's end stops here. One that does has to pass control
  // on, because the result panel is reached through this chain.
  if (!WaitForGameEnd) return;
  TaskNews* tasks = DailyTaskManager::Instance ? DailyTaskManager::Instance->My_taskNewsPanel.get() : nullptr;
  if (tasks)
    tasks->gameEnd();
  else
    NewsChain::ShowResultPanel();
}

void AchievementNews::Describe(rt::Json& out) const {
  DescribeShared(out);
  out["Panel"] = Panel && Panel->activeSelf();
  out["Name"] = Name ? Name->text : std::string();
  out["Desc"] = Desc ? Desc->text : std::string();
  out["queued"] = static_cast<int>(Aches.size());
  out["CrntAchievement"] = CrntAchievement;
}

rt::SceneObject* BuildAchievementNews(rt::Transform* parent, bool waitForGameEnd) {
  rt::BuildScope scope;
  auto* root = ui::Fill("AchievementNews", parent);
  // The component sits on root while only Panel is switched off below, so hiding the card leaves
  // the component's own object active.
  auto* news = root->AddComponent<AchievementNews>();
  news->WaitForGameEnd = waitForGameEnd;
  auto* panel = ui::Fill("Panel", &root->transform());
  panel->GetComponent<rt::RectTransform>()->fullScreen = true;  // the shade reaches the screen's edges
  panel->AddComponent<rt::Image>()->color = {0, 0, 0, 0.7f};
  news->Panel = panel;
  auto* card = ui::Widget("Card", &panel->transform(), ui::kCenter, {0, 0}, {900, 720});
  card->AddComponent<rt::Image>()->sprite = "NewsPanel";
  // Top to bottom: title, icon beside name and description, stars, rewards, OK.
  ui::Label("Title", &card->transform(), ui::kTop, {0, -50}, {800, 70}, "ACHIEVEMENT UNLOCKED", 44.0f);
  news->Icon = ui::Picture("Icon", &card->transform(), ui::kTop, {-300, -150}, {140, 140}, "");
  news->Name = ui::Label("Name", &card->transform(), ui::kTop, {80, -150}, {600, 60}, "", 40.0f);
  news->Desc = ui::Label("Desc", &card->transform(), ui::kTop, {80, -215}, {600, 70}, "", 30.0f);
  auto* stars = ui::Widget("Stars", &card->transform(), ui::kCenter, {0, 30}, {400, 80});
  // The step of 120 matches the one SetUI uses when it centres the row again.
  for (int i = 0; i < 3; ++i) {
    auto* star = ui::Picture("Star" + std::to_string(i), &stars->transform(), ui::kCenter,
                             {-120.0f + 120.0f * static_cast<float>(i), 0}, {80, 80}, "Star");
    if (i > 0) star->gameObject().SetActive(false);
    news->Stars.push_back(&star->gameObject());
  }
  BuildNewsFoot(news, &card->transform(), {0, 190}, {700, 140}, [news] { news->OK(); });
  panel->SetActive(false);
  return root;
}

}  // namespace game
