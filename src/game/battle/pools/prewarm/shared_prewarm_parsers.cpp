/*
 * Turns effects, shells and weapons into counts of the objects that a room's pools must hold,
 * gathered in one GamePoolPrewarmData that passes from parser to parser. A weapon is split into
 * its spell, its shells and its mechanics; an effect is asked for a request, which is spread over
 * the shell, visual effect and pet counts; a shell adds its flashes. Copies of effects are the
 * exception, as they go to the effect pool at once. Order matters: a weapon's shell count reads
 * the extra shells and flights that effects parsed earlier left in the data.
 */
#include "game/battle/pools/prewarm/shared_prewarm_parsers.h"

#include "engine/base/find_by.h"
#include "game/battle/characters/hero/weapons_list.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm/character_prewarm_parser.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/prefabs_config.h"
#include "game/effects/base_effect.h"
#include "game/effects/custom_parameters.h"
#include "game/effects/effects_book.h"
#include "game/effects/loadout/helpers_name.h"
#include "game/effects/shells/shells_config.h"
#include "game/effects/spells/spell_gun_list.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/items/item_kinds.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

// Each name is looked up twice for a weapon: among its main parameters, and as part of a name
// among its mechanics.
constexpr const char* ShellInPlayerWeaponTypes[] = {Names::ShellType, Names::MechAddSecondShellType,
                                                    Names::MechAddThirdShellType};
/// The volleys of one weapon that may be in the air together.
constexpr int kVolleysInFlight = 4;

void IncreaseVfxFromShells(GamePoolPrewarmData& prewarmData, const ShellViewVfx::BulletVFX& flash, int count,
                           std::optional<float> attackTime) {
  // An empty optional compares as less than any number, so a missing attack time falls to 1
  // without being dereferenced. A flash of 1 second with an attack every 0.4 overlaps
  // CeilToInt(2.5) = 3 times, and 2 shells then ask for 2 * 3 * 2 = 12 flashes.
  const int overlapping = attackTime > 0.0f ? CeilToInt(flash.LifeTime / *attackTime) : 1;
  IncreaseObjectCount(prewarmData.VFXCount, flash.VfxName, count * overlapping * 2);
}

}  // namespace

std::string_view EffectPrewarmParser::EffectNameOf(std::span<const HelpersName::NameEffectPair> table,
                                                   std::string_view name) {
  const auto* row = FindBy(table, &HelpersName::NameEffectPair::Name, name);
  return row ? row->EffectName : "";
}

void EffectPrewarmParser::IncreasePrewarmEffect(GamePoolPrewarmData& gamePoolPrewarm,
                                                const PrewarmEffectSettings& prewarmSettings,
                                                std::vector<std::string> parameters) const {
  // Bound in the order of declaration, so swapping the two numbers in the struct would silently
  // swap copies and uses here.
  const auto& [effect, copies, uses] = prewarmSettings;
  if (!effect) return;
  // An effect that supplies its own parameters overrides those that the caller passed.
  if (const auto custom = effect.As<ICustomParameters>()) parameters = custom->GetParameters(_inventoryManager);
  // Pooled before the effect is asked for its request, so the copies stay even if that request
  // throws.
  _gamePool->EffectPool->PrewarmEffect(effect, copies);
  try {
    const PrewarmData request = effect->GetGamePoolPrewarmData(uses, parameters);
    IncreasePrewarm(gamePoolPrewarm, request);
    // Children are pooled as copies only; their own requests are not asked for here.
    for (const Ref<BaseEffect>& child : request.ChildEffects) _gamePool->EffectPool->PrewarmEffect(child, copies);
  } catch (const std::exception& error) {
    // The error stops here, so the caller goes on with the next effect. Counts added before the
    // throw remain.
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("GAME POOL PREWARM Effect prewarm failed. Effect {}, error:{}", effect->Name(), error.what()));
  }
}

void EffectPrewarmParser::IncreasePrewarm(GamePoolPrewarmData& gamePoolPrewarm, const PrewarmData& prewarmData) const {
  for (const auto& [key, count] : prewarmData.ShellPrewarm) Shells().ParseShell(gamePoolPrewarm, key, count);
  for (const auto& [key, count] : prewarmData.VFXPrewarm) IncreaseObjectCount(gamePoolPrewarm.VFXCount, key, count);
  for (const auto& [key, count] : prewarmData.PetsPrewarm) {
    Characters().ParseCharacter(gamePoolPrewarm, CharacterPrewarmParser::CharacterData::Ally(key, count));
  }
  gamePoolPrewarm.PlayerAdditionalShellsCount += prewarmData.PlayerAdditionalShellsCount();
  // Extra shells add up, but flights take the longest: requests of 2 and of 3 flights leave 3, not
  // 5.
  gamePoolPrewarm.PlayerShellFlights = std::max(gamePoolPrewarm.PlayerShellFlights, prewarmData.PlayerShellFlights);
  // Assigned, not added: each request replaces the figure of the one before it.
  gamePoolPrewarm.EnemyMultiplyBulletCount = prewarmData.MultiplyForEnemyCount;
  if (prewarmData.UseEnemyZoneForEnemyWithBulletCount) gamePoolPrewarm.IncreaseEnemyIndicatorsWithBulletsCount = true;
  for (const AssetReference& sprite : prewarmData.GameSprites) {
    if (!Contains(gamePoolPrewarm.GameSpriteRefs, sprite)) gamePoolPrewarm.GameSpriteRefs.push_back(sprite);
  }
}

void EffectPrewarmParser::ParseVFXByStringCfgName(GamePoolPrewarmData& prewarmData, std::span<const std::string> names,
                                                  std::span<const HelpersName::NameEffectPair> table,
                                                  std::string_view logTypeError) const {
  for (const std::string& name : names) {
    const std::string_view effectName = EffectNameOf(table, name);
    // A name that the table lacks is passed over in silence; the log below is for a listed effect
    // without a config.
    if (effectName.empty()) continue;
    if (const Ref<BaseEffect> effect = _effectsBook->GetConfigByName(effectName)) {
      IncreasePrewarmEffect(prewarmData, {effect, prewarmData.GetEnemyCount()});
    } else {
      FirebaseAnalyticsWrapper::LogError(
          fmt::format("GAME POOL PREWARM: {} effect name with null {}", logTypeError, effectName));
    }
  }
}

void ShellPrewarmParser::ParseShellOrVFX(GamePoolPrewarmData& prewarmData, std::string_view shellKey, int count,
                                         std::optional<float> attackTime) const {
  ParseShell(prewarmData, shellKey, count, attackTime);
  // Counted whether or not a shell was found, so the key of a real shell lands in both tallies.
  IncreaseObjectCount(prewarmData.VFXCount, shellKey, count);
}

void ShellPrewarmParser::ParseShell(GamePoolPrewarmData& prewarmData, std::string_view shellKey, int count,
                                    std::optional<float> attackTime) const {
  const ShellRefData* shell = _prefabsConfig->ShellRefsConfig->TryGetShellData(shellKey);
  // An unknown key adds nothing, which lets ParseShellOrVFX try here a key that may name a visual
  // effect.
  if (!shell) return;
  IncreaseObjectCount(prewarmData.ShellsCount, shellKey, count);
  const ShellViewVfx& flashes = shell->ShellVFX;
  if (flashes.UseHitVfxFromConfig) IncreaseVfxFromShells(prewarmData, flashes.HitVfx, count, attackTime);
  if (flashes.UseShotVfxFromConfig) IncreaseVfxFromShells(prewarmData, flashes.ShotVfx, count, attackTime);
}

void WeaponPrewarmParser::ParseWeapon(const Ref<SerializableItem>& item, GamePoolPrewarmData& prewarmData) const {
  if (!item) return;
  const auto weaponCfg = _inventoryManager->GetItemConfigByKey(item->Key);
  const ItemCharacteristics& weapon = *weaponCfg->Characteristics;
  const bool isUsedAddMesh = InventoryManager::UsedAddMech(item->Rarity);
  // Must come before the shells are counted, as the spell's request may raise the extra shells and
  // the flights that the product below reads.
  PrewarmWeaponEffects(weaponCfg, isUsedAddMesh, prewarmData);

  // With 1 extra shell, 3 shells a shot and 2 flights this gives (1 + 4) * 3 * 2 = 30 of each
  // shell type.
  const int shells = (prewarmData.PlayerAdditionalShellsCount + kVolleysInFlight) *
                     weapon.MainParams->IntOr(Names::ShellQuantity, 1) * prewarmData.PlayerShellFlights;
  for (const char* name : ShellInPlayerWeaponTypes) {
    Shells().ParseShellOrVFX(prewarmData, weapon.MainParams->StringOr(name), shells);
    // The loadout gives a weapon the shells of its mechanics whatever its rarity, so they are pooled at every rarity.
    const std::string mech = weapon.MechParams->GetByNamePart(name);
    if (mech.empty()) continue;
    Shells().ParseShellOrVFX(prewarmData, MechParamsCollection::ParseMechParamWithBracketsParams(mech), shells);
  }

  if (isUsedAddMesh) {
    std::vector<std::string> mechs;
    for (const MonsterMechParam& mech : weapon.MechParams->MechParams) mechs.push_back(mech.Mech);
    Effects().ParseVFXByStringCfgName(prewarmData, mechs, HelpersName::WearMechName_EffectName_Pairs,
                                      "WEAPON " + weaponCfg->Id);
  }
  IncreaseObjectCount(prewarmData.ZoneIndicators, weapon.MainParams->StringOr(Names::SubType), 1);
}

void WeaponPrewarmParser::PrewarmWeaponEffects(const Ref<ItemCharacteristicsContainerElement>& weaponCfg,
                                               bool isUsedAddMesh, GamePoolPrewarmData& prewarmData) const {
  // The custom spell goes with a rarity that uses the added mechanics, the default one with the
  // others. A missing entry gives null, which ends in the log below, as does an item that is
  // neither a weapon nor a spell gun.
  const auto spellOf = [&](const auto& entry) -> Ref<BaseEffect> {
    if (!entry) return nullptr;
    return isUsedAddMesh ? entry->CustomSpell : entry->DefaultSpell;
  };
  Ref<BaseEffect> spell;
  if (weaponCfg.Is<WeaponItem>()) spell = spellOf(_prefabsConfig->WeaponsList->GetWeaponConfigById(weaponCfg->Id));
  if (weaponCfg.Is<SpellGunItem>()) spell = spellOf(_prefabsConfig->SpellGunList->GetSpellGunConfigById(weaponCfg->Id));
  if (!spell) {
    return FirebaseAnalyticsWrapper::LogError(
        fmt::format("GAME POOL PREWARM: Weapon {} haven't main effect or prewarm effects", weaponCfg->Id));
  }
  // One number serves as both copies and uses: 3 enemies ask for 6 of each.
  Effects().IncreasePrewarmEffect(prewarmData, {spell, 2 * prewarmData.GetEnemyCount()});
}

}  // namespace torvane
