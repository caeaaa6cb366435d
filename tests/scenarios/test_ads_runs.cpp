// The ad service and the analytics set-up in a real start of the game, as
// the runner shows them: online, offline and with nothing to fill.
#include <string>

#include "test_runner_fixture.h"

namespace {

using runner_test::Sim;

// Matches a whole message, from the end of the "[time]" stamp to the line break, so "SCENE 1"
// doesn't match "SCENE 10".
bool Has(const std::string& out, const std::string& line) { return out.find("] " + line + "\n") != std::string::npos; }

TEST(AdRuns, AnOnlineStartInitialisesTheServiceAndKeepsItIntoTheMenu) {
  const std::string dump = runner_test::TestContent().File("ads_online.json");
  const auto r = Sim({"--seconds", "2", "--dump", dump}, {}, /*testScene=*/false);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  // Checks presence, not order. The "not ready yet" error belongs to a good start: the app-open ad
  // is asked for before it has loaded.
  for (const char* line : {"INFO Loading the interstitial ad.", "INFO Init Success",
                           "INFO Interstitial ad loaded with response : house ad for test-display/interstitial",
                           "INFO Loading the app open ad.", "ERROR App open ad is not ready yet.",
                           "INFO App open ad loaded with response : house ad for savanna-display/app-open",
                           "INFO Analytics initialised"})
    EXPECT_TRUE(Has(r.out, line)) << line << "\n" << r.out;
  // Must match the logged text to the letter, as the offline test does; any other spelling would
  // pass here without checking anything.
  EXPECT_FALSE(Has(r.out, "INFO Network Not Avaliable"));

  // The menu has loaded; the service came along.
  const rt::Json state = runner_test::ReadJson(dump);
  EXPECT_EQ(state["scene"], 1);
  int services = 0;
  for (const auto& o : state["objects"])
    if (o.value("name", "") == "AdsManager") ++services;
  // None would mean the service was lost in the scene change, two that the menu brought a second
  // one.
  EXPECT_EQ(services, 1) << state["objects"].dump();
}

TEST(AdRuns, OfflineTheServiceSaysSoAndAsksForNothing) {
  const auto r = Sim({"--seconds", "2", "--offline"}, {}, /*testScene=*/false);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(Has(r.out, "INFO Network Not Avaliable")) << r.out;
  EXPECT_FALSE(Has(r.out, "INFO Loading the interstitial ad."));
  // A plain search instead of Has, so the text counts wherever it stands in a line and whatever
  // follows it.
  EXPECT_EQ(r.out.find("AD load interstitial"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("INFO Init Success"), std::string::npos);
}

TEST(AdRuns, WithNothingToFillTheFailuresAreLoggedAndTheGameGoesOn) {
  const auto r = Sim({"--seconds", "2", "--ad-fill", "0"}, {}, /*testScene=*/false);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(Has(r.out, "ERROR interstitial ad failed to load an ad with error : NO_FILL: no ad to show")) << r.out;
  EXPECT_TRUE(Has(r.out, "ERROR app open ad failed to load an ad with error : NO_FILL: no ad to show")) << r.out;
  // Reaching the menu scene shows that the failed loads didn't hold up the start.
  EXPECT_TRUE(Has(r.out, "SCENE 1")) << r.out;
}

}  // namespace
