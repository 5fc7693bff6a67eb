/*
 * Forwards the game's analytics to a session recorder, with `_isSetup` as the gate.
 * `InitializeSmartLook` opens it and `ResetSession` closes it; while it is closed, events are
 * dropped, not queued, whereas the user id and frame rate are kept for the next set-up. Events and
 * properties alike end in `SendEvent`, which turns their values into text. Separately, the
 * Crashlytics integration listens to the recorder and copies its links into crash reports.
 */
#include "game/analytics/wrappers/smart_look_analytics_wrapper.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "game/analytics/analytics_settings.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/user_properties_constants.h"
#include "game/core/logging/crashlytics.h"
#include "game/core/logging/log_facade.h"
#include "services/analytics/session_recorder.h"
#include "services/billing/billing_records.h"

namespace torvane {

namespace {

constexpr char kLogPrefix[] = "[Smartlook]";

}  // namespace

using namespace EventConstants;

void SmartLookAnalyticsWrapper::InitializeSmartLook() {
  LogInfo("{} isEnabledInCfg - {}", kLogPrefix, UserPropertiesConstants::GetBoolValue(_smartLookConfig->IsEnabled));
  if (!_smartLookConfig->IsEnabled) return;
  Guarded([this] {
    _recorder->Setup(
        {.apiKey = _smartLookConfig->ApiKey, .startNewSessionAndUser = true, .framesPerSecond = _fpsCount});
    // The flag has to be set before the next two calls, since both check it: the recorder would
    // otherwise get neither the remembered user id nor the order to record.
    _isSetup = true;
    SetUserId(_userId);
    StartRecord();
    FirebaseAnalyticsWrapper::Log(fmt::format("{} Init complete", kLogPrefix));
  });
}

void SmartLookAnalyticsWrapper::ResetSession() {
  // A recorder that was never set up has no session, and must leave no trace.
  if (!std::exchange(_isSetup, false)) return;
  try {
    // The flag is already cleared here, so even if this throws, the wrapper stays silent until the
    // next set-up.
    _recorder->ResetSessionAndUser();
  } catch (const std::exception& error) {
    FirebaseAnalyticsWrapper::LogError(fmt::format("{} Failed reset session: {}", kLogPrefix, error.what()));
  }
}

void SmartLookAnalyticsWrapper::SetFps(int fpsCount) {
  _fpsCount = fpsCount;
  LogInfo("{} Fps count: {}", kLogPrefix, fpsCount);
}

void SmartLookAnalyticsWrapper::SetUserId(const std::string& userId) {
  _userId = userId;
  if (_isSetup) _recorder->SetUserIdentifier(_userId);
}

void SmartLookAnalyticsWrapper::LogEvent(const std::string& eventName,
                                         const AnalyticsParametersCollection& parameters) {
  // Checked here as well as in `SendEvent`, which spares converting the parameters when nothing
  // would be sent.
  if (_isSetup) SendEvent(eventName, ToServiceParameters(parameters));
}

void SmartLookAnalyticsWrapper::LogLevelUp(int playerLevel, const AnalyticsParametersCollection& consumables) {
  // Works on a copy, so the level is not added to the caller's collection.
  AnalyticsParametersCollection parameters = consumables;
  LogEvent(LEVEL_UP, parameters.AddParameter(PLAYER_LEVEL, playerLevel));
}

void SmartLookAnalyticsWrapper::LogTutorialStep(TUTORIAL_STEP step) {
  // The step goes out as text: a step whose value is 3 gives the `STEP_ID` text, a space and "3".
  SetProperty(UserPropertiesConstants::TUTORIAL_STEP,
              fmt::format("{} {}", UserPropertiesConstants::STEP_ID, static_cast<int>(step)));
}

void SmartLookAnalyticsWrapper::LogInAppPurchase(const std::string& purchaseId, PURCHASE_TYPE_ID type, int amount,
                                                 const AnalyticsParametersCollection& price) {
  SendEvent(IN_APP_PURCHASE, InAppPurchaseParameters(purchaseId, type, amount, price));
}

void SmartLookAnalyticsWrapper::LogRealPayment(const services::BillingTransaction& transaction,
                                               const services::BillingProduct& product, Ref<PreprocessedShopLot>) {
  // Without parameters for the payment, no event is sent.
  if (const auto parameters = RealPaymentParameters(transaction.Id, product)) SendEvent(REAL_PAYMENT, *parameters);
}

void SmartLookAnalyticsWrapper::OnApplicationPause(bool isPause) {
  if (!isPause) ResumeRecording().Forget();
}

void SmartLookAnalyticsWrapper::SendEvent(const std::string& eventName, const Json::Object& values) {
  if (!_isSetup) return;
  Json texts;
  for (const auto& [name, value] : values) texts[name] = value.AsString();
  // An event without values carries an empty string instead of a dumped document.
  _recorder->TrackCustomEvent(eventName, values.empty() ? "" : texts.Dump(/*pretty=*/true));
}

void SmartLookAnalyticsWrapper::SetRecording(bool isRecording) {
  if (!_isSetup) return;
  LogInfo("{} {} record with smart look", kLogPrefix, isRecording ? "Start" : "Stop");
  _recorder->SetRecording(isRecording);
  SendEvent(isRecording ? "START RECORD" : "STOP RECORD");
}

Task<> SmartLookAnalyticsWrapper::ResumeRecording() {
  co_await DelayRealtime(DelayOnApplicationFocus);
  // The gate is checked after the wait, so a session reset in the meantime is not started again.
  StartRecord();
}

void SmartlookAnalyticsCrashlyticsIntegration::Init() {
  // Each key is written when the recorder announces its link, not during this call.
  _recorder->SessionReady().Subscribe(this, [this](const std::string& url) {
    _crashlytics->SetCustomKey({"dashboardSessionUrl", url});
    LogInfo("[Smartlook Crashlytics] Session Ready");
  });
  _recorder->VisitorReady().Subscribe(this, [this](const std::string& url) {
    _crashlytics->SetCustomKey({"dashboardVisitorUrl", url});
    LogInfo("[Smartlook Crashlytics] Visitor Ready");
  });
}

}  // namespace torvane
