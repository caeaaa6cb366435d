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
#include "physics/TerrainCollider.h"
#include "prefs/Prefs.h"
#include "random/Random.h"
#include "wildlife/EnemyAI.h"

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
    sink_ = rt::Log::AddSink([this](const rt::LogLine& l) { log_.push_back(l.text); });
  }
  void TearDown() override {
    rt::Engine::Reset();
    rt::Content::Reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt::Engine::Get().Tick(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Flat "Ground" 400 x 400 centred on the origin, at height 0.
  rt::SceneObject* Ground() {
    rt::BuildScope scope;
    auto* g = rt::SceneObject::Create("Ground");
    g->tag = "Ground";
    g->transform().SetPosition({-200, 0, -200});
    auto* t = g->AddComponent<rt::TerrainCollider>();
    t->SetHeights(2, 400, 400, std::vector<float>(4, 0.0f));
    t->isStatic = true;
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
};
