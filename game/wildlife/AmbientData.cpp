/*
 * Reads the ambient tuning from its content file, checks it and caches it. Get throws on bad
 * content, while GetOrDefault logs the error and falls back; the validator runs the same Parse, so
 * both apply the same rules.
 */
#include "wildlife/AmbientData.h"

#include <string>

#include "content/Content.h"
#include "content/ContentReader.h"
#include "log/Log.h"

namespace game {
namespace {
constexpr const char* kName = "AmbientData";
constexpr const char* kFile = "ambient.json";
}  // namespace

AmbientData AmbientData::Parse(const rt::ContentReader& root) {
  root.OnlyFields({"rabbit", "rabbitsAroundPlayer", "initialCoinBags", "markHideRange", "swarmToggleStartsOn"});
  AmbientData d;
  auto rabbit = root.Child("rabbit");
  rabbit.OnlyFields({"actions"});
  int total = 0;
  for (auto& a : rabbit.Array("actions", 1)) {
    a.OnlyFields({"type", "WEIGHT", "TIME"});
    RabbitController::_animation act;
    // The result is cast straight to animType, so this list must keep that enum's order.
    act.type = static_cast<animType>(a.Enum("type", {"Idle", "Groom", "Look", "Stand", "Dig", "Eat", "Run", "Jump"}));
    act.WEIGHT = a.Int("WEIGHT", 0, 1000);
    act.TIME = a.Int("TIME", 1, 120);
    total += act.WEIGHT;
    d.rabbitActions.push_back(act);
  }
  // Single weights may be 0, but not all: 0 and 5 pass, 0 and 0 fail.
  if (total <= 0) rabbit.Fail("actions", "the weights must add up to more than 0");
  d.rabbitsAroundPlayer = root.Int("rabbitsAroundPlayer", 0, 50);
  d.initialCoinBags = root.Int("initialCoinBags", 0, 100);
  d.markHideRange = root.Float("markHideRange", 0.0f, 100.0f);
  d.swarmToggleStartsOn = root.Bool("swarmToggleStartsOn");
  return d;
}

const AmbientData& AmbientData::Get() {
  static AmbientData data;
  static std::string root;
  static bool loaded = false;
  // Reloads when the content root changes. The root and flag are set only after Parse succeeds, so
  // a failed load is tried again on the next call.
  if (!loaded || root != rt::Content::Root()) {
    rt::Content::Register(kName, kFile);
    data = Parse(rt::Content::Read(kName));
    root = rt::Content::Root();
    loaded = true;
  }
  return data;
}

const AmbientData& AmbientData::GetOrDefault() {
  static const AmbientData defaults = [] {
    AmbientData d;
    // One idle action keeps the list from being empty.
    d.rabbitActions = {{animType::Idle, 1, 3}};
    return d;
  }();
  try {
    return Get();
  } catch (const rt::ContentError& e) {
    rt::Log::Error(e.what());
    return defaults;
  }
}

void RegisterAmbientValidator() {
  rt::Content::Register(kName, kFile);
  rt::Content::RegisterValidator(kName, [](rt::ContentReader& r) { (void)AmbientData::Parse(r); });
}

}  // namespace game
