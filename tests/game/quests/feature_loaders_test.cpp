#include "game/quests/feature_loaders.h"

#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/serial/json.h"
#include "game/quests/gifts/daily_gifts_manager.h"
#include "game/quests/quests_container.h"
#include "game/save/save_game.h"
#include "game/save/storage/storage_file.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

using FeatureLoadersTest = ServicesTest;

// A copy taken from the server may come from an older game: its file is this save's, and says so, as the text that goes
// up to the server does.
TEST_F(FeatureLoadersTest, TheQuestsAndGiftsFilesCarryTheSavesVersion) {
  const int version = Get<SaveGame>()->Version();
  const auto older = [](auto record) {
    record->SetVersion(3);
    return record;
  };
  const auto versionIn = [](const std::string& json) { return Json::Parse(json)["_version"].AsInt(); };
  const auto versionOnDisk = [&](const char* file) {
    return versionIn(DecryptStorageText(ReadFile(PersistentPath(file))));
  };

  Get<IQuestsLoader>()->Save(older(New<QuestsContainer>()));
  EXPECT_EQ(versionOnDisk("quests.json"), version);
  EXPECT_EQ(versionIn(Get<IQuestsLoader>()->GetSerializedQuests(older(New<QuestsContainer>()))), version);
  Get<IDailyGiftLoader>()->Save(older(New<DailyGiftsContainer>()));
  EXPECT_EQ(versionOnDisk("dailyGifts.json"), version);
  EXPECT_EQ(versionIn(Get<IDailyGiftLoader>()->GetSerializedDailyGifts(older(New<DailyGiftsContainer>()))), version);
}

}  // namespace
}  // namespace torvane
