#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class AllyFactory;
class BaseEffectFactory;
class BaseScheduler;
class ChestsInChaptersConfig;
class CollisionSystem;
class DamageInRangeOperationsFactory;
class DeathFactory;
class DeathSystem;
class EffectFactory;
class EffectManager;
class EffectStackManager;
class ElementalEffectFactory;
class EntitySpawningRequestFactory;
class EquipSetManager;
class EquipSetManagerGame;
class GamePool;
class ICharacteristicsManager;
class IEventManager;
class IInputManager;
class ISoundManager;
class InventoryManager;
class LevelPointsPlacer;
class LocalDataBase;
class MonsterCharacteristicsContainer;
class MonsterSoundsContainer;
class MonsterSoundsController;
class PlayeMainWeaponAttackSpeedBonusManager;
class PlayerBulletFactory;
class PlayerCritBonusManager;
class PrefabsConfig;
class QuestTriggersHandler;
class RoomBuildSystem;
class SaveGame;
class ScreenManager;
class SettingsConfig;
class ShowDamageFactory;
class SpellGunSystem;

/// The services of the battle scene, as every effect copy sees them through `_links`.
class BaseEffectHelperLinks : public Object {
 public:
  void OnInjected() override;

  /// Whether the room's fight is on. Nothing is hurt before or after it.
  bool InBattle() const;
  /// Whether the room has been won, and its gate is about to open.
  bool AfterBattle() const;
  /// Whether the monsters' blows are over for now: the room has been won, or the hero lies fallen until a revive raises
  /// him.
  bool FightStandsStill() const;
  /// Whether a monster's shells have nobody left to fly for: the fight stands still, or the room's last monster has
  /// fallen and the stage has yet to turn.
  bool MonstersShellsAreSpent() const;

  Inject<torvane::BaseEffectFactory> BaseEffectFactory;
  Inject<Container> DiContainer;
  Inject<torvane::EffectFactory> EffectFactory;
  Inject<torvane::GamePool> GamePool;
  Inject<torvane::LocalDataBase> LocalDataBase;
  Inject<torvane::ShowDamageFactory> ShowDamageFactory;
  Inject<ICharacteristicsManager> CharacteristicsManager;
  Inject<torvane::EffectStackManager> EffectStackManager;
  Inject<torvane::EquipSetManagerGame> EquipSetManagerGame;
  Inject<ISoundManager> SoundManager;
  Inject<torvane::PlayerBulletFactory> PlayerBulletFactory;
  Inject<torvane::EntitySpawningRequestFactory> EntitySpawningRequestFactory;
  Inject<torvane::SettingsConfig> SettingsConfig;
  Inject<torvane::PlayerCritBonusManager> PlayerCritBonusManager;
  Inject<torvane::PrefabsConfig> PrefabsConfig;
  Inject<torvane::SaveGame> SaveGame;
  Inject<torvane::InventoryManager> InventoryManager;
  Inject<torvane::MonsterCharacteristicsContainer> MonsterCharacteristicsContainer;
  Inject<torvane::EquipSetManager> EquipSetManager;
  Inject<torvane::PlayeMainWeaponAttackSpeedBonusManager> PlayeMainWeaponAttackSpeedBonusManager;
  Inject<torvane::EffectManager> EffectManager;
  Inject<torvane::DamageInRangeOperationsFactory> DamageInRangeOperationsFactory;
  Inject<torvane::ElementalEffectFactory> ElementalEffectFactory;

  // Found at their first use: most of these make effects themselves, and few effects need them.
  InjectLazy<torvane::DeathFactory> DeathFactory;
  InjectLazy<torvane::QuestTriggersHandler> QuestTriggersHandler;
  InjectLazy<IEventManager> EventManager;
  InjectLazy<torvane::MonsterSoundsContainer> MonsterSoundsContainer;
  InjectLazy<torvane::AllyFactory> AllyFactory;
  InjectLazy<IInputManager> InputManager;
  InjectLazy<torvane::ScreenManager> ScreenManager;
  InjectLazy<torvane::ChestsInChaptersConfig> ChestsInChaptersConfig;
  InjectLazy<torvane::SpellGunSystem> SpellGunSystem;
  InjectLazy<torvane::CollisionSystem> CollisionSystem;
  InjectLazy<torvane::MonsterSoundsController> MonsterSoundsController;
  InjectLazy<torvane::BaseScheduler> BaseScheduler;
  InjectLazy<torvane::LevelPointsPlacer> LevelPointsPlacer;
  InjectLazy<torvane::RoomBuildSystem> RoomBuildSystem;
  InjectLazy<torvane::DeathSystem> DeathSystem;
};

}  // namespace torvane
