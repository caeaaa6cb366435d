#include "profile/PlayerDataScript.h"

#include <string>

#include "content/ContentReader.h"
#include "log/Log.h"
#include "prefs/Prefs.h"
#include "profile/ContentCache.h"
#include "rewards/CustomRewardType.h"

namespace game {

int PlayerDataScript::ActiveIndex() const {
  const int stored = rt::Prefs::GetInt("ActiveLionIndex", 0);
  if (stored >= 0 && stored < getSkinTotal()) return stored;
  rt::Log::Warn("ActiveLionIndex " + std::to_string(stored) + " is outside the roster; playing " +
                (Players.empty() ? std::string("nobody") : Players.front().Name));
  return 0;
}

const PlayerData* PlayerDataScript::getPlayerData(int x) const {
  if (Players.empty()) return nullptr;
  if (x == -1) return &Players[ActiveIndex()];
  if (x < 0 || x >= getSkinTotal()) return nullptr;
  return &Players[x];
}

const LionMaterial* PlayerDataScript::FindMaterial(const std::string& name) const {
  for (const auto& m : Materials)
    if (m.Name == name) return &m;
  return nullptr;
}

const PlayerDataScript& PlayerDataScript::Get() {
  return CachedAsset<PlayerDataScript>("PlayerDataScript", &PlayerDataScript::Parse);
}

namespace {

rt::Color ReadColor(const rt::ContentReader& r, std::string_view field) {
  auto v = r.FloatArray(field, 0.0f, 1.0f, 3);
  return rt::Color{v[0], v[1], v[2], 1.0f};
}

}  // namespace

PlayerDataScript PlayerDataScript::Parse(const rt::ContentReader& root) {
  root.OnlyFields({"MainMenuPrefab", "GamePlayPrefab", "Materials", "Players"});
  PlayerDataScript d;
  d.MainMenuPrefab = root.Name("MainMenuPrefab");
  d.GamePlayPrefab = root.Name("GamePlayPrefab");
  for (auto& m : root.Array("Materials", 1)) {
    m.OnlyFields({"Name", "primary", "secondary", "accent", "lion"});
    LionMaterial mat;
    mat.Name = m.Name("Name");
    if (d.FindMaterial(mat.Name)) m.Fail("Name", "material \"" + mat.Name + "\" is listed twice");
    mat.primary = ReadColor(m, "primary");
    mat.secondary = ReadColor(m, "secondary");
    mat.accent = ReadColor(m, "accent");
    if (m.Has("lion")) {
      const rt::ContentReader f = m.Child("lion");
      f.OnlyFields({"mane", "maneTips", "eyes", "maneSize", "bodyScale", "markings"});
      mat.hasFeatures = true;
      LionFeatures& lf = mat.features;
      lf.mane = ReadColor(f, "mane");
      lf.maneTips = ReadColor(f, "maneTips");
      lf.eyes = ReadColor(f, "eyes");
      lf.maneSize = f.Float("maneSize", 0.0f, 2.0f);
      lf.bodyScale = f.Float("bodyScale", 0.8f, 1.25f);
      if (f.Has("markings"))
        for (const std::string& name : f.StringArray("markings")) {
          bool known = false;
          for (const char* k : kLionMarkings) known = known || name == k;
          if (!known) f.Fail("markings", "\"" + name + "\" is no marking (Scar, Brow, Blaze, Stripes, Rosettes, Socks, Saddle)");
          lf.markings.push_back(name);
        }
    }
    d.Materials.push_back(std::move(mat));
  }
  static constexpr const char* kLions[] = GAME_CUSTOM_REWARD_NAMES;
  auto players = root.Array("Players", kLionRewardKinds, kLionRewardKinds);
  for (size_t i = 0; i < players.size(); ++i) {
    const auto& p = players[i];
    p.OnlyFields({"Kind", "Name", "LionMat", "WingsMat", "Attack", "Health", "Stamina", "AttackSpeed", "Mobility",
                  "CardSprite", "unlockType", "HowToUnlock", "Price", "AdsAmount"});
    // The reward kind a lion answers to is its position; the label keeps
    // the author from shifting the list by mistake.
    if (p.Name("Kind") != kLions[i])
      p.Fail("Kind", std::string("entry ") + std::to_string(i) + " must be " + kLions[i]);
    PlayerData pd;
    pd.Name = p.Name("Name");
    for (const auto& other : d.Players)
      if (other.Name == pd.Name) p.Fail("Name", "\"" + pd.Name + "\" is used twice; names key the profile");
    pd.LionMat = p.Name("LionMat");
    if (!d.FindMaterial(pd.LionMat)) p.Fail("LionMat", "names no material of \"Materials\"");
    pd.WingsMat = p.Name("WingsMat");
    if (!d.FindMaterial(pd.WingsMat)) p.Fail("WingsMat", "names no material of \"Materials\"");
    pd.Attack = p.Float("Attack", 1.0f, 10000.0f);
    pd.Health = p.Float("Health", 1.0f, 100000.0f);
    pd.Stamina = p.Float("Stamina", 1.0f, 100000.0f);
    pd.AttackSpeed = p.Float("AttackSpeed", 0.0f, 1000.0f);
    pd.Mobility = p.Float("Mobility", 0.0f, 1000.0f);
    pd.CardSprite = p.Name("CardSprite");
    if (pd.CardSprite != LionSprite(static_cast<int>(i)))
      p.Fail("CardSprite", "a roster lion's picture is \"" + LionSprite(static_cast<int>(i)) + "\" (its index)");
    pd.unlockType = static_cast<PlayerUnlockType>(p.Enum("unlockType", {"Coins", "GamePlay", "Ads", "CoinsAndAds"}));
    pd.HowToUnlock = p.OptString("HowToUnlock", "");
    pd.Price = p.OptInt("Price", 0, 0);
    pd.AdsAmount = p.OptInt("AdsAmount", 0, 0);
    switch (pd.unlockType) {
      case PlayerUnlockType::GamePlay:
        if (pd.HowToUnlock.empty()) p.Fail("HowToUnlock", "a lion won by play needs its hint");
        break;
      case PlayerUnlockType::Coins:
        if (i > 0 && pd.Price <= 0) p.Fail("Price", "a lion bought with coins needs a price above 0");
        break;
      case PlayerUnlockType::Ads:
        if (pd.AdsAmount <= 0) p.Fail("AdsAmount", "a lion unlocked by videos needs at least one video");
        break;
      case PlayerUnlockType::CoinsAndAds:
        if (pd.Price <= 0) p.Fail("Price", "needs a price above 0");
        if (pd.AdsAmount <= 0) p.Fail("AdsAmount", "needs at least one video");
        break;
    }
    d.Players.push_back(std::move(pd));
  }
  // Career levels 2, 8 and 14 unlock these lions whatever their kind; their
  // screen shows only the hint, so they must be of kind GamePlay.
  for (int i : {1, 4, 7})
    if (d.Players[i].unlockType != PlayerUnlockType::GamePlay)
      players[i].Fail("unlockType", "lions 1, 4 and 7 are won by play and must be GamePlay");
  return d;
}

}  // namespace game
