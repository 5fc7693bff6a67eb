/*
 * Fills a container with ten local backends, each bound to the interface that it stands for, so
 * code that asks for the interface needs no knowledge of the backend.
 */
#include "services/local_services_installer.h"

#include "engine/inject/container.h"
#include "services/accounts/game_services_kit.h"
#include "services/accounts/social_network.h"
#include "services/ads/rewarded_ad_network.h"
#include "services/analytics/attribution_service.h"
#include "services/analytics/crash_log.h"
#include "services/analytics/event_service.h"
#include "services/analytics/game_metrics.h"
#include "services/analytics/session_recorder.h"
#include "services/cloud/cloud_files.h"
#include "services/cloud/remote_config.h"

namespace services {

// The backends' headers are included in full because a binding has to know that the class derives
// from its interface. A service added to the game needs a line here, and one in any other
// installer that takes this one's place.
void InstallLocalServices(engine::Container& container) {
  container.Bind<LocalEventService>().As<IEventService>();
  container.Bind<LocalGameMetrics>().As<IGameMetrics>();
  container.Bind<LocalCrashLog>().As<ICrashLog>();
  container.Bind<LocalSessionRecorder>().As<ISessionRecorder>();
  container.Bind<LocalAttributionService>().As<IAttributionService>();
  container.Bind<LocalRemoteConfig>().As<IRemoteConfig>();
  container.Bind<LocalCloudFiles>().As<ICloudFiles>();
  container.Bind<LocalGameServicesKit>().As<IGameServicesKit>();
  container.Bind<LocalSocialNetwork>().As<ISocialNetwork>();
  container.Bind<LocalRewardedAdNetwork>().As<IRewardedAdNetwork>();
}

}  // namespace services
