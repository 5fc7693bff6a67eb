/*
 * Builds a container of the game's services, which the fixture's `Get` resolves from, and swaps it
 * whole when a test relaunches or moves to the root scene. Either swap disposes of the old
 * container first, so what a test resolved before it should be asked for again. The journal reader
 * works apart from the container, straight from the data folder.
 */
#include "support/game/services_test.h"

#include "engine/base/data_folder.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "game/analytics/analytics_installer.h"
#include "game/core/core_installer.h"
#include "game/core/di_resolve.h"
#include "game/data/data_installer.h"
#include "game/guild/profile/profile_installer.h"
#include "game/inventory/inventory_installer.h"
#include "game/loot/loot_installer.h"
#include "game/modes/themed/themed_events_installer.h"
#include "game/quests/quests_installer.h"
#include "game/save/save_game.h"
#include "game/save/save_installer.h"
#include "game/server/nakama_session_manager.h"
#include "game/server/server_choice.h"
#include "game/server/server_installer.h"
#include "game/shop/ads/ads_installer.h"
#include "game/shop/shop_installer.h"
#include "game/startup/pipeline/initialization_progress.h"
#include "services/local_services_installer.h"

namespace torvane {

void ServicesTest::Install() {
  container = New<Container>(Container::Root());
  for (const auto install :
       {services::InstallLocalServices, InstallServer, InstallProfile, InstallAnalytics, InstallAds, InstallCore,
        InstallInventory, InstallData, InstallSave, InstallShop, InstallQuests, InstallThemedEvents, InstallLoot}) {
    install(*container);
  }
}

ConsumablesInfo& ServicesTest::Wallet() { return *Get<SaveGame>()->Consumables; }

// The server is selected before `Install`, so that the installers already run under the new
// choice.
void ServicesTest::Relaunch(const std::string& server) {
  container->Dispose();
  container = nullptr;
  Restart();
  ServerChoice::Select(server);
  Install();
}

void ServicesTest::UseRootScene(bool initializeSignIn) {
  container->Dispose();
  SceneManager::LoadScene(DiResolve::kRootScene);
  container = DiResolve::GetSceneContext(DiResolve::kRootScene)->GetContainer();
  // This comes before the first `Step`, so that the splash chain gets no frame to run in.
  Destroy(SceneManager::FindObjectOfType<InitializationProgress>()->GetSceneObject());
  // What the splash chain's first step would have done.
  if (initializeSignIn) Await(Get<INakamaSessionManager>()->InitializeAsync());
  Step();
}

std::vector<Json> ServicesTest::Journal(const std::string& name) {
  // A journal that cannot be read counts as empty and gives no lines.
  const std::string text = TryReadFile(PersistentPath("analytics/" + name + ".jsonl")).value_or("");
  std::vector<Json> lines;
  // Text such as "{}\n{}\n" gives two entries: the empty piece after the last newline is dropped,
  // as it is not valid JSON.
  for (const std::string& line : Split(text, '\n', SplitOptions::RemoveEmpty)) lines.push_back(Json::Parse(line));
  return lines;
}

}  // namespace torvane
