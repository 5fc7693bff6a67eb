#pragma once

#include "engine/inject/inject.h"
#include "game/analytics/wrappers/analytics_wrapper_base.h"

namespace services {
class ISessionRecorder;
}

namespace torvane {

class ICrashlytics;
class SmartlookAnalyticsConfig;

/// Session recording, which a start-up step of its own sets up.
class ISmartLookAnalytics {
 public:
  virtual ~ISmartLookAnalytics() = default;

  /// Starts recording, if the config enables it.
  virtual void InitializeSmartLook() = 0;
  virtual void ResetSession() = 0;
  /// Takes effect at the next set-up.
  virtual void SetFps(int fpsCount) = 0;
};

/// Marks the recording with the game's events and user properties. It is silent while it is not set up.
class SmartLookAnalyticsWrapper : public AnalyticsWrapperBase, public ISmartLookAnalytics {
 public:
  static constexpr float DelayOnApplicationFocus = 0.1f;

  void InitializeSmartLook() override;
  void ResetSession() override;
  void SetFps(int fpsCount) override;
  bool CanUse() const { return _isSetup; }
  void StartRecord() { SetRecording(true); }
  void StopRecord() { SetRecording(false); }

  Task<> InitializeAsync(bool) override { return {}; }
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& eventName, const AnalyticsParametersCollection& parameters = {}) override;
  void LogLevelUp(int playerLevel, const AnalyticsParametersCollection& consumables) override;
  void LogTutorialStep(EventConstants::TUTORIAL_STEP step) override;
  void LogInAppPurchase(const std::string& purchaseId, EventConstants::PURCHASE_TYPE_ID type, int amount,
                        const AnalyticsParametersCollection& price) override;
  void LogRealPayment(const services::BillingTransaction& transaction, const services::BillingProduct& product,
                      Ref<PreprocessedShopLot> lot) override;
  void OnApplicationPause(bool isPause) override;

  void EndProgressionEvent(const ProgressionEventEndData&) override {}
  void LogCurrencyAccrual(EventConstants::ACCRUAL_TYPE_ENUM, const AnalyticsParametersCollection&) override {}
  void LogRealPaymentYooMoney(const services::BillingProduct&, Ref<PreprocessedShopLot>, const std::string&) override {}

 private:
  void SetProperty(const std::string& name, const Json& value) override { SendEvent(name, {{name, value}}); }
  void SendEvent(const std::string& eventName, const Json::Object& values = {});
  void SetRecording(bool isRecording);
  Task<> ResumeRecording();

  Inject<SmartlookAnalyticsConfig> _smartLookConfig;
  Inject<services::ISessionRecorder> _recorder;
  std::string _userId;
  std::optional<int> _fpsCount;
  bool _isSetup = false;
};

/// Puts the links to a recording into crash reports, from `Init` on.
class SmartlookAnalyticsCrashlyticsIntegration : public Object {
 public:
  void Init();

 private:
  Inject<ICrashlytics> _crashlytics;
  Inject<services::ISessionRecorder> _recorder;
};

}  // namespace torvane
