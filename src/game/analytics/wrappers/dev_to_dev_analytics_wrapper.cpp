/*
 * Sends the game's analytics to the DevToDev metrics service, using its own calls for levels,
 * progression, currencies, tutorial steps and payments, and user card entries for the remaining
 * properties. InitializeAsync has to start the service first, since _isInitialized gates the calls
 * made to it afterwards. Real payments pass through AnnouncePayment, which checks the start, reads
 * the price and writes the log line.
 */
#include "game/analytics/wrappers/dev_to_dev_analytics_wrapper.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/analytics/analytics_settings.h"
#include "game/analytics/event_texts.h"
#include "game/guild/profile/user_profile_info.h"
#include "game/shop/shop_helpers.h"
#include "services/analytics/game_metrics.h"

namespace torvane {

using namespace EventConstants;

namespace {

constexpr char kLogPrefix[] = "[DevToDev]";

constexpr char kAccrualSource[] = "Source name";

// Reads the integer parameters only. Zero amounts stay in, while LogCurrencyAccrual filters them
// out itself.
services::Resources ToResources(const AnalyticsParametersCollection& consumables) {
  services::Resources resources;
  for (const auto& [currency, amount] : consumables.IntParameters) resources[currency] = amount;
  return resources;
}

}  // namespace

Task<> DevToDevAnalyticsWrapper::InitializeAsync(bool consent) {
  // With analytics off, _isInitialized stays false and the later calls do nothing.
  if (!_analyticsSettings->IsEnabled()) co_return;
  // Consent does not decide whether the service starts; it is handed over as isTrackingEnabled.
  _metrics->Initialize({.appKey = _devToDevAnalyticsSettings->AppId(),
                        .logLevel = _devToDevAnalyticsSettings->LogLevel,
                        .userId = _userProfileInfoStorage->Username(),
                        .isTrackingEnabled = consent});
  _isInitialized = true;
}

void DevToDevAnalyticsWrapper::SetUserId(const std::string& userId) {
  if (!IsEnabledAndReady()) return;
  LogPropertySet("SetUserId", userId);
  _metrics->SetUserId(userId);
}

void DevToDevAnalyticsWrapper::LogEvent(const std::string& eventName, const AnalyticsParametersCollection& parameters) {
  if (IsEnabledAndReady()) _metrics->CustomEvent(eventName, ToServiceParameters(parameters));
}

void DevToDevAnalyticsWrapper::SetPlayerLevel(int level) {
  // Levels of zero or below are dropped. The level goes to the service's own call, not through
  // SetProperty as in the base class.
  if (!_isInitialized || level <= 0) return;
  LogPropertySet("SetCurrentLevel", level);
  _metrics->SetCurrentLevel(level);
}

void DevToDevAnalyticsWrapper::SetPlayerName(const std::string& playerName) {
  if (!_isInitialized) return;
  LogPropertySet("SetName", playerName);
  _metrics->SetName(playerName);
}

void DevToDevAnalyticsWrapper::SetProperty(const std::string& name, const Json& value) {
  // AsString serves only for the test; the service gets the Json value itself, so a number arrives
  // as a number.
  if (!_isInitialized || value.AsString().empty()) return;
  LogPropertySet(name, value);
  _metrics->SetUserCardEntry(name, value);
}

void DevToDevAnalyticsWrapper::StartProgressionEvent(const ProgressionEventStartData& data) {
  if (_isInitialized) _metrics->StartProgression(data.LevelName, data.LevelIndex);
}

void DevToDevAnalyticsWrapper::EndProgressionEvent(const ProgressionEventEndData& data) {
  if (!_isInitialized) return;
  // Any status other than COMPLETED is passed as false.
  _metrics->FinishProgression(data.LevelName, data.CompletionStatus == COMPLETION_STATUS::COMPLETED, data.Duration,
                              ToResources(data.ConsumablesParameters));
}

void DevToDevAnalyticsWrapper::LogLevelUp(int playerLevel, const AnalyticsParametersCollection& consumables) {
  if (_isInitialized) _metrics->LevelUp(playerLevel, ToResources(consumables));
}

void DevToDevAnalyticsWrapper::LogCurrencyAccrual(ACCRUAL_TYPE_ENUM type,
                                                  const AnalyticsParametersCollection& consumables) {
  if (!_isInitialized) return;
  for (const auto& [currency, amount] : consumables.IntParameters) {
    // One call for each currency: 50 gold and 0 gems make a single accrual.
    if (amount > 0) _metrics->CurrencyAccrual(currency, amount, kAccrualSource, AccrualTypeToDevToDev(type));
  }
}

void DevToDevAnalyticsWrapper::LogTutorialStep(TUTORIAL_STEP step) {
  // The enum's number is what the service receives, so renumbering the steps would mix up old and
  // new data.
  if (_isInitialized) _metrics->Tutorial(static_cast<int>(step));
}

void DevToDevAnalyticsWrapper::LogInAppPurchase(const std::string& purchaseId, PURCHASE_TYPE_ID type, int amount,
                                                const AnalyticsParametersCollection& price) {
  if (_isInitialized)
    _metrics->VirtualCurrencyPayment(purchaseId, PurchaseTypeIdToString(type), amount, ToResources(price));
}

void DevToDevAnalyticsWrapper::LogRealPayment(const services::BillingTransaction& transaction,
                                              const services::BillingProduct& product, Ref<PreprocessedShopLot>) {
  if (const auto price = AnnouncePayment(product)) {
    // The payment is identified by the order id from the transaction's raw data; the YooMoney
    // variant gets its id from the caller.
    _metrics->RealCurrencyPayment(ShopHelpers::ExtractRawData(transaction).orderId, *price, product.Id,
                                  product.PriceCurrencyCode);
  }
}

void DevToDevAnalyticsWrapper::LogRealPaymentYooMoney(const services::BillingProduct& product, Ref<PreprocessedShopLot>,
                                                      const std::string& transactionId) {
  if (const auto price = AnnouncePayment(product)) {
    _metrics->RealCurrencyPayment(transactionId, *price, product.Id, product.PriceCurrencyCode);
  }
}

void DevToDevAnalyticsWrapper::FlushDeferredEvents() {
  if (_isInitialized) _metrics->SendBufferedEvents();
}

void DevToDevAnalyticsWrapper::OnApplicationFocus(bool hasFocus) {
  // A mobile app may be ended in the background without notice, so the buffer is sent while there
  // is still time.
  if (!hasFocus) FlushDeferredEvents();
}

// Asks the settings at every call, so that turning analytics off after the start stops user ids,
// custom events and the property log. The other operations look at _isInitialized alone.
bool DevToDevAnalyticsWrapper::IsEnabledAndReady() const { return _isInitialized && _analyticsSettings->IsEnabled(); }

void DevToDevAnalyticsWrapper::LogPropertySet(const std::string& key, const Json& value) const {
  // The player's name comes from the server, which takes whatever another device sends.
  if (IsEnabledAndReady()) LogInfo("{} PropertySet:{}={}", kLogPrefix, key, QuoteForLog(value.AsString()));
}

std::optional<float> DevToDevAnalyticsWrapper::AnnouncePayment(const services::BillingProduct& product) const {
  // Before the start the price is not even parsed. No start and no readable price both give
  // nothing, so callers need one test.
  const auto price = _isInitialized ? ShopHelpers::TryParsePrice(product) : std::nullopt;
  if (price)
    LogInfo("{} Real payment event - price: {}, id: {}, currency code: {}", kLogPrefix, *price, product.Id,
            product.PriceCurrencyCode);
  return price;
}

}  // namespace torvane
