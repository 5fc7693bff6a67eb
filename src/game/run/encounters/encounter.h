#pragma once

#include "engine/base/ordered_map.h"
#include "game/analytics/event_enums.h"
#include "game/data/run_enums.h"
#include "game/prelude.h"

namespace torvane {

class AbilitiesPoolManager;
class AbilitiesViewManager;
class AbilityGranter;
class AllyView;
class CameraController;
class Entity;
class EntityManager;
class GamePool;
class IAnalytics;
class IEventManager;
class LocalDataBase;
class NeutralNpcView;
class PlayerProgressManager;
class QuestTriggersHandler;
class RotationalModeService;
class ScreenManager;

/// One meeting of the hero with a neutral character: what all kinds have in common.
class Encounter : public Object {
 public:
  Encounter(Ref<Entity> player, Ref<Entity> neutralEntity, Ref<EntityManager> entityManager);

 protected:
  static constexpr char kHeal[] = "ActiveEffectHeal";

  /// What analytics is told of an offer, beside the answer.
  struct Offer {
    EventConstants::PassiveAbilitySource source;
    std::vector<std::string> passives;
    OrderedMap<std::string, int> tokensBefore;
    std::vector<std::string> rerollPassives;
    int rerollCount = 0;
  };

  /// Hides or shows the hero, his allies and the battle's screens. Showing them also stores the run.
  void EnablePlayerAndUI(bool isActive);
  /// Sends the character away, and gives the room back to the player.
  void Leave();
  /// Marks it as met, so that a resumed run does not bring it back.
  void DeactivateAction(NeutralNpcEnum npcType);
  /// Tells the quests and the journal.
  void ReportInteraction(const std::string& npcName);
  void ShowVfxOnPlayer(std::string_view vfxName);
  /// `fallback` when the chest has nothing to give.
  std::string DrawPassive(const std::string& chestName, const std::string& fallback);
  Offer MakeOffer(EventConstants::PassiveAbilitySource source, std::vector<std::string> passives) const;
  void WriteGettingPassiveAbilityAnalytics(const std::string& passiveKey, const Offer& offer);

  const Ref<Entity> _player;
  const Ref<Entity> _neutralEntity;
  const Ref<NeutralNpcView> _npcView;
  const Ref<EntityManager> _entityManager;

  Inject<LocalDataBase> _localDataBase;
  Inject<ScreenManager> _screenManager;
  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<AbilitiesPoolManager> _abilitiesPoolManager;
  Inject<AbilityGranter> _abilityGranter;
  Inject<PlayerProgressManager> _playerProgressManager;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<IAnalytics> _analytics;

 private:
  Inject<GamePool> _gamePool;
  Inject<CameraController> _cameraController;
  Inject<QuestTriggersHandler> _questTriggersHandler;
  Inject<IEventManager> _eventManager;
  std::vector<Ref<AllyView>> _allyViews;
};

}  // namespace torvane
