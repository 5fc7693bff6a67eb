/*
 * Answers every question about a label's content with "loaded", whatever the label, and ends every
 * download at once. InitAsync should come first: the two downloads that go through CheckInit log
 * an error otherwise, yet still complete.
 */
#pragma once

#include "game/config/downloads/content_downloading.h"

namespace torvane {

/// The downloader of a build that ships with all its content: everything is there already.
class ProxyWithLoadedAAContent final : public Object, public virtual IAAContentDownloading {
 public:
  Task<> InitAsync() override;
  ContentLoadingState GetContentLoadingStateForLabel(std::string_view) override {
    return ContentLoadingState::CompleteLoaded;
  }
  void LogAllContentDownloadingStates() override {}
  LoadingStatus GetLoadingStatusForLastLabelContent() override { return LoadingStatus::DownloadedAndInstalled; }
  LoadingStatus GetLoadingStatusForLabelContent(std::string_view) override {
    return LoadingStatus::DownloadedAndInstalled;
  }
  // The progress action is dropped uncalled, as in DownloadLabelContentAsync, so callers must go
  // by the task's end.
  Task<> DownloadRequiredForCurrentGameContentAsync(Action<float>) override { return CheckInit(); }
  Task<> DownloadLabelContentAsync(std::string, bool, Action<float>) override { return {}; }
  Task<> PrepareDownloadNotBlockingContentAsync() override { return {}; }
  Task<> DownloadNotBlockingContentAsync() override { return CheckInit(); }

 private:
  Task<> CheckInit() const;

  bool _isInit = false;
};

}  // namespace torvane
