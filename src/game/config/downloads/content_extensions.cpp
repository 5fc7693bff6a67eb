/*
 * Reports downloads to analytics, and works out which packs hold the content of a label. Both ways
 * for a download to end go through one helper, which measures the time taken. The pack search goes
 * from label to locations, from each location to its top folder, and then drops repeats and
 * whatever the caller's test rejects.
 */
#include "game/config/downloads/content_extensions.h"

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/async/time.h"
#include "engine/base/ordered_set.h"
#include "game/analytics/analytics.h"
#include "game/analytics/events_helper.h"

namespace torvane {

namespace AAContentDownloadingAnalyticsExtensions {
namespace {

using EventConstants::DOWNLOAD_RESULT;

void DownloadEnd(IAnalytics& analytics, const std::string& pack, bool isBGLoad, float timeDownloadStart,
                 DOWNLOAD_RESULT result, const std::string& error) {
  // The start must come from the same clock, or the duration means nothing.
  const float seconds = Time::RealtimeSinceStartup() - timeDownloadStart;
  analytics.LogContentDownloadEnd(
      EventsHelper::CreateContentDownloadEndParams(pack, GetDownloadType(isBGLoad), result, seconds, error));
}

}  // namespace

EventConstants::DOWNLOAD_TYPE GetDownloadType(bool isBg) {
  return isBg ? EventConstants::DOWNLOAD_TYPE::BACKGROUND : EventConstants::DOWNLOAD_TYPE::FOREGROUND;
}

void DownloadStart(IAnalytics& analytics, const std::string& pack, bool isBGLoad, float size) {
  analytics.LogContentDownloadStart(
      EventsHelper::CreateContentDownloadStartParams(pack, GetDownloadType(isBGLoad), size));
}

void DownloadEndComplete(IAnalytics& analytics, const std::string& pack, bool isBGLoad, float timeDownloadStart) {
  DownloadEnd(analytics, pack, isBGLoad, timeDownloadStart, DOWNLOAD_RESULT::SUCCEEDED, {});
}

void DownloadEndFailed(IAnalytics& analytics, const std::string& pack, bool isBGLoad, float timeDownloadStart,
                       const std::string& error) {
  DownloadEnd(analytics, pack, isBGLoad, timeDownloadStart, DOWNLOAD_RESULT::FAILED, error);
}

}  // namespace AAContentDownloadingAnalyticsExtensions

namespace AAContentExtensions {

std::vector<std::string> GetResourceLocations(std::string_view key) {
  std::vector<std::string> locations = Assets::KeysWithLabel(key);
  // A name can be both a label and a key, in which case its own asset is added to those of the
  // label.
  if (Content::Has(key)) locations.emplace_back(key);
  return locations;
}

std::vector<std::string> GetDependencies(const std::vector<std::string>& keys) {
  std::vector<std::string> packs;
  for (const std::string& key : keys) {
    const std::vector<std::string> locations = GetResourceLocations(key);
    // An unknown key stops the whole call, so no partial list is returned.
    if (locations.empty()) throw RangeError("No content has the key or label " + key);
    // From "chapter_1/boss" this takes "chapter_1"; a location without a slash is taken whole.
    for (const std::string& location : locations) packs.push_back(location.substr(0, location.find('/')));
  }
  return packs;
}

std::vector<std::string> GetPacksNameFromLabel(const std::string& assetLabel,
                                               const std::function<bool(const std::string&)>& isPack) {
  // Many assets of a label can share one pack, and the set keeps each pack once.
  OrderedSet<std::string> packs;
  // Throws for an unknown label, whereas a label whose packs all fail the test gives an empty
  // list.
  for (const std::string& pack : GetDependencies({assetLabel})) {
    if (isPack(pack)) packs.insert(pack);
  }
  return {packs.begin(), packs.end()};
}

}  // namespace AAContentExtensions

}  // namespace torvane
