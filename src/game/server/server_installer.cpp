/*
 * Fills the container with what the game uses to reach its server, in three steps: settings,
 * accounts, saved progress. The settings step does real work, as it loads assets and may start the
 * local server; the other two only register which class stands behind which interface. Part of the
 * saved-progress bindings share an id, which ties them into one set.
 */
#include "game/server/server_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/config/ab/facebook_ab_configuration.h"
#include "game/config/ab/promocode_ab_configuration.h"
#include "game/quests/daily/quests_manager.h"
#include "game/quests/feature_loaders.h"
#include "game/quests/gifts/daily_gifts_manager.h"
#include "game/server/accounts/facebook_session_manager.h"
#include "game/server/accounts/nakama_service_linker.h"
#include "game/server/accounts/platform_services.h"
#include "game/server/accounts/service_auth_storage.h"
#include "game/server/connection_settings.h"
#include "game/server/server_choice.h"
#include "game/server/session/credentials_storage.h"
#include "game/server/session/session_manager.h"
#include "game/server/session/sign_in_chain.h"
#include "game/server/sync/saved_progress.h"

namespace torvane {
namespace {

void InstallSettings(Container& container) {
  // ApplyTo overwrites the address and may switch the connection off, so it works on a clone and
  // the loaded asset keeps its own values.
  const auto connection = Clone(Assets::Load<NakamaConnectionSettings>("config/server/connection"));
  // This comes before the binding, so that whoever is given the settings finds the server already
  // chosen. A local server also takes its keys from them, which makes client and server agree.
  ServerChoice::ApplyTo(*connection);
  container.BindInstance(connection).As<INakamaConnectionSettings>();
  container.BindInstance(Assets::Load<BuildMetadata>("config/server/build_metadata"));
  container.BindInstance(Assets::Load<InAppUpdatesSettings>("config/server/updates"));
}

void InstallAccounts(Container& container) {
  container.Bind<StandalonePlatformService>().As<IPlatformService>();
  container.Bind<FacebookSessionManager>().As<IFacebookSessionManager, IInstallsAttributorWrapper>();
  container.Bind<FacebookAbConfiguration>();
  container.Bind<PromocodeAbConfiguration>();
  container.Bind<JsonCredentialsStorage>().As<ICredentialsStorage>();
  container.Bind<UserUniqueIdAuthenticator>().As<IAuthenticator>();
  container.Bind<NakamaAuthenticator>().As<INakamaAuthenticator>();
  container.Bind<NakamaSessionManager>().As<INakamaSessionManager>();
  container.Bind<NakamaServiceLinker>().As<IServiceLinker>();
  container.Bind<JsonServiceAuthStorage>().As<IServiceAuthStorage>();
}

void InstallSavedProgress(Container& container) {
  container.Bind<QuestsManager>();
  container.Bind<JsonQuestsLoader>().As<IQuestsLoader>();
  container.Bind<DailyGiftsManager>();
  container.Bind<JsonDailyGiftsLoader>().As<IDailyGiftLoader>();

  const std::string id = SyncConstants::SavedProgressStorageKey;
  container.Bind<PlayerProgressDataManager>().As<IGameProgressDataManager>().WithId(id);
  // Three sources are bound to one interface under one id, so the id names the group; a further
  // source of progress needs the same id to belong to it.
  container.Bind<QuestsGameProgressData>().As<IGameProgressData>().WithId(id);
  container.Bind<DailyGiftsGameProgressData>().As<IGameProgressData>().WithId(id);
  container.Bind<SaveGameProgressData>().As<IGameProgressData>().WithId(id);
  container.Bind<NakamaGameProgressSynchronizer>().As<IGameProgressSynchronizer>().WithId(id);
}

}  // namespace

void InstallServer(Container& container) {
  InstallSettings(container);
  InstallAccounts(container);
  InstallSavedProgress(container);
}

}  // namespace torvane
