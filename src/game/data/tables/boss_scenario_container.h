#pragma once

#include "engine/serial/enum_names.h"
#include "game/data/tables/base_container.h"

namespace engine {
class SheetPage;
}

namespace torvane {

/// How a boss picks among the phases of one step.
enum class SelectionTypeEnum { Linear = 2, Random = 3 };
TORVANE_ENUM(SelectionTypeEnum, Linear, Random);

/// One step of a boss fight.
struct ScenarioItem {
  void Describe(Archive& archive);

  std::vector<int> PhaseIndexes;
  SelectionTypeEnum SelectionType = SelectionTypeEnum::Linear;
};

/// The steps that a boss goes through, in order.
class BossScenario : public Object {
 public:
  void Describe(Archive& archive) override;

  /// The boss's id in the monster table.
  std::string Id;
  std::vector<ScenarioItem> Scenarios;
};

/// The scenarios of all bosses.
class BossScenarioContainer : public BaseContainer {
 public:
  static constexpr char kKey[] = "config/rules/boss_scenarios";

  void Describe(Archive& archive) override;
  void UpdateData(Action<> callback = {}) override;
  /// Empty for a boss without a scenario.
  Ref<BossScenario> Get(std::string_view id) const;
  const std::vector<Shared<BossScenario>>& Items() const { return _items; }

 private:
  static constexpr int IDColumn = 1;
  static constexpr int SelectionTypeColumn = 3;
  static constexpr int PhaseIndexesColumn = 4;

  /// Reads a boss's steps from `row`, the row under its id, and leaves `row` on the next boss's id row.
  static Shared<BossScenario> GetScenarioData(const SheetPage& page, int& row, std::string id);

  std::vector<Shared<BossScenario>> _items;
};

}  // namespace torvane
