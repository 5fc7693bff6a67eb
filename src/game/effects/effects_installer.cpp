#include "game/effects/effects_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "?BaseEffect BaseEffectHelperLinks DamageInRangeOperationsFactory EffectFactory EffectManager EffectsBook EffectSystem ElementalEffectFactory LoadoutApplier MainWeaponShellDataManager PlayeMainWeaponAttackSpeedBonusManager"

namespace torvane {

void InstallEffectsBook(Container& container) { container.BindInstance(Assets::Load<EffectsBook>(EffectsBook::kKey)); }

void InstallEffects(Container& container) {
  container.Bind<EffectManager>();
  container.Bind<MainWeaponShellDataManager>();
  container.Bind<EffectStackManager>();
  container.Bind<PlayeMainWeaponAttackSpeedBonusManager>();
  container.Bind<BaseEffectHelperLinks>().NonLazy();
  container.Bind<EffectSystem>();
  container.Bind<EffectFactory>();
  container.Bind<DamageInRangeOperationsFactory>();
  container.Bind<BaseEffectFactory>();
  container.Bind<ElementalEffectFactory>();
  container.Bind<LoadoutApplier>();
}

}  // namespace torvane
