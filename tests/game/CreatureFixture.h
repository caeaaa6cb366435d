#pragma once
// A clean engine at 60 frames per second with an in-memory profile, the
// game's content and the creature templates; helpers for a small world: flat
// ground, a camera looking north (+Z), the lion and animals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/CameraBrain.h"
#include "content/Content.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "loop/Time.h"
#include "nav/NavMesh.h"
#include "physics/TerrainCollider.h"
#include "prefs/Prefs.h"
#include "random/Random.h"
#include "anim/Animator.h"
#include "hud/GameUIManager.h"
#include "lion/Kavo_Health.h"
#include "lion/LionMainController.h"
#include "menus/LevelAds.h"
#include "menus/MainMenu.h"
#include "profile/ContentCache.h"
#include "profile/MetaManagers.h"
#include "profile/RegisterProfile.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "session/GameManager.h"
#include "ui/Widgets.h"
#include "wildlife/Creatures.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyDataScript.h"

class CreatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Engine::Reset();
    rt::Log::Reset();
    rt::Input::ResetAxes();
    rt::Prefs::Use(nullptr);
    rt::Prefs::ResetMemory();
    rt::Random::Seed(1);
    rt::Content::Reset();
    rt::Time::SetTimeScale(1);
    game::EnemyAI::Dead = false;
    game::LevelAds::Clear();  // hooks other suites may leave behind
    game::GameManager::IsCompleted = false;
    game::MainMenu::levelNumber = 3;
    rt::Prefs::SetInt("ModeToPlay", 0);
    game::ReloadProfileContent();
    game::RegisterProfile();
    game::RegisterCreatures();
    sink_ = rt::Log::AddSink([this](const rt::LogLine& l) { log_.push_back(l.text); });
  }
  void TearDown() override {
    if (session_ && game::GameManager::Instance == session_) game::GameManager::Instance = nullptr;
    rt::Engine::Reset();
    rt::NavMesh::Clear();
    rt::Content::Reset();
    game::MainMenu::levelNumber = 1;
    game::EnemyAI::Dead = false;
    game::GameManager::IsCompleted = false;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt::Engine::Get().Tick(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Flat "Ground" 240 x 240 centred on the origin, at height 0.
  rt::SceneObject* Ground() {
    constexpr float h = 120;
    rt::BuildScope scope;
    auto* g = rt::SceneObject::Create("Ground");
    g->tag = "Ground";
    g->transform().SetPosition({-h, 0, -h});
    auto* t = g->AddComponent<rt::TerrainCollider>();
    t->SetHeights(2, 2 * h, 2 * h, std::vector<float>(4, 0.0f));
    t->isStatic = true;
    // And a navigation mesh over it.
    rt::NavMeshGeometry geo;
    int a = geo.AddVertex({-h, 0, -h}), b = geo.AddVertex({h, 0, -h});
    int c = geo.AddVertex({h, 0, h}), d = geo.AddVertex({-h, 0, h});
    geo.AddTriangle(a, c, b);
    geo.AddTriangle(a, d, c);
    rt::NavMesh::Build(geo, rt::NavMeshSettings{}, false);
    return g;
  }

  // The main camera, behind the origin and looking north (+Z).
  rt::SceneObject* Camera() {
    rt::BuildScope scope;
    auto* c = rt::SceneObject::Create("MainCamera");
    c->transform().SetPosition({0, 5, -10});
    c->AddComponent<rt::CameraBrain>();
    return c;
  }

  // The played lion, dynamic, facing yaw degrees (0 = north, 90 = east).
  game::LionMainController* Lion(rt::Vec3 at = {0, 0, 0}, float yaw = 0) {
    rt::SceneObject* o = rt::Instantiate(game::kLionTemplate, at, rt::Quat::Euler(0, yaw, 0));
    auto* lion = o->GetComponent<game::LionMainController>();
    lion->SetKinematic(false);
    return lion;
  }

  // An animal of the species table, its mind switched on unless asked.
  game::EnemyAI* Animal(game::EnemyType type, rt::Vec3 at, float yaw = 180, bool start = true) {
    const std::string prefab = game::EnemyDataScript::Get().getEnemyPrefab(type);
    rt::SceneObject* o = rt::Instantiate(prefab, at, rt::Quat::Euler(0, yaw, 0));
    auto* ai = o->GetComponent<game::EnemyAI>();
    ai->SetInitData(0, nullptr, game::Role::None);
    if (start) ai->SetEnabled(true);
    return ai;
  }

  // The interface parts the lion talks to: fly slider, attack groups, the
  // five ability buttons.
  game::GameUIManager* Ui() {
    rt::BuildScope scope;
    auto* canvas = rt::ui::MakeCanvas("Canvas");
    auto* ui = canvas->AddComponent<game::GameUIManager>();
    ui->Canvas = &canvas->transform();
    ui->AttackButtons = rt::ui::MakeWidget("AttackButtons", canvas, rt::ui::Anchor::BottomRight, {}, {400, 400});
    ui->AbilityButtons = rt::ui::MakeWidget("AbilityButtons", canvas, rt::ui::Anchor::BottomRight, {}, {400, 400});
    ui->FlyButtons = rt::ui::MakeWidget("FlyButtons", canvas, rt::ui::Anchor::BottomRight, {}, {400, 400});
    ui->FlyingSlider = rt::ui::MakeSlider("FlyingSlider", canvas, rt::ui::Anchor::MiddleRight, {}, {60, 500}, 0, 60, 30);
    const char* names[5] = {"Attack", "Fire", "Jump", "Fly", "Hunt"};
    for (int k = 0; k < 5; ++k) {
      game::GameUIManager::_button b;
      b.PanelType = static_cast<game::GameUIManager::_buttonType>(k);
      b.Btn = rt::ui::MakeButton(names[k], &ui->AttackButtons->transform().gameObject(), rt::ui::Anchor::Center,
                                 {static_cast<float>(k) * 100, 0}, {90, 90}, "Button");
      b.FillImg = rt::ui::MakeFillImage(std::string(names[k]) + "Fill", &b.Btn->gameObject(), rt::ui::Anchor::Center,
                                        {}, {90, 90}, "Fill", rt::Image::FillMethod::Radial360);
      ui->Buttons.push_back(b);
    }
    return ui;
  }

  // The session's counters and its active lion, without its level start: a
  // manager on an inactive object standing in as the scene's instance.
  game::GameManager* Session(rt::SceneObject* lion) {
    rt::BuildScope scope;
    auto* o = rt::SceneObject::Create("GameManager");
    o->SetActive(false);
    session_ = o->AddComponent<game::GameManager>();
    game::GameManager::Instance = session_;
    session_->ActivePlayer = lion;
    if (lion) session_->My_BlendTreeController = lion->GetComponent<game::LionMainController>();
    return session_;
  }

  // The meta-game managers (achievements, daily tasks, currency), started.
  void MetaManagers() {
    game::BuildMetaManagers();
    Frames(1);
  }
  int Ach(int number) const;

  bool Logged(const std::string& text) const {
    for (const auto& l : log_)
      if (l == text) return true;
    return false;
  }
  int CountLogged(const std::string& text) const {
    int n = 0;
    for (const auto& l : log_) n += l == text ? 1 : 0;
    return n;
  }

  std::vector<std::string> log_;

 private:
  int sink_ = 0;
  game::GameManager* session_ = nullptr;
};

inline int CreatureTest::Ach(int number) const {
  auto* m = game::AchievementManager::Instance;
  const game::Achievement* a = m ? m->At(number) : nullptr;
  return a ? a->CurrentAmount() : -1;
}
