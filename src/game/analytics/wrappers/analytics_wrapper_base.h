#pragma once

#include "engine/serial/json.h"
#include "game/analytics/analytics_wrapper.h"

namespace torvane {

/// What the three services have in common: each user property becomes one name and value, and the operations that most
/// of them have no use for do nothing.
class AnalyticsWrapperBase : public Object, public virtual IAnalyticsWrapper {
 public:
  void SetPlayerLevel(int level) override;
  void SetMaxStage(int stageIndex) override;
  void SetMaxLevel(int levelIndex) override;
  void SetPlayerForceRating(int playerForceRating) override;
  void SetPlayerHp(int hp) override;
  void SetPlayerAttack(int playerAttack) override;
  void SetPlayerArmor(int playerArmor) override;
  void SetPlayerName(const std::string& playerName) override;
  void SetPlayerControlSide(int selectedControlSide) override;
  void SetMusic(bool isOn) override;
  void SetSound(bool isOn) override;
  void SetGraphicsLevel(int graphicsLevel) override;
  void SetFirstTimeOpen(const std::string& createTime) override;
  void SetExperimentGroupId(const std::string& groupId) override;
  void SetIsPad(bool isPad) override;

  void StartProgressionEvent(const ProgressionEventStartData&) override {}
  void LogChapterCompleted(int) override {}
  void FlushDeferredEvents() override {}
  void OnApplicationFocus(bool) override {}
  void OnApplicationPause(bool) override {}

 protected:
  /// The value is a whole number or a text.
  virtual void SetProperty(const std::string& name, const Json& value) = 0;

  static Json::Object ToServiceParameters(const AnalyticsParametersCollection& parameters);
  static Json::Object InAppPurchaseParameters(const std::string& purchaseId, EventConstants::PURCHASE_TYPE_ID type,
                                              int amount, const AnalyticsParametersCollection& price);
  /// Nothing if the product's price cannot be read.
  static std::optional<Json::Object> RealPaymentParameters(const std::string& paymentId,
                                                           const services::BillingProduct& product);
};

}  // namespace torvane
