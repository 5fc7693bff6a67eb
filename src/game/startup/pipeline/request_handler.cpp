/*
 * Gives handlers their common way through a step: the request is stored, the work is started
 * without being awaited, and the splash helpers log its start and end. A watched step also holds a
 * countdown task until its end stops it. A lost connection becomes a task that completes when the
 * player presses retry.
 */
#include "game/startup/pipeline/request_handler.h"

#include "game/analytics/analytics.h"
#include "game/analytics/bug_reports/logs_collection_service.h"
#include "game/startup/pipeline/initialization_progress.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/simple_scene_screen_manager.h"

namespace torvane {
namespace {

constexpr int kRetryButtonId = 1;

}  // namespace

void InitializationRequestHandler::FulfillRequest(Ref<IInitializationRequest> request) {
  // Stored before the work starts, since Fulfill may run at once and the step helpers read it.
  _initializationRequest = request;
  Fulfill().Forget();
}

void SplashScreenRequestHandler::BeginStep() { _analytics->LogFulfillingRequestStart(_initializationRequest); }

void SplashScreenRequestHandler::BeginWatchedStep() {
  BeginStep();
  _countDown = _logsCollectionService->StartCountDown(this);
}

void SplashScreenRequestHandler::EndStep() {
  _analytics->LogFulfillingRequestEnd(_initializationRequest);
  _logsCollectionService->StopCountDown(_countDown);
  // Comes last, as it may hand the next request to its handler before it returns.
  ContinueInitialization();
}

void SplashScreenRequestHandler::EndStepWithProgress() {
  EndStep();
  _initializationProgress->UpdateProgress();
}

// Returns the task without waiting for it; the retry callback keeps its own copy of the completion
// source, since the local one is gone by then.
Task<> SplashScreenRequestHandler::WaitForReconnect() {
  const TaskCompletionSource<> reconnected;
  const Action<> retry(this, [this, reconnected] {
    _analytics->LogButtonPress(kRetryButtonId);
    // Closed first, since a retry that fails at once opens it again.
    CloseConnectionErrorScreen();
    reconnected.TrySetResult();
  });
  ShowConnectionErrorScreen(retry, {this, &SplashScreenRequestHandler::CloseConnectionErrorScreen});
  return reconnected.GetTask();
}

void SplashScreenRequestHandler::ShowConnectionErrorScreen(Action<> onReconnected, Action<> onClosed) {
  _analytics->LogScreenOpen(ScreensNames::ConnectionErrorScreen);
  _screenManager->ShowScreen(
      ScreensNames::ConnectionErrorScreen,
      New<ConnectionErrorScreenData>(onReconnected, onClosed, /*isMaintenance=*/false, /*showCloseButton=*/false));
}

void SplashScreenRequestHandler::CloseConnectionErrorScreen() {
  _screenManager->CloseScreen(ScreensNames::ConnectionErrorScreen);
}

}  // namespace torvane
