/*
 * Builds the whole in-game interface in code: controls, bars and texts, minimap, story, pause and
 * result panels, and the news popups. BuildGameUI creates the canvas with its GameUIManager and
 * sizes the panel table, then each builder adds widgets and stores in the manager the ones it has
 * to reach later. Clicks mostly go the other way through Bind, which looks the manager up when the
 * button is pressed. The table must be sized before the panel builders run, since they write into
 * it by index.
 */
#include "scenes/HudBuilder.h"

#include <functional>
#include <string>

#include "ads/AdObjects.h"
#include "core/SceneObject.h"
#include "hud/BlurEffect.h"
#include "hud/FillImageEffect.h"
#include "hud/GameUIManager.h"
#include "hud/KeepReplayButton.h"
#include "hud/MiniMap.h"
#include "hud/PanelOpener.h"
#include "hud/TypeWriterEffect.h"
#include "hud/UiEffects.h"
#include "lion/LionMainController.h"
#include "menus/AvatarsSel.h"
#include "menus/MenuContent.h"
#include "menus/SoundSettings.h"
#include "rewards/AchievementNews.h"
#include "rewards/TaskNews.h"
#include "session/GameManager.h"
#include "session/TimeManager.h"
#include "ui/Widgets.h"

namespace game {
namespace {

namespace ui = rt::ui;
using UI = GameUIManager;

// Calls an operation of the interface when the button is clicked.
void Bind(rt::Button* b, std::function<void(GameUIManager&)> op) {
  // The manager is looked up at each click and not captured, so a click while there is no instance
  // does nothing.
  b->onClick.AddListener([op = std::move(op)] {
    if (GameUIManager::Instance) op(*GameUIManager::Instance);
  });
}

rt::SceneObject* Group(const char* name, rt::SceneObject* parent) { return ui::MakePanel(name, parent); }

// An ability button whose own image shows the cooldown.
UI::_button Ability(UI::_buttonType type, const char* name, rt::SceneObject* parent, rt::Vec2 pos, float size,
                    const char* sprite) {
  rt::Button* b = ui::MakeButton(name, parent, ui::Anchor::BottomRight, pos, {size, size}, sprite);
  auto* img = b->gameObject().GetComponent<rt::Image>();
  // The button's own image is also the cooldown dial. It starts full at 1, and the entry returned
  // below carries the same image as FillImg, so changing its fill changes the button itself.
  img->imageType = rt::Image::ImageType::Filled;
  img->fillMethod = rt::Image::FillMethod::Radial360;
  img->fillOrigin = 2;
  img->fillAmount = 1;
  UI::_button entry;
  entry.PanelType = type;
  entry.Btn = b;
  entry.FillImg = img;
  return entry;
}

// A bar: background, fill image and "value / max" text, driven by a FillImageEffect.
FillImageEffect* Bar(const char* name, rt::SceneObject* parent, rt::Vec2 pos, rt::Color color) {
  rt::SceneObject* root = ui::MakeWidget(name, parent, ui::Anchor::TopLeft, pos, {520, 44});
  root->AddComponent<rt::Image>()->sprite = "BarBackground";
  // The fill is 512 by 36 in a background of 520 by 44, which leaves a rim of 4 units on every
  // side.
  rt::Image* fill = ui::MakeFillImage(std::string(name) + "Fill", root, ui::Anchor::Center, {}, {512, 36}, "BarFill",
                                      rt::Image::FillMethod::Horizontal, color);
  rt::Text* text = ui::MakeText(std::string(name) + "Text", root, ui::Anchor::Center, {}, {512, 36}, "", 26);
  auto* fx = root->AddComponent<FillImageEffect>();
  fx->fillImgType = FillImageEffect::FillImgType::Fill;
  // The effect sits on the bar's root and is given the fill and the text separately, so callers
  // need to keep only the returned effect to drive both.
  fx->myFillObj = &fill->gameObject();
  fx->myText = text;
  return fx;
}

rt::SceneObject* Panel(const char* name, rt::SceneObject* parent, rt::Color shade) {
  rt::SceneObject* p = ui::MakePanel(name, parent);
  ui::Rt(p)->fullScreen = true;  // the shade covers the whole screen; its parts sit in the middle
  auto* bg = p->AddComponent<rt::Image>();
  bg->sprite = "PanelBackground";
  bg->color = shade;
  // Panels are returned hidden. The callers still add children to them and then store them in the
  // manager's table.
  p->SetActive(false);
  return p;
}

// The player's picture and name in the top-left corner of a panel's card
// (`corner` is the picture's centre); on the card, not on the controls the
// shade dims.
void PlayerBadge(rt::SceneObject* panel, rt::Vec2 corner) {
  const std::vector<std::string>& avatars = MenuContent::Get().Avatars;
  rt::Image* pic = ui::MakeImage("PlayerAvatar", panel, ui::Anchor::Center, corner, {130, 130},
                                 avatars.empty() ? "Avatar0" : avatars.front());
  // The picture already has a sprite, the first avatar or "Avatar0" when the list is empty, before
  // the loader receives the list and the image.
  pic->preserveAspect = true;
  auto* loader = pic->gameObject().AddComponent<AvatarLoader>();
  loader->Avatars = avatars;
  loader->ProfileImage = pic;
  // The name's centre is 92 below the picture's. The picture reaches 65 down and the name 22 up,
  // so 5 units stay between them.
  ui::MakeText("PlayerName", panel, ui::Anchor::Center, {corner.x, corner.y - 92}, {200, 44}, AvatarsSel::ShownName(),
               30);
}

// The buttons that leave a panel, in a row near the bottom of its card.
rt::Button* LeaveButton(const char* name, rt::SceneObject* panel, rt::Vec2 pos, const char* label,
                        void (GameUIManager::*op)()) {
  rt::Button* b = ui::MakeButton(name, panel, ui::Anchor::Center, pos, {300, 120}, "ButtonWide", label);
  b->oncePerShow = true;  // a double tap must not load twice (or skip a level)
  // Takes a pointer to a member function, so one helper serves Home, Restart and Next; the
  // operation runs on the manager that exists at the click.
  Bind(b, [op](GameUIManager& m) { (m.*op)(); });
  return b;
}

// Builds the pause card with its resume and leave buttons, the player's badge and the volume
// sliders. The panel goes into the manager's table at the end, once all its parts are in place.
void BuildPausePanel(GameUIManager& m, rt::SceneObject* canvas) {
  rt::SceneObject* p = Panel("PausePanel", canvas, {0, 0, 0, 0.6f});
  // The panel's own card: its sliders never float over the controls below.
  // Everything sits on the card, laid out from its centre, so the layout is
  // the same at every window shape.
  ui::MakeImage("PauseCard", p, ui::Anchor::Center, {0, 0}, {1000, 820}, "PanelDark");
  ui::MakeText("PausePanelTitle", p, ui::Anchor::Center, {0, 330}, {560, 110}, "PAUSED", 84);
  Bind(ui::MakeButton("ResumeButton", p, ui::Anchor::Center, {0, 170}, {420, 120}, "ButtonWide", "RESUME"),
       [](GameUIManager& g) { g.ResumeButton(); });
  LeaveButton("HomeButton", p, {-240, -310}, "HOME", &GameUIManager::HomeButton);
  LeaveButton("RestartButton", p, {240, -310}, "RESTART", &GameUIManager::RestartButton);
  PlayerBadge(p, {-390, 320});

  // Volumes in decibels on the mixer.
  rt::SceneObject* sound = ui::MakeWidget("SoundSettings", p, ui::Anchor::Center, {0, -60}, {900, 300});
  auto* settings = sound->AddComponent<SoundSettings>();
  auto slider = [&](const char* name, const char* label, float y) {
    ui::MakeText(std::string(name) + "Label", sound, ui::Anchor::Center, {-330, y}, {220, 60}, label, 34);
    // The sliders run from -40 to 0. On a decibel scale 0 leaves the level unchanged and -40 is a
    // hundredth of the amplitude.
    rt::Slider* s = ui::MakeSlider(name, sound, ui::Anchor::Center, {120, y}, {560, 50}, -40, 0, 0);
    return s;
  };
  settings->MusicSlider = slider("MusicSlider", "Music", 90);
  settings->SFXSlider = slider("SFXSlider", "Effects", 0);
  settings->MasterSlider = slider("MasterSlider", "Master", -90);
  // The listeners hold this reference by value and test it on each change, so a slider that moves
  // after the settings component is gone does nothing. The sliders were stored in the settings
  // just above, which is why they can be reached through it here.
  rt::Ref<SoundSettings> ref = settings;
  settings->MusicSlider->onValueChanged.AddListener([ref](float v) { if (ref) ref->SetMusicVol(v); });
  settings->SFXSlider->onValueChanged.AddListener([ref](float v) { if (ref) ref->SetSFXVol(v); });
  settings->MasterSlider->onValueChanged.AddListener([ref](float v) { if (ref) ref->SetMasterVol(v); });
  // The enum's value is the index into Panels, so this relies on BuildGameUI having sized the
  // table first.
  m.Panels[static_cast<size_t>(UI::_panelType::PausePanel)].Prefab = p;
}

// A result panel's card, its title, "Coins earned" and the number under it
// (texts named as the game's scripts and dumps know them).
struct ResultTexts {
  rt::Text* title;
  rt::Text* reward;
};
ResultTexts ResultCard(rt::SceneObject* p, const char* titleName, const char* title, const char* labelName,
                       const char* rewardName) {
  ui::MakeImage(p->name + "Card", p, ui::Anchor::Center, {0, 0}, {1300, 860}, "PanelDark");
  rt::Text* t = ui::MakeText(titleName, p, ui::Anchor::Center, {0, 320}, {900, 110}, title, 84);
  ui::MakeText(labelName, p, ui::Anchor::Center, {0, 190}, {800, 60}, "Coins earned", 40);
  // Both texts go back to the caller, because the free mode panel keeps its title as well as its
  // number while the other two keep only the number. The number reads "0" until it is set.
  return {t, ui::MakeText(rewardName, p, ui::Anchor::Center, {0, 100}, {600, 100}, "0", 80)};
}

void BuildResultPanels(GameUIManager& m, rt::SceneObject* canvas) {
  // Top to bottom on each card: title (the player's badge beside it), coins
  // earned, the video offer, the ways out, and keeping the replay.
  constexpr float kLeaveY = -220;  // the keep-replay button under the row stays within an arrow press of its ends
  rt::SceneObject* free = Panel("FreeModeCompletePanel", canvas, {0.05f, 0.04f, 0.02f, 0.8f});
  // The title is left empty here and handed to the manager as LevelCompleteText. The won and lost
  // panels have fixed titles instead.
  const ResultTexts freeTexts = ResultCard(free, "LevelCompleteText", "", "FreeModeRewardLabel", "FreeMTotalReward");
  m.LevelCompleteText = freeTexts.title;
  m.FreeMTotalReward = freeTexts.reward;
  LeaveButton("HomeButton", free, {-230, kLeaveY}, "HOME", &GameUIManager::HomeButton);
  LeaveButton("RestartButton", free, {230, kLeaveY}, "PLAY AGAIN", &GameUIManager::RestartButton);

  rt::SceneObject* won = Panel("LevelCompletePanel", canvas, {0.02f, 0.06f, 0.02f, 0.8f});
  m.TotalRewardText =
      ResultCard(won, "LevelCompletePanelTitle", "LEVEL COMPLETE", "LevelRewardLabel", "TotalRewardText").reward;
  // Three buttons 300 wide at -420, 0 and 420 leave gaps of 120 and reach 570 to each side, inside
  // the card's half width of 650.
  LeaveButton("HomeButton", won, {-420, kLeaveY}, "HOME", &GameUIManager::HomeButton);
  LeaveButton("RestartButton", won, {0, kLeaveY}, "RESTART", &GameUIManager::RestartButton);
  m.NextLevelButton = &LeaveButton("NextLevelButton", won, {420, kLeaveY}, "NEXT", &GameUIManager::NextButton)->gameObject();

  rt::SceneObject* lost = Panel("LevelFailedPanel", canvas, {0.08f, 0.01f, 0.01f, 0.8f});
  m.LevelFailRewardText =
      ResultCard(lost, "LevelFailedPanelTitle", "LEVEL FAILED", "FailRewardLabel", "LevelFailRewardText").reward;
  LeaveButton("HomeButton", lost, {-230, kLeaveY}, "HOME", &GameUIManager::HomeButton);
  LeaveButton("RestartButton", lost, {230, kLeaveY}, "RETRY", &GameUIManager::RestartButton);

  // A watched video triples the level's reward (reward number 6).
  for (rt::SceneObject* p : {free, won, lost}) {
    // The badge's picture spans -610 to -480, so it stays inside the card's edge at -650 and 30
    // short of the title's box, which starts at -450.
    PlayerBadge(p, {-545, 330});
    // The offer spans -115 to -5 in height and the leave buttons start at -160, so 45 units
    // separate them.
    MakeRewardedVideoButton("ShowRewardedAd", p, ui::Anchor::Center, {0, -60}, {460, 110}, 6, "TRIPLE REWARD");
    MakeKeepReplayButton(p, {0, -365});
  }

  m.Panels[static_cast<size_t>(UI::_panelType::FreeModeCompletePanel)].Prefab = free;
  m.Panels[static_cast<size_t>(UI::_panelType::LevelCompletePanel)].Prefab = won;
  m.Panels[static_cast<size_t>(UI::_panelType::LevelFailedPanel)].Prefab = lost;
}

// The typewriter effect and the panel opener share the panel's object. The opener reports when the
// panel is open, the effect then starts the story, and the single button drives the effect from
// there on.
void BuildStoryPanel(GameUIManager& m, rt::SceneObject* canvas) {
  rt::SceneObject* p = ui::MakeWidget("StoryTellPanel", canvas, ui::Anchor::BottomCenter, {0, 40}, {1500, 360});
  auto* bg = p->AddComponent<rt::Image>();
  bg->sprite = "StoryScroll";
  bg->color = {0.1f, 0.07f, 0.03f, 0.85f};
  auto* tw = p->AddComponent<TypeWriterEffect>();
  auto* opener = p->AddComponent<PanelOpener>();
  tw->_Panel = p;
  tw->StoryText = ui::MakeText("StoryText", p, ui::Anchor::Center, {0, 70}, {1380, 180}, "", 40,
                               rt::TextAlignment::UpperLeft);
  rt::Button* next = ui::MakeButton("_Next_Skip", p, ui::Anchor::BottomRight, {-150, 60}, {260, 90}, "ButtonWide");
  // The effect keeps the button's label as well as the story text, so it can change the wording as
  // the one button moves between its two uses.
  tw->_Next_Skiptext = ui::MakeText("_Next_Skiptext", &next->gameObject(), ui::Anchor::Center, {}, {260, 90}, "Skip -->", 34);
  rt::Ref<TypeWriterEffect> ref = tw;
  next->onClick.AddListener([ref] {
    if (ref) ref->_Next_Skip();
  });
  // The end of the panel's opening animation lets the story begin.
  opener->onOpened.Add([ref] {
    if (ref) ref->OnPanelOut();
  });
  // Hidden only after the listeners are attached, so the first opening already finds the story
  // wired up.
  p->SetActive(false);
  m.StoryPanel = tw;
  m.Panels[static_cast<size_t>(UI::_panelType::StoryTellPanel)].Prefab = p;
}

void BuildControls(GameUIManager& m, rt::SceneObject* canvas) {
  // Dragging the screen looks around; it lies under every control.
  ui::MakeTouchField("TouchField", canvas);

  rt::Joystick* stick = ui::MakeJoystick("JoyStick", canvas, ui::Anchor::BottomLeft, {260, 260}, {340, 340});
  m.JoyStick = &stick->gameObject();

  // The slots are fixed: 0 Attack, 1 Fire, 2 Jump, 3 Fly, 4 Hunt. They are filled out of order
  // because Hunt belongs to the ability group and Fly has a group of its own. The handlers below
  // use the same numbers, so a button that moves to another slot must take its handler along.
  m.Buttons.resize(5);
  // Attack, ability and flying buttons sit under separate parents that the manager holds, so each
  // set can be shown or hidden as one.
  rt::SceneObject* attack = Group("AttackButtons", canvas);
  m.AttackButtons = attack;
  m.Buttons[0] = Ability(UI::_buttonType::Attack, "Attack", attack, {-210, 210}, 230, "ClawIcon");
  rt::SceneObject* ability = Group("AbilityButtons", canvas);
  m.AbilityButtons = ability;
  m.Buttons[1] = Ability(UI::_buttonType::Fire, "Fire", ability, {-470, 160}, 160, "FireIcon");
  m.Buttons[2] = Ability(UI::_buttonType::Jump, "Jump", ability, {-200, 470}, 160, "JumpIcon");
  m.Buttons[4] = Ability(UI::_buttonType::Hunt, "Hunt", ability, {-440, 420}, 160, "HuntIcon");
  rt::SceneObject* fly = Group("FlyButtons", canvas);
  m.FlyButtons = fly;
  m.Buttons[3] = Ability(UI::_buttonType::Fly, "Fly", fly, {-680, 150}, 150, "WingsIcon");
  rt::Slider* slider = ui::MakeSlider("FlyingSlider", fly, ui::Anchor::MiddleRight, {-110, 40}, {70, 520}, 8, 90, 35);
  // The slider is 70 wide and 520 tall, so it has to run vertically, with the larger values at the
  // top.
  slider->direction = rt::Slider::Direction::BottomToTop;
  slider->gameObject().SetActive(false);
  m.FlyingSlider = slider;

  Bind(m.Buttons[0].Btn.get(), [](GameUIManager& g) { g.ClawAttack(); });
  Bind(m.Buttons[1].Btn.get(), [](GameUIManager& g) { g.FireAttack(); });
  Bind(m.Buttons[2].Btn.get(), [](GameUIManager& g) { g.Jump(); });
  Bind(m.Buttons[3].Btn.get(), [](GameUIManager& g) { g.Fly(); });
  Bind(m.Buttons[4].Btn.get(), [](GameUIManager& g) { g.HuntAttack(); });

  rt::Button* eat = ui::MakeButton("EatButton", canvas, ui::Anchor::BottomRight, {-700, 380}, {150, 150}, "EatIcon");
  eat->oncePerShow = true;  // one carcass, one meal
  Bind(eat, [](GameUIManager& g) {
    // The click sound is played here, before the meal starts.
    g.ButtonSound();
    g.Eat();
  });
  eat->gameObject().SetActive(false);
  m.EatButton = &eat->gameObject();
  rt::Button* drink = ui::MakeButton("DrinkButton", canvas, ui::Anchor::BottomRight, {-900, 160}, {150, 150}, "DrinkIcon");
  drink->onClick.AddListener([] {
    if (GameUIManager::Instance) GameUIManager::Instance->ButtonSound();
    // Drinking goes straight to the lion's controller. The scene creates GameManager after this
    // interface, so it can only be looked up at the click, and nothing happens while it or the
    // controller is absent.
    auto* gm = GameManager::Instance;
    if (gm && gm->My_BlendTreeController) gm->My_BlendTreeController->Drink();
  });
  drink->gameObject().SetActive(false);
  m.DrinkButton = &drink->gameObject();
  rt::Button* sw = ui::MakeButton("PlayerSwitchBtn", canvas, ui::Anchor::BottomRight, {-900, 380}, {150, 150}, "SwitchIcon");
  sw->gameObject().SetActive(false);
  m.PlayerSwitchBtn = &sw->gameObject();

  Bind(ui::MakeButton("PauseButton", canvas, ui::Anchor::TopRight, {-90, -90}, {120, 120}, "PauseIcon"),
       [](GameUIManager& g) { g.PauseButton(); });
}

void BuildTexts(GameUIManager& m, rt::SceneObject* canvas, TimeManager& timer) {
  // The bars end at 580 so they stay clear of the centred timer down to 5:4.
  m.HealthBar = Bar("HealthBar", canvas, {60, -60}, {0.85f, 0.15f, 0.12f, 1});
  // This bar lies 55 below the health bar. Each is 44 high, so 11 units stay free between them.
  m.StaminaBar = Bar("StaminaBar", canvas, {60, -115}, {0.95f, 0.75f, 0.15f, 1});

  rt::SceneObject* timerUI = ui::MakeWidget("TimerUI", canvas, ui::Anchor::TopCenter, {0, -70}, {300, 90});
  timerUI->AddComponent<rt::Image>()->sprite = "TimerBackground";
  // The timer is given its own text and container here, so it can update and hide them without
  // going through the interface manager.
  timer.TimerText = ui::MakeText("TimerText", timerUI, ui::Anchor::Center, {}, {300, 90}, "00 : 00", 52);
  timer.TimerUI = timerUI;

  rt::SceneObject* scroll = ui::MakeWidget("Scroll", canvas, ui::Anchor::TopCenter, {0, -210}, {1000, 130});
  scroll->AddComponent<rt::Image>()->sprite = "TaskScroll";
  scroll->AddComponent<AutoInActivate>();
  m.TaskdetailsText = ui::MakeText("TaskdetailsText", scroll, ui::Anchor::Center, {}, {960, 120}, "", 36);
  // The scroll starts hidden, but the manager holds both it and its text, so the text can be set
  // before the scroll is shown.
  scroll->SetActive(false);
  m.Scroll = scroll;

  rt::SceneObject* tasks = ui::MakeWidget("TaskButtons", canvas, ui::Anchor::MiddleLeft, {90, 160}, {140, 140});
  Bind(ui::MakeButton("OpenScroll", tasks, ui::Anchor::Center, {}, {120, 120}, "TaskIcon"),
       [](GameUIManager& g) { g.OpenScroll(); });
  m.TaskButtons = tasks;
  // TaskButton and TaskCheckMark are filled side by side, so index 0 in both means the same task.
  // Another button needs its check mark added in the same order.
  m.TaskButton.push_back(tasks);
  rt::Image* check = ui::MakeImage("TaskCheckMark", tasks, ui::Anchor::TopRight, {}, {48, 48}, "CheckMark");
  check->gameObject().SetActive(false);
  m.TaskCheckMark.push_back(&check->gameObject());

  rt::SceneObject* detail = ui::MakeWidget("TaskDetailPanel", canvas, ui::Anchor::MiddleLeft, {420, 160}, {500, 200});
  detail->SetActive(false);
  m.TaskDetailPanel = detail;
  m.StartObjectiveText = ui::MakeText("StartObjectiveText", detail, ui::Anchor::Center, {}, {480, 180}, "", 30);

  // The counters sit in one row under the bars: kills from 120 to 320, coins from 340 to 540. The
  // stamina bar ends at -159 and the row starts at -170.
  rt::SceneObject* kills = ui::MakeWidget("killTextContainer", canvas, ui::Anchor::TopLeft, {120, -170}, {200, 50});
  m.killTextContainer = kills;
  m.KillText = ui::MakeText("KillText", kills, ui::Anchor::Center, {}, {200, 50}, "", 32);
  rt::SceneObject* coins = ui::MakeWidget("Cointextcontainer", canvas, ui::Anchor::TopLeft, {340, -170}, {200, 50});
  m.Cointextcontainer = coins;
  m.cointext = ui::MakeText("cointext", coins, ui::Anchor::Center, {}, {200, 50}, "", 32);
  // Spans 410 to 570 at the health bar's height, so it lies over the right end of that bar, which
  // reaches 580. It is made after the bar for that reason.
  m.HealthIncreaseText = ui::MakeText("HealthIncreaseText", canvas, ui::Anchor::TopLeft, {410, -60}, {160, 50}, "", 30);
  m.FlyUp = "FlyUpIcon";
  m.FlyDown = "FlyDownIcon";
}

MiniMapView* BuildMiniMap(rt::SceneObject* canvas) {
  rt::SceneObject* map = ui::MakeWidget("MiniMap", canvas, ui::Anchor::TopRight, {-215, -30}, {240, 240});
  map->AddComponent<rt::Image>()->sprite = "MiniMapFrame";
  // Returned and not stored in the manager, because the scene passes the minimap to GameManager
  // through GameUIParts.
  return map->AddComponent<MiniMapView>();
}

}  // namespace

// Returns the manager and the minimap view, the two parts the scene needs afterwards. The timer
// must already exist, since its widgets are assigned while the texts are built.
GameUIParts BuildGameUI(TimeManager& timer) {
  rt::SceneObject* canvas = ui::MakeScreenCanvas("GameUI", 0);
  GameUIParts parts;
  auto* m = canvas->AddComponent<GameUIManager>();
  parts.ui = m;
  m->Canvas = &canvas->transform();
  // Sizes the table before the panel builders index into it, and gives each entry the type equal
  // to its position. A new panel type needs a larger size here.
  m->Panels.resize(5);
  for (size_t i = 0; i < m->Panels.size(); ++i) m->Panels[i].PanelType = static_cast<UI::_panelType>(i);

  // The hunt's red vignette tints the world under the controls, not the
  // controls themselves.
  rt::Image* blur = ui::MakeImage("Blur", canvas, ui::Anchor::Center, {}, {}, "Vignette", {0.55f, 0.06f, 0.02f, 0});
  blur->gameObject().GetComponent<rt::RectTransform>()->Stretch();
  blur->gameObject().GetComponent<rt::RectTransform>()->fullScreen = true;
  // The vignette covers the whole screen, so it must not take touches meant for the look-around
  // field. Its colour starts with an alpha of 0, which keeps it invisible until the effect raises
  // it.
  blur->raycastTarget = false;
  m->Blur = blur->gameObject().AddComponent<BlurEffect>();

  // The order of these calls layers the interface: controls over the vignette, panels over the
  // controls, and the news popups last.
  BuildControls(*m, canvas);
  BuildTexts(*m, canvas, timer);
  parts.miniMap = BuildMiniMap(canvas);

  BuildStoryPanel(*m, canvas);
  BuildPausePanel(*m, canvas);
  BuildResultPanels(*m, canvas);

  // The news of the level, shown between its end and the result panel.
  BuildAchievementNews(&canvas->transform(), true);
  // With true the popup waits for the level's end, and after its last queued task it brings up the
  // result panel.
  BuildTaskNews(&canvas->transform(), true);
  return parts;
}

}  // namespace game
