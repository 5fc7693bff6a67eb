// A pool skips a key that its catalogue lacks, and then silently spawns nothing. These checks find such keys.

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/assets/prefabs.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/hero/weapons_list.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/mech_params_collection.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/effects/shells/shells_config.h"
#include "game/effects/spells/spell_gun_list.h"
#include "game/inventory/inventory_manager.h"
#include "game/presentation/vfx/string_asset_reference_pair_container.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

Shared<PrefabsConfig> Catalogues() { return Assets::Load<PrefabsConfig>("config/prefabs"); }

bool Lists(const Ref<StringAssetReferencePairContainer>& catalogue, std::string_view key) {
  return catalogue && std::ranges::any_of(catalogue->AseetRefPairs, [&](const auto& pair) { return pair.Key == key; });
}

bool IsVfx(std::string_view key) { return Lists(Catalogues()->VFXRefsConfig, key); }

bool IsShellOrVfx(std::string_view key) {
  const Shared<ShellsConfig> shells = Catalogues()->ShellRefsConfig;
  return (shells && shells->TryGetShellData(key)) || IsVfx(key);
}

bool IsAim(std::string_view key) { return Lists(Catalogues()->VFXAimStateRefsConfig, key); }

bool IsAlly(std::string_view key) { return Catalogues()->AllyList->Find(key) != nullptr; }

/// The parameters of monsters and items that name pooled things, and what each must name.
constexpr std::pair<const char*, const char*> kPooledParameters[] = {{Names::ShellType, "shell or effect"},
                                                                     {Names::ShardsType, "shell or effect"},
                                                                     {Names::PeriodicVFX, "vfx"},
                                                                     {Names::DeadPeriodicVFX, "vfx"},
                                                                     {Names::InWarpVfx, "vfx"},
                                                                     {Names::OutWarpVfx, "vfx"},
                                                                     {Names::AttackFeedback, "aim"},
                                                                     {Names::PetID, "ally"},
                                                                     {Names::MonstersToSpawn, "monster"}};

/// The mechanics whose arguments name pooled things, and what each must name.
constexpr std::pair<const char*, const char*> kPooledMechanicArguments[] = {{Names::MechAddDeathSpawn, "monster"},
                                                                            {Names::MechAddShotHitSpawn, "monster"},
                                                                            {Names::MechAddDeadShot, "shell or effect"},
                                                                            {Names::MechAddAfterDeathExplosion, "vfx"}};

void ExpectPooledKeys(const ParametersDataCollection& parameters, const std::string& where) {
  for (const auto& [name, kind] : kPooledParameters) {
    for (const std::string& key : Helpers::OneCellMultipleValuesToArray(parameters.StringOr(name))) {
      ContentCheck::ExpectKey(kind, key, where + ": " + name);
    }
  }
}

void ExpectPooledKeys(const MechParamsCollection& mechanics, const std::string& where) {
  for (const MonsterMechParam& mechanic : mechanics.MechParams) {
    for (const auto& [name, kind] : kPooledMechanicArguments) {
      if (!mechanic.Mech.starts_with(name)) continue;
      for (const std::string& key : MechParamsCollection::ParseMechParamsWithBracketsParams(mechanic.Mech)) {
        ContentCheck::ExpectKey(kind, key, where + ": " + name);
      }
    }
  }
}

/// How wide a body is at the root of its prefab, or 0 for one that has no capsule there.
float WidthOfBody(const std::string& prefab) {
  const Ref<SceneObject> body = Prefabs::Get(prefab);
  const Ref<CapsuleCollider> capsule = body ? body->GetComponent<CapsuleCollider>() : nullptr;
  return capsule ? 2 * capsule->Radius() : 0;
}

/// A dash hurts whoever the dasher's body sweeps over, so its lane must be about as wide as that body at its widest
/// (a roller swells as it goes): one narrower by more than the hero's body sends him to a side that is still struck,
/// and one half again as wide as what hurts moves him off ground that is safe.
void CheckDashLane(ContentCheck& check, const std::string& where, const ParametersDataCollection& group,
                   const ParametersDataCollection& main, const std::string& prefab) {
  const std::string feedback = group.StringOr(Names::AttackFeedback);
  if (!feedback.starts_with("feedRedDash")) return;
  const auto& aims = Catalogues()->VFXAimStateRefsConfig->AseetRefPairs;
  const auto aim = std::ranges::find(aims, feedback, [](const auto& pair) { return pair.Key; });
  const Ref<SceneObject> lane = aim == aims.end() ? nullptr : Prefabs::Get(aim->Value.Key());
  const Ref<LineRenderer> line = lane ? lane->GetComponentInChildren<LineRenderer>() : nullptr;
  const float hero = WidthOfBody("prefabs/characters/hero");
  const float body = WidthOfBody(prefab) *
                     std::max(1.0f, group.FloatOr(Names::SizeMultiplier, main.FloatOr(Names::SizeMultiplier, 1)));
  if (!line || body == 0) return;
  if (line->width < body || line->width > 1.5f * (body + hero))
    check.Report(where,
                 fmt::format("its dash's lane {} is {:.1f} wide, where his body sweeps {:.1f}: it shows the hero the "
                             "wrong ground to leave",
                             feedback, line->width, body));
}

void CheckMonsters(ContentCheck& check) {
  const auto table = Assets::Load<MonsterCharacteristicsContainer>("config/rules/monsters");
  for (const auto& row : table->Items) {
    const std::string where = table->Place(row->Id);
    const std::string viewKey = Helpers::GetEnemyKeyWithoutLevelDifficulty(row->Id);
    const AssetReference view = Catalogues()->EnemyConfig->GetAssetRefByKeyEnv(viewKey, EnvironmentType::Default);
    if (view.IsEmpty() && !IsAlly(viewKey)) check.Report(where, "has no view in config/enemies or config/allies");
    ExpectPooledKeys(*row->Characteristics->MainParams, where);
    ExpectPooledKeys(*row->Characteristics->MechParams, where);
    for (const auto& phase : row->Characteristics->PhasesParamsCollection) ExpectPooledKeys(*phase, where);
    if (view.IsEmpty()) continue;
    const ParametersDataCollection& main = *row->Characteristics->MainParams;
    CheckDashLane(check, where, main, main, view.Key());
    for (const auto& phase : row->Characteristics->PhasesParamsCollection)
      CheckDashLane(check, where, *phase, main, view.Key());
  }
}

/// The list that lacks the model of an item; empty when it has one, or its type needs none.
std::string_view MissingModel(const std::string& id, const std::string& type) {
  const PrefabsConfig& prefabs = *Catalogues();
  if (InventoryManager::IsEquipSet(type))
    return prefabs.ClothsList->GetAssetReferencesGameObjects(id, "").empty() ? "config/characters/catalogues" : "";
  if (InventoryManager::IsWeaponBasic(type))
    return prefabs.WeaponsList->GetAssetReferenceGameObject(id, false).IsEmpty() ? "config/weapons" : "";
  if (InventoryManager::IsSpellGun(type))
    return std::ranges::count(prefabs.SpellGunList->SpellGunElements, id, &SpellGunElement::Id) ? ""
                                                                                                : "config/spell_guns";
  return InventoryManager::IsPet(type) && !IsAlly(id) ? "config/allies" : "";
}

void CheckItems(ContentCheck& check) {
  const auto table = Assets::Load<ItemCharacteristicsContainer>("config/items/table");
  for (const auto& row : table->Items) {
    const std::string where = table->Place(row->Id);
    if (const std::string_view list = MissingModel(row->Id, row->Characteristics->GetItemType()); !list.empty())
      check.Report(where, fmt::format("has no model: {} lists none of its id", list));
    ExpectPooledKeys(*row->Characteristics->MainParams, where);
  }
}

}  // namespace

TORVANE_KEY_KIND("vfx", IsVfx);
TORVANE_KEY_KIND("shell or effect", IsShellOrVfx);
TORVANE_KEY_KIND("aim", IsAim);
TORVANE_KEY_KIND("ally", IsAlly);
TORVANE_CONTENT_CHECK(CheckMonsters);
TORVANE_CONTENT_CHECK(CheckItems);

}  // namespace torvane
