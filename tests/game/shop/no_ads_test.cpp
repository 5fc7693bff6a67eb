/*
 * Checks the time without videos from its end date in the save to what the player meets: the
 * service's answers, the buttons' text and the rewarded videos. The tests write the end straight
 * into the save, relative to the game's own time, and then ask the service, which reads the same
 * save.
 */
#include "game/save/i_save_game_manager.h"
#include "game/save/save_game.h"
#include "game/server/time/time_manager.h"
#include "game/shop/ads/ads.h"
#include "game/shop/ads/no_ads_service.h"
#include "game/shop/currency_glyphs.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class NoAdsTest : public GameTest {
 protected:
  void SetUp() override {
    BootToRootScene();
    save = Get<SaveGame>();
    noAds = Get<NoAdsService>();
  }

  DateTime Now() const { return Get<ITimeManager>()->GetServerOrClientDateTimeNow(); }
  void EndIn(double hours) { save->NoAdsEndDate = Now() + TimeSpan::FromHours(hours); }
  // Throws when the save holds no end, so it suits only tests that have set one.
  TimeSpan Left() const { return noAds->GetTimeSpanDiffFromEndDateToUtcNow().value(); }

  Ref<SaveGame> save;
  Ref<NoAdsService> noAds;
};

TEST_F(NoAdsTest, MoreTimeWithoutVideosRunsOnFromTheEndOrElseFromNow) {
  EXPECT_FALSE(noAds->IsNoAdsEnabled());
  EndIn(0);
  EXPECT_FALSE(noAds->IsNoAdsEnabled()) << "it ends as its end comes";

  EndIn(2);
  ASSERT_TRUE(noAds->IsNoAdsEnabled());
  noAds->AddTimeToNoAdsEndDate(TimeSpan::FromHours(24));
  // 2 h left and 24 h added make 26 h. The equality is exact, so it needs a clock that stands
  // still between these calls.
  EXPECT_EQ(Left(), TimeSpan::FromHours(26));

  EndIn(-1);
  noAds->AddTimeToNoAdsEndDate(TimeSpan::FromHours(24));
  // The hour already past is not taken off the new time: 24 h are left, not 23.
  EXPECT_EQ(Left(), TimeSpan::FromHours(24));
}

// The device's clock alone may be wrong: an end that seems to have passed is kept until the server's time confirms it.
TEST_F(NoAdsTest, AnEndThatHasPassedIsForgottenOnceTheServersTimeConfirmsIt) {
  // Shared with the listener, which hears the saves of the game's close too, after this body has returned.
  const auto saves = std::make_shared<int>(0);
  Get<ISaveGameManager>()->OnSaved().Subscribe(kNoOwner, [saves] { ++*saves; });
  EndIn(-1);
  EXPECT_FALSE(noAds->IsNoAdsEnabled());
  EXPECT_TRUE(save->NoAdsEndDate);

  // The server now agrees with the device, so the end is an hour past by both clocks.
  Get<TimeManager>()->SetServerTime({DateTime::UtcNow()});
  EXPECT_FALSE(noAds->IsNoAdsEnabled());
  EXPECT_FALSE(save->NoAdsEndDate);
  EXPECT_FALSE(noAds->GetTimeSpanDiffFromEndDateToUtcNow());
  // Counted over the whole test: forgetting the end is saved once, and asking again adds no save.
  EXPECT_EQ(*saves, 1);
}

TEST_F(NoAdsTest, WhileItRunsEveryVideoIsWatchedAtOnceAndItsButtonsShowTheAmulet) {
  const Ref<IRewardedVideoModule> videos = Get<IAds>()->RewardedVideoModule();
  EXPECT_TRUE(noAds->GetAdsButtonText("any").ends_with(CurrencyGlyphs::GetByName(CurrencyGlyph::Ads)));
  EndIn(1);
  EXPECT_TRUE(noAds->GetAdsButtonText("any").ends_with(CurrencyGlyphs::GetByName(CurrencyGlyph::NoAdsAmulet)));
  EXPECT_TRUE(videos->IsRewardVideoAvailable());
  EXPECT_EQ(videos->GetLoadedAdNetwork(), NoAdsService::NoAdsNetwork);

  int watched = 0;
  videos->OnRewardedVideoShownSuccessfully().Subscribe(kNoOwner, [&] { ++watched; });
  // Empty until the callback runs, so a callback that never came differs from one that brought two
  // false values.
  std::optional<std::pair<bool, bool>> closed;
  videos->ShowRewardedVideo({kNoOwner, [&](bool isRewarded, bool isFailed) { closed = {isRewarded, isFailed}; }});
  EXPECT_EQ(closed, std::pair(true, false)) << "rewarded, and not failed, before the call returns";
  EXPECT_EQ(watched, 1);
}

}  // namespace
}  // namespace torvane
