/*
 * Sends events and user properties to Firebase, reads its remote config and feeds its crash log.
 * OnInjected gives the logging facade a crash reporting facet, and InitializeAsync starts the
 * services and applies settings and consent. FetchData fills the remote config, from the network
 * or from built-in defaults, for the getters below it. LogFacade stands for
 * torvane::FirebaseAnalyticsWrapper, a different class from the wrapper of the same name in this
 * namespace.
 */
#include "game/analytics/wrappers/firebase_analytics_wrapper.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/analytics/analytics_settings.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/event_texts.h"
#include "game/analytics/user_properties_constants.h"
#include "game/core/logging/log_facade.h"
#include "services/analytics/crash_log.h"
#include "services/analytics/event_service.h"
#include "services/billing/billing_records.h"

namespace torvane::analytics {

using namespace EventConstants;
using LogFacade = torvane::FirebaseAnalyticsWrapper;

namespace {

// Builds the values that stand in when the remote config cannot be fetched. All of them are text,
// numbers and switches included.
services::IRemoteConfig::Values RemoteConfigDefaultValues() {
  services::IRemoteConfig::Values defaults{{"FacebookEnabled", "False"},
                                           {"PromocodeEnabled", "False"},
                                           {"TutorContextChangeCount", "-1"},
                                           {"TutorContextUpgradeCount", "-1"},
                                           {"AdsReviveProbability", "100"},
                                           {"AdViewAmount_store_epic_chest_ads", "6"},
                                           {"AdViewAmount_store_legend_chest_ads", "8"},
                                           {"AdsViewAmount_SilverChest", "3"},
                                           {"SmartlookEnabled", "false"},
                                           {"SmartlookFPS", "2"}};
  // The keys are split at spaces, so each string piece but the last has to end in one; otherwise
  // its last key and the next piece's first would fuse into a single wrong key.
  const auto withoutVariant = Split(
      "AbilitiesAutoactivation ExperimentGroupId ControlSide TimeBetweenAdsSeconds AdViewAmount_store_rare_chest_ads "
      "FirstPurchaseGift GC_ChestsInDungeons GC_ChestsInChapters GC_UsualSharper GC_TutorialLevelsConfig "
      "GC_TalentsInfo GC_StageLevelsConfig GC_QuestsInfo GC_PrologueLevelsConfig GC_MonsterCharacteristics "
      "GC_MetaExpLimits GC_Lootbox GC_LocalizationConfig GC_ItemCharacteristics GC_EquipForceToStarCountConfig "
      "GC_DirectionalLootboxConfig GC_DefiningRoomsConfig GC_CraftPricesConfig GC_BossSharper "
      "GC_BillingProductsConfig GC_BattlePassQuestsInfo GC_BattlePassesRewardInfo GC_BattlePassesQuestOrderInfo "
      "GC_BattlePassesInfo GC_AdsSharper GC_Achievements",
      ' ');
  // Runs after the explicit values, so a key in both places would end up as Default.
  for (const std::string& key : withoutVariant) defaults[key] = "Default";
  return defaults;
}

}  // namespace

/// Owns what it writes to: the logging facade keeps it, and calls it from any thread, after the container has ended.
class FirebaseAnalyticsWrapper::CrashlyticsFacet : public Object, public ICrashlytics {
 public:
  // Copies the shared pointers out of the wrapper, so the wrapper's injected members must be set
  // by now.
  explicit CrashlyticsFacet(Ref<FirebaseAnalyticsWrapper> wrapper)
      : _wrapper(wrapper), _settings(wrapper->_crashlyticsSettings), _crashLog(wrapper->_crashLog) {}

  Task<> InitializeAsync(bool consent) override { return _wrapper->InitializeAsync(consent); }
  void SetUserId(const std::string& userId) override {
    if (_settings->IsEnabled()) _crashLog->SetUserId(userId);
  }
  void SetCustomKey(const AnalyticsParameter<std::string>& parameter) override {
    if (_settings->IsEnabled()) _crashLog->SetCustomKey(parameter.ParameterName, parameter.ParameterValue);
  }
  void Log(const std::string& message) override {
    if (_settings->IsEnabled()) _crashLog->Log(message);
  }
  void LogException(const std::exception& exception) override {
    if (_settings->IsEnabled()) _crashLog->RecordException(DescribeException(exception));
  }

 private:
  // Used by InitializeAsync alone. The logging methods keep to the two shared members below, which
  // live at least as long as the facet.
  Ref<FirebaseAnalyticsWrapper> _wrapper;
  Shared<ICrashlyticsSettings> _settings;
  Shared<services::ICrashLog> _crashLog;
};

void FirebaseAnalyticsWrapper::OnInjected() {
  // Has to wait for the injection, because the facet's constructor reads the injected members.
  // SetUserId relies on _crashlytics being set here.
  _crashlytics = New<CrashlyticsFacet>(this);
  LogFacade::SetCrashlytics(_crashlytics.Get());
}

Task<> FirebaseAnalyticsWrapper::InitializeAsync(bool consent) {
  // One enabled service is enough to start, since events and crash log share the start. The
  // facet's InitializeAsync leads here too, and a call after a completed start returns at once.
  if (_isInitialized || !(_analyticsSettings->IsEnabled() || _crashlyticsSettings->IsEnabled())) return {};
  return _initializationCachedTask.Process(consent);
}

Task<> FirebaseAnalyticsWrapper::InitializeFirebaseAppSync(bool consent) {
  const Ref<FirebaseAnalyticsSettings> settings = _firebaseAnalyticsSettings;
  // Start yields a value only when a dependency is missing. That is logged, and the remaining
  // steps still run.
  if (const auto missing = co_await _events->Start(settings->DebugMode())) {
    LogError("Couldn't initialize Firebase Analytics, DependencyStatus: {}", *missing);
  }
  _isInitialized = true;
  co_await _firebaseRemoteConfig->SetSettings(
      TimeSpan::FromMilliseconds(settings->RemoteConfigFetchTimeoutInMilliseconds()),
      TimeSpan::FromMilliseconds(settings->RemoteConfigMinimumFetchInternalInMilliseconds()));

  // Each collection needs its own setting and the consent: with analytics on, crash reports off
  // and consent given, events are collected and crashes are not.
  _events->SetCollectionEnabled(_analyticsSettings->IsEnabled() && consent);
  if (_analyticsSettings->IsEnabled()) _events->SetSessionTimeout(settings->SessionDurationTimeout());
  _crashLog->SetCollectionEnabled(_crashlyticsSettings->IsEnabled() && consent);
}

void FirebaseAnalyticsWrapper::SetUserId(const std::string& userId) {
  if (!_analyticsSettings->IsEnabled()) return;
  _events->SetUserId(userId);
  // The facet tests the crash setting itself, so on this path the crash log gets the id only if
  // both settings are on.
  _crashlytics->SetUserId(userId);
}

void FirebaseAnalyticsWrapper::LogEvent(const std::string& eventName, const AnalyticsParametersCollection& parameters) {
  if (_analyticsSettings->IsEnabled()) _events->LogEvent(eventName, ToServiceParameters(parameters));
}

void FirebaseAnalyticsWrapper::SetProperty(const std::string& name, const Json& value) {
  // User properties are texts in Firebase, so a level of 12 is sent as "12".
  _events->SetUserProperty(name, value.AsString());
}

void FirebaseAnalyticsWrapper::SetIsPad(bool isPad) {
  LogInfo("[Analytics] Is this device considered pad? {}", isPad ? "TRUE" : "FALSE");
  AnalyticsWrapperBase::SetIsPad(isPad);
}

void FirebaseAnalyticsWrapper::EndProgressionEvent(const ProgressionEventEndData& data) {
  // Copied because the caller's data is const; the consumables and the level's own values then go
  // out as one event.
  AnalyticsParametersCollection parameters = data.ConsumablesParameters;
  parameters.Add({{LEVEL_KEY, data.LevelName},
                  {SUCCESSFUL_COMPLETION, CompletionStatusToString(data.CompletionStatus)},
                  {DURATION, data.Duration}});
  _events->LogEvent(PROGRESSION_EVENT, ToServiceParameters(parameters));
}

void FirebaseAnalyticsWrapper::LogLevelUp(int playerLevel, const AnalyticsParametersCollection& consumables) {
  AnalyticsParametersCollection parameters = consumables;
  _events->LogEvent(LEVEL_UP, ToServiceParameters(parameters.AddParameter(PLAYER_LEVEL, playerLevel)));
}

void FirebaseAnalyticsWrapper::LogCurrencyAccrual(ACCRUAL_TYPE_ENUM type,
                                                  const AnalyticsParametersCollection& consumables) {
  for (const auto& [currency, amount] : consumables.IntParameters) {
    // Zero and negative amounts make no event: 50 gold and 0 gems send one.
    if (amount <= 0) continue;
    _events->LogEvent(CURRENCY_ACCRUAL,
                      {{AMOUNT, amount}, {CURRENCY_NAME, currency}, {ACCRUAL_TYPE, AccrualTypeToString(type)}});
  }
}

void FirebaseAnalyticsWrapper::LogTutorialStep(TUTORIAL_STEP step) {
  // Qualified, because plain TUTORIAL_STEP is the enum type from EventConstants.
  _events->LogEvent(UserPropertiesConstants::TUTORIAL_STEP,
                    {{UserPropertiesConstants::STEP_ID, static_cast<int>(step)}});
}

void FirebaseAnalyticsWrapper::LogChapterCompleted(int chapterIndex) {
  // The index is part of the event's name, so every chapter is an event of its own: index 3 gives
  // a name ending in 3.
  _events->LogEvent(VTR_CHAPTER_COMPLETED + std::to_string(chapterIndex), {});
}

void FirebaseAnalyticsWrapper::LogInAppPurchase(const std::string& purchaseId, PURCHASE_TYPE_ID type, int amount,
                                                const AnalyticsParametersCollection& price) {
  _events->LogEvent(IN_APP_PURCHASE, InAppPurchaseParameters(purchaseId, type, amount, price));
}

void FirebaseAnalyticsWrapper::LogRealPayment(const services::BillingTransaction& transaction,
                                              const services::BillingProduct& product, Ref<PreprocessedShopLot> lot) {
  // Both payment kinds take the same path and send the same event; only the source of the id
  // differs.
  LogRealPaymentYooMoney(product, lot, transaction.Id);
}

void FirebaseAnalyticsWrapper::LogRealPaymentYooMoney(const services::BillingProduct& product, Ref<PreprocessedShopLot>,
                                                      const std::string& transactionId) {
  if (const auto parameters = RealPaymentParameters(transactionId, product))
    _events->LogEvent(REAL_PAYMENT, *parameters);
}

void FirebaseAnalyticsWrapper::LogPurchase(const std::string& adUnitId, const std::string& currency,
                                           const std::string& networkName, double revenue,
                                           const std::string& location) {
  // Zero revenue passes, while -1 and lower are refused. NaN is refused too, since the comparison
  // is false for it.
  const bool isKnown = revenue > -1;
  if (!isKnown) return LogError("Error sending purchase event to Firebase. Revenue={}", revenue);
  _events->LogEvent(PURCHASE, {{"adUnitIdentifier", adUnitId},
                               {"currency", currency},
                               {"networkName", networkName},
                               {"value", revenue},
                               {"location", location}});
}

// Gives true if config values are ready. A fetch in time provides the fetched ones, a timeout or
// an unavailable service leads to the defaults, and any other error is logged and gives false.
Task<bool> FirebaseAnalyticsWrapper::FetchData() {
  try {
    const auto timeout =
        TimeSpan::FromMilliseconds(_firebaseAnalyticsSettings->RemoteConfigFetchTimeoutInMilliseconds());
    const Task<bool> fetch = _firebaseRemoteConfig->FetchAndActivate();
    if (co_await WhenAny(fetch, DelayRealtime(timeout)) == 0) {
      // Awaited again although it has finished, because this is where its exception, if any, is
      // thrown and reaches the catch below.
      co_await fetch;
      co_return true;
    }
  } catch (const std::exception& error) {
    const auto* failure = dynamic_cast<const services::RemoteConfigError*>(&error);
    // The cast gives null for an error of another type, which then counts as unexpected; the null
    // test must stay in front.
    if (!failure || failure->ErrorCode != services::RemoteConfigError::kUnavailable) {
      LogFacade::LogException(error);
      co_return false;
    }
  }
  // Placed after the try block because C++ forbids co_await inside a catch handler. The timeout
  // and the unavailable case both fall through to here.
  co_return co_await ApplyRemoteConfigDefaults();
}

Task<bool> FirebaseAnalyticsWrapper::ApplyRemoteConfigDefaults() {
  co_await _firebaseRemoteConfig->SetDefaults(RemoteConfigDefaultValues());
  LogFacade::LogError("Firebase remote config fetch timeout. Loading configuration values from saved default values. ");
  co_return true;
}

services::ConfigValue FirebaseAnalyticsWrapper::GetValue(const std::string& key) const {
  return _firebaseRemoteConfig->GetValue(key);
}

std::vector<std::string> FirebaseAnalyticsWrapper::GetKeys() const { return _firebaseRemoteConfig->Keys(); }

std::vector<std::string> FirebaseAnalyticsWrapper::GetKeysByPrefix(const std::string& prefix) const {
  std::vector<std::string> keys = GetKeys();
  // Erases from a local copy of the keys: the prefix GC_ keeps GC_Lootbox and drops ControlSide.
  std::erase_if(keys, [&](const std::string& key) { return !key.starts_with(prefix); });
  return keys;
}

Task<std::optional<std::string>> FirebaseAnalyticsWrapper::GetInstanceId() {
  try {
    // Asked for once and then kept. After a failure _tokenId is still empty, so the next call
    // tries again.
    if (_tokenId.empty()) _tokenId = co_await _events->GetInstallationId();
    co_return _tokenId;
  } catch (const std::exception& error) {
    LogError("Error getting firebase user id: {}", error.what());
    co_return std::nullopt;
  }
}

}  // namespace torvane::analytics
