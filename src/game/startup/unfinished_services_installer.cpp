/*
 * Registers a mixed group of services with the container. Those bound with `As` are registered
 * under their interface, so code that injects them does not depend on the concrete class; the
 * others are bound under their own type.
 */
#include "game/startup/unfinished_services_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/config/ab/misc_ab_configuration.h"
#include "game/config/remote/game_configuration_service.h"
#include "game/guild/network/social_network.h"
#include "game/guild/notifications/global_notifications.h"
#include "game/guild/notifications/push_notifications_service.h"
#include "game/quests/battle_pass/battle_pass_manager.h"
#include "game/server/news/important_news_service.h"
#include "game/shop/billing/in_app_purchases_service.h"
#include "game/shop/shown_modal_offer_storage.h"
#include "game/tutorial/scenarios/scenario_manager.h"

namespace torvane {

void InstallUnfinishedServices(Container& container) {
  container.Bind<SocialNetwork>().As<ISocialNetwork>();
  container.Bind<NakamaGlobalNotifications>().As<IGlobalNotifications>();
  container.Bind<NakamaImportantNewsService>().As<IImportantNewsService>();
  container.Bind<PushNotificationsService>().As<IPushNotificationsService>();
  // The settings are loaded while the bindings are being installed and bound as a finished object,
  // so the asset must be available by then. The other bindings name only a type and leave its
  // construction to the container.
  container.BindInstance(Assets::Load<GameConfigurationSettings>("config/game_configuration"));
  container.Bind<NakamaGameConfigurationService>().As<IGameConfigurationService>();
  container.Bind<ScenarioManager>();
  container.Bind<ShownModalOfferStorage>();
  container.Bind<BattlePassManager>();
  container.Bind<MiscAbConfiguration>();
  container.Bind<ABGameConfigurationService>();
  container.Bind<InAppPurchasesService>().As<IInAppPurchasesService>();
}

}  // namespace torvane
