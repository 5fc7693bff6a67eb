#pragma once

#include <functional>

#include "game/analytics/event_enums.h"
#include "game/prelude.h"

namespace torvane {

class IAnalytics;

/// The analytics events of a download. Sizes are in megabytes; a start time is `Time::RealtimeSinceStartup()`.
namespace AAContentDownloadingAnalyticsExtensions {

EventConstants::DOWNLOAD_TYPE GetDownloadType(bool isBg);
void DownloadStart(IAnalytics& analytics, const std::string& pack, bool isBGLoad, float size);
void DownloadEndComplete(IAnalytics& analytics, const std::string& pack, bool isBGLoad, float timeDownloadStart);
void DownloadEndFailed(IAnalytics& analytics, const std::string& pack, bool isBGLoad, float timeDownloadStart,
                       const std::string& error);

}  // namespace AAContentDownloadingAnalyticsExtensions

/// Finds the packs that hold a label's content. An asset's location is its key, and its pack is its top folder.
namespace AAContentExtensions {

/// The assets that a label names, then the one that the key names; empty when it is neither.
std::vector<std::string> GetResourceLocations(std::string_view key);
/// The pack of each location of each key, repeats included. Throws `RangeError` for an unknown key.
std::vector<std::string> GetDependencies(const std::vector<std::string>& keys);
std::vector<std::string> GetPacksNameFromLabel(const std::string& assetLabel,
                                               const std::function<bool(const std::string&)>& isPack);

}  // namespace AAContentExtensions

}  // namespace torvane
