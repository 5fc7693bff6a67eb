/*
 * Describes the stored content sizes, in megabytes, and adds up the unpacked size for a label.
 */
#include "game/config/downloads/content_size_configs.h"

namespace torvane {

TORVANE_TYPE(AddressablesSizeConfig);
TORVANE_TYPE(PADSizeConfig);

void GroupInformation::Describe(Archive& archive) {
  archive.Field("_loadingSizeInMb", LoadingSizeInMb);
  archive.Field("_unpackedSizeInmb", UnpackedSizeInMB);
}

void AddressablesSizeConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, AAGroupInfos); }

float AddressablesSizeConfig::GetUnpackedSizeRequiredForLabelByAllLoadingOrder(std::string_view label) const {
  float sum = 0;
  // Adds from the last row back to the label, inclusive: with sizes 10, 20 and 30, the second
  // label gives 50. An unknown label gives 0, not the total.
  for (auto row = AAGroupInfos.rbegin(); row != AAGroupInfos.rend(); ++row) {
    sum += row->second.UnpackedSizeInMB;
    if (row->first == label) return sum;
  }
  return 0;
}

void PADSizeConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _packSizes); }

}  // namespace torvane
