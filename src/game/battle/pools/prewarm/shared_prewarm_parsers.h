#pragma once

#include <span>

#include "game/battle/pools/prewarm/game_pool_prewarm_parser.h"

// The parsers of effects, shells and weapons, through which every source of a room's needs is counted.

namespace torvane {

class BaseEffect;
class EffectsBook;
class GamePool;
class InventoryManager;
class ItemCharacteristicsContainerElement;
class PrefabsConfig;
class PrewarmData;
class SerializableItem;

namespace HelpersName {
struct NameEffectPair;
}

/// What every parser can reach.
class PrewarmParser : public Object {
 protected:
  CharacterPrewarmParser& Characters() const { return _parsers->GetCharacterPrewarmParser(); }
  WeaponPrewarmParser& Weapons() const { return _parsers->GetWeaponPrewarmParser(); }
  EffectPrewarmParser& Effects() const { return _parsers->GetEffectPrewarmParser(); }
  ShellPrewarmParser& Shells() const { return _parsers->GetShellPrewarmParser(); }

  Inject<PrefabsConfig> _prefabsConfig;
  Inject<EffectsBook> _effectsBook;
  Inject<InventoryManager> _inventoryManager;

 private:
  Inject<IGamePoolPrewarmParsers> _parsers;
};

/// Pools the copies of an effect, and counts what the effect asks for.
class EffectPrewarmParser : public PrewarmParser {
 public:
  /// An effect to pool: how many copies, and how many uses its views are to cover.
  struct PrewarmEffectSettings {
    PrewarmEffectSettings(Ref<BaseEffect> effect, int vfxSoCount)
        : PrewarmEffectSettings(std::move(effect), vfxSoCount, vfxSoCount) {}
    PrewarmEffectSettings(Ref<BaseEffect> effect, int soCount, int vfxCount)
        : Effect(std::move(effect)), SoCount(soCount), VFXCount(vfxCount) {}

    Ref<BaseEffect> Effect;
    /// The copies to pool.
    int SoCount;
    /// The number of uses that its request is to cover.
    int VFXCount;
  };

  /// Empty for a name that the table lacks.
  static std::string_view EffectNameOf(std::span<const HelpersName::NameEffectPair> table, std::string_view name);

  /// Nothing happens without an effect.
  void IncreasePrewarmEffect(GamePoolPrewarmData& gamePoolPrewarm, const PrewarmEffectSettings& prewarmSettings,
                             std::vector<std::string> parameters = {}) const;
  void IncreasePrewarm(GamePoolPrewarmData& gamePoolPrewarm, const PrewarmData& prewarmData) const;
  /// The effect that the table gives each name, once for every enemy.
  void ParseVFXByStringCfgName(GamePoolPrewarmData& prewarmData, std::span<const std::string> names,
                               std::span<const HelpersName::NameEffectPair> table, std::string_view logTypeError) const;

 private:
  Inject<GamePool> _gamePool;
};

/// Counts a shell with the flashes of its shot and its hit.
class ShellPrewarmParser : public PrewarmParser {
 public:
  /// For a key that may name either.
  void ParseShellOrVFX(GamePoolPrewarmData& prewarmData, std::string_view shellKey, int count,
                       std::optional<float> attackTime = {}) const;
  /// A flash that outlasts the time between attacks is needed several times at once.
  void ParseShell(GamePoolPrewarmData& prewarmData, std::string_view shellKey, int count,
                  std::optional<float> attackTime = {}) const;
};

/// Counts one worn weapon or spell gun.
class WeaponPrewarmParser : public PrewarmParser {
 public:
  void ParseWeapon(const Ref<SerializableItem>& item, GamePoolPrewarmData& prewarmData) const;
  void PrewarmWeaponEffects(const Ref<ItemCharacteristicsContainerElement>& weaponCfg, bool isUsedAddMesh,
                            GamePoolPrewarmData& prewarmData) const;
};

}  // namespace torvane
