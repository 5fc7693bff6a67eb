#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_line_views.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/states/imposed_states.h"
#include "game/battle/components/shooting_components.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "support/game/room_test.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

class TelegraphTest : public RoomTest {};

// A barrage whose spots were all lost before it fell still takes its circles off the floor.
TEST_F(TelegraphTest, ABarrageWithNoSpotsLeftTakesItsTelegraphAway) {
  PlayRoom("....a....\n.........\n.........\n.........\n....@....\n.........");
  WaitForStage(GameStage::Battle);
  HoldFire();
  Toughen(Hero());
  ASSERT_TRUE(StepUntil([] { return !Enemies().empty(); }, 5));
  const Ref<Entity> monster = Enemies().front();
  const Ref<MonsterAI> ai = monster->GetComponent<AIComponent>()->AI;
  const auto marks = [] {
    return std::ranges::count_if(Renderer::All(), [](const auto& renderer) {
      return static_cast<bool>(renderer->template GetComponentInParent<BaseAimStateView>());
    });
  };
  for (const char* attack : {"DisRandomAreaAtt", "DisRandomAreaSlowdownPeriodicAtt"}) {
    SCOPED_TRACE(attack);
    Params(monster).SetString(Names::TypeAI, "");
    Params(monster).SetString(Names::AttackType, attack);
    Params(monster).SetString(Names::AttackFeedback, "feedRedAOEScale");
    Params(monster).SetInt(Names::AttAreaQuantity, 3);
    Params(monster).SetFloat(Names::AttAreaMeters, 4);
    Params(monster).SetFloat(Names::DmgAreaMeters, 2);
    ai->InitStates(ai->GetCharacteristicsComponent());
    ASSERT_TRUE(StepUntil([&] { return ai->CurrentState().Is<BeforeAttackState>(); }, 8));
    ASSERT_TRUE(StepUntil([&] { return marks() > 0; }, 1));
    // The spots go just before the blow.
    ASSERT_TRUE(StepUntil(
        [&] {
          if (const auto telegraph = monster->GetComponent<BeforeAttackStateDataComponent>())
            telegraph->SpawnVisualIndicatorData.clear();
          return !ai->CurrentState().Is<BeforeAttackState>();
        },
        5));
    ASSERT_TRUE(StepUntil([&] { return ai->CurrentState().Is<IdleState>(); }, 8));
    StepSeconds(0.5f);
    EXPECT_EQ(marks(), 0);
  }
}

}  // namespace
}  // namespace torvane
