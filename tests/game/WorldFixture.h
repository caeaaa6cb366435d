/*
 * Gives each test a reset engine with the world scene registered under number 7 but not yet
 * loaded. The reset comes before the registration, which is made on the fresh engine's scene
 * manager. The world exists only once a test calls Build, and Frames then runs it in steps of 0.02
 * s.
 */
#pragma once
// The world of content/world.json built into a live scene, with the
// navigation cache in this test binary's own temporary directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "log/Log.h"
#include "loop/Engine.h"
#include "scene/SceneManager.h"
#include "scenes/World.h"

class WorldTest : public ::testing::Test {
 protected:
  static constexpr int kWorldScene = 7;

  static std::filesystem::path CacheRoot() {
    const char* base = std::getenv("SAVANNA_TEST_TMP");
    return std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "world-cache";
  }

  void SetUp() override {
    // Replaces a value already set, for the whole process, and must come before Build so that the
    // cache lands under CacheRoot.
    setenv("XDG_CACHE_HOME", CacheRoot().c_str(), 1);
    rt::Engine::Reset();
    rt::Log::Reset();
    rt::Content::Reset();
    auto& sm = rt::Engine::Get().scenes();
    sm.ClearRegistrations();
    sm.Register(kWorldScene, "World", [](rt::Scene& s) { game::BuildWorld(s); });
  }
  void TearDown() override { rt::Engine::Reset(); }

  game::World& Build() {
    rt::Engine::Get().scenes().LoadImmediate(kWorldScene);
    EXPECT_NE(game::World::Instance, nullptr);
    return *game::World::Instance;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt::Engine::Get().Tick(0.02f);
  }
};
