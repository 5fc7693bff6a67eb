#include "game/ui/run/bars/hp_bars_manager.h"

#include "engine/render/mesh_renderer.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/characters/views/character_view.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/effects/spells/spell_gun_button.h"
#include "game/tutorial/scenarios/scenario_manager.h"
#include "game/ui/run/bars/hp_bar_data.h"
#include "game/ui/run/bars/hp_bars_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

float HPBarsManager::GetHeightFromGameObjectController(const Ref<BaseGameObjectController>& view) {
  // Every bar asks on every frame: neither the casts nor the body make a handle, whose count would be one more line to
  // write for each character, and the casts start from the view itself, whose handle's control is one more to read.
  BaseGameObjectController* const character = view.Get();
  if (const auto* measured = ObjectCast<IHeightForHPBar>(character)) return measured->GetHeightForHPBar();
  // A character's body is asked of its own class: the interface lies among the virtual bases at the object's end, and
  // reaching it would read a line of its own for each character.
  const auto* body = ObjectCast<CharacterView>(character);
  const auto* skinned = body ? nullptr : ObjectCast<ISkinnedMeshRenderer>(character);
  if (!body && !skinned) return 0;
  const Ref<SkinnedMeshRenderer>& renderer =
      body ? body->CharacterView::GetSkinnedMeshRenderer() : skinned->GetSkinnedMeshRenderer();
  // Nothing else reads the body's place in a frame that draws nothing, and the character moves in every one: kept,
  // it would be marked out of date at each step, with the model's parts above it.
  return renderer ? renderer->UnkeptBounds().Max().y : 0;
}

void HPBarsManager::SetPlayerAbilityIndicator(const Ref<Entity>& player, const Ref<WeaponTypeIndicatorState>& state) {
  const Ref<HPBarsScreen> screen = Screen();
  if (!screen || !player) return;
  _abilityIndicatorData->ID = player->Id;
  _abilityIndicatorData->IndicatorState = state;
  screen->SetData(_abilityIndicatorData);
}

void HPBarsManager::RemoveView(const Ref<Entity>& entity) {
  Post(HPBarActionType::Remove, entity->Id, HPBarIds::Default, entity->GameObjectController);
}

void HPBarsManager::RemoveBossView() { Post(HPBarActionType::Remove, -1, HPBarIds::Boss, nullptr, /*record=*/false); }

void HPBarsManager::RemoveAll() { Post(HPBarActionType::RemoveAll, -1, HPBarIds::Default); }

void HPBarsManager::InitBossData(float totalHealth) {
  _lastAggregatedBossData = totalHealth;
  _screenManager->OnScreenOpen.UnsubscribeAll(this);
  if (const Ref<HPBarsScreen> screen = Screen()) {
    screen->InitBossData(totalHealth);
  } else {
    _screenManager->OnScreenOpen.Subscribe(this, &HPBarsManager::OnScreenOpen);
  }
}

void HPBarsManager::AddBossHealth(float health) {
  if (health != 0) InitBossData(_lastAggregatedBossData + health);
}

void HPBarsManager::RefreshView(int id, Vector2 health, Vector3 position, const Ref<BaseGameObjectController>& view,
                                std::string_view barId, const Ref<Entity>& entity, int summonerId) {
  const Ref<HPBarsScreen> screen = _refreshEnable ? Screen() : nullptr;
  if (!screen) return;
  _cachedData->Id = id;
  _cachedData->Health = health;
  _cachedData->Height = GetHeightFromGameObjectController(view);
  _cachedData->Position = position + Vector3::Up * _cachedData->Height;
  _cachedData->BarId = barId;
  _cachedData->SummonerId = summonerId;
  // The entity goes to the screen beside the message: kept in it, each bar would write the counts of two entities'
  // handles, the last one's and its own, on lines of their own.
  screen->Refresh(*_cachedData, entity);
  if (!_scenarioManager->IsWriting()) return;
  _cachedData->Entity = entity;
  _scenarioManager->AddHealthCommand(*_cachedData, view);
  _cachedData->Entity = nullptr;
}

void HPBarsManager::StackSummonsBars() {
  if (const Ref<HPBarsScreen> screen = Screen()) screen->StackSummonsBars();
}

void HPBarsManager::FadePlayerBarOver(std::span<const Bounds> bodies) {
  if (const Ref<HPBarsScreen> screen = Screen()) screen->FadePlayerBarOver(bodies);
}

bool HPBarsManager::IsOutOfSight(int id, Vector3 position) const {
  // A recording keeps every refresh.
  if (!_refreshEnable || _scenarioManager->IsWriting()) return false;
  const Ref<HPBarsScreen> screen = Screen();
  return screen && screen->IsOutOfSight(id, position);
}

Ref<HPBarsScreen> HPBarsManager::Screen() const {
  if (!_screen) _screen = _screenManager->GetLoadedScreen<HPBarsScreen>(ScreensNames::HPBars);
  return _screen;
}

void HPBarsManager::Post(HPBarActionType type, int id, std::string barId, const Ref<BaseGameObjectController>& view,
                         bool record) {
  const Ref<HPBarsScreen> screen = Screen();
  if (!screen) return;
  const auto message = New<HPBarData>();
  message->Type = type;
  message->Id = id;
  message->BarId = std::move(barId);
  screen->SetData(message);
  if (record && _scenarioManager->IsWriting()) _scenarioManager->AddHealthCommand(*message, view);
}

void HPBarsManager::OnScreenOpen(const std::string& name) {
  if (name == ScreensNames::HPBars) InitBossData(_lastAggregatedBossData);
}

}  // namespace torvane
