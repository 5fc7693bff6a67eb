// Currencies, purchases, payments, rewarded videos and offers.

#include "game/analytics/attribution/installs_attributor.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/event_texts.h"
#include "game/analytics/events_helper.h"
#include "game/analytics/hub/analytics_container.h"
#include "game/modes/rotational_mode_type.h"
#include "game/save/save_game.h"
#include "game/shop/ads/no_ads_service.h"
#include "game/shop/preprocessed_shop_lot.h"
#include "game/shop/shop_helpers.h"

namespace torvane {

using namespace EventConstants;

namespace {

/// Marketing counts these as milestones: buying the starter pack, and paying within the first few runs.
constexpr char kForceStartProductId[] = "slun_st1_lg_8";
// The limit is inclusive and is compared with the battle session id: a payment at id 4 still
// counts, one at id 5 does not.
constexpr int kSpecialPurchaseRuns = 4;

// Searches only the text parameters, so a value stored as another type is not found. The result is
// a copy and stays valid after the collection is gone. An absent key gives nullopt, which differs
// from a key holding empty text.
std::optional<std::string> FindText(const AnalyticsParametersCollection& parameters, std::string_view key) {
  for (const auto& [name, value] : parameters.StringParameters) {
    if (name == key) return value;
  }
  return std::nullopt;
}

/// Where a video was offered. The shop's free chests are told apart by their products.
std::optional<std::string> PlacementOf(const AnalyticsParametersCollection& parameters) {
  // An absent source stays absent through the next line, because an empty optional never equals a
  // value. Callers then skip the placement report.
  const auto source = FindText(parameters, SOURCE);
  // A free chest yields its product id, or the source itself when no product was given.
  // Dereferencing is fine in that branch, since the comparison has just shown that source holds a
  // value.
  return source == SHOP_FREE_CHEST ? FindText(parameters, PRODUCT_ID).value_or(*source) : source;
}

// Matches exact counts, so a milestone fires once as the total passes through it one at a time:
// the 10th view reports, the 11th does not. Raising the total by more than one in a step could
// jump over a milestone.
void ReportAdsMilestone(IInstallsAttributor& attributor, int adsViewed) {
  switch (adsViewed) {
    case 10:
      return attributor.Log10AdsViewed();
    case 20:
      return attributor.Log20AdsViewed();
    case 30:
      return attributor.Log30AdsViewed();
    case 40:
      return attributor.Log40AdsViewed();
    case 50:
      return attributor.Log50AdsViewed();
  }
}

}  // namespace

// Adds no session or id of its own; callers who need those use LogCurrencyAccrualCustom.
void AnalyticsContainer::LogCurrencyAccrual(ACCRUAL_TYPE_ENUM type, const Parameters& consumables) {
  Forward(&IAnalyticsWrapper::LogCurrencyAccrual, type, consumables);
}

void AnalyticsContainer::LogCurrencyAccrualCustom(const std::string& accrualId, AccrualType type,
                                                  Ref<ConsumablesInfo> consumables) {
  // Leaving before the counter moves keeps the accrual ids free of gaps from empty rewards.
  if (!consumables || !consumables->IsNotEmpty()) return;
  // Advanced once and kept, so the accrual event and the wallet state that follows carry the same
  // number.
  const Entry id{CURRENCY_ACCRUAL_CUSTOM_ID, ++Data().CurrencyAccrualCustomId};
  const Parameters amounts = EventsHelper::CreateConsumablesParameters(consumables);

  // Extends a copy, because the untouched amounts are needed at the end for the services' own
  // accrual operation, which gets no ids or type among them.
  Parameters parameters = amounts;
  if (!accrualId.empty()) parameters.AddParameter(ACCRUAL_ID, accrualId);
  LogEvent(CURRENCY_ACCRUAL_CUSTOM, parameters.Add({{ACCRUAL_TYPE, EnumName(type)}, id, SessionId()}));
  // Sends the save's current wallet, not the accrued amounts. It shows the balance after the
  // accrual only if the caller has already applied it to the save.
  LogState(CURRENCY_ACCRUAL_STATE_V3, CURRENCY_ACCRUAL_STATE_V3_2, {id, SessionId()}, *_saveGame->Consumables);
  // Only a shop lot bought with real money counts as purchased. Every other accrual type is
  // reported as earned.
  LogCurrencyAccrual(type == AccrualType::SHOP_LOT_BUY_REAL ? ACCRUAL_TYPE_ENUM::PURCHASED : ACCRUAL_TYPE_ENUM::EARNED,
                     amounts);
}

void AnalyticsContainer::LogInAppPurchase(const std::string& purchaseId, PURCHASE_TYPE_ID type, int amount,
                                          const Parameters& price) {
  Forward(&IAnalyticsWrapper::LogInAppPurchase, purchaseId, type, amount, price);
  const Entry id{IN_APP_PURCHASE_CUSTOM_ID, ++Data().IapPurchaseCustomId};
  // The price entries become part of the custom event, next to the purchase's own fields.
  Parameters parameters = price;
  parameters.Add({{PURCHASE_ID, purchaseId},
                  {PURCHASE_TYPE, PurchaseTypeIdToString(type)},
                  {PURCHASE_AMOUNT, amount},
                  id,
                  SessionId()});
  LogEvent(IN_APP_PURCHASE_CUSTOM, WithMeta(parameters));
  LogState(IN_APP_PURCHASE_STATE_V3, IN_APP_PURCHASE_STATE_V3_2, {id}, *_saveGame->Consumables);
}

void AnalyticsContainer::LogRealPayment(const services::BillingTransaction& transaction,
                                        const services::BillingProduct& product, Ref<PreprocessedShopLot> lot) {
  // The custom event and the milestones come before the services' own payment operation.
  LogCustomPayment(EventsHelper::LogRealPaymentCustomEventParameters(product, _inventoryManager), product.Id, lot);
  Forward(&IAnalyticsWrapper::LogRealPayment, transaction, product, lot);
}

void AnalyticsContainer::LogRealPaymentYooMoney(const services::BillingProduct& product, Ref<PreprocessedShopLot> lot,
                                                const std::string& transactionId) {
  Parameters parameters = EventsHelper::CreateItemsParameters(_inventoryManager);
  // A price that cannot be parsed drops this whole group, including the transaction id. The
  // payment is still logged with the item parameters, and the services are still told.
  if (const auto price = ShopHelpers::TryParsePrice(product)) {
    parameters.Add({{YOO_MONEY, 1},
                    {IN_APP_PRICE, *price},
                    {IN_APP_NAME, product.Id},
                    {TRANSACTION_ID, transactionId},
                    {IN_APP_CURRENCY_ISO_CODE, product.PriceCurrencyCode}});
  }
  LogCustomPayment(parameters, product.Id, lot);
  Forward(&IAnalyticsWrapper::LogRealPaymentYooMoney, product, lot, transactionId);
}

void AnalyticsContainer::LogCustomPayment(Parameters parameters, const std::string& productId,
                                          Ref<PreprocessedShopLot> lot) {
  // A payment can arrive without a lot, and the event then simply lacks the lot id.
  if (lot) parameters.AddParameter(LOT_ID, lot->Id);
  LogEvent(REAL_PAYMENT_CUSTOM, WithMeta(parameters.Add({SessionId()})));
  if (productId == kForceStartProductId) _installsAttributor->LogForceStartPurchase();
  // Independent of the check above, so a starter pack bought in an early run reports both
  // milestones.
  if (Data().BattleSessionId <= kSpecialPurchaseRuns) _installsAttributor->LogSpecialPurchase();
}

void AnalyticsContainer::LogRewardedVideoRequest(Parameters parameters) {
  if (_noAdsService->IsNoAdsEnabled()) return;
  LogEvent(REWARDED_VIDEO_REQUEST, parameters);
  // The event itself is logged with or without a placement; only the attributor's report needs
  // one.
  if (const auto placement = PlacementOf(parameters)) _installsAttributor->LogRewardedVideoStart(*placement);
}

void AnalyticsContainer::LogRewardedVideoView(Parameters parameters) {
  if (_noAdsService->IsNoAdsEnabled()) return LogEvent(NO_ADS_ACTION, parameters.Add({SessionId()}));
  // This id numbers the view events, while TotalAdsViewed below drives the milestones. They are
  // separate counters, and both advance here.
  LogEvent(REWARDED_VIDEO, parameters.Add({{REWARDED_VIDEO_ID, ++Data().RewardedVideoId}, SessionId()}));
  _installsAttributor->LogRewardedVideoView();
  if (const auto placement = PlacementOf(parameters)) _installsAttributor->LogRewardedVideoFinish(*placement);
  // The total is raised before the check, so a stored total of 9 becomes 10 and reports the first
  // milestone on this very view.
  ReportAdsMilestone(*_installsAttributor, ++Data().TotalAdsViewed);
}

void AnalyticsContainer::LogLotView(Parameters parameters) {
  // Raised before use: with 7 stored, this view is sent as 8 and 8 is what remains.
  LogEvent(LOT_VIEW, parameters.Add({{LOT_VIEW_ID, ++Data().LotViewId}, SessionId()}));
}

void AnalyticsContainer::LogLotPurchaseCancelled(Parameters parameters) {
  LogEvent(LOT_PURCHASE_CANCELED,
           parameters.Add({{LOT_PURCHASE_CANCELED_ID, ++Data().LotPurchaseCancelledId}, SessionId()}));
}

void AnalyticsContainer::LogModalOfferView(Ref<PreprocessedShopLot> lot) {
  LogEvent(MODAL_OFFER_VIEW, EventsHelper::CreateShopViewProductId(lot).Add({SessionId()}));
}

void AnalyticsContainer::LogNotEnoughEnergy(GameModeState gameMode, RotationalModeType modeType, int energy) {
  // The mode text is built from both the game mode and the rotational mode's name, in the same way
  // as for portal tickets below.
  LogEvent(NOT_ENOUGH_ENERGY, {SessionId(), {MODE, ModeText(gameMode, EnumName(modeType))}, {ENERGY, energy}});
}

void AnalyticsContainer::LogNotEnoughPortalTickets(GameModeState gameMode, RotationalModeType modeType) {
  LogEvent(NOT_ENOUGH_PORTAL_TICKETS, {SessionId(), {MODE, ModeText(gameMode, EnumName(modeType))}});
}

}  // namespace torvane
