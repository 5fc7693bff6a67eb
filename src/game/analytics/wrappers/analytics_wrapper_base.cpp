/*
 * Turns typed analytics calls into name and value pairs that a service wrapper can send. The
 * setters all end in SetProperty, which the derived wrapper supplies, so a service defines its
 * delivery in one place. The static helpers build parameter lists for events and leave the sending
 * to their callers.
 */
#include "game/analytics/wrappers/analytics_wrapper_base.h"

#include "engine/base/date_time.h"
#include "game/analytics/event_constants.h"
#include "game/analytics/event_texts.h"
#include "game/analytics/user_properties_constants.h"
#include "game/shop/shop_helpers.h"

namespace torvane {

using namespace UserPropertiesConstants;

void AnalyticsWrapperBase::SetPlayerLevel(int level) { SetProperty(PLAYER_LEVEL, level); }
void AnalyticsWrapperBase::SetMaxStage(int stageIndex) { SetProperty(MAX_STAGE, stageIndex); }
void AnalyticsWrapperBase::SetMaxLevel(int levelIndex) { SetProperty(MAX_LEVEL, levelIndex); }
void AnalyticsWrapperBase::SetPlayerForceRating(int rating) { SetProperty(PLAYER_FORCE_RATING, rating); }
void AnalyticsWrapperBase::SetPlayerHp(int hp) { SetProperty(PLAYER_HP, hp); }
void AnalyticsWrapperBase::SetPlayerAttack(int playerAttack) { SetProperty(PLAYER_ATTACK, playerAttack); }
void AnalyticsWrapperBase::SetPlayerArmor(int playerArmor) { SetProperty(PLAYER_ARMOR, playerArmor); }
void AnalyticsWrapperBase::SetPlayerName(const std::string& playerName) { SetProperty(NAME, playerName); }
void AnalyticsWrapperBase::SetPlayerControlSide(int side) { SetProperty(CONTROL_SIDE, GetPlayerControlSide(side)); }
void AnalyticsWrapperBase::SetMusic(bool isOn) { SetProperty(MUSIC_ON, GetBoolValue(isOn)); }
void AnalyticsWrapperBase::SetSound(bool isOn) { SetProperty(SOUND_ON, GetBoolValue(isOn)); }
void AnalyticsWrapperBase::SetIsPad(bool isPad) { SetProperty(IS_PAD, isPad ? "TRUE" : "FALSE"); }

void AnalyticsWrapperBase::SetGraphicsLevel(int graphicsLevel) {
  const std::string text = EventConstants::GraphicsLevelToString(graphicsLevel);
  // A level without a text leaves the property as it was instead of overwriting it.
  if (!text.empty()) SetProperty(GRAPHICS_LEVEL, text);
}

void AnalyticsWrapperBase::SetFirstTimeOpen(const std::string& createTime) {
  // Sent as a whole number of seconds, and not at all if the text cannot be parsed.
  if (const auto time = DateTime::TryParse(createTime)) SetProperty(FIRST_OPEN_TIME, time->ToUnixSeconds());
}

void AnalyticsWrapperBase::SetExperimentGroupId(const std::string& groupId) {
  if (!groupId.empty()) SetProperty(EXPERIMENT_GROUP_ID, groupId);
}

Json::Object AnalyticsWrapperBase::ToServiceParameters(const AnalyticsParametersCollection& parameters) {
  Json::Object converted;
  for (const auto& [name, value] : parameters.Entries()) {
    // The visitor converts the type that the variant holds at the moment, so the value is not
    // forced into text first. Each type the variant can hold must convert to Json, or this does
    // not compile.
    converted.emplace_back(name, std::visit([](const auto& typed) { return Json(typed); }, value));
  }
  return converted;
}

Json::Object AnalyticsWrapperBase::InAppPurchaseParameters(const std::string& purchaseId,
                                                           EventConstants::PURCHASE_TYPE_ID type, int amount,
                                                           const AnalyticsParametersCollection& price) {
  using namespace EventConstants;
  Json::Object parameters{
      {PURCHASE_ID, purchaseId}, {PURCHASE_TYPE, PurchaseTypeIdToString(type)}, {PURCHASE_AMOUNT, amount}};
  for (const auto& [currency, paid] : price.IntParameters) {
    // Only currencies really paid are listed: a price of 100 gold and 0 gems adds one entry to the
    // three fixed ones.
    if (paid > 0) parameters.emplace_back(currency, paid);
  }
  return parameters;
}

std::optional<Json::Object> AnalyticsWrapperBase::RealPaymentParameters(const std::string& paymentId,
                                                                        const services::BillingProduct& product) {
  using namespace EventConstants;
  const std::optional<float> price = ShopHelpers::TryParsePrice(product);
  // Lets the caller skip the event, so that no payment is sent without its price.
  if (!price) return std::nullopt;
  return Json::Object{{PAYMENT_ID, paymentId},
                      {IN_APP_PRICE, *price},
                      {IN_APP_NAME, product.Id},
                      {IN_APP_CURRENCY_ISO_CODE, product.PriceCurrencyCode}};
}

}  // namespace torvane
