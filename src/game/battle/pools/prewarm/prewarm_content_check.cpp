// A pool skips a key that its catalogue lacks, and then silently spawns nothing. These checks find such keys.

#include "engine/assets/assets.h"
#include "engine/assets/content_check.h"
#include "engine/assets/prefabs.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/aims/aim_line_views.h"
#include "game/battle/ai/aims/attack_aims.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/characters/character_configs.h"
#include "game/battle/characters/hero/weapons_list.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/data/levels/prefabs_config.h"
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

Shared<PrefabsConfig> Catalogues() { return Assets::Load<PrefabsConfig>(PrefabsConfig::kKey); }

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

/// How wide a body is at the root of its prefab (a character's capsule, a shell's ball), or 0 for none.
float WidthOfBody(const std::string& prefab) {
  const Ref<SceneObject> body = Prefabs::Get(prefab);
  if (!body) return 0;
  if (const Ref<CapsuleCollider> capsule = body->GetComponent<CapsuleCollider>()) return 2 * capsule->Radius();
  const Ref<SphereCollider> ball = body->GetComponent<SphereCollider>();
  return ball ? 2 * ball->Radius() : 0;
}

/// The prefab of the telegraph that an "AttackFeedback" names, or null.
Ref<SceneObject> TelegraphOf(const std::string& feedback) {
  const auto& aims = Catalogues()->VFXAimStateRefsConfig->AseetRefPairs;
  const auto aim = std::ranges::find(aims, feedback, [](const auto& pair) { return pair.Key; });
  return aim == aims.end() ? nullptr : Prefabs::Get(aim->Value.Key());
}

/// What a line's telegraph stands for sweeps a lane as wide as itself: a dasher's body at its widest (a roller swells
/// as it goes), or the shell that flies along it (a ray, which has no ball, is as wide as the hero). A line narrower
/// than that by more than the hero's body sends him to a side that is still struck, and one half again as wide as what
/// hurts moves him off ground that is safe.
void CheckLane(ContentCheck& check, const std::string& where, const std::string& feedback,
               const ParametersDataCollection& group, const ParametersDataCollection& main, const std::string& prefab) {
  const Ref<SceneObject> telegraph = TelegraphOf(feedback);
  const Ref<LineRenderer> line = telegraph ? telegraph->GetComponentInChildren<LineRenderer>(true) : nullptr;
  if (!line) return;
  float body = 0;
  std::string what = "his body";
  if (telegraph->GetComponent<AimLineDashView>()) {
    body = WidthOfBody(prefab) *
           std::max(1.0f, group.FloatOr(Names::SizeMultiplier, main.FloatOr(Names::SizeMultiplier, 1)));
    if (body == 0) return;
  } else {
    const std::string shell = group.StringOr(Names::ShellType, main.StringOr(Names::ShellType));
    const ShellRefData* flies = Catalogues()->ShellRefsConfig->TryGetShellData(shell);
    if (!flies) return;
    body = WidthOfBody(flies->ShellRef.Key());
    what = "his " + shell;
  }
  const float hero = WidthOfBody("prefabs/characters/hero");
  if (line->width < body || line->width > 1.5f * (body + hero))
    check.Report(where, fmt::format("the line {} is {:.2f} wide, where {} sweeps {:.2f}: it shows the hero the wrong "
                                    "ground to leave",
                                    feedback, line->width, what, body));
}

/// A line's telegraph marks one way, where a volley's shells may fly apart: a hero who steps out of the line marked may
/// walk into a shell beside it. Its telegraph must draw a line along each.
void CheckPaths(ContentCheck& check, const std::string& where, const std::string& feedback,
                const ParametersDataCollection& group, const ParametersDataCollection& main) {
  const Ref<SceneObject> telegraph = TelegraphOf(feedback);
  if (!telegraph || !telegraph->GetComponent<AimLineView>()) return;
  const std::string type = group.StringOr(Names::AttackType, main.StringOr(Names::AttackType));
  const int shells = group.IntOr(Names::ShellQuantity, main.IntOr(Names::ShellQuantity));
  const float degrees = group.FloatOr(Names::ShellDegrees, main.FloatOr(Names::ShellDegrees));
  const float apart = group.FloatOr(Names::HaoticAttDegrees, main.FloatOr(Names::HaoticAttDegrees));
  const int paths = LineAim::PathsOf(type, shells, degrees, apart);
  const int lines = LineAim::LinesOf(type, shells, degrees, apart);
  if (lines < paths)
    check.Report(where,
                 fmt::format("the line {} marks {} of the {} ways that the {} shells of its {} fly apart: a hero "
                             "who steps out of it walks into another",
                             feedback, lines, paths, shells, type));
}

/// The main parameters, then each phase's.
std::vector<const ParametersDataCollection*> AttackGroupsOf(const UnitCharacteristics& characteristics) {
  std::vector<const ParametersDataCollection*> groups{characteristics.MainParams.Get()};
  for (const auto& phase : characteristics.PhasesParamsCollection) groups.push_back(phase.Get());
  return groups;
}

void CheckMonsters(ContentCheck& check) {
  const auto table = Assets::Load<MonsterCharacteristicsContainer>(MonsterCharacteristicsContainer::kKey);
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
    for (const ParametersDataCollection* group : AttackGroupsOf(*row->Characteristics)) {
      CheckLane(check, where, group->StringOr(Names::AttackFeedback), *group, main, view.Key());
      CheckPaths(check, where, group->StringOr(Names::AttackFeedback), *group, main);
      if (JumpAttackState::LandingVolleyOf(*group) > 0)
        CheckLane(check, where, JumpAttackState::LandingVolleyTelegraph, *group, main, view.Key());
    }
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
  const auto table = Assets::Load<ItemCharacteristicsContainer>(ItemCharacteristicsContainer::kKey);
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
