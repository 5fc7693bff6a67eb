/*
 * Builds the title and the progress line of the loading bar.
 */
#include "game/config/downloads/content_downloading.h"

#include "engine/base/format.h"
#include "engine/base/maths/scalar.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/localization_aliases.h"

namespace torvane {

std::string ContentLoadingTitle(LoadingStatus status) {
  // Only content that is downloaded but not installed counts as loading; the other two statuses
  // show the download title.
  return Helpers::TryGetTranslation(status == LoadingStatus::DownloadedAndNeedInstall
                                        ? LocalizationAliases::LoadingResources
                                        : LocalizationAliases::DownloadingContent);
}

std::string ContentLoadingText(std::string_view title, float done) {
  // A value of 0.256 shows as 26%.
  return Format("{0}: {1}% ", title, RoundToInt(done * 100));
}

}  // namespace torvane
