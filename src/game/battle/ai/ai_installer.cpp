/*
 * Registers three AI types with the given container, so that objects built through it can have
 * them injected.
 */
#include "game/battle/ai/ai_installer.h"

#include "engine/inject/container.h"
#include "game/battle/ai/ai_factory.h"
#include "game/battle/ai/ai_system.h"
#include "game/battle/ai/monster_ai_builder.h"

namespace torvane {

void InstallMonsterAi(Container& container) {
  container.Bind<AIFactory>();
  container.Bind<MonsterAiBuilder>();
  container.Bind<AISystem>();
}

}  // namespace torvane
