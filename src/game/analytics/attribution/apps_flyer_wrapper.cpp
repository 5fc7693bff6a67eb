/*
 * Turns two of the attribution milestones, payments and watched videos, into named events for the
 * attribution service. Both need the master switch and the service's own switch to be on, and both
 * go out through SendEventWithLog. The remaining milestones fall through to the empty bodies of
 * the interface.
 */
#include "game/analytics/attribution/apps_flyer_wrapper.h"

#include "engine/async/waits.h"
#include "engine/base/format.h"
#include "engine/base/log.h"
#include "game/analytics/analytics_settings.h"
#include "services/analytics/attribution_service.h"

namespace torvane {
namespace {

// A source without a text here throws, and since this runs while the parameters are being built,
// no event is sent for that payment.
const char* SourceText(InAppSource source) {
  if (source == InAppSource::InGame) return "in-game";
  if (source == InAppSource::YooKassa) return "yookassa";
  throw RangeError("InAppSource");
}

}  // namespace

Task<> AppsFlyerWrapper::InitializeAsync() {
  if (!IsEnabled() || _isInitialized) co_return;
  const int delay = _appsFlyerSettings->TimeoutBeforeStart();
  LogInfo("[AppsFlyerWrapper] Timeout before start {} milliseconds", delay);
  co_await DelayRealtime(TimeSpan::FromMilliseconds(delay));
  _service->Start(_appsFlyerSettings->EnableLogs());
  // Set last, so if the wait or the start throws, a later call can try again.
  _isInitialized = true;
}

void AppsFlyerWrapper::LogPurchaseEvent(const RevenueEventData& revenue) {
  if (!IsEnabled()) return;
  // Amount and quantity are sent as text, and the product id goes under two keys.
  SendEventWithLog("af_purchase", {{"af_currency", revenue.CurrencyCode},
                                   {"af_revenue", FormatNumber(revenue.PaymentValue, "0.##")},
                                   {"af_quantity", std::to_string(revenue.Quantity)},
                                   {"af_content_id", revenue.ProductId},
                                   {"SKU", revenue.ProductId},
                                   {"transaction_id", revenue.TransactionId},
                                   {"inapp_source", SourceText(revenue.InAppSource)}});
}

void AppsFlyerWrapper::LogRewardedVideoView() {
  if (IsEnabled()) SendEventWithLog("af_ad_view", {});
}

bool AppsFlyerWrapper::IsEnabled() const {
  return _installsAttributionSettings->IsEnabled() && _appsFlyerSettings->IsEnabled();
}

void AppsFlyerWrapper::SendEventWithLog(const std::string& name, const Json::Object& parameters) {
  // Logged before sending, so the line is there even if SendEvent throws. An empty set is only
  // logged as "null"; the service still receives the empty object.
  LogInfo("[AppsFlyer] Event: {}; Params: {}", name, parameters.empty() ? "null" : Json(parameters).Dump());
  _service->SendEvent(name, parameters);
}

}  // namespace torvane
