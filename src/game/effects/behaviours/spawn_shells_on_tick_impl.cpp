/*
 * Turns a prepared list of spawn groups into flying shells over many steps. Tick checks the delay
 * of the group at _shellSpawnIndex and hands a due group to FireGroup, which sends each spawn
 * through a fixed chain: bullet data, shell element, modifiers, view, then sound and effects.
 * Nothing sets the index, the delay or the done flag back, so a second volley needs a new object.
 */
#include "game/effects/behaviours/spawn_shells_on_tick_impl.h"

#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

SpawnShellsOnTickImpl::SpawnShellsOnTickImpl(
    Ref<BaseEffectHelperLinks> links,
    Shared<IShellCreateConfigForFirstShellBehaviour> createConfigForFirstShellBehaviour,
    Shared<IShellCreateElementBehaviour> createElementBehaviour,
    Shared<IShellCreateViewBehaviour> shellCreateViewBehaviour,
    std::vector<Ref<IShellElementModifyBehaviour>> elementModifyBehaviours)
    : _links(std::move(links)),
      _createConfigForFirstShellBehaviour(std::move(createConfigForFirstShellBehaviour)),
      _createElementBehaviour(std::move(createElementBehaviour)),
      _shellCreateViewBehaviour(std::move(shellCreateViewBehaviour)),
      _elementModifyBehaviours(std::move(elementModifyBehaviours)) {}

void SpawnShellsOnTickImpl::Tick(const Ref<Entity>& characterEntity, const SpecialShootingParams& specialShootingParams,
                                 const Shared<ShellConfigParams>& shellConfigParams, const std::string& sound) {
  const auto& groups = specialShootingParams.ShootingSpawns;
  // Fires at most one group per step, so groups with a delay of 0 still leave one step apart.
  if (_shellSpawnIndex < std::ssize(groups) && _shellSpawnDelay >= groups[_shellSpawnIndex]->TimeDelay) {
    FireGroup(characterEntity, specialShootingParams, *groups[_shellSpawnIndex], shellConfigParams, sound);
    // The index moves on only after FireGroup, which takes index 0 as the sign of the first group.
    _isAllShellsSpawned = ++_shellSpawnIndex == std::ssize(groups);
    _shellSpawnDelay = 0;
  }
  // Added also on the step that fired, so the next check sees one step's time. With steps of 0.02
  // and a TimeDelay of 0.05, the checks see 0.02, 0.04 and 0.06, and the third fires.
  _shellSpawnDelay += EffectSystem::GetTimeStep();
}

void SpawnShellsOnTickImpl::FireGroup(const Ref<Entity>& characterEntity,
                                      const SpecialShootingParams& specialShootingParams, const ShootingSpawn& group,
                                      Shared<ShellConfigParams> config, const std::string& sound) {
  // The pointer is this call's own, so later groups start again from the one that Tick is given.
  if (_shellSpawnIndex == 0) config = _createConfigForFirstShellBehaviour->ModifyConfigForFirstShell(config);
  const bool isHeros = characterEntity == _links->LocalDataBase->PlayerEntity;
  for (const ShootingSpawnElement& spawn : group.ShootingSpawnElements) {
    const BulletData bullet =
        isHeros ? _links->PlayerBulletFactory->CreatePlayerBulletData(characterEntity, {}) : BulletData{};
    const Shared<ShellElement> shell =
        _createElementBehaviour->CreateShellElement(characterEntity, spawn.Position, spawn.Direction, *config, bullet);
    // Modifiers run in list order, so a later one can overwrite what an earlier one wrote. They
    // must come before the view, which is made from the shell as they leave it.
    for (const auto& modifier : _elementModifyBehaviours) modifier->ModifyShellElement(shell, *config, characterEntity);
    const Ref<ShellView> view = _shellCreateViewBehaviour->TryCreateShellView(shell);
    // Without a view there is no sound, flash or additive effect, but the modifiers have already
    // run on the shell.
    if (!view) continue;
    // A volley makes one sound, with its first shell.
    if (&spawn == group.ShootingSpawnElements.data()) PlaySound(view, sound);
    ShowShotFx(view, specialShootingParams);
    // A caster without characteristics gets no additive effect. The view name is part of the
    // parameter's name, so each look can have its own.
    if (const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(characterEntity))
      ShowAdditiveVFX(view, unit->MainParams->StringOr(CharacteristicsNames::AdditiveShellVFX + shell->ShellViewName));
  }
}

void SpawnShellsOnTickImpl::PlaySound(const Ref<ShellView>& shellView, const std::string& sound) const {
  _links->SoundManager->OneShotSound(sound.empty() ? shellView->ShellViewVfx.BulletStartSound : sound);
}

void SpawnShellsOnTickImpl::ShowShotFx(const Ref<ShellView>& shellView,
                                       const SpecialShootingParams& specialShootingParams) const {
  const ShellViewVfx& look = shellView->ShellViewVfx;
  if (!look.UseShotVfxFromConfig) return;
  // A direction set for the whole volley wins over the way the shell itself is turned.
  const std::optional<Vector3> flash = specialShootingParams.VfxShotDirection;
  _links->GamePool->VFXPool->SpawnAndDestroy(look.ShotVfx.VfxName, look.ShotVfx.LifeTime, shellView->Position(),
                                             flash ? Quaternion::LookRotation(*flash) : shellView->Rotation());
}

void SpawnShellsOnTickImpl::ShowAdditiveVFX(const Ref<ShellView>& shellView, const std::string& additiveVFXName) const {
  shellView->WearAdditiveVFX(*_links->GamePool->VFXPool, additiveVFXName);
}

}  // namespace torvane
