/*
 * Registers the services behind effects in a dependency container, in two separate calls. The
 * catalogue is loaded from the assets under its own key and bound as a finished object, while the
 * battle services are bound by type, which leaves their construction to the container.
 */
#include "game/effects/effects_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effects_book.h"
#include "game/effects/hero/effect_manager.h"
#include "game/effects/hero/main_weapon_shell_data_manager.h"
#include "game/effects/hero/playe_main_weapon_attack_speed_bonus_manager.h"
#include "game/effects/loadout/loadout_applier.h"
#include "game/effects/spells/preshow_indicator_manager.h"
#include "game/effects/spells/spell_gun_system.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"

namespace torvane {

void InstallEffectsBook(Container& container) { container.BindInstance(Assets::Load<EffectsBook>(EffectsBook::kKey)); }

void InstallEffects(Container& container) {
  container.Bind<EffectManager>();
  container.Bind<MainWeaponShellDataManager>();
  container.Bind<EffectStackManager>();
  container.Bind<PlayeMainWeaponAttackSpeedBonusManager>();
  // The one binding marked NonLazy, so the links through which effects reach the other services do
  // not wait for a first request.
  container.Bind<BaseEffectHelperLinks>().NonLazy();
  container.Bind<EffectSystem>();
  // Bound with BaseEntityFactory named, for code that asks for the factory by that type.
  container.Bind<EffectFactory>().As<BaseEntityFactory>();
  container.Bind<DamageInRangeOperationsFactory>();
  container.Bind<BaseEffectFactory>();
  container.Bind<ElementalEffectFactory>();
  container.Bind<LoadoutApplier>();
  container.Bind<PreshowIndicatorManager>();
  container.Bind<SpellGunSystem>();
}

}  // namespace torvane
