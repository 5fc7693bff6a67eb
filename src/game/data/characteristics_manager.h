#pragma once

#include "engine/inject/inject.h"
#include "game/data/i_characteristics_manager.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

class AbilitiesPoolManager;
class AbilitiesViewManager;
class BaseEffectFactory;
class BoostersManager;
class CameraShakeManager;
class CoreProgressionsConfig;
class DeathFactory;
class EffectFactory;
class EffectsBook;
class EquipSetManagerGame;
class GamePool;
class GamePoolPrewarmParser;
class HPBarData;
class IAnalytics;
class IEventManager;
class IntArrayContainer;
class ISaveGameManager;
class ISoundManager;
class LocalDataBase;
class MetaExpLimits;
class ParametersDataCollection;
class PlayerProgressManager;
class QuestTriggersHandler;
class RepulsionManager;
class SaveGame;
class ScreenManager;
class ShowDamageFactory;
struct HitDamage;
enum class AbilitySource;

/// Lands every hit and hands out every gain of a run. Hits are in characteristics_manager_damage.cpp.
class CharacteristicsManager : public Object, public virtual ICharacteristicsManager {
 public:
  static constexpr const char* LVLupVFXName = VfxNames::LevelUp;
  /// The least heal that shows its number.
  static constexpr float TOLERANCE = 0.01f;

  Event<const DamageSendData&>& OnDealDamage() override { return _onDealDamage; }

  void AddGold(Ref<Entity> playerEntity, int goldValue) override;
  void AddGem(Ref<Entity> playerEntity, int value) override;
  void AddOre(Ref<Entity> playerEntity, int oreType, int value) override;
  void AddExperience(Ref<Entity> playerEntity, float experienceValue) override;
  void AddHealth(Ref<Entity> playerEntity, float healthAmount) override;
  void AddHealPotion(Ref<Entity> playerEntity) override;
  void RestoreCurrentsOnPlayer(Ref<Entity> entity) override;
  /// Just enough experience for the next level.
  void AddCoreLevel();
  int GetMaxMetaLevel() const;
  bool IsCanAddMetaExp() const;
  void RefreshHudProperties(Ref<Entity> playerEntity);

  Task<> ChooseAbilityAsync(std::string chestName = {}) override;
  void ApplyAbilityToPlayerAfterChooseEffect(Ref<BaseEffect> effect) override;
  Task<> AddBoosterAbilityAsync(Ref<Entity> playerEntity) override;
  /// Offers one named ability on every card.
  Task<> AddAbilityAsync(std::string abilityName, Action<> onAbilitySelect = {});

  void DealDamage(float value, Ref<Entity> characterEntity, int attackerId, Ref<EntityManager> entityManager,
                  Tag damageDealerTag, DamageType damageType = DamageType::normalDamage,
                  std::string_view damageTypeLabel = {}, std::string_view weaponTypeName = {},
                  bool useScaleDamage = true) override;
  void DealDamageByShell(const BulletData& bulletData, Ref<Entity> characterEntity, Ref<EntityManager> entityManager,
                         std::string_view weaponTypeName, std::string_view damageTypeLabel = {}) override;
  bool InstaKillByPlayer(Ref<Entity> dead, Ref<EntityManager> entityManager, std::string_view weaponTypeName,
                         std::string_view damageStingValue = {}, std::string_view damageTypeLabel = {}) override;
  void KillByPlayer(Ref<Entity> characterEntity, Ref<EntityManager> entityManager) override;
  bool IsHeadshot(Ref<EntityManager> entityManager) override;
  /// What a hit takes after armour and modifiers, and the number to show for it. Friendly fire takes nothing.
  HitDamage CalculateDamage(float damage, Tag damageDealerTag, DamageType damageType,
                            const Ref<Entity>& characterEntity, const Ref<EntityManager>& entityManager,
                            std::string_view damageTypeLabel);

 private:
  /// One hit on its way through the handlers and the formulas.
  struct Hit {
    Shared<Entity> target;
    Ref<EntityManager> entities;
    int attackerId = -1;
    Tag dealer = Tag::None;
    DamageType type = DamageType::normalDamage;
    std::string weapon;
    std::string label;
    float damage = 0;
    // Known once it has landed.
    float dealt = 0;
    int shown = 0;
    bool isLethal = false;
  };

  /// Whether a hit may land on the character: one with no parameters, one who is immortal for now, one who has died
  /// and a fallen hero take none.
  bool CanBeHit(const Ref<Entity>& target, const Ref<EntityManager>& entities) const;
  bool TryDodge(const Ref<Entity>& target);
  float PushBack(const BulletData& bullet, const Ref<Entity>& target);
  void OnCharacterHit(Hit& hit);
  void TakeHealth(Hit& hit);
  void NotifyPlayerWasHurt(const Hit& hit);
  void Publish(const Hit& hit);
  void FinishHit(const Hit& hit, bool useScaleDamage);
  HitDamage GetPlayerDamageToEnemy(float damage, DamageType type, const Ref<Entity>& enemy, std::string_view label);
  float GetAllyDamageToEnemy(float damage, DamageType type, const Ref<Entity>& enemy) const;
  float GetEnemyDamageToPlayer(float damage, DamageType type) const;
  float GetEnemyDamageToAlly(float damage, DamageType type) const;
  void DealDamageInternal(const DamageSendData& record, const Ref<EntityManager>& entities, const std::string& weapon);
  /// Has the death factory take the character out of the room.
  void CharacterDeath(const Ref<Entity>& dead);
  void OnCharacterDeath(const Ref<Entity>& dead, const Ref<Entity>& killer, std::string_view weapon,
                        const Ref<EntityManager>& entities, bool isCriticalDamage);
  void RegisterQuestEvents(const Ref<Entity>& dead, const std::string& weapon);
  void ShowArmor(int enemyId, bool isBroken);

  /// Answers how full the experience bar is.
  float ApplyExperience(const Ref<Entity>& player, float experience);
  void LevelUp(const Ref<Entity>& player);
  void ShowApplyEffect(const Ref<Entity>& entity, float duration, std::string_view vfxName);
  /// Sets "experienceMax" to what the current run level needs.
  void UpdateMaxExperience(ParametersDataCollection& playerCharacteristics) const;
  void ValidateMetaExperience(int limitedPlayerLevel);
  int ExperienceOfCurrentLevel() const;
  void RefreshHudProperties(float experienceCoef);
  void TryShotLootDropSound();
  bool CannotGiveOutAbility() const;
  void GiveAbility(const Ref<BaseEffect>& config, const Ref<Entity>& player, AbilitySource source);

  Inject<ScreenManager> _screenManager;
  Inject<AbilitiesViewManager> _abilitiesViewManager;
  Inject<BaseEffectFactory> _baseEffectFactory;
  Inject<EffectFactory> _effectFactory;
  Inject<ShowDamageFactory> _showDamageFactory;
  Inject<CameraShakeManager> _cameraShakeManager;
  Inject<DeathFactory> _deathFactory;
  Inject<LocalDataBase> _localDataBase;
  Inject<ISoundManager> _soundManager;
  Inject<CoreProgressionsConfig> _coreProgressions;
  Inject<GamePool> _gamePool;
  Inject<GamePoolPrewarmParser> _gamePoolPrewarmParser;
  Inject<SaveGame> _saveGame;
  Inject<ISaveGameManager> _saveGameManager;
  Inject<RepulsionManager> _repulsionManager;
  Inject<EquipSetManagerGame> _battleEvents;
  Inject<IAnalytics> _analytics;
  Inject<QuestTriggersHandler> _questTriggers;
  Inject<IEventManager> _eventManager;
  Inject<MetaExpLimits> _metaExpLimits;
  Inject<PlayerProgressManager> _playerProgressManager;
  Inject<IntArrayContainer> _metaProgression{"MetaProgression"};
  Inject<AbilitiesPoolManager> _abilitiesPool;
  Inject<EffectsBook> _effectsBook;
  Inject<BoostersManager> _boostersManager;

  Event<const DamageSendData&> _onDealDamage;
  float _lastTimeSoundUsed = 0;
  /// Every armoured hit sends one notice to the health bars, which read it at once: one object serves them all.
  Shared<HPBarData> _armorScreenData;
};

}  // namespace torvane
