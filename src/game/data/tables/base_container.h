#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/action.h"
#include "game/prelude.h"

namespace torvane {

/// A table of characteristics that fills itself from sheet pages when it is loaded.
class BaseContainer : public Asset {
 public:
  void Describe(Archive& archive) override;
  void OnLoaded() override { UpdateData(); }
  /// Reads the pages, then calls back. The base reads nothing, and does not call back.
  virtual void UpdateData(Action<> callback = {}) {}
  /// "file:line: id" of the row where the entry of an id starts (its `occurrence`-th, from 0, for an id given more than
  /// once), so that a report leads to it; the bare id when no page has it.
  std::string Place(std::string_view id, int occurrence = 0) const;

  std::string DocName;
  std::vector<int> SheetsId;
};

}  // namespace torvane
