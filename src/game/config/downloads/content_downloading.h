#pragma once

#include "engine/async/task.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// The state of one content label.
enum class ContentLoadingState { Checking = 0, CompleteLoaded = 1, NotLoaded = 2, Loading = 3 };
TORVANE_ENUM(ContentLoadingState, Checking, CompleteLoaded, NotLoaded, Loading);

/// The readiness of all content up to a label.
enum class LoadingStatus { NotDownloadedAndNotInstalled = 0, DownloadedAndNeedInstall = 1, DownloadedAndInstalled = 2 };
TORVANE_ENUM(LoadingStatus, NotDownloadedAndNotInstalled, DownloadedAndNeedInstall, DownloadedAndInstalled);

/// What the loading bar says while content of that status is made ready: its resources loading, or the content on its
/// way.
std::string ContentLoadingTitle(LoadingStatus status);
/// The title with how far it has come, from 0 to 1, in whole percent.
std::string ContentLoadingText(std::string_view title, float done);

/// Fetches content that is not on the device yet, by label. Progress callbacks get 0 to 1, and may be empty.
class IAAContentDownloading {
 public:
  virtual ~IAAContentDownloading() = default;

  /// Comes before everything else.
  virtual Task<> InitAsync() = 0;
  virtual ContentLoadingState GetContentLoadingStateForLabel(std::string_view label) = 0;
  virtual void LogAllContentDownloadingStates() = 0;
  /// Of what the player's progress needs for the game to start.
  virtual LoadingStatus GetLoadingStatusForLastLabelContent() = 0;
  virtual LoadingStatus GetLoadingStatusForLabelContent(std::string_view label) = 0;
  virtual Task<> DownloadRequiredForCurrentGameContentAsync(Action<float> downloadProgress0to1) = 0;
  virtual Task<> DownloadLabelContentAsync(std::string label, bool isBgLoad, Action<float> operationProgressAction) = 0;
  virtual Task<> PrepareDownloadNotBlockingContentAsync() = 0;
  /// Fetches the rest in the background.
  virtual Task<> DownloadNotBlockingContentAsync() = 0;
};

}  // namespace torvane
