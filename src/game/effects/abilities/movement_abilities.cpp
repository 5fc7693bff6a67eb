#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/character_view.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/damage_type.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameter.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/passives/ability_interfaces.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/system/effect_components.h"
#include "game/presentation/characters/rendering/player_view_silhouette.h"
#include "game/presentation/vfx/vfx_view.h"
#include "game/quests/journal/game_event_records.h"

namespace torvane {

namespace {

bool IsHeld(const InputData& input) { return input.inputVector != Vector2{}; }

/// The stick has been at rest for two frames.
bool IsStanding(const IInputManager& stick) { return !IsHeld(stick.CurrentInput()) && !IsHeld(stick.PrevInput()); }

}  // namespace

/// An ability that looks at the hero in every physics step.
class TickedPassiveAbility : public PlayerPassiveAbility {
 public:
  TickedPassiveAbility() { EventTypes.insert(EventType::FixedStep); }
};

/// A bonus that holds while the hero stands still.
class ModifyPlayerCharacteristicsOnStayAbility : public TickedPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _characteristicsPassiveAbility);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _bonus = _links->BaseEffectFactory->Create<CharacteristicsPassiveAbility>(_characteristicsPassiveAbility);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const bool standing = IsStanding(*_links->InputManager);
    if (!_bonus || std::exchange(_isAppliedCharacteristics, standing) == standing) return;
    standing ? _bonus->InitCharacteristics(_links->LocalDataBase->PlayerEntity, entityManager, false)
             : _bonus->DeinitCharacteristics(_links->LocalDataBase->PlayerEntity, entityManager);
  }

 private:
  Shared<BaseEffect> _characteristicsPassiveAbility;
  Ref<CharacteristicsPassiveAbility> _bonus;
  bool _isAppliedCharacteristics = false;
};

/// Changes a parameter step by step while the hero runs in a fight, and gives it back when he stops.
class GettingTiredWeakening : public TickedPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _targetParameter, _stepTime, _stepsCount, _maxPercents);
    // The raise is shared out over the steps: with none, the hero's parameter would become no number at all.
    if (archive.IsReading() && _stepsCount < 1)
      archive.Fail("stepsCount: the raise is shared out over it, so it must be 1 or more");
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const Ref<ParameterFloat> parameter =
        _links->LocalDataBase->PlayerCharacteristics()->MainParams->GetFloat(_targetParameter);
    if (!parameter) return;
    // The default is read while at rest, so that a bonus picked meanwhile is kept.
    auto& [lastStepTime, steps] = _lastStepValue;
    if (steps == 0) _defaultValue = parameter->Value;
    if (IsStanding(*_links->InputManager) || !Helpers::EnemiesExist(entityManager)) {
      steps = 0;
    } else if (Time::Now() - lastStepTime > _stepTime && steps < _stepsCount) {
      ++steps;
    } else {
      return;
    }
    lastStepTime = Time::Now();
    parameter->Value = _defaultValue * (1 + _maxPercents * static_cast<float>(steps) / static_cast<float>(_stepsCount));
  }

 private:
  std::string _targetParameter;
  float _stepTime = 0.5f;
  int _stepsCount = 4;
  float _maxPercents = 0.4f;

  float _defaultValue = 0;
  /// When the last step was taken, and how many steps it has taken.
  std::pair<float, int> _lastStepValue;
};

/// Armour that holds while the hero runs.
class RunWithArmor : public TickedPassiveAbility, public virtual IBuffAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _addPArmor);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const bool running = IsHeld(_links->InputManager->CurrentInput()) && IsHeld(_links->InputManager->PrevInput());
    if (std::exchange(_active, running) == running) return;
    ParametersDataCollection& hero = *_links->LocalDataBase->PlayerCharacteristics()->MainParams;
    hero.AddToFloat(CharacteristicsNames::PArmor, running ? _addPArmor : -_addPArmor);
    (running ? OnStartBuff : OnEndBuff).Raise();
    OnUpdateBuffTimer.Raise(running ? 0.f : 1.f);
    LogInfo("Armor : {0}", hero.FloatOr(CharacteristicsNames::PArmor));
  }

 private:
  float _addPArmor = 200;
  bool _active = false;
};

/// A curse: the floor burns a hero who stands still in a fight. Coals glow under him from the moment he stops, as a
/// trap shows its cells, so that he sees where the burn will come and that a step takes him off it.
class FireFloor : public TickedPassiveAbility {
 public:
  void Describe(Archive& archive) override {
    PlayerPassiveAbility::Describe(archive);
    TORVANE_FIELDS(archive, _damageTime, _damagePeriod, _percentDamageToPlayer);
    TORVANE_KEYS(archive, "vfx", _coalsVfx);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PlayerPassiveAbility::GetGamePoolPrewarmData(enemyCount, parameters).WithVfx(_coalsVfx, 1);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero) override {
    PlayerPassiveAbility::InitEffect(hero);
    _lastStartDamageTime = _lastDamageTime = Time::Now();
    // A curse drawn as a run begins comes after its first room has filled the pools.
    PoolMissingVfx(_links, GetGamePoolPrewarmData(1, {})).Forget();
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const float now = Time::Now();
    const bool standing = IsStanding(*_links->InputManager);
    if (!standing) _lastStartDamageTime = now;
    const bool fighting = Helpers::EnemiesExist(entityManager);
    if (standing && fighting) ShowCoals();
    if (now - _lastStartDamageTime < _damageTime || now - _lastDamageTime < _damagePeriod || !fighting) return;
    _lastDamageTime = now;
    const float damage = MainParamsOf(_links->LocalDataBase->PlayerEntity).FloatOr(CharacteristicsNames::HealthMax) *
                         _percentDamageToPlayer;
    _links->CharacteristicsManager->DealDamage(damage, _links->LocalDataBase->PlayerEntity, -1, entityManager,
                                               Tag::None, DamageType::normalDamage, DamageLabels::Default);
  }

 private:
  /// The coals under the hero are kept a moment longer at each step that he stands still, so they fade as he walks
  /// off, as the room is won, and as he falls. A room's end takes them back with every effect, and the next stop lays
  /// new ones.
  void ShowCoals() {
    const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
    if (_links->LocalDataBase->IsFallenHero(hero)) return;
    const Ref<BaseGameObjectController> body = hero ? hero->GameObjectController : nullptr;
    VFXPool& pool = *_links->GamePool->VFXPool;
    if (!body || pool.Prolong(_coals, body, kCoalsKept)) return;
    _coals = nullptr;
    pool.SpawnOnCharacterAndDestroy(
        _coalsVfx, kCoalsKept, body,
        {this, [this](Ref<VFXView> coals, Ref<BaseGameObjectController>) { _coals = coals; }});
  }

  static constexpr float kCoalsKept = 0.1f;

  float _damageTime = 1;
  float _damagePeriod = 0.5f;
  float _percentDamageToPlayer = 0.005f;
  std::string _coalsVfx;

  float _lastStartDamageTime = 0;
  float _lastDamageTime = 0;
  Ref<VFXView> _coals;
};

/// Lets the hero walk through walls; one who stops inside a wall is eased forward out of it.
class ThroughWallsEffect : public TickedPassiveAbility {
 public:
  static constexpr char kAgentType[] = "Player Through Wall";
  /// The height above the character from which the ray looks down for a wall.
  static constexpr float kCastHeight = 5;
  /// A ray that starts inside a collider does not see it, and our walls stand 8 high: the ray starts this much higher
  /// and reaches as much further, so that it ends at the same depth and still finds the low obstacles.
  static constexpr float kAboveTallWalls = 5;
  /// The squared speed of his last step below which he stands still, and is eased out of the wall that he stands in.
  static constexpr float kStandingStill = 0.01f;

  ThroughWallsEffect() : _castDirection(Vector3::Down) {}

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& hero, const Ref<EntityManager>& entityManager) override {
    PlayerPassiveAbility::InitEffect(hero, entityManager);
    _characterId.reset();
    _navAgentIsChanged = false;
    _isVisibleElseSilhouette = true;
    _castLayer = LayerMask::GetMask({"NavMesh"});
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (!_characterId) _characterId = tickEntity->GetComponent<TickableEffectComponent>()->data.characterEntityId;
    const Ref<Entity> character = entityManager->GetEntityById(*_characterId);
    if (!character || !character->GameObjectController) return;
    const Ref<Transform> body = TransformOf(character);
    const auto movement = character->GetComponent<MovementComponent>();
    const float speedSquared = movement ? movement->data.SpeedPrev.SqrMagnitude() : 0;
    const Vector3 from = body->Position() + Vector3::Up * (kCastHeight + kAboveTallWalls);
    const bool inside = Physics::Raycast(from, _castDirection, _castDistance + kAboveTallWalls, _castLayer).has_value();
    if (inside && speedSquared < kStandingStill)
      body->SetPosition(body->Position() + body->Forward() * Time::FixedDeltaTime());
    // Inside a wall, only his outline shows through it.
    if (inside == _isVisibleElseSilhouette) {
      _isVisibleElseSilhouette = !inside;
      if (const auto look = character->GameObjectController->GetComponentInChildren<PlayerViewSilhouette>(true))
        look->SetVisibility(!inside, true);
    }
    if (std::exchange(_navAgentIsChanged, true)) return;
    const auto view = character->GameObjectController.As<CharacterView>();
    const std::optional<int> agentType = NavMesh::FindAgentType(kAgentType);
    if (view && view->GetNavMeshAgent() && agentType) view->GetNavMeshAgent()->agentTypeId = *agentType;
  }

 private:
  float _castDistance = 4;
  Vector3 _castDirection;
  std::optional<int> _characterId;
  bool _navAgentIsChanged = false;
  LayerMask _castLayer;
  bool _isVisibleElseSilhouette = true;
};

TORVANE_TYPE(ModifyPlayerCharacteristicsOnStayAbility);
TORVANE_TYPE(ThroughWallsEffect);
TORVANE_TYPE(GettingTiredWeakening);
TORVANE_TYPE(RunWithArmor);
TORVANE_TYPE(FireFloor);

}  // namespace torvane
