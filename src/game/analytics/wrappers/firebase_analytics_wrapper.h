#pragma once

#include "engine/inject/inject.h"
#include "game/analytics/wrappers/analytics_wrapper_base.h"
#include "game/analytics/wrappers/firebase_remote_config.h"
#include "game/core/logging/crashlytics.h"
#include "game/core/tasks/cached_running_task.h"

namespace services {
class ICrashLog;
class IEventService;
}  // namespace services

namespace torvane {
class FirebaseAnalyticsSettings;
class IAnalyticsSettings;
}  // namespace torvane

namespace torvane::analytics {

/// The main analytics service, which is also the game's crash log and its remote config. The analytics switch holds
/// back only named events and the user id; for the rest it has switched the service's collection off.
class FirebaseAnalyticsWrapper : public AnalyticsWrapperBase, public IFirebaseRemoteConfig {
 public:
  void OnInjected() override;
  /// The same service as the crash log, which is an object of its own because both have a `SetUserId`.
  const Shared<ICrashlytics>& Crashlytics() const { return _crashlytics; }

  Task<> InitializeAsync(bool consent) override;
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& eventName, const AnalyticsParametersCollection& parameters = {}) override;
  void SetIsPad(bool isPad) override;
  void EndProgressionEvent(const ProgressionEventEndData& data) override;
  void LogLevelUp(int playerLevel, const AnalyticsParametersCollection& consumables) override;
  void LogCurrencyAccrual(EventConstants::ACCRUAL_TYPE_ENUM type,
                          const AnalyticsParametersCollection& consumables) override;
  void LogTutorialStep(EventConstants::TUTORIAL_STEP step) override;
  void LogInAppPurchase(const std::string& purchaseId, EventConstants::PURCHASE_TYPE_ID type, int amount,
                        const AnalyticsParametersCollection& price) override;
  void LogRealPayment(const services::BillingTransaction& transaction, const services::BillingProduct& product,
                      Ref<PreprocessedShopLot> lot) override;
  void LogRealPaymentYooMoney(const services::BillingProduct& product, Ref<PreprocessedShopLot> lot,
                              const std::string& transactionId) override;
  void LogChapterCompleted(int chapterIndex) override;
  /// What an ad has earned. The ad module calls this directly, not through the hub.
  void LogPurchase(const std::string& adUnitId, const std::string& currency, const std::string& networkName,
                   double revenue, const std::string& location);

  Task<bool> FetchData() override;
  services::ConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> GetKeysByPrefix(const std::string& prefix) const override;
  std::vector<std::string> GetKeys() const;
  /// The installation's id; nothing on a failure.
  Task<std::optional<std::string>> GetInstanceId();

 private:
  class CrashlyticsFacet;

  void SetProperty(const std::string& name, const Json& value) override;
  Task<> InitializeFirebaseAppSync(bool consent);
  Task<bool> ApplyRemoteConfigDefaults();

  Inject<FirebaseAnalyticsSettings> _firebaseAnalyticsSettings;
  Inject<IAnalyticsSettings> _analyticsSettings;
  Inject<ICrashlyticsSettings> _crashlyticsSettings;
  Inject<services::IEventService> _events;
  Inject<services::ICrashLog> _crashLog;
  Inject<services::IRemoteConfig> _firebaseRemoteConfig;
  Shared<ICrashlytics> _crashlytics;
  CachedRunningTaskWithParam<bool> _initializationCachedTask{
      {this, &FirebaseAnalyticsWrapper::InitializeFirebaseAppSync}};
  bool _isInitialized = false;
  std::string _tokenId;
};

}  // namespace torvane::analytics
