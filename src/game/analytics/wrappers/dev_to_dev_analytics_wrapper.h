/*
 * Declares the analytics wrapper that sits between the game's common analytics interface and the
 * DevToDev metrics service. Operations with a counterpart in the service are overridden one by
 * one; the remaining property setters of the base class arrive through SetProperty. The
 * collaborators are injected, and InitializeAsync has to run before the other calls have an
 * effect.
 */
#pragma once

#include "engine/inject/inject.h"
#include "game/analytics/wrappers/analytics_wrapper_base.h"

namespace services {
// A forward declaration is enough here, since the header only names the type as a template
// argument.
class IGameMetrics;
}

namespace torvane {

class DevToDevAnalyticsSettings;
class IAnalyticsSettings;
class IUserProfileInfoStorage;

/// Maps the game's operations onto the metrics service's own kinds of event. It drops whatever comes before its start.
class DevToDevAnalyticsWrapper : public AnalyticsWrapperBase {
 public:
  Task<> InitializeAsync(bool consent) override;
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& eventName, const AnalyticsParametersCollection& parameters = {}) override;
  void SetPlayerLevel(int level) override;
  void SetPlayerName(const std::string& playerName) override;
  // Replaces the base setter with nothing, so this service gets no such property.
  void SetIsPad(bool) override {}
  void StartProgressionEvent(const ProgressionEventStartData& data) override;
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
  void FlushDeferredEvents() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void SetProperty(const std::string& name, const Json& value) override;
  bool IsEnabledAndReady() const;
  void LogPropertySet(const std::string& key, const Json& value) const;
  // Gives the price if the payment is to be sent, otherwise nothing.
  std::optional<float> AnnouncePayment(const services::BillingProduct& product) const;

  Inject<DevToDevAnalyticsSettings> _devToDevAnalyticsSettings;
  Inject<IAnalyticsSettings> _analyticsSettings;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  Inject<services::IGameMetrics> _metrics;
  // Set at the end of InitializeAsync and never cleared, so one start lasts for the object's life.
  bool _isInitialized = false;
};

}  // namespace torvane
