/*
 * Turns each metrics call into one journal entry with a fixed name and named fields. Nothing is
 * added up or remembered between calls: amounts, levels and balances are written as the caller
 * passes them. Maps of currencies go through ToObject first.
 */
#include "services/analytics/game_metrics.h"

namespace services {
namespace {

// The map is sorted by key, so currencies come out in that order whatever order they were added
// in: gems before gold.
engine::Json::Object ToObject(const Resources& resources) { return {resources.begin(), resources.end()}; }

}  // namespace

void LocalGameMetrics::Initialize(const GameMetricsConfiguration& configuration) {
  // The switch is set before the start entry, so that entry already falls under the new setting.
  _journal.SetEnabled(configuration.isTrackingEnabled);
  _journal.Write("start", {{"user_id", configuration.userId}, {"level", configuration.currentLevel}});
}

void LocalGameMetrics::SetUserCardEntry(const std::string& key, const engine::Json& value) {
  // The key goes in as a value under "name", so every card entry has the same two fields whichever
  // fact it holds.
  _journal.Write("user_card", {{"name", key}, {"value", value}});
}

void LocalGameMetrics::CustomEvent(const std::string& name, EventParameters parameters) {
  // The caller picks this name, hence WriteEvent; the other methods use Write with names of their
  // own.
  _journal.WriteEvent(name, std::move(parameters));
}

void LocalGameMetrics::StartProgression(const std::string& name, int difficulty) {
  _journal.Write("progression_start", {{"name", name}, {"difficulty", difficulty}});
}

void LocalGameMetrics::FinishProgression(const std::string& name, bool isSuccessful, int duration,
                                         const Resources& earned) {
  // An unsuccessful run is written in the same form, with whatever was earned passed along.
  _journal.Write("progression_finish",
                 {{"name", name}, {"successful", isSuccessful}, {"duration", duration}, {"earned", ToObject(earned)}});
}

void LocalGameMetrics::LevelUp(int level, const Resources& balances) {
  _journal.Write("level_up", {{"level", level}, {"balances", ToObject(balances)}});
}

void LocalGameMetrics::CurrencyAccrual(const std::string& currency, int amount, const std::string& source,
                                       AccrualKind kind) {
  // The kind is written as a word, so the journal does not depend on the enumerators' numbers. Any
  // kind but Bought reads "earned".
  _journal.Write("accrual", {{"currency", currency},
                             {"amount", amount},
                             {"source", source},
                             {"kind", kind == AccrualKind::Bought ? "bought" : "earned"}});
}

void LocalGameMetrics::Tutorial(int step) { _journal.Write("tutorial", {{"step", step}}); }

void LocalGameMetrics::VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                              int amount, const Resources& price) {
  _journal.Write(
      "virtual_payment",
      {{"purchase_id", purchaseId}, {"purchase_type", purchaseType}, {"amount", amount}, {"price", ToObject(price)}});
}

void LocalGameMetrics::RealCurrencyPayment(const std::string& orderId, double price, const std::string& productId,
                                           const std::string& currencyCode) {
  // Price and currency are separate fields here, unlike the map of a virtual payment.
  _journal.Write("real_payment",
                 {{"order_id", orderId}, {"price", price}, {"product_id", productId}, {"currency", currencyCode}});
}

}  // namespace services
