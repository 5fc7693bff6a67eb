/*
 * Defines what the game can tell an analytics service: who the player is, what happened, and when
 * the application changes state. Every operation is pure virtual, so a new one has to be
 * implemented by each service, even if it has no use for it.
 */
#pragma once

#include "engine/async/task.h"
#include "game/analytics/analytics_parameters.h"

namespace services {
// Used only by reference below, so a declaration is enough here; an implementation that reads the
// fields has to include the definition.
struct BillingProduct;
struct BillingTransaction;
}  // namespace services

namespace torvane {

class PreprocessedShopLot;

/// One analytics service. It must accept every call at any time, also before it is initialised.
class IAnalyticsWrapper {
 public:
  virtual ~IAnalyticsWrapper() = default;

  // Start-up is asynchronous, so other calls can arrive while this task is still running.
  virtual Task<> InitializeAsync(bool consent) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  /// A single `AnalyticsParameter` converts to the collection.
  virtual void LogEvent(const std::string& eventName, const AnalyticsParametersCollection& parameters = {}) = 0;

  // The setters up to SetIsPad describe the player or the device. They carry no event name or
  // parameters.
  virtual void SetPlayerLevel(int level) = 0;
  virtual void SetMaxStage(int stageIndex) = 0;
  virtual void SetMaxLevel(int levelIndex) = 0;
  virtual void SetPlayerForceRating(int playerForceRating) = 0;
  virtual void SetPlayerHp(int hp) = 0;
  virtual void SetPlayerAttack(int playerAttack) = 0;
  virtual void SetPlayerArmor(int playerArmor) = 0;
  virtual void SetPlayerName(const std::string& playerName) = 0;
  virtual void SetPlayerControlSide(int selectedControlSide) = 0;
  virtual void SetMusic(bool isOn) = 0;
  virtual void SetSound(bool isOn) = 0;
  virtual void SetGraphicsLevel(int graphicsLevel) = 0;
  virtual void SetFirstTimeOpen(const std::string& createTime) = 0;
  virtual void SetExperimentGroupId(const std::string& groupId) = 0;
  virtual void SetIsPad(bool isPad) = 0;

  virtual void StartProgressionEvent(const ProgressionEventStartData& data) = 0;
  // Repeats the level index and name given at the start, so an implementation can report the end
  // without remembering the start.
  virtual void EndProgressionEvent(const ProgressionEventEndData& data) = 0;
  virtual void LogLevelUp(int playerLevel, const AnalyticsParametersCollection& consumables) = 0;
  virtual void LogCurrencyAccrual(EventConstants::ACCRUAL_TYPE_ENUM type,
                                  const AnalyticsParametersCollection& consumables) = 0;
  virtual void LogTutorialStep(EventConstants::TUTORIAL_STEP step) = 0;
  virtual void LogChapterCompleted(int chapterIndex) = 0;
  /// A purchase for in-game currency; `price` comes from `EventsHelper::CreateConsumablesParameters`.
  virtual void LogInAppPurchase(const std::string& purchaseId, EventConstants::PURCHASE_TYPE_ID type, int amount,
                                const AnalyticsParametersCollection& price) = 0;
  /// The lot may be null in both.
  virtual void LogRealPayment(const services::BillingTransaction& transaction, const services::BillingProduct& product,
                              Ref<PreprocessedShopLot> lot) = 0;
  // There is no BillingTransaction for this kind of payment, so the transaction id is passed as
  // text.
  virtual void LogRealPaymentYooMoney(const services::BillingProduct& product, Ref<PreprocessedShopLot> lot,
                                      const std::string& transactionId) = 0;

  virtual void FlushDeferredEvents() = 0;
  // The two flags have opposite senses: leaving the game is false here and true in
  // OnApplicationPause.
  virtual void OnApplicationFocus(bool hasFocus) = 0;
  virtual void OnApplicationPause(bool isPause) = 0;
};

}  // namespace torvane
