#include "engine/scene/scene_object.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/shells/shell_storage_impl.h"
#include "game/effects/shells/shell_view.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

/// A volley's table of shells, changed while it is walked as the hooks of a step change it.
class ShellTableTest : public EngineTest {
 protected:
  /// Shells numbered by their speed, in the order of firing.
  void Fire(int count) {
    for (int i = 0; i < count; ++i) {
      const Ref<ShellView> view = SceneObject::Create()->AddComponent<ShellView>();
      const Shared<ShellElement> element = New<ShellElement>();
      element->ShellSpeed = static_cast<float>(views.size());
      views.push_back(view);
      table.insert_or_assign(view, element);
    }
  }

  /// The numbers of the shells that a walk visits.
  std::vector<int> Walk() const {
    std::vector<int> visited;
    for (const auto& [view, element] : table) visited.push_back(static_cast<int>(element->ShellSpeed));
    return visited;
  }

  bool Holds(int shell) const {
    return table.contains(views[shell]) && table.at(views[shell])->ShellSpeed == static_cast<float>(shell);
  }

  std::vector<Ref<ShellView>> views;
  ShellTable table;
};

TEST_F(ShellTableTest, AWalkSkipsWhatGoesAndLeavesWhatComesForTheNext) {
  Fire(3);
  std::vector<int> visited;
  for (const auto& [view, element] : table) {
    visited.push_back(static_cast<int>(element->ShellSpeed));
    if (view != views[0]) continue;
    // The shell in hand goes, and so does the one after it; one more is fired.
    EXPECT_TRUE(table.erase(views[0]));
    EXPECT_TRUE(table.erase(views[1]));
    EXPECT_FALSE(table.erase(views[1]));
    Fire(1);
    EXPECT_EQ(view, views[0]);
    EXPECT_EQ(element->ShellSpeed, 0);
    EXPECT_TRUE(table.Find(views[0]) == nullptr);
  }
  EXPECT_EQ(visited, (std::vector{0, 2}));
  EXPECT_EQ(Walk(), (std::vector{2, 3}));
  EXPECT_EQ(table.size(), 2u);
  EXPECT_TRUE(Holds(2) && Holds(3));
}

TEST_F(ShellTableTest, KeepsOrderAndLookupsAsMostShellsGoAndOthersCome) {
  Fire(40);
  for (int shell = 0; shell < 40; ++shell) {
    if (shell % 5 != 4) table.erase(views[shell]);
  }
  Fire(3);
  // Replacing an element keeps its place.
  const Shared<ShellElement> again = New<ShellElement>();
  again->ShellSpeed = 9;
  table.insert_or_assign(views[9], again);
  EXPECT_EQ(Walk(), (std::vector{4, 9, 14, 19, 24, 29, 34, 39, 40, 41, 42}));
  for (int shell : {4, 14, 39, 40, 42}) EXPECT_TRUE(Holds(shell)) << shell;
  EXPECT_FALSE(table.contains(views[5]));
  EXPECT_THROW(table.at(views[5]), std::out_of_range);
  EXPECT_EQ(&*table.at(views[9]), &*again);

  for (const Ref<ShellView>& view : views) table.erase(view);
  EXPECT_TRUE(table.empty());
  EXPECT_TRUE(Walk().empty());
  Fire(2);
  EXPECT_EQ(Walk(), (std::vector{43, 44}));
}

/// Reads where a volley keeps what its every step reads: from the table of its shells to the shell in flight.
class StepReadsProbe : public ShellEffect {
 public:
  uintptr_t First() const { return reinterpret_cast<uintptr_t>(&Storage); }
  uintptr_t End() const { return reinterpret_cast<uintptr_t>(&_shellInFlight + 1); }
};

TEST_F(ShellTableTest, WhatAVolleysStepReadsLiesInFiveLinesFromTheStartOfOne) {
  constexpr uintptr_t kLine = 64;
  const Shared<StepReadsProbe> volley = New<StepReadsProbe>();
  EXPECT_EQ(volley->First() % kLine, 0u);
  EXPECT_LE(volley->End() - volley->First(), 5 * kLine);
}

}  // namespace
}  // namespace torvane
