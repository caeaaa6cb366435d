/*
 * Holds the rules of the achievements and reads them from content. Star count and counter live in
 * the preferences, so the methods that change progress can be const: they write saved values, not
 * members. The star count picks the current tier, whose target is compared with the one counter
 * that all tiers share. Parse enforces what this depends on, namely unique profile keys and rising
 * targets.
 */
#include "rewards/Achievement.h"

#include <algorithm>

#include "content/ContentReader.h"
#include "math/Saturate.h"
#include "prefs/Prefs.h"
#include "profile/ContentCache.h"
#include "profile/Limits.h"

namespace game {

std::string ReplaceAmount(const std::string& text, int value) {
  const std::string v = std::to_string(value);
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
      out += v;
      // Steps over the 'd'; the loop's own increment moves past it.
      ++i;
      continue;
    }
    // "{hunt|hunts}": the word for one, or for any other amount.
    if (text[i] == '{') {
      const size_t bar = text.find('|', i);
      const size_t end = text.find('}', i);
      // Braces count as a word choice only when '{', '|' and '}' come in this order; otherwise the
      // brace is copied like any other character.
      if (bar != std::string::npos && end != std::string::npos && bar < end) {
        out += value == 1 ? text.substr(i + 1, bar - i - 1) : text.substr(bar + 1, end - bar - 1);
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// A damaged profile may hold any star count; 3 and above is complete.
int Achievement::StarCount() const { return std::clamp(rt::Prefs::GetInt(StarCountKey(), 0), 0, 3); }
int Achievement::CurrentAmount() const { return rt::Prefs::GetInt(CrntAmountKey(), 0); }

const AchievementTier& Achievement::GetData() const {
  static const AchievementTier kNone{};
  if (data.empty()) return kNone;
  // The star count is also the index of the tier in progress. With three tiers, 0 stars gives
  // data[0], and 3 stars is held at data[2], the last one.
  const int i = std::min(StarCount(), static_cast<int>(data.size()) - 1);
  return data[i];
}

float Achievement::GetProgress() const {
  const int target = GetData().Amount;
  // The result is not capped: a counter of 15 against a target of 10 gives 1.5.
  return target > 0 ? static_cast<float>(CurrentAmount()) / static_cast<float>(target) : 1.0f;
}

bool Achievement::isComplete() const { return StarCount() > 2; }

bool Achievement::isClaimable() const { return !isComplete() && CurrentAmount() >= GetData().Amount; }

bool Achievement::IncCurrentAmount(int Amount) const {
  const bool before = isClaimable();
  rt::Prefs::SetInt(CrntAmountKey(), rt::SatAdd(CurrentAmount(), Amount));
  // True only on the step that reaches the target. With a target of 10, going from 8 to 11 returns
  // true, and from 11 to 12 false, so a caller can count the achievement once.
  return !before && isClaimable();
}

bool Achievement::IncDirectAmount(int Amount) const {
  const bool before = isClaimable();
  // Replaces the counter instead of adding to it, so a smaller Amount lowers it.
  rt::Prefs::SetInt(CrntAmountKey(), Amount);
  return !before && isClaimable();
}

bool Achievement::Claim() const {
  // The counter is kept, as later tiers build on it. With targets 10, 20 and 30 and a counter of
  // 25, the first claim returns true because 25 already reaches 20, and the second returns false.
  // Whether the tier may be claimed is not tested here; the caller does that first.
  rt::Prefs::SetInt(StarCountKey(), std::min(StarCount() + 1, 3));
  return isClaimable();
}

void Achievement::Reset() const { rt::Prefs::SetInt(StarCountKey(), 0); }

std::string Achievement::Description() const { return ReplaceAmount(Desc, GetData().Amount); }

const AchievementScriptable& AchievementScriptable::Get() {
  return CachedAsset<AchievementScriptable>("AchScriptable", &AchievementScriptable::Parse);
}

AchievementScriptable AchievementScriptable::Parse(const rt::ContentReader& root) {
  root.OnlyFields({"Achievements"});
  AchievementScriptable s;
  // Gameplay advances achievements by position up to 28.
  for (auto& a : root.Array("Achievements", 29)) {
    a.OnlyFields({"Name", "SaveKey", "icon", "Desc", "data"});
    Achievement ach;
    ach.Name = a.Name("Name");
    if (a.Has("SaveKey")) ach.SaveKey = a.Name("SaveKey");
    // Stems are compared as well as names, because a SaveKey can equal the Name of another
    // achievement that has none, and both would then write the same saved values.
    for (const auto& other : s.Achievements) {
      if (other.Name == ach.Name) a.Fail("Name", "\"" + ach.Name + "\" is used twice");
      if (other.KeyStem() == ach.KeyStem())
        a.Fail(a.Has("SaveKey") ? "SaveKey" : "Name", "\"" + ach.KeyStem() + "\" is used twice; it keys the profile");
    }
    ach.icon = a.OptString("icon", "");
    ach.Desc = a.Name("Desc");
    ach.StarCountKey();  // keys made with the content, not on the first kill
    ach.CrntAmountKey();
    if (ach.Desc.find("%d") == std::string::npos) a.Fail("Desc", "must hold \"%d\" for the target");
    int previous = 0;
    for (auto& t : a.Array("data", 3)) {
      t.OnlyFields({"Amount", "Rewards"});
      AchievementTier tier;
      tier.Amount = t.Int("Amount", 1, kMaxContentAmount);
      // Targets of 10 and 10 are refused too: the second tier would be claimable the moment the
      // first was claimed.
      if (tier.Amount <= previous) t.Fail("Amount", "tier targets must rise (the counter is shared)");
      previous = tier.Amount;
      // A row shows and pays two rewards at most.
      for (auto& r : t.Array("Rewards", 1, 2)) tier.Rewards.push_back(RewardData::Parse(r));
      ach.data.push_back(std::move(tier));
    }
    s.Achievements.push_back(std::move(ach));
  }
  return s;
}

}  // namespace game
