/*
 * Declares the milestones of install attribution and the class that distributes them. The game
 * calls IInstallsAttributor; InstallsAttributor passes the call to each
 * IInstallsAttributorWrapper, which reacts only if it overrides that method. Both sides share one
 * set of methods, so the caller's view and the services' view cannot drift apart.
 */
#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class IInstallsAttributionSettings;

// A new source also needs a text in AppsFlyerWrapper's SourceText, which throws for values it does
// not know.
enum class InAppSource { InGame, YooKassa };
enum class ProgressStatus { win, lose };

/// One payment of real money.
struct RevenueEventData {
  std::string CurrencyCode;
  // A float keeps about seven significant digits: 19.99 survives rounding to cents, but 1234567.89
  // is held as 1234567.875.
  float PaymentValue = 0;
  std::string ProductId;
  int Quantity = 0;
  std::string TransactionId;
  // The member has the name of its type, so the type must be qualified inside this struct.
  torvane::InAppSource InAppSource = torvane::InAppSource::InGame;
};

/// One attribution service. Each wants only a few of the milestones, and overrides those.
class IInstallsAttributorWrapper {
 public:
  virtual ~IInstallsAttributorWrapper() = default;

  // The only method without a default body, so every service must define its start-up.
  virtual Task<> InitializeAsync() = 0;
  // A milestone added here also needs an override in InstallsAttributor that forwards it. Without
  // one the code still compiles, but the call ends in the empty body and no service hears of it.
  virtual void LogPurchaseEvent(const RevenueEventData& revenue) {}
  virtual void LogTutorialCompletion() {}
  virtual void LogLevelUp(int newLevel) {}
  virtual void LogRewardedVideoView() {}
  virtual void Log10AdsViewed() {}
  virtual void Log20AdsViewed() {}
  virtual void Log30AdsViewed() {}
  virtual void Log40AdsViewed() {}
  virtual void Log50AdsViewed() {}
  virtual void LogForceStartPurchase() {}
  virtual void LogChapterCompleted(int chapterIndex) {}
  virtual void LogSpecialPurchase() {}
  virtual void LogBattlePassGrade1Buy() {}
  virtual void LogBattlePassGrade2Buy() {}
  virtual void LogProgress(int stage, ProgressStatus status) {}
  virtual void LogTutorial(int step) {}
  virtual void LogTutorialFinish() {}
  // Start and finish carry the placement as their only link; no id ties the two calls together.
  virtual void LogRewardedVideoStart(const std::string& placement) {}
  virtual void LogRewardedVideoFinish(const std::string& placement) {}
  virtual void LogTimer(int minute) {}
  virtual void LogImportantTutorialStep(int step) {}
  virtual void LogFirstPurchase() {}
};

/// How the game tells the marketing side about installs, payments and milestones.
class IInstallsAttributor : public virtual IInstallsAttributorWrapper {};

/// Passes each milestone to every service, while attribution is switched on. A service that throws is logged and
/// skipped.
class InstallsAttributor : public Object, public IInstallsAttributor {
 public:
  Task<> InitializeAsync() override;
  void LogPurchaseEvent(const RevenueEventData& revenue) override;
  void LogTutorialCompletion() override;
  void LogLevelUp(int newLevel) override;
  void LogRewardedVideoView() override;
  void Log10AdsViewed() override;
  void Log20AdsViewed() override;
  void Log30AdsViewed() override;
  void Log40AdsViewed() override;
  void Log50AdsViewed() override;
  void LogForceStartPurchase() override;
  void LogChapterCompleted(int chapterIndex) override;
  void LogSpecialPurchase() override;
  void LogBattlePassGrade1Buy() override;
  void LogBattlePassGrade2Buy() override;
  void LogProgress(int stage, ProgressStatus status) override;
  void LogTutorial(int step) override;
  void LogTutorialFinish() override;
  void LogRewardedVideoStart(const std::string& placement) override;
  void LogRewardedVideoFinish(const std::string& placement) override;
  void LogTimer(int minute) override;
  void LogImportantTutorialStep(int step) override;
  void LogFirstPurchase() override;

 private:
  // Defined in the source file, which is enough because only the methods there use it.
  template <class... Params, class... Args>
  void Forward(void (IInstallsAttributorWrapper::*operation)(Params...), const Args&... arguments);

  // Held as the interface, which exposes the state of the switch but no way to change it.
  Inject<IInstallsAttributionSettings> _installsAttributionSettings;
  InjectAll<IInstallsAttributorWrapper> _installsAttributorWrappers;
};

}  // namespace torvane
