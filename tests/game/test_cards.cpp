/*
 * Checks the card collection, the widget that draws a card, and the validation of the game's
 * content files. The collection is a single shared object, so a tier set on one card is seen by
 * whoever looks that card up later. The content test first confirms that the files pass, then
 * damages one file at a time in memory and expects exactly one precise message.
 */
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "shop/Card.h"
#include "shop/CardData.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

using game::CardData;
using game::CardsCollection;
using game::DifficultyType;

// Adds nothing to ProfileTest; it only gives these tests a suite name of their own.
class Cards : public ProfileTest {};

TEST_F(Cards, TheCollectionListsLionsThenAbilitiesThenCurrency) {
  CardsCollection& cc = CardsCollection::Get();
  ASSERT_EQ(cc.Lions.size(), 10u);
  // Despite its name, GetRandom returns the whole collection in a fixed order, as pointers to the
  // shared cards and not copies.
  const auto all = cc.GetRandom();
  ASSERT_EQ(all.size(), cc.Lions.size() + cc.Abilities.size() + cc.Currency.size());
  for (size_t i = 0; i < all.size(); ++i) {
    // With 10 lions, indices 0 to 9 are lions, the abilities follow from index 10, and the
    // currency cards come after the last ability.
    const CardData* expected = i < 10 ? &cc.Lions[i]
                               : i < 10 + cc.Abilities.size() ? &cc.Abilities[i - 10]
                                                              : &cc.Currency[i - 10 - cc.Abilities.size()];
    EXPECT_EQ(all[i], expected) << i;
  }
  const auto gem = cc.GetCurrencyCards(true);
  // Asking with true gives just the gem card, the second currency entry, and asking with false
  // gives none, so callers must cope with an empty list.
  ASSERT_EQ(gem.size(), 1u);
  EXPECT_EQ(gem[0], &cc.Currency[1]);
  EXPECT_EQ(gem[0]->customRewardType, game::CustomRewardType::GEMS);
  EXPECT_TRUE(cc.GetCurrencyCards(false).empty());
  EXPECT_EQ(cc.GetLionCards().size(), 10u);
}

TEST_F(Cards, TheTierSelectsTheItemAndIsSharedByEveryUser) {
  // A reference into the shared collection; the check below fetches the card again and compares
  // addresses, which would fail if either side held a copy.
  CardData& card = CardsCollection::Get().Lions[3];
  const struct {
    DifficultyType tier;
    int item;
  } table[] = {{DifficultyType::Epic, 2}, {DifficultyType::Common, 0}, {DifficultyType::Rare, 1}};
  // The tiers are set out of order, so the item must follow from the tier alone: Common 0, Rare 1,
  // Epic 2.
  for (const auto& row : table) {
    card.SetDifficulty(row.tier);
    EXPECT_EQ(&CardsCollection::Get().Lions[3].GetItem(), &card.Item[row.item]);
  }
  int counts[3] = {};
  for (int i = 0; i < 3000; ++i) {
    card.SetDifficulty(DifficultyType::Random);
    // Random has been resolved to a real tier by now. CurrentDiff must lie between 0 and 2, or it
    // would index outside the array.
    counts[card.CurrentDiff]++;
  }
  // An even draw gives 1000 per tier with a standard deviation of about 26, so a margin of 100 is
  // nearly four times that.
  for (int c : counts) EXPECT_NEAR(c, 1000, 100);
}

TEST_F(Cards, TheWidgetShowsThePictureWhereTheKindWantsIt) {
  rt::SceneObject* obj = rt::Instantiate("AllRounderCard", Canvas());
  ASSERT_NE(obj, nullptr);
  auto* card = obj->GetComponent<game::Card>();
  const game::item& lionItem = CardsCollection::Get().Lions[0].Item[1];
  // The last argument switches the glow. A lion's picture goes to LionImg and the small icon is
  // hidden; the gem below uses Icon instead.
  card->SetUI(lionItem, game::CardShowPurpose::Reward, true);
  EXPECT_TRUE(card->LionImg->gameObject().activeSelf());
  EXPECT_EQ(card->LionImg->sprite, lionItem.ItemIcon);
  EXPECT_FALSE(card->Icon->gameObject().activeSelf());
  EXPECT_TRUE(card->Glow->gameObject().activeSelf());
  EXPECT_EQ(card->Amount->text, "x" + std::to_string(lionItem.Amount.Amount));

  const game::item& gemItem = CardsCollection::Get().Currency[1].Item[0];
  card->SetUI(gemItem, game::CardShowPurpose::Shop, false);
  EXPECT_TRUE(card->Icon->gameObject().activeSelf());
  EXPECT_EQ(card->Icon->sprite, gemItem.ItemIcon);
  EXPECT_EQ(card->Amount->text, "x" + std::to_string(gemItem.Amount.Amount));
  // The same item shows its amount in the shop but not among the player's stats: the purpose
  // decides, not the item.
  card->SetUI(gemItem, game::CardShowPurpose::PlayerStats, false);
  EXPECT_FALSE(card->Amount->gameObject().activeSelf());
}

// The game's content is sound, and each kind of fault is reported with the
// file, the field and the reason.
TEST_F(Cards, ContentChecksNameFileFieldAndReason) {
  // The untouched content must give no messages; otherwise the single message expected per case
  // below could come from somewhere else.
  EXPECT_EQ(rt::Content::CheckAll(), std::vector<std::string>{});

  struct Case {
    const char* file;
    // Edits a parsed copy of the file in place. The index used in each edit is the one the message
    // must name, counted from zero, as in Players[3].Name.
    std::function<void(rt::Json&)> spoil;
    std::vector<std::string> words;  // all in the message
  } cases[] = {
      {"roster.json", [](rt::Json& j) { j["Players"].erase(9); }, {"content/roster.json", "Players"}},
      {"roster.json", [](rt::Json& j) { j["Players"][3]["Name"] = j["Players"][2]["Name"]; },
       {"content/roster.json", "Players[3].Name", "twice"}},
      {"roster.json", [](rt::Json& j) { j["Players"][4]["unlockType"] = "Coins"; j["Players"][4]["Price"] = 10; },
       {"Players[4].unlockType", "GamePlay"}},
      {"roster.json", [](rt::Json& j) { j["Players"][0]["LionMat"] = "Plaid"; }, {"Players[0].LionMat"}},
      {"achievements.json", [](rt::Json& j) { j["Achievements"].erase(28); }, {"content/achievements.json", "Achievements"}},
      {"achievements.json", [](rt::Json& j) { j["Achievements"][6]["Desc"] = "No number"; },
       {"Achievements[6].Desc", "%d"}},
      {"achievements.json", [](rt::Json& j) { j["Achievements"][2]["data"][1]["Rewards"][0]["rewardType"] = "NONE"; },
       {"Achievements[2].data[1].Rewards[0].rewardType", "NONE"}},
      {"achievements.json", [](rt::Json& j) { j["Achievements"][0]["data"][2]["Amount"] = 5; },
       {"Achievements[0].data[2].Amount"}},
      {"daily_tasks.json", [](rt::Json& j) { j["TasksPerDay"] = 40; }, {"content/daily_tasks.json", "TasksPerDay"}},
      {"daily_tasks.json", [](rt::Json& j) { j["ActiveTasks"][1] = "Nap"; }, {"ActiveTasks[1]", "Nap"}},
      {"daily_tasks.json", [](rt::Json& j) { j["Tasks"][0]["TaskType"] = "Burn"; }, {"Tasks[0].TaskType"}},
      {"cards.json", [](rt::Json& j) { j["Currency"][1]["customRewardType"] = "COINS"; },
       {"content/cards.json", "Currency[1].customRewardType"}},
      {"cards.json", [](rt::Json& j) { j["Lions"][5]["Item"].erase(2); }, {"Lions[5].Item"}},
      {"cards.json", [](rt::Json& j) { j["Lions"][5]["Item"][0]["difficultyType"] = "Epic"; },
       {"Lions[5].Item[0].difficultyType"}},
      {"rewards.json", [](rt::Json& j) { j["LevelUpChest"] = "GhostChest"; }, {"content/rewards.json", "LevelUpChest"}},
      {"rewards.json", [](rt::Json& j) { j["Chests"][0]["Name"] = "BoxOfRocks"; }, {"Chests[0].Name"}},
  };
  for (const auto& c : cases) {
    // Drops the damaged file of the previous case and registers the profile's content again, so
    // that faults do not add up from case to case.
    rt::Content::Reset();
    game::RegisterProfile();
    rt::Json j = rt::Content::Load(c.file);
    c.spoil(j);
    // The edited copy is turned back into text and put in place of the file, so it goes through
    // the same loading and checking as real content.
    UseContent(c.file, j.dump());
    const auto messages = rt::Content::CheckAll();
    // One fault must give one message: neither silence nor a trail of follow-on complaints. The
    // messages are printed on failure to show which happened.
    ASSERT_EQ(messages.size(), 1u) << c.file << ": " << ::testing::PrintToString(messages);
    for (const auto& w : c.words) EXPECT_NE(messages[0].find(w), std::string::npos) << messages[0] << " lacks " << w;
  }
}

}  // namespace
