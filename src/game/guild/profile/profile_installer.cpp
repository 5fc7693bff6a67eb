/*
 * Loads the two settings assets and binds the profile's classes to the interfaces through which
 * they are injected.
 */
#include "game/guild/profile/profile_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/guild/profile/display_name_rules.h"
#include "game/guild/profile/json_user_profile_info_storage.h"
#include "game/guild/profile/nakama_user_profile_info.h"

namespace torvane {

void InstallProfile(Container& container) {
  // BwfNameValidator and RandomNameGenerator take these through their Inject fields, so each asset
  // is bound under its own type.
  container.BindInstance(Assets::Load<BwfNameValidatorSettings>(BwfNameValidatorSettings::Key));
  container.BindInstance(Assets::Load<RandomNameGeneratorSettings>(RandomNameGeneratorSettings::Key));

  container.Bind<NakamaUserProfileInfo>().As<IUserProfileInfo>();
  container.Bind<JsonUserProfileInfoStorage>().As<IUserProfileInfoStorage>();
  container.Bind<BwfNameValidator>().As<INameValidator>();
  container.Bind<RandomNameGenerator>().As<INameGenerator>();
}

}  // namespace torvane
