/*
 * Loads and shows ads on the local backend and checks which events come, and in what order. The
 * fixture's constructor subscribes a recorder to the events, `LoadAndShow` starts an empty record,
 * steps frames around the calls and returns what was heard, and the test compares that with the
 * lines it expects.
 */
#include "services/ads/rewarded_ad_network.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace services {
namespace {

using namespace engine;
using testing::ElementsAre;

/// The local backend, with a placeholder that the player watches to its end or skips.
class RewardedAdNetworkTest : public EngineTest {
 protected:
  RewardedAdNetworkTest() {
    RewardedAdEvents& events = network->Events();
    const auto note = [this](const char* what) {
      return
          [this, what](const std::string& unit, const AdInfo&) { heard.push_back(fmt::format("{} {}", what, unit)); };
    };
    events.Loaded.Subscribe(kNoOwner, note("loaded"));
    events.Displayed.Subscribe(kNoOwner, note("displayed"));
    events.RewardReceived.Subscribe(kNoOwner, note("rewarded"));
    events.Hidden.Subscribe(kNoOwner, note("hidden"));
    events.DisplayFailed.Subscribe(kNoOwner, [this](const std::string& unit, const AdError& error, const AdInfo&) {
      heard.push_back(fmt::format("failed {}: {}", unit, error.Message));
    });
    // The lambda reads `watchesToTheEnd` when the placeholder is shown, not here, so a test can
    // flip the flag between two shows.
    network->Placeholder = {kNoOwner, [this] { return FromResult(watchesToTheEnd); }};
  }

  /// What the events said while the ad of that unit was asked for and shown.
  std::vector<std::string> LoadAndShow(const std::string& unit, bool load = true) {
    heard.clear();
    if (load) network->LoadRewardedAd(unit);
    Step(2);
    network->ShowRewardedAd(unit);
    Step();
    return heard;
  }

  Shared<LocalRewardedAdNetwork> network = New<LocalRewardedAdNetwork>();
  bool watchesToTheEnd = true;
  std::vector<std::string> heard;
};

TEST_F(RewardedAdNetworkTest, OnlyALoadedAdWatchedToItsEndRewardsAndEachLoadShowsOnce) {
  EXPECT_THAT(LoadAndShow("revive", false), ElementsAre("failed revive: No ad is ready"));
  EXPECT_THAT(LoadAndShow("revive"),
              ElementsAre("loaded revive", "displayed revive", "rewarded revive", "hidden revive"));
  // The load before this show was used up by the one above, so the unit is refused like one never
  // loaded.
  EXPECT_THAT(LoadAndShow("revive", false), ElementsAre("failed revive: No ad is ready"));

  // A skipped ad is still displayed and hidden; the reward alone is missing.
  watchesToTheEnd = false;
  EXPECT_THAT(LoadAndShow("chest"), ElementsAre("loaded chest", "displayed chest", "hidden chest"));
}

}  // namespace
}  // namespace services
