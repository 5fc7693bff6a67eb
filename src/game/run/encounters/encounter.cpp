/*
 * Supplies the steps that the kinds of meeting share: hiding the battle, drawing and recording an
 * offer, marking the character as met and handing the room back. A meeting opens with
 * EnablePlayerAndUI(false) and closes with Leave, which shows everything again and stores the run.
 * DeactivateAction therefore has to come before Leave wherever the character must not return,
 * since the store takes the room as it stands at that moment.
 */
#include "game/run/encounters/encounter.h"

#include "game/analytics/analytics.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/views/neutral_npc_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/modes/rotational_mode_service.h"
#include "game/presentation/camera/camera_controller.h"
#include "game/quests/journal/game_event_records.h"
#include "game/quests/journal/i_event_manager.h"
#include "game/quests/quest_strings.h"
#include "game/quests/triggers/quest_triggers_handler.h"
#include "game/run/encounters/player_hider.h"
#include "game/run/player_progress.h"
#include "game/run/player_progress_manager.h"
#include "game/ui/run/abilities/passive_reroll_method.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

namespace {

constexpr float kVfxTime = 5.0f;

}  // namespace

Encounter::Encounter(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager)
    : _player(player),
      _neutralEntity(neutralEntity),
      _npcView(neutralEntity->GameObjectController.As<NeutralNpcView>()),
      _entityManager(entityManager) {
  // The allies are gathered once, as the meeting is created; one who joins later is neither hidden
  // nor shown by it.
  for (const Ref<Entity>& character :
       entityManager->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup)) {
    if (const Ref<AllyView> ally = character->GameObjectController.As<AllyView>()) _allyViews.push_back(ally);
  }
}

void Encounter::EnablePlayerAndUI(bool isActive) {
  if (const Ref<PlayerHider> hider = _player->GameObjectController->GetComponent<PlayerHider>())
    hider->SetHide(!isActive);
  for (const Ref<AllyView>& ally : _allyViews) {
    if (ally) ally->SetVisibility(isActive);
  }
  const std::string screens[] = {ScreensNames::HPBars, ScreensNames::GameHud(), ScreensNames::Damage,
                                 ScreensNames::Joystick, ScreensNames::AbilityIconsViewScreen};
  for (const std::string& screen : screens) {
    // A screen that is not loaded is passed over, not loaded for the purpose.
    if (const Ref<ScreenBase> loaded = _screenManager->GetLoadedScreen(screen)) loaded->SetActivation(isActive);
  }
  // Hiding stops here, so the flag and the stored run change only when the room is given back.
  if (!isActive) return;
  // A room may hold another neutral, still unmet, whom a resumed run must bring back as he stands now.
  const auto& neutrals = _localDataBase->LevelModel()->RoomState.NpcSeeds;
  // One met and one unmet neutral give true; all met, or a room with no neutrals, gives false.
  _localDataBase->PlayerProgress->NeedSpawnNpcReadyToReceive =
      std::ranges::any_of(neutrals, [](const auto& npc) { return !npc->IsTriggeredByPlayer; });
  _playerProgressManager->SaveGameSession();
}

void Encounter::Leave() {
  if (_npcView) _npcView->Deactivate();
  _cameraController->SetNpcMode(false, _neutralEntity);
  // Comes last because it stores the run; changes made after Leave need a store of their own.
  EnablePlayerAndUI(true);
}

void Encounter::DeactivateAction(NeutralNpcEnum npcType) {
  // Stands before the lookup, so the mode goes on even when the room has no record of this
  // character and only a warning is logged.
  _rotationalModeService->PlayMode();
  if (const Ref<NPCInThisRoom> record = _localDataBase->LevelModel()->RoomState.NpcDictionary().GetOr(npcType)) {
    record->IsTriggeredByPlayer = true;
  } else {
    FirebaseAnalyticsWrapper::LogWarning("incorrect data!");
  }
}

void Encounter::ReportInteraction(const std::string& npcName) {
  _questTriggersHandler->CheckTrigger(QuestStrings::InteractNPC, npcName);
  _eventManager->AddGameEvent(journal::InteractNPC{npcName});
}

void Encounter::ShowVfxOnPlayer(std::string_view vfxName) {
  _gamePool->VFXPool->SpawnOnCharacterAndDestroy(vfxName, kVfxTime, _player->GameObjectController);
}

std::string Encounter::DrawPassive(const std::string& chestName, const std::string& fallback) {
  // A caller that passes an empty fallback can tell that the chest had nothing, as the shrine
  // does.
  const std::string name = _abilitiesPoolManager->GetPassiveAbility(chestName, false);
  return name.empty() ? fallback : name;
}

Encounter::Offer Encounter::MakeOffer(EventConstants::PassiveAbilitySource source,
                                      std::vector<std::string> passives) const {
  // The tokens are copied now, so build the offer before the answer is applied; otherwise the
  // figures before and after would describe the same moment.
  return {source, std::move(passives), _abilitiesPoolManager->PoolData->GetAbilityTokens()};
}

// An empty passiveKey stands for a refusal. The closing token count is read during this call, so
// call it once the answer has been applied.
void Encounter::WriteGettingPassiveAbilityAnalytics(const std::string& passiveKey, const Offer& offer) {
  _analytics->LogGettingPassiveAbility(passiveKey, {}, offer.source, offer.rerollCount, PassiveRerollMethod::None,
                                       offer.passives, offer.rerollPassives, offer.tokensBefore,
                                       _abilitiesPoolManager->PoolData->GetAbilityTokens());
}

}  // namespace torvane
