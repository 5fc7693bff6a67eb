#pragma once

#include "game/server/time/i_time_manager.h"
#include "game/ui/screens/screen_data.h"

// The records of the screens that report a state or an error.
namespace torvane {

/// For "LoadingScreen" and "SecondLoadingScreen".
class LoadingScreenData : public IScreenData {
 public:
  LoadingScreenData(std::string message, float progress) : Message(std::move(message)), Progress(progress) {}
  /// The one that tells of the resources' loading.
  static Shared<LoadingScreenData> OfResources(float progress);

  std::string Message;
  /// From 0 to 1.
  float Progress;
};

/// For "AsyncOp". An empty text asks the player to wait.
class AsyncOpScreenData : public IScreenData {
 public:
  explicit AsyncOpScreenData(std::string text = {}) : Text(std::move(text)) {}

  std::string Text;
};

/// For "ConnectionErrorScreen".
class ConnectionErrorScreenData : public IScreenData {
 public:
  explicit ConnectionErrorScreenData(Action<> onReconnected, Action<> onClosed = {}, bool isMaintenance = false,
                                     bool showCloseButton = true, std::string errorText = {})
      : OnReconnected(std::move(onReconnected)),
        OnClosed(std::move(onClosed)),
        IsMaintenance(isMaintenance),
        ShowCloseButton(showCloseButton),
        ErrorText(std::move(errorText)) {}

  Action<> OnReconnected;
  Action<> OnClosed;
  bool IsMaintenance;
  bool ShowCloseButton;
  /// In place of the usual text. It may have links.
  std::string ErrorText;
};

/// For "StorageSpaceErrorScreen", which leaves its closing to `OnRecheck`.
class StorageSpaceErrorScreenData : public IScreenData {
 public:
  StorageSpaceErrorScreenData(Action<> onRecheck, int neededAvailableSpace)
      : OnRecheck(std::move(onRecheck)), NeededAvailableSpace(neededAvailableSpace) {}

  Action<> OnRecheck;
  /// In megabytes.
  int NeededAvailableSpace;
};

/// For "TimeSyncErrorScreen".
class TimeSyncErrorScreenData : public IScreenData {
 public:
  TimeSyncErrorScreenData(Action<> onSuccess, Action<> onClosed, torvane::TimeSynchronizationPeriod period)
      : OnSuccess(std::move(onSuccess)), OnClosed(std::move(onClosed)), TimeSynchronizationPeriod(period) {}

  Action<> OnSuccess;
  Action<> OnClosed;
  torvane::TimeSynchronizationPeriod TimeSynchronizationPeriod;
};

/// For "FastModalMessageScreen".
class FastModalMessageScreenData : public IScreenData {
 public:
  explicit FastModalMessageScreenData(std::string translatedMessage, float animationTime = 0, bool isCloseScreen = true,
                                      std::optional<Color> backgroundColor = {})
      : TranslatedMessage(std::move(translatedMessage)),
        AnimationTime(animationTime),
        IsCloseScreen(isCloseScreen),
        BackgroundColor(backgroundColor) {}

  std::string TranslatedMessage;
  /// Seconds; 0 or less is the screen's own time.
  float AnimationTime;
  /// Whether the screen closes on a tap, and when the message has faded.
  bool IsCloseScreen;
  std::optional<Color> BackgroundColor;
};

/// For an `AnimatedScreen`.
class AnimatedScreenData : public IScreenData {
 public:
  explicit AnimatedScreenData(Action<> onCloseScreen = {}) : OnCloseScreen(std::move(onCloseScreen)) {}

  Action<> OnCloseScreen;
};

}  // namespace torvane
