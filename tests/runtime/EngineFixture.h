#pragma once
#include <gtest/gtest.h>

#include "core/World.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "loop/Input.h"
#include "scene/SceneManager.h"

// A clean engine at 60 frames per second with one empty live scene.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Engine::Reset();
    rt::Log::Reset();
    rt::Input::ResetAxes();
  }
  void TearDown() override { rt::Engine::Reset(); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) rt::Engine::Get().Tick(dt);
  }
  rt::Engine& engine() { return rt::Engine::Get(); }
};
