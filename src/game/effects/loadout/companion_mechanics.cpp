/*
 * Three mechanics that bring the hero help in battle: a rally of allies, a summoned wolf and
 * enemies who change sides. Each subscribes to the events of `EquipSetManagerGame` in
 * `InitEffect`, and its `DoAction` does the work that depends on time. The rally and the wolf
 * start on a magic cast and use a flag to refuse a second start while one is running. The oath
 * needs two events in order, a marking hit and then a kill, and its ticks watch for the moment
 * when only bound enemies remain. `OnCreateInFactory` resets the running state of each.
 */
#include "engine/async/waits.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/components/state_components.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/statuses/charm_tickable.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/inventory_manager.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/run/death/death_factory.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

// Null for a character without a controller, or for one whose controller finds no agent; callers
// must check.
Ref<NavMeshAgent> AgentOf(const Ref<Entity>& character) {
  return character && character->GameObjectController ? character->GameObjectController->GetComponent<NavMeshAgent>()
                                                      : nullptr;
}

}  // namespace

/// A magic cast rallies the allies: they run faster and hit harder for a few seconds.
class ArrowStormScrollEffect : public TickableEffect, public virtual IBuffAbility {
 public:
  // Not the class name: `WearMechName_EffectName_Pairs` lists this text as the effect's name, so
  // the two must change together.
  static constexpr char EffectName[] = "addHeavyPetBoost";

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _duration, _damageBoost, _speedBoost);
    TORVANE_KEYS(archive, "vfx", _vfxName);
    TORVANE_KEYS(archive, "sound", _activationSound);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfxName, enemyCount);
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    TickableEffect::OnCreateInFactory(links);
    _buffIsActive = false;
    _buffEntities.clear();
  }

  using TickableEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override {
    TickableEffect::InitEffect(entity, entityManager);
    // Kept because the spell event passes only the `SpellAction`, while `EnableBuff` has to query
    // the characters.
    _entityManager = entityManager;
    _time = _duration;
    // The end of a room cuts a rally short through the same method as the timer, so speeds are
    // given back in one place.
    _links->EquipSetManagerGame->ActionRoomFinish.Subscribe(this, &ArrowStormScrollEffect::DisableBuff);
    _links->EquipSetManagerGame->ActionOnSpellCast.Subscribe(this, &ArrowStormScrollEffect::OnSpellCast);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (!_buffIsActive) return;
    _time -= Time::DeltaTime();
    // Progress from 0 towards 1: with a duration of 4 and 3 seconds left it is 0.25. The last tick
    // may go slightly past 1, since the time can drop below 0 before it is raised.
    OnUpdateBuffTimer.Raise(1 - _time / _duration);
    if (_time > 0) return;
    _time = _duration;
    DisableBuff();
  }

 private:
  void OnSpellCast(SpellAction action) {
    // A cast during a rally does nothing: it neither prolongs it nor adds a second boost.
    if (action != SpellAction::Magic || _buffIsActive) return;
    EnableBuff();
  }

  void EnableBuff() {
    _buffIsActive = true;
    OnStartBuff.Raise();
    _links->SoundManager->OneShotSound(_activationSound);
    ParametersDataCollection& hero = *_links->LocalDataBase->PlayerCharacteristics()->MainParams;
    for (const Ref<Entity>& character :
         _entityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup)) {
      // The group also holds characters who are not allies; the type of the view tells them apart.
      if (!character->GameObjectController.Is<AllyView>() || !CharacteristicsComponent::Of(character)) continue;
      ParametersDataCollection& ally = MainParamsOf(character);
      // Each ally's own share, so that the rally gives back exactly what it took.
      const float speedBoost = ally.FloatOr(Names::MovementSpeed) * _speedBoost;
      SetSpeed(character, ally.FloatOr(Names::MovementSpeed) + speedBoost);
      _buffEntities[character] = speedBoost;
      // The damage boost lies on the hero's parameters, not on the ally's, and is added once for
      // each ally: two allies at 0.25 raise it by 0.5.
      hero.AddToFloat(Names::AbilityPetDMGMod, _damageBoost);
      _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxName, _duration, character->GameObjectController);
    }
  }

  /// Ends a rally that has begun, with allies or without: its icon went up either way.
  void DisableBuff() {
    // Both the timer and the end of the room lead here. The exchange lets only the first call
    // through, so a boost is not taken off twice and a room without a rally raises no event.
    if (!std::exchange(_buffIsActive, false)) return;
    OnEndBuff.Raise();
    ParametersDataCollection& hero = *_links->LocalDataBase->PlayerCharacteristics()->MainParams;
    for (const auto& [character, speedBoost] : _buffEntities) {
      if (!character || !character->GameObjectController.Is<AllyView>() || !CharacteristicsComponent::Of(character))
        continue;
      // Subtracts the stored amount and not a share of the present speed. A speed of 5 rises by
      // 1.5 to 6.5 and returns to 5, whereas 30 percent off 6.5 would leave 4.55. A change made by
      // something else meanwhile is kept.
      SetSpeed(character, MainParamsOf(character).FloatOr(Names::MovementSpeed) - speedBoost);
      hero.AddToFloat(Names::AbilityPetDMGMod, -_damageBoost);
    }
    _buffEntities.clear();
  }

  static void SetSpeed(const Ref<Entity>& ally, float speed) {
    MainParamsOf(ally).SetFloat(Names::MovementSpeed, speed);
    // The agent holds a speed of its own, so the parameter alone would not change how fast the
    // ally moves.
    if (const Ref<NavMeshAgent> agent = AgentOf(ally)) agent->speed = speed;
  }

  float _duration = 4;
  // Added to the hero's modifier as it stands, while `_speedBoost` below is a share of each ally's
  // own speed.
  float _damageBoost = 0.25f;
  float _speedBoost = 0.3f;
  std::string _vfxName = "vfx_FriendsBoost";
  std::string _activationSound;

  bool _buffIsActive = false;
  float _time = 0;
  /// The speed given to each ally of the rally.
  OrderedMap<Ref<Entity>, float> _buffEntities;
  Ref<EntityManager> _entityManager;
};

/// A magic cast may call a wolf to fight beside the hero for a while.
class DruidWolfEffect : public TickableEffect {
 public:
  static constexpr char EffectName[] = "DruidWolfEffect";

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _probability, _lifeTime);
    TORVANE_KEYS(archive, "ally", _allyName);
    TORVANE_KEYS(archive, "vfx", _vfxSpawnName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    // One of each is enough, because `_isActive` holds back a new wolf until the last one's time
    // is up.
    PrewarmData data = PrewarmData().WithVfx(_vfxSpawnName, 1);
    data.PetsPrewarm = {{_allyName, 1}};
    return data;
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    TickableEffect::OnCreateInFactory(links);
    _isActive = false;
  }

  using TickableEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override {
    TickableEffect::InitEffect(entity, entityManager);
    // Kept for `RequestWolf`, since the spell event brings no entity manager.
    _entityManager = entityManager;
    _links->EquipSetManagerGame->ActionOnSpellCast.Subscribe(this, &DruidWolfEffect::ActionOnSpellCast);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (!_isActive) return;
    _timer -= EffectSystem::GetTimeStep();
    if (_timer > 0) return;
    // If no wolf is found when the time is up, nobody is killed and the next cast may roll again.
    RemoveWolf(entityManager);
    _isActive = false;
  }

 private:
  void ActionOnSpellCast(SpellAction action) {
    if (action != SpellAction::Magic || _isActive) return;
    // The roll must not exceed the probability: at 0.5, a roll of 0.3 calls the wolf and 0.7 does
    // not. A failed roll leaves `_isActive` false, so the next magic cast rolls anew.
    if (CashedRandomGenerator::RangeFloat(0, 1) > _probability) return;
    RequestWolf();
    _isActive = true;
    // The time runs from the cast, not from the wolf's appearance.
    _timer = _lifeTime;
  }

  void RequestWolf() {
    const Ref<Entity> player = _links->LocalDataBase->PlayerEntity;
    // Needs a hero with a controller to stand beside, and a pool that can supply this ally;
    // otherwise no request is made.
    if (!player || !player->GameObjectController || !_links->GamePool->AllyViewPool->CanSpawn(_allyName)) return;
    const auto request = AllySpawningRequestData::BesideHero(*TransformOf(player), _allyName, _vfxSpawnName);
    // Taken from the worn magic weapon at the moment of the cast and rounded up, so 12.1 becomes
    // 13.
    request->EquipForce = CeilToInt(_links->InventoryManager->GetWornItemEquipForce(Names::WeaponMagic));
    request->AllyId = 0;
    // As long as the timer in `DoAction`, so the wolf's protection and its stay are set from one
    // value.
    request->ImmortalityTime = _lifeTime;
    _links->EntitySpawningRequestFactory->Request(_entityManager, FactoryTypeEnum::Ally, request);
  }

  /// The wolf's time is up and it leaves, as a summon does: it is nobody's kill, and no blow is called over it.
  void RemoveWolf(const Ref<EntityManager>& entityManager) {
    for (const Ref<Entity>& character :
         entityManager->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup)) {
      // The request returns no entity to remember, so the wolf is found by its characteristics id,
      // which must equal `_allyName`. The first match ends the search, and the query is not walked
      // on after the kill.
      if (CharacteristicsComponent::Of(character)->Id != _allyName) continue;
      MainParamsOf(character).SetFloat(Names::Health, 0);
      _links->DeathFactory->KillEntity(character->Id);
      return;
    }
  }

  float _probability = 0.5f;
  float _lifeTime = 6.75f;
  std::string _allyName = "druid_wolf";
  std::string _vfxSpawnName = "vfx_DruidWolf_cast";

  bool _isActive = false;
  float _timer = 0;
  Ref<EntityManager> _entityManager;
};

/// An oath of loyalty: an enemy killed soon after a quick hit lives on, and fights for the hero until the charm ends.
class OathUPDEffect : public TickableEffect {
 public:
  static constexpr char EffectName[] = "OathUPDEffect";

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _effectDelay, _effect, _effectDurationInSeconds, _usedWeaponTypeName);
    TORVANE_KEYS(archive, "vfx", _targetVfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_effect, enemyCount).WithVfx(_targetVfxName, enemyCount);
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    TickableEffect::OnCreateInFactory(links);
    _enemyOnEffect.clear();
    _affectedEntities.clear();
  }

  using TickableEffect::InitEffect;
  void InitEffect(const Ref<Entity>& player) override {
    _links->EquipSetManagerGame->ActionOnPlayerKillEnemyBeforeDeath.Subscribe(
        this, &OathUPDEffect::ActionOnPlayerKillEnemyBeforeDeath);
    _links->EquipSetManagerGame->ActionOnPlayerHitEnemy.Subscribe(this, &OathUPDEffect::ActionOnPlayerHitEnemy);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    // Asked on every tick of a battle, because an ordinary enemy's death may at any time leave
    // only bound ones.
    if (_links->InBattle()) AllEnemiesDeath(entityManager);
  }

 private:
  void ActionOnPlayerHitEnemy(const Ref<Entity>& enemy, const Ref<EntityManager>&, DamageType damageType,
                              std::string_view weaponType, std::string&, float&) {
    if (!enemy || damageType != DamageType::normalDamage || weaponType != _usedWeaponTypeName) return;
    // Only the first hit on an unmarked enemy starts the countdown. With a delay of 3, hits at
    // seconds 0 and 2 leave a mark that goes at second 3; a hit after that marks him afresh.
    if (_enemyOnEffect.insert(enemy->Id)) ForgetMark(enemy->Id).Forget();
  }

  /// When only oath-bound enemies are left, their charms end within a second, so that the room can end.
  void AllEnemiesDeath(const Ref<EntityManager>& entityManager) const {
    constexpr float kLastCharmSeconds = 1;
    const std::optional<std::vector<Ref<CharmTickable>>> charms = CharmsIfOnlyBoundEnemiesAreLeft(entityManager);
    if (!charms) return;
    for (const Ref<CharmTickable>& charm : *charms) {
      // Only ever shortens: a charm with 7 seconds left drops to 1, and one with 0.4 keeps it.
      // Setting it without the check would push the timer back to 1 on every tick, and the charm
      // would never end.
      if (charm->Timer > kLastCharmSeconds) charm->Timer = kLastCharmSeconds;
    }
  }

  /// The charms of the enemies left, if every one of them is bound by this oath until death.
  std::optional<std::vector<Ref<CharmTickable>>> CharmsIfOnlyBoundEnemiesAreLeft(
      const Ref<EntityManager>& entityManager) const {
    std::vector<Ref<CharmTickable>> charms;
    for (const Ref<Entity>& character :
         entityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup)) {
      const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(character);
      // The hero, his allies and medicine crystals are passed over, so they do not count as
      // enemies left.
      if (!unit || !EnemyViewOf(character) || Helpers::EnemyIsMedicineCristal(unit)) continue;
      // A single enemy outside the oath settles the answer. No value means that someone else must
      // still be fought; an empty list means that no enemy was found, and shortens nothing.
      if (!_affectedEntities.contains(character->Id)) return std::nullopt;
      const auto running = EffectsHelper::TryGetTickable(CharmTickable::EffectName, character->Id, entityManager);
      if (!running) return std::nullopt;
      const Ref<CharmTickable> charm = running->effect.As<CharmTickable>();
      // The charm must also be in force and end in death. One that would only set the enemy free
      // could not clear the room.
      if (!charm || !charm->data.KillOnDecharm() || !charm->IsEffected()) return std::nullopt;
      charms.push_back(charm);
    }
    return charms;
  }

  /// The mark of a hit lasts so long, however many hits follow.
  Task<> ForgetMark(int enemyId) {
    // A delay of 0 or less becomes 0.001, so the erasing always comes after a real wait; a delay
    // of 3 stays 3.
    constexpr float kLeastDelay = 0.001f;
    // The room's own time, which a pause stops: a mark is not spent while nobody can strike.
    co_await Delay(std::max(_effectDelay, kLeastDelay));
    _enemyOnEffect.erase(enemyId);
  }

  void ActionOnPlayerKillEnemyBeforeDeath(const Ref<Entity>& enemy, const Ref<EntityManager>&, std::string_view) {
    // Takes a fresh mark and an enemy not bound before. Since `_affectedEntities` keeps his id,
    // the oath saves him only once and his next death is final.
    if (!enemy || !_enemyOnEffect.contains(enemy->Id) || _affectedEntities.contains(enemy->Id) || !_effect) return;
    const Ref<AIComponent> brain = enemy->GetComponent<AIComponent>();
    // A boss dies as usual. An enemy without an AI component is not held to be one.
    if (brain && brain->AI && brain->AI->IsBoss) return;
    ParametersDataCollection& parameters = MainParamsOf(enemy);
    // The event comes before the death is carried out, so full health here is what keeps him
    // alive.
    parameters.SetFloat(Names::Health, parameters.FloatOr(Names::HealthMax));
    const Shared<BaseEffect> copy = _links->BaseEffectFactory->Create(_effect);
    if (const auto charm = copy.As<CharmTickable>()) {
      // Written to the copy before `InitEffect`, so the charm starts with the oath's values and
      // the shared asset keeps its own. An effect of another type is still put on, but with its
      // own settings.
      charm->data._charmDuration = _effectDurationInSeconds;
      // `CharmsIfOnlyBoundEnemiesAreLeft` relies on this flag: without it, the last charms would
      // not be cut short.
      charm->data._killOnDecharm = true;
      charm->data._vfxName = _targetVfxName;
    }
    copy->InitEffect(enemy);
    _links->EffectFactory->CreateTickableEntity(copy, enemy->Id);
    _affectedEntities.insert(enemy->Id);
    // An existing component has its timer set instead of a second one being added. The tenth of a
    // second covers other blows that land just as he changes sides.
    const auto immortality = enemy->GetComponent<ImmortalityComponent>();
    if (immortality) {
      immortality->Timer = kImmortalSeconds;
    } else {
      enemy->AddComponent<ImmortalityComponent>(kImmortalSeconds);
    }
  }

  static constexpr float kImmortalSeconds = 0.1f;

  float _effectDelay = 3;
  Shared<BaseEffect> _effect;
  float _effectDurationInSeconds = 10;
  std::string _targetVfxName = "vfx_OathOfLoyalty";
  std::string _usedWeaponTypeName = CharacteristicsNames::WeaponFast;

  // Ids of enemies hit within the last `_effectDelay` seconds; `ForgetMark` takes them out.
  OrderedSet<int> _enemyOnEffect;
  // Ids of enemies bound so far. They stay after the charm ends, until the effect is next set up
  // by the factory.
  OrderedSet<int> _affectedEntities;
};

TORVANE_TYPE(ArrowStormScrollEffect);
TORVANE_TYPE(DruidWolfEffect);
TORVANE_TYPE(OathUPDEffect);

}  // namespace torvane
