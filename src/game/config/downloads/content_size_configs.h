#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// The size of one label's content, in megabytes.
struct GroupInformation {
  void Describe(Archive& archive);

  float LoadingSizeInMb = 0;
  float UnpackedSizeInMB = 0;
};

/// How much room each content label takes.
class AddressablesSizeConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// The label's own size and that of every row after it; 0 for a label without a row.
  float GetUnpackedSizeRequiredForLabelByAllLoadingOrder(std::string_view label) const;

  std::vector<std::pair<std::string, GroupInformation>> AAGroupInfos;
};

/// The size of each asset pack, in bytes.
class PADSizeConfig : public Asset {
 public:
  using Sizes = std::vector<std::pair<std::string, int64_t>>;

  void Describe(Archive& archive) override;

  const Sizes& PackSizes() const { return _packSizes; }
  void SetPackSizes(Sizes pairs) { _packSizes = std::move(pairs); }

 private:
  Sizes _packSizes;
};

}  // namespace torvane
