/*
 * Registers the analytics classes with the container, through the single entry point
 * InstallAnalytics. Settings assets are loaded while they are being bound; the services, watchers
 * and other classes are bound by type, some of them under the interfaces by which they are asked
 * for. Several services share one interface, so whoever wants to reach them all has to inject the
 * whole set.
 */
#include "game/analytics/analytics_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/analytics/analytics_settings.h"
#include "game/analytics/attribution/apps_flyer_wrapper.h"
#include "game/analytics/bug_reports/cloud_services.h"
#include "game/analytics/bug_reports/logs_collection_service.h"
#include "game/analytics/hub/analytics_container.h"
#include "game/analytics/stage_level_presets_collection.h"
#include "game/analytics/watchers/game_time_tracker.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/analytics/wrappers/dev_to_dev_analytics_wrapper.h"
#include "game/analytics/wrappers/firebase_analytics_wrapper.h"
#include "game/analytics/wrappers/smart_look_analytics_wrapper.h"
#include "game/core/tasks/timer_service.h"

namespace torvane {
namespace {

using UpdateAnalyticsTimer = GenericUpdateTimerService<AnalyticsTimer>;

// The asset is loaded during this call, not when somebody first asks for it, so assets must be
// loadable before InstallAnalytics runs. The name is completed to a path: "firebase" becomes
// "config/analytics/firebase".
template <class T>
Binder<T> BindSettings(Container& container, const std::string& name) {
  return container.BindInstance(Assets::Load<T>("config/analytics/" + name));
}

void InstallSettings(Container& container) {
  BindSettings<AnalyticsSettings>(container, "analytics").As<IAnalyticsSettings>();
  BindSettings<CrashlyticsSettings>(container, "crashlytics").As<ICrashlyticsSettings>();
  BindSettings<FirebaseAnalyticsSettings>(container, "firebase");
  BindSettings<DevToDevAnalyticsSettings>(container, "devtodev");
  BindSettings<SmartlookAnalyticsConfig>(container, "smartlook");
  // InstallsAttributor and AppsFlyerWrapper inject this switch by its interface, so the binding
  // under IInstallsAttributionSettings has to stay.
  BindSettings<InstallsAttributionSettings>(container, "attribution").As<IInstallsAttributionSettings>();
  BindSettings<AppsFlyerSettings>(container, "apps_flyer");
  BindSettings<FacebookSettings>(container, "facebook");
  BindSettings<LogsCollectionSettings>(container, "logs_collection");
  BindSettings<FirebaseStorageSettings>(container, "bug_report_storage");
}

void InstallServices(Container& container) {
  using Firebase = analytics::FirebaseAnalyticsWrapper;
  container.Bind<Firebase>().As<IAnalyticsWrapper, IFirebaseRemoteConfig>();
  // Crash reporting has no class of its own to bind: it is taken from the Firebase wrapper. The
  // lambda resolves that wrapper on request, not while the bindings are being made.
  container.BindMethod<ICrashlytics>([](Container& from) { return from.Resolve<Firebase>()->Crashlytics(); });
  container.Bind<DevToDevAnalyticsWrapper>().As<IAnalyticsWrapper>();
  container.Bind<SmartLookAnalyticsWrapper>().As<IAnalyticsWrapper, ISmartLookAnalytics>();
}

void InstallWatchers(Container& container) {
  container.Bind<UpdateAnalyticsTimer>().As<ITimerService<AnalyticsTimer>>();
  container.Bind<AverageFpsCounter>();
  container.Bind<WeaponUsageWatcher>();
  container.Bind<AllEnemiesDeadWatcher>();
  container.Bind<PlayerReceivedDamageWatcher>();
  container.Bind<ProgressionConsumablesWatcher>();
  container.Bind<WatchersCollection>();
}

}  // namespace

void InstallAnalytics(Container& container) {
  InstallSettings(container);
  InstallServices(container);
  InstallWatchers(container);
  container.Bind<AnalyticsContainer>().As<IAnalytics>();
  // The only binding here that is marked transient.
  container.Bind<StageLevelPresetsCollection>().AsTransient();

  container.Bind<GameTimeTracker>().As<IGameTimeTracker>();
  // Bound as IInstallsAttributor only, though that interface derives from
  // IInstallsAttributorWrapper. Bound as a wrapper too, it would be among the wrappers it forwards
  // to and would call itself.
  container.Bind<InstallsAttributor>().As<IInstallsAttributor>();
  container.Bind<AppsFlyerWrapper>().As<IInstallsAttributorWrapper>();

  container.Bind<FirebaseAuthService>();
  container.Bind<FirebaseStorageService>();
  container.Bind<LogsCollectionService>();
}

}  // namespace torvane
