#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/inventory/inventory.h"
#include "game/inventory/inventory_manager.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"
#include "game/presentation/vfx/vfx_names.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"
#include "game/ui/run/bars/hp_bar_data.h"

namespace torvane {

/// Looks after one summoned ally for the whole run: asks for it, follows it, and brings it back a while after it dies.
/// What must outlive the room is kept in the run's saved characteristics, under keys of the ally's own.
class SpawnAllyEffect : public TickableEffect {
 public:
  const std::string& AllyName() const { return _allyName; }
  /// Whether its ally stands in the room now, and so holds a figure of the pool.
  bool HasFigure(const Ref<EntityManager>& entityManager) const {
    return _entityId >= 0 && entityManager->GetEntityById(_entityId);
  }

  using TickableEffect::SetData;
  void SetData(const std::string& petName, int index, float resurrectionPeriod, int equipForce,
               const std::string& spawnVfxName, const std::string& playerVfxName) {
    _allyName = petName;
    _allyID = index;
    _resurrectionPeriod = resurrectionPeriod;
    _equipForce = equipForce;
    _spawnVfxName = spawnVfxName.empty() ? VfxNames::FriendTeleportOut : spawnVfxName;
    _playerVfxName = playerVfxName;
    const std::string key = fmt::format("{0}_{1}", _allyName, _allyID);
    _effectParamName = key + "_Effect";
    _aliveParamName = key + "_Alive";
    _hpParamName = key + "_HP";
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    TickableEffect::OnCreateInFactory(links);
    _entityId = -1;
    _spawningRequestEntityId = -1;
    _isRecharging = false;
    _needSetLastHp = false;
    OnStartRecharge.Clear();
    OnEndRecharge.Clear();
    OnUpdateTimer.Clear();
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    _hero = hero;
    auto& saved = Saved();
    if (const float* left = saved.Find(_effectParamName)) {
      _isRecharging = *left > 0;
      if (_isRecharging) OnStartRecharge.Raise(_allyID);
      LogInfo("RoyalSquireEffect: {0}", *left);
      const float* alive = saved.Find(_aliveParamName);
      _needSetLastHp = alive && *alive > 0;
    } else {
      saved.insert_or_assign(_effectParamName, 0);
    }
    saved.insert_or_assign(_aliveParamName, -1);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    auto& saved = Saved();
    const float* alive = saved.Find(_aliveParamName);
    if (!alive) return RequestAlly(entityManager, 0);
    if (*alive > 0) return FollowAlly(entityManager);

    const float* left = saved.Find(_effectParamName);
    if (!left) return;
    if (*left > 0) return CountDown(*left);
    if (entityManager->GetEntityById(_spawningRequestEntityId)) return;
    RequestAlly(entityManager, 0);
    if (std::exchange(_isRecharging, false)) OnEndRecharge.Raise(_allyID);
  }

  Event<int> OnStartRecharge;
  Event<int> OnEndRecharge;
  Event<float, int> OnUpdateTimer;

 private:
  OrderedMap<std::string, float>& Saved() const {
    return _links->LocalDataBase->PlayerProgress->TempSaveablePlayerCharacteristics.Characteristics;
  }

  void FollowAlly(const Ref<EntityManager>& entityManager) {
    Ref<Entity> ally = entityManager->GetEntityById(_entityId);
    if (!ally) {
      if (entityManager->GetEntityById(_spawningRequestEntityId)) return;
      if (!(ally = FindAlly(entityManager))) return Died();
      _entityId = ally->Id;
      if (const float* hp = Saved().Find(_hpParamName); hp && std::exchange(_needSetLastHp, false))
        MainParamsOf(ally).SetFloat(CharacteristicsNames::Health, *hp);
    }
    Saved().insert_or_assign(_hpParamName, MainParamsOf(ally).FloatOr(CharacteristicsNames::Health));
    for (const Ref<Entity>& character :
         entityManager->QueryEntities<AIComponent>(EntityGroupNames::charactersEntityGroup)) {
      if (const auto brain = character->GetComponent<AIComponent>(); brain->AI) brain->AI->IsTargetRequested = true;
    }
  }

  /// Ids count within a kind, so the kind must match as well.
  Ref<Entity> FindAlly(const Ref<EntityManager>& entityManager) const {
    for (const Ref<Entity>& character :
         entityManager->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup)) {
      const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(character);
      if (unit->Id == _allyName && unit->MainParams->IntOr(CharacteristicsNames::AllyId, -1) == _allyID)
        return character;
    }
    return nullptr;
  }

  void Died() {
    Saved().insert_or_assign(_aliveParamName, -1);
    Saved().insert_or_assign(_effectParamName, _resurrectionPeriod);
    OnStartRecharge.Raise(_allyID);
    _isRecharging = true;
  }

  void CountDown(float left) {
    const GameStage stage = _links->LocalDataBase->RoomModel->gameStage;
    if (stage != GameStage::BeforeBattle && stage != GameStage::Battle) return;
    if (stage == GameStage::Battle) left -= EffectSystem::GetTimeStep();
    Saved().insert_or_assign(_effectParamName, left);
    if (_isRecharging && _resurrectionPeriod > 0) OnUpdateTimer.Raise(left / _resurrectionPeriod, _allyID);
  }

  /// The requests for allies of this kind that the spawning system has not yet turned into figures. Each will take
  /// one from the pool, so a figure that they will take is not free for a new request.
  int WaitingRequests(EntityManager& room) const {
    return CountWaitingRequests(room, [this](const Shared<BaseSpawningRequestData>& data) {
      const auto ally = data.As<AllySpawningRequestData>();
      return ally && ally->AllyTypeName == _allyName;
    });
  }

  void RequestAlly(const Ref<EntityManager>& entityManager, float delay) {
    if (!_links->GamePool->AllyViewPool->CanSpawn(_allyName, WaitingRequests(*entityManager) + 1) || !_hero ||
        !_hero->GameObjectController)
      return;
    if (!_playerVfxName.empty())
      _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_playerVfxName, 0, _hero->GameObjectController);
    const auto request = AllySpawningRequestData::BesideHero(*TransformOf(_hero), _allyName, _spawnVfxName);
    request->SpawnDelay = delay;
    request->AllyId = _allyID;
    request->EquipForce = _equipForce;
    _spawningRequestEntityId =
        _links->EntitySpawningRequestFactory->Request(entityManager, FactoryTypeEnum::Ally, request)->Id;
    Saved().insert_or_assign(_aliveParamName, 1);
  }

  std::string _allyName;
  int _allyID = 0;
  std::string _effectParamName, _aliveParamName, _hpParamName;
  float _resurrectionPeriod = 0;
  int _equipForce = -1;
  bool _needSetLastHp = false;
  int _entityId = -1;
  int _spawningRequestEntityId = -1;
  std::string _spawnVfxName, _playerVfxName;
  bool _isRecharging = false;
  Ref<Entity> _hero;
};

/// The ability that summons allies of one kind, with one recharge icon for them all.
class SpawnAllyAbility : public PlayerPassiveAbility, public virtual IRechargeableAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _spawnAllyEffect, _count, _additionalCountForGamePool, _resurrectionPeriod);
    TORVANE_KEYS(archive, "ally", _allyName);
    TORVANE_KEYS(archive, "vfx", _spawnVfxName, _playerVfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    _additionalCountForGamePool = std::max(_additionalCountForGamePool, 0);
    const int count = _count + _additionalCountForGamePool;
    PrewarmData data =
        PrewarmData::ForEffect(_spawnAllyEffect, count).WithVfx(_playerVfxName, 1).WithVfx(_spawnVfxName, count);
    data.PetsPrewarm = {{_allyName, count}};
    return data;
  }

  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    PlayerPassiveAbility::OnCreateInFactory(links);
    _rechargeableAllisQueue.clear();
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    if (_init) return;
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    _playerEntity = hero;
    _entityManager = entityManager;
    const int needed = _count + AlliesWithoutFigure();
    const GamePool& pool = *_links->GamePool;
    if (pool.AllyViewPool->CanSpawn(_allyName, needed) && pool.HpBarPool->CanSpawn(HPBarIds::Ally, needed)) {
      ApplyAllyAndVFX();
    } else {
      PreloadAndApplyAllyAndVFX(needed).Forget();
    }
  }

 private:
  /// The allies of this kind that the hero already has, each with an ability of its own, but that do not stand in the
  /// room: each will take a figure from the pool, as the new ones will. The pool holds one figure for each kind of
  /// ability, however often it was picked.
  int AlliesWithoutFigure() const {
    const auto kin = EffectsHelper::TryGetTickables<SpawnAllyEffect>(_playerEntity->Id, _entityManager);
    return static_cast<int>(std::ranges::count_if(kin, [&](const Ref<SpawnAllyEffect>& ally) {
      return ally->AllyName() == _allyName && !ally->HasFigure(_entityManager);
    }));
  }

  /// The look of its ally's figure, from the table of allies.
  std::optional<AssetReferenceGameObject> FigureLook() const {
    const AllyList::AllyForItem* ally = _links->PrefabsConfig->AllyList->Find(_allyName);
    return ally ? std::optional(ally->allyRef) : std::nullopt;
  }

  /// Makes figures, and bars to hang over them, up to `needed` free ones.
  Task<> PreloadAndApplyAllyAndVFX(int needed) {
    // Held by handles, with the looks copied before the waits: nothing it reads may go away while it waits.
    const Ref<PrefabsConfig> prefabs = _links->PrefabsConfig;
    const Ref<AllyViewPool> figures = _links->GamePool->AllyViewPool;
    const Ref<HPBarPool> bars = _links->GamePool->HpBarPool;
    if (const std::optional<AssetReferenceGameObject> figure = FigureLook())
      co_await figures->PrewarmFree(_allyName, *figure, needed, false);
    // A room pools allies' bars only for the allies that the hero brings into it: one called up in the middle of a
    // fight would go without his until the next room.
    if (const std::optional<AssetReferenceGameObject> bar = FindPrefab(*prefabs->HPBarsConfig, HPBarIds::Ally))
      co_await bars->PrewarmFree(HPBarIds::Ally, *bar, needed, true);
    co_await PoolMissingVfx(_links, PrewarmData().WithVfx(_playerVfxName, _count).WithVfx(_spawnVfxName, _count));
    ApplyAllyAndVFX();
  }

  void ApplyAllyAndVFX() {
    if (!_spawnAllyEffect || !_playerEntity) return;
    const int equipForce = AverageWornForce();
    for (int i = 0; i < _count; ++i) {
      const Shared<SpawnAllyEffect> ally = _links->BaseEffectFactory->Create<SpawnAllyEffect>(_spawnAllyEffect);
      if (!ally) return;
      const auto kin = EffectsHelper::TryGetTickables<SpawnAllyEffect>(_playerEntity->Id, _entityManager);
      const int id = static_cast<int>(std::ranges::count(kin, _allyName, &SpawnAllyEffect::AllyName));
      ally->SetData(_allyName, id, _resurrectionPeriod, equipForce, _spawnVfxName, _playerVfxName);
      ally->OnStartRecharge.Subscribe(this, &SpawnAllyAbility::StartRecharge);
      ally->OnEndRecharge.Subscribe(this, &SpawnAllyAbility::EndRecharge);
      ally->OnUpdateTimer.Subscribe(this, &SpawnAllyAbility::UpdateTimer);
      ally->InitEffect(_playerEntity);
      _links->EffectFactory->CreateTickableEntity(ally, _playerEntity->Id);
    }
  }

  /// The average force of what the hero wears; with nothing worn, the ally's own rarity and level decide.
  int AverageWornForce() const {
    const ItemList& worn = _links->InventoryManager->GetInventory()->WornItems;
    float total = 0;
    int count = 0;
    for (const Shared<SerializableItem>& item : worn) {
      if (!item) continue;
      total += item->EquipForce;
      ++count;
    }
    return count ? CeilToInt(total / static_cast<float>(count)) : -1;
  }

  void StartRecharge(int id) {
    if (Contains(_rechargeableAllisQueue, id)) return;
    _rechargeableAllisQueue.push_back(id);
    OnStartRecharge.Raise();
  }

  void EndRecharge(int id) {
    if (std::erase(_rechargeableAllisQueue, id) && _rechargeableAllisQueue.empty()) OnEndRecharge.Raise();
  }

  void UpdateTimer(float value, int id) {
    if (Contains(_rechargeableAllisQueue, id)) OnUpdateTimer.Raise(value);
  }

  Shared<BaseEffect> _spawnAllyEffect;
  std::string _allyName;
  int _count = 1;
  int _additionalCountForGamePool = 0;
  float _resurrectionPeriod = 0;
  std::string _spawnVfxName = "vfx_Summon_Skeleton_Portal";
  std::string _playerVfxName = "vfx_Summon_Skeleton";

  Ref<Entity> _playerEntity;
  Ref<EntityManager> _entityManager;
  std::vector<int> _rechargeableAllisQueue;
};

TORVANE_TYPE(SpawnAllyEffect);
TORVANE_TYPE(SpawnAllyAbility);

}  // namespace torvane
