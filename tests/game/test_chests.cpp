/*
 * Tests reward chests from the panel's point of view: showing a chest, opening it into a card,
 * claiming the reward, and queueing a chest that arrives too early. The order is init, Open,
 * Claim; Claim does nothing before Open, and a new chest can be shown only once the current one is
 * gone. Rewards land in the saved preferences, so the tests compare those before and after a
 * claim.
 */
#include <map>
#include <set>
#include <string>

#include "ProfileFixture.h"
#include "profile/PlayerDataScript.h"
#include "rewards/Chest.h"
#include "rewards/ChestReward.h"
#include "rewards/RewardsManager.h"
#include "shop/Card.h"
#include "shop/CardData.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

class Chests : public ProfileTest {
 protected:
  // Each test starts the managers before calling this, because RewardsManager::Instance is used
  // here without a check.
  game::ChestReward* Panel() {
    game::BuildChestReward(Canvas());
    Frames(1);
    return game::RewardsManager::Instance->OpenChestPanel.get();
  }
  // Everything the profile holds, as numbers.
  static std::map<std::string, int> Ints() {
    std::map<std::string, int> out;
    for (const auto& e : rt::Prefs::All()) out[e.key] = rt::Prefs::GetInt(e.key, 0);
    return out;
  }
};

TEST_F(Chests, AnEpicChestAlwaysGivesTheDrawnCardsThirdItem) {
  // Level 3 is stored before the managers start; opening a chest then pays 3 + 1 = 4 experience.
  rt::Prefs::SetInt("XpLvl", 3);
  StartManagers();
  auto* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->card.get(), nullptr);
  std::set<std::string> drawn;
  for (int round = 0; round < 12; ++round) {
    ASSERT_TRUE(panel->init("EpicChest", false));
    EXPECT_TRUE(panel->Panel->activeSelf());
    EXPECT_TRUE(panel->OpenBtn->activeSelf());
    // Before opening the player sees the chest; after, the card it became.
    EXPECT_TRUE(panel->SpawnedObj->gameObject().activeInHierarchy());
    EXPECT_FALSE(panel->card->gameObject().activeInHierarchy());
    const int xp = game::XpManager::GetXp();
    panel->Open();
    EXPECT_FALSE(panel->SpawnedObj->gameObject().activeInHierarchy());
    EXPECT_TRUE(panel->card->gameObject().activeInHierarchy());
    EXPECT_EQ(game::XpManager::GetXp(), xp + 4);  // n + 1, before the draw
    game::Chest* chest = panel->SpawnedObj.get();
    ASSERT_NE(chest->CrntData, nullptr);
    const game::CardData& card = *chest->CrntData;
    drawn.insert(card.Name);
    // Tier 2 is Epic, the same number that picks the card's third item, whatever card was drawn.
    EXPECT_EQ(card.CurrentDiff, 2);
    const int amount = card.Item[2].Amount.Amount;
    EXPECT_EQ(panel->card->Amount->text, "x" + std::to_string(amount));
    EXPECT_TRUE(panel->card->Glow->gameObject().activeSelf());

    // Taken after opening, so the 4 experience paid by Open does not mix with an experience card's
    // own reward.
    auto before = Ints();
    panel->Claim();
    Frames(1);
    auto after = Ints();
    // Currencies and experience have fixed keys. For a lion card the reward type doubles as the
    // index into Players, and the amount goes to that lion's card count.
    switch (card.customRewardType) {
      case game::CustomRewardType::COINS: EXPECT_EQ(after["Coins"], before["Coins"] + amount); break;
      case game::CustomRewardType::GEMS: EXPECT_EQ(after["Crystals"], before["Crystals"] + amount); break;
      case game::CustomRewardType::XP: EXPECT_EQ(after["Xp"], before["Xp"] + amount); break;
      default: {
        const auto& lion = game::PlayerDataScript::Get().Players[static_cast<int>(card.customRewardType)];
        EXPECT_EQ(after[lion.CardQuantityKey()], before[lion.CardQuantityKey()] + amount);
      }
    }
    EXPECT_FALSE(panel->Panel->activeSelf());
    // Claim must let go of the chest, or the init of the next round would be refused.
    EXPECT_EQ(panel->SpawnedObj.get(), nullptr);
    EXPECT_FALSE(rt::Prefs::HasKey("DailyTaskChestisClaimed") && rt::Prefs::GetInt("DailyTaskChestisClaimed", 0) == 1);
  }
  EXPECT_GT(drawn.size(), 3u);  // drawn over the whole collection
}

TEST_F(Chests, TheDrawCoversEveryCardAlikeAndTheTierPicksTheItem) {
  StartManagers();
  auto* panel = Panel();
  std::map<std::string, int> seen;
  std::map<int, int> items;
  const int rounds = 1400;
  for (int i = 0; i < rounds; ++i) {
    panel->init("RandomChest", false);
    // The chest is opened directly and never claimed, so the loop destroys it and clears the
    // panel's reference itself; otherwise the panel would still count as busy.
    panel->SpawnedObj->Open();
    seen[panel->SpawnedObj->CrntData->Name]++;
    items[panel->SpawnedObj->CrntData->CurrentDiff]++;
    rt::Destroy(&panel->SpawnedObj->gameObject());
    panel->SpawnedObj = nullptr;
    Frames(1);
  }
  auto& cc = game::CardsCollection::Get();
  const size_t cards = cc.Lions.size() + cc.Abilities.size() + cc.Currency.size();
  // Cards are counted by name, so this also requires that no two cards share one.
  ASSERT_EQ(seen.size(), cards);
  for (const auto& [name, n] : seen) EXPECT_NEAR(n, rounds / double(cards), rounds / double(cards) * 0.4) << name;
  // Each tier is expected about 467 times in 1400 rounds, give or take 70.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(items[k], rounds / 3.0, rounds * 0.05) << k;
}

TEST_F(Chests, OnlyTheDailyChestMarksTheDaysChestClaimed) {
  StartManagers();
  auto* panel = Panel();
  for (const char* chest : {"LevelUpChest", "CommonChest"}) {
    // The second argument of init tells whether this is the daily chest, and only a claim with it
    // set marks the day's chest as claimed.
    panel->init(chest, false);
    panel->Open();
    panel->Claim();
    Frames(1);
    EXPECT_EQ(rt::Prefs::GetInt("DailyTaskChestisClaimed", 0), 0) << chest;
  }
  panel->init("DailyChest", true);
  panel->Open();
  panel->Claim();
  EXPECT_EQ(rt::Prefs::GetInt("DailyTaskChestisClaimed", 0), 1);
}

TEST_F(Chests, AChestArrivingWhileOneIsShownWaitsForTheClaim) {
  StartManagers();
  auto* panel = Panel();
  ASSERT_TRUE(panel->init("CommonChest", false));
  // False here means queued, not lost: the epic chest appears by itself once the common one has
  // been claimed.
  EXPECT_FALSE(panel->init("EpicChest", false));
  EXPECT_EQ(panel->SpawnedObj->gameObject().name, "CommonChest");
  panel->Claim();  // not opened yet: nothing to claim, nothing happens
  EXPECT_EQ(panel->SpawnedObj->gameObject().name, "CommonChest");
  panel->Open();
  panel->Claim();
  Frames(1);
  ASSERT_NE(panel->SpawnedObj.get(), nullptr);
  EXPECT_EQ(panel->SpawnedObj->gameObject().name, "EpicChest");
  EXPECT_EQ(panel->SpawnedObj->chestType, game::DifficultyType::Epic);
  // An unknown template shows nothing and leaves the panel usable.
  panel->Open();
  // With this claim the queue is empty, so the false returned below comes from the unknown name
  // and not from a chest still on show.
  panel->Claim();
  Frames(1);
  EXPECT_FALSE(panel->init("NoSuchChest", false));
  EXPECT_FALSE(panel->Panel->activeSelf());
}

}  // namespace
