/*
 * Grants rewards through RewardsManager and checks the saved profile, the achievement counters,
 * the log and the box that shows a reward. Direct rewards are judged by a reading taken before and
 * after, because the grants of one test share a profile and add up. The managers must be started
 * before a grant is made, since the tests reach them through their instance pointers. The reward
 * box test starts no managers: it builds the box and hands it a kind and an amount.
 */
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "profile/PlayerDataScript.h"
#include "rewards/Achievement.h"
#include "rewards/AchievementManager.h"
#include "rewards/RewardShow.h"
#include "rewards/RewardsManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

using game::CustomRewardType;
using game::RewardData;

class Rewards : public ProfileTest {
 protected:
  int Ach(int n) const { return game::AchievementManager::Instance->At(n)->CurrentAmount(); }
  // Reads the whole list, so that a grant which advances an achievement it should leave alone
  // shows up too.
  std::vector<int> AllAch() const {
    std::vector<int> v;
    for (int i = 0; i < game::AchievementManager::Instance->Count(); ++i) v.push_back(Ach(i));
    return v;
  }
};

TEST_F(Rewards, EveryKindGrantsWhatItSaysAndCountsWhereItShould) {
  StartManagers();
  auto* rm = game::RewardsManager::Instance;
  ASSERT_NE(rm, nullptr);
  const auto& roster = game::PlayerDataScript::Get();

  struct Case {
    CustomRewardType kind;
    int amount;
    const char* key;              // the profile entry that grows
    std::vector<int> achievements;  // advanced by the amount
  } cases[] = {
      {CustomRewardType::GEMS, 25, "Crystals", {}},
      {CustomRewardType::COINS, 300, "Coins", {}},
      {CustomRewardType::XP, 40, "Xp", {3, 12, 23}},
      {CustomRewardType::ZEUS, 10, "ZeusCardQuantity", {2, 13, 22}},
      {CustomRewardType::MUFASA, 4, "MufasaCardQuantity", {2, 13, 22}},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, as earlier grants stay: achievement 2 gains 10 from the ZEUS row
    // and then 4 more from the MUFASA row.
    const std::vector<int> before = AllAch();
    const int was = rt::Prefs::GetInt(c.key, 0);
    rm->GiveReward(RewardData{c.kind, c.amount});
    EXPECT_EQ(rt::Prefs::GetInt(c.key, 0), was + c.amount) << c.key;
    std::vector<int> expected = before;
    for (int n : c.achievements) expected[n] += c.amount;
    EXPECT_EQ(AllAch(), expected) << c.key;
    EXPECT_TRUE(Logged(std::string("RD.rewardType : ") + game::CustomRewardTypeName(c.kind)));
  }
  EXPECT_EQ(roster.Players[2].GetCardQuantity(), 10);
  EXPECT_TRUE(Logged("Player : 2"));
}

TEST_F(Rewards, ANoneRewardGrantsNothingAndTouchesNoLion) {
  StartManagers();
  const auto before = rt::Prefs::All();
  game::RewardsManager::Instance->GiveReward(RewardData{CustomRewardType::NONE, 10});
  game::RewardsManager::Instance->GiveReward(RewardData{static_cast<CustomRewardType>(57), 10});
  const auto after = rt::Prefs::All();
  ASSERT_EQ(before.size(), after.size());
  // A card entry made for some lion would add a key or shift the order; the coins are checked by
  // value below.
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].key, after[i].key);
  EXPECT_TRUE(Logged("RD.rewardType : NONE"));
  EXPECT_EQ(game::CurrencyManager::instance->GetCoins(), 500);
}

TEST_F(Rewards, ShopOffersPayCurrencyOrCards) {
  StartManagers();
  auto* rm = game::RewardsManager::Instance;
  rm->GiveReward(game::ShopCardType::CurrencyExchange, CustomRewardType::GEMS, 30);
  rm->GiveReward(game::ShopCardType::CurrencyExchange, CustomRewardType::XP, 70);  // anything but gems pays coins
  rm->GiveReward(game::ShopCardType::Cards, CustomRewardType::LEO, 15);
  rm->GiveReward(game::ShopCardType::Chest, CustomRewardType::COINS, 999);
  EXPECT_EQ(game::CurrencyManager::instance->GetGems(), 50);
  // 500 at the start plus 70 paid for the XP offer; the 999 of the Chest offer is not added.
  EXPECT_EQ(game::CurrencyManager::instance->GetCoins(), 570);
  EXPECT_EQ(rt::Prefs::GetInt("LeoCardQuantity", 0), 15);
  EXPECT_EQ(Ach(2), 15);
}

TEST_F(Rewards, ARewardBoxShowsTheKindsIconAndTheAmount) {
  rt::SceneObject* obj = rt::Instantiate("DescRewardBox", Canvas());
  ASSERT_NE(obj, nullptr);
  auto* box = obj->GetComponent<game::RewardShow>();
  const auto& look = game::RewardsData::Get();
  // Cards of a roster lion show that lion's picture.
  const struct {
    CustomRewardType kind;
    std::string icon;
  } table[] = {{CustomRewardType::XP, look.Xp},
               {CustomRewardType::GEMS, look.Gems},
               {CustomRewardType::COINS, look.Coins},
               {CustomRewardType::ASLAN, "lion:3"}};
  for (const auto& row : table) {
    // The same box serves each row, so SetUI has to replace the icon left by the row before.
    box->SetUI(RewardData{row.kind, 12});
    EXPECT_EQ(box->Icon->sprite, row.icon);
    EXPECT_EQ(box->Amount->text, "12");
  }
}

}  // namespace
