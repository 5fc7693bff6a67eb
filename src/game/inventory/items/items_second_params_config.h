#pragma once

#include <string>
#include <vector>

#include "game/config/gd_downloadable.h"

namespace torvane {

/// The weights of the six steps of might.
struct ChansesRow {
  void Describe(Archive& archive);

  std::vector<float> chances;
};

/// A secondary parameter's value at each step of might.
struct SecondParamsRow {
  void Describe(Archive& archive);
  /// 0 beyond the last step.
  float GetForParamMight(int might) const;

  std::string Key;
  std::vector<float> paramsValues;
};

/// The tables from which the secondary parameters of items are rolled: the chances on the page named "ParamMight"
/// (`sheets/items/4_param_might.csv`), and the values on "ParamValue" (`5_param_value.csv`), in any order.
class ItemsSecondParamsConfig : public GDDownloadable {
 public:
  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback) override;
  void ClearData();

  /// No weights beyond the last row.
  std::vector<float> GetChances(int rarity) const;
  /// Null for an unknown name.
  const SecondParamsRow* GetById(std::string_view id) const;
  bool Contains(std::string_view id) const { return GetById(id) != nullptr; }

  std::vector<ChansesRow> Chances;
  std::vector<SecondParamsRow> ParamsValues;
};

}  // namespace torvane
