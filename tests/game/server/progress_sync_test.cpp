#include "engine/base/data_folder.h"
#include "game/quests/feature_loaders.h"
#include "game/save/save_game.h"
#include "game/save/storage/i_version_hash_storage.h"
#include "game/server/connection_settings.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/sync/game_progress_data.h"
#include "game/server/sync/game_progress_synchronizer.h"
#include "local_server/local_server.h"
#include "support/game/services_test.h"

namespace torvane {
namespace {

using enum GameProgressSyncResult;

/// One server that stands apart from the game's data folder, which can so play the part of several devices.
class ProgressSyncTest : public ServicesTest {
 protected:
  ProgressSyncTest() { Launch(); }

  void Launch() {
    Relaunch(fmt::format("http://127.0.0.1:{}", server.Port()));
    Await(Get<INakamaSessionManager>()->InitializeAsync());
    Sync();
  }

  /// A fresh installation that was given this one's credentials.
  void LaunchSecondDevice() {
    container->Dispose();
    for (const auto& file : std::filesystem::directory_iterator(DataFolder::Current().Root())) {
      if (file.path().extension() == ".json" && file.path().filename() != "credentials.json") DeleteFile(file);
    }
    Launch();
  }

  Ref<IGameProgressSynchronizer> Sync() {
    return Get<IGameProgressSynchronizer>(SyncConstants::SavedProgressStorageKey);
  }
  GameProgressSyncResult Synchronize() { return Await(Sync()->SynchronizeAsync()).Result; }
  std::string Hash() { return Get<IVersionHashStorage>()->GetHash(VersionHashType::GameProgress); }

  SerializableGameProgressDataCollection LocalProgress() {
    return FromJson<SerializableGameProgressDataCollection>(
        Get<IGameProgressDataManager>(SyncConstants::SavedProgressStorageKey)->CreateCombinedGameProgressData());
  }

  /// Writes the stored copy as another device would.
  void StoreOnServer(const std::string& value) {
    const auto sessions = Get<INakamaSessionManager>();
    Await(sessions->RefreshSessionAsyncIfExpired());
    Await(sessions->Client()->WriteStorageObjectsAsync(sessions->CurrentSession(),
                                                       {{"PlayerProgress", "SavedProgress", value}}));
  }

  TemporaryFolder serverFolder;
  local_server::LocalServer server{{.dataFolder = serverFolder.Path(),
                                    .serverKey = Get<INakamaConnectionSettings>()->ServerKey(),
                                    .httpKey = Get<INakamaConnectionSettings>()->HttpKey()}};
};

TEST_F(ProgressSyncTest, ASecondDeviceWithTheSameCredentialsDownloadsTheProgress) {
  Wallet().SetGold(4321);
  EXPECT_EQ(Synchronize(), Uploaded);

  LaunchSecondDevice();
  EXPECT_EQ(Synchronize(), Downloaded);
  EXPECT_NE(Wallet().Gold(), 4321);
  EXPECT_TRUE(Sync()->AcceptMergeGameProgress());
  EXPECT_EQ(Wallet().Gold(), 4321);

  // Nothing saves in between, as when the game is killed.
  Launch();
  EXPECT_EQ(Wallet().Gold(), 4321);
  EXPECT_EQ(Synchronize(), Uploaded);
}

TEST_F(ProgressSyncTest, AfterAConflictThisDeviceWinsUnlessItAcceptsTheOthersCopy) {
  Wallet().SetGold(1);
  const std::string olderForm = ToJson(LocalProgress());
  Wallet().SetGold(2);
  Synchronize();

  StoreOnServer(olderForm);
  EXPECT_EQ(Synchronize(), MergeConflict);
  EXPECT_EQ(Wallet().Gold(), 2);
  EXPECT_EQ(Synchronize(), Uploaded);

  StoreOnServer(olderForm);
  EXPECT_EQ(Synchronize(), MergeConflict);
  Sync()->AcceptMergeGameProgress();
  EXPECT_EQ(Wallet().Gold(), 1);
}

TEST_F(ProgressSyncTest, AFailedMergeChangesNothingAndNeverLetsAnUploadReplaceTheStoredCopy) {
  ExpectError("Error during merging game progress");
  Wallet().SetGold(7);
  auto damaged = LocalProgress();
  damaged.SerializableGameProgressDataList.front().GameProgressData = R"({"UsedRerolls":5,"_usedRerolls":5})";
  damaged.SerializableGameProgressDataList.back().GameProgressData = "{ cut short";

  for (const std::string& stored : {std::string(R"({"Zip":[1,2,3]})"), ToJson(damaged)}) {
    StoreOnServer(stored);
    EXPECT_EQ(Synchronize(), Downloaded);
    EXPECT_FALSE(Sync()->AcceptMergeGameProgress());
    EXPECT_EQ(Wallet().Gold(), 7);
    EXPECT_EQ(Hash(), "*");
  }
  Shared<QuestsContainer> quests;
  ASSERT_TRUE(Get<JsonQuestsLoader>()->TryLoadStorage(quests));
  EXPECT_EQ(quests->UsedRerolls, 0);
  EXPECT_EQ(Synchronize(), Downloaded);
}

TEST_F(ProgressSyncTest, AVersionThatTheServerNeverHadIsForgotten) {
  Get<IVersionHashStorage>()->StoreHash(VersionHashType::GameProgress, "from another server");
  const auto run = Sync()->SynchronizeAsync();
  EXPECT_EQ(Synchronize(), Error);
  EXPECT_EQ(run.Result().Result, Error);
  EXPECT_EQ(CountLogged("No game progress stored on server"), 1);
  EXPECT_EQ(Synchronize(), Uploaded);
}

}  // namespace
}  // namespace torvane
