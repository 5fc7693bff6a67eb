#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// The parameter whose value the text of a mechanic shows.
struct LocalizationParam {
  void Describe(Archive& archive);

  std::string MechParam;
  std::string ParamName;
};

/// Names, for each mechanic of an item, the parameter whose value its text shows.
class ItemParamsToLocalize : public Asset {
 public:
  void Describe(Archive& archive) override;
  std::optional<std::string> GetParamName(std::string_view mech) const;

 private:
  std::vector<LocalizationParam> _items;
};

}  // namespace torvane
