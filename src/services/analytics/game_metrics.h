/*
 * Defines how the game reports progress and money, with a local implementation that journals each
 * report. Initialize takes the player's first facts and the tracking switch; later changes to the
 * user id, level or name arrive through their setters, which the local class funnels into
 * SetUserCardEntry. No call returns a result, so the caller learns nothing about whether a report
 * was kept.
 */
#pragma once

#include "services/analytics/event_service.h"

namespace services {

/// Amounts by the name of their currency.
using Resources = std::map<std::string, int64_t>;

// Tells the two origins of a CurrencyAccrual apart.
enum class AccrualKind { Earned, Bought };

// The local implementation reads the level, the user id and the tracking switch; the key and the
// log level do not affect what it writes.
struct GameMetricsConfiguration {
  std::string appKey;
  int logLevel = 0;
  int currentLevel = 1;
  std::string userId;
  // Off by default, so a caller that wants tracking must say so.
  bool isTrackingEnabled = false;
};

/// The analytics service that knows about games: levels, progression, currencies, tutorials and payments.
class IGameMetrics {
 public:
  virtual ~IGameMetrics() = default;

  virtual void Initialize(const GameMetricsConfiguration& configuration) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetCurrentLevel(int level) = 0;
  virtual void SetName(const std::string& name) = 0;
  // The value is JSON, not text, so a number stays a number.
  virtual void SetUserCardEntry(const std::string& key, const engine::Json& value) = 0;
  virtual void CustomEvent(const std::string& name, EventParameters parameters) = 0;
  virtual void StartProgression(const std::string& name, int difficulty) = 0;
  // Matched to StartProgression by name alone. No clock runs between the two, so the caller
  // supplies the duration.
  virtual void FinishProgression(const std::string& name, bool isSuccessful, int duration, const Resources& earned) = 0;
  virtual void LevelUp(int level, const Resources& balances) = 0;
  virtual void CurrencyAccrual(const std::string& currency, int amount, const std::string& source,
                               AccrualKind kind) = 0;
  virtual void Tutorial(int step) = 0;
  // The price is a map, so one purchase can cost several currencies at once, such as 100 gold and
  // 5 gems.
  virtual void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType, int amount,
                                      const Resources& price) = 0;
  // Real money has one price in one currency, and the price may have a fraction.
  virtual void RealCurrencyPayment(const std::string& orderId, double price, const std::string& productId,
                                   const std::string& currencyCode) = 0;
  virtual void SendBufferedEvents() = 0;
};

/// Writes `analytics/metrics.jsonl`.
class LocalGameMetrics : public engine::Object, public IGameMetrics {
 public:
  void Initialize(const GameMetricsConfiguration& configuration) override;
  void SetUserId(const std::string& userId) override { SetUserCardEntry("user_id", userId); }
  // SetCurrentLevel(7) becomes a card entry with the name "level" and the value 7.
  void SetCurrentLevel(int level) override { SetUserCardEntry("level", level); }
  void SetName(const std::string& name) override { SetUserCardEntry("name", name); }
  void SetUserCardEntry(const std::string& key, const engine::Json& value) override;
  void CustomEvent(const std::string& name, EventParameters parameters) override;
  void StartProgression(const std::string& name, int difficulty) override;
  void FinishProgression(const std::string& name, bool isSuccessful, int duration, const Resources& earned) override;
  void LevelUp(int level, const Resources& balances) override;
  void CurrencyAccrual(const std::string& currency, int amount, const std::string& source, AccrualKind kind) override;
  void Tutorial(int step) override;
  void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType, int amount,
                              const Resources& price) override;
  void RealCurrencyPayment(const std::string& orderId, double price, const std::string& productId,
                           const std::string& currencyCode) override;
  /// Every line is written at once, so none is ever buffered.
  void SendBufferedEvents() override {}

 private:
  // Shared by all the methods; Initialize turns it on or off.
  Journal _journal{"metrics"};
};

}  // namespace services
