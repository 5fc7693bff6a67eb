/*
 * Fans each milestone out to the injected attribution services. The Log methods contain no logic
 * of their own: each passes a member pointer and its arguments to Forward, which checks the switch
 * and guards every single call. Start-up takes a separate route, because its failures can surface
 * later, inside a task.
 */
#include "game/analytics/attribution/installs_attributor.h"

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "game/analytics/analytics_settings.h"

namespace torvane {
namespace {

using Wrapper = IInstallsAttributorWrapper;

constexpr char kFailureContext[] = "[Attribution]";

// The wrapper is taken by value, so the coroutine keeps its own copy across the suspension. A
// standard exception ends here and the task completes normally, which keeps one failed service
// from failing the joint wait.
Task<> InitializeGuarded(Shared<Wrapper> wrapper) {
  try {
    co_await wrapper->InitializeAsync();
  } catch (const std::exception&) {
    LogException(kFailureContext);
  }
}

}  // namespace

// Params comes from the member pointer and Args from the call, because the two differ: a method
// takes const std::string& where Args is std::string. Arguments are passed on as const references
// and never moved, since the next wrapper needs them too. Calls through the pointer are virtual,
// so LogLevelUp(5) reaches each service's own override.
template <class... Params, class... Args>
void InstallsAttributor::Forward(void (Wrapper::*operation)(Params...), const Args&... arguments) {
  // Read on every call, so a change of the switch counts from the next milestone on.
  if (!_installsAttributionSettings->IsEnabled()) return;
  for (const Shared<Wrapper>& wrapper : _installsAttributorWrappers) {
    Guarded([&] { (*wrapper.*operation)(arguments...); }, kFailureContext);
  }
}

Task<> InstallsAttributor::InitializeAsync() {
  if (!_installsAttributionSettings->IsEnabled()) return {};
  std::vector<Task<>> tasks;
  // All tasks are created before they are joined, so one service's start delay can overlap with
  // another's start-up.
  for (const Shared<Wrapper>& wrapper : _installsAttributorWrappers) tasks.push_back(InitializeGuarded(wrapper));
  return WhenAll(std::move(tasks));
}

void InstallsAttributor::LogPurchaseEvent(const RevenueEventData& revenue) {
  Forward(&Wrapper::LogPurchaseEvent, revenue);
}
void InstallsAttributor::LogTutorialCompletion() { Forward(&Wrapper::LogTutorialCompletion); }
void InstallsAttributor::LogLevelUp(int newLevel) { Forward(&Wrapper::LogLevelUp, newLevel); }
void InstallsAttributor::LogRewardedVideoView() { Forward(&Wrapper::LogRewardedVideoView); }
// Nothing is counted here: the caller decides when the tenth or fiftieth ad has been seen.
void InstallsAttributor::Log10AdsViewed() { Forward(&Wrapper::Log10AdsViewed); }
void InstallsAttributor::Log20AdsViewed() { Forward(&Wrapper::Log20AdsViewed); }
void InstallsAttributor::Log30AdsViewed() { Forward(&Wrapper::Log30AdsViewed); }
void InstallsAttributor::Log40AdsViewed() { Forward(&Wrapper::Log40AdsViewed); }
void InstallsAttributor::Log50AdsViewed() { Forward(&Wrapper::Log50AdsViewed); }
void InstallsAttributor::LogForceStartPurchase() { Forward(&Wrapper::LogForceStartPurchase); }
void InstallsAttributor::LogChapterCompleted(int chapterIndex) { Forward(&Wrapper::LogChapterCompleted, chapterIndex); }
void InstallsAttributor::LogSpecialPurchase() { Forward(&Wrapper::LogSpecialPurchase); }
void InstallsAttributor::LogBattlePassGrade1Buy() { Forward(&Wrapper::LogBattlePassGrade1Buy); }
void InstallsAttributor::LogBattlePassGrade2Buy() { Forward(&Wrapper::LogBattlePassGrade2Buy); }
void InstallsAttributor::LogProgress(int stage, ProgressStatus status) {
  Forward(&Wrapper::LogProgress, stage, status);
}
void InstallsAttributor::LogTutorial(int step) { Forward(&Wrapper::LogTutorial, step); }
void InstallsAttributor::LogTutorialFinish() { Forward(&Wrapper::LogTutorialFinish); }
void InstallsAttributor::LogRewardedVideoStart(const std::string& placement) {
  Forward(&Wrapper::LogRewardedVideoStart, placement);
}
void InstallsAttributor::LogRewardedVideoFinish(const std::string& placement) {
  Forward(&Wrapper::LogRewardedVideoFinish, placement);
}
void InstallsAttributor::LogTimer(int minute) { Forward(&Wrapper::LogTimer, minute); }
void InstallsAttributor::LogImportantTutorialStep(int step) { Forward(&Wrapper::LogImportantTutorialStep, step); }
// No check for earlier purchases is made, so the caller must report this once.
void InstallsAttributor::LogFirstPurchase() { Forward(&Wrapper::LogFirstPurchase); }

}  // namespace torvane
