/*
 * Puts the download configuration and the classes that use it into the container. The four assets
 * are loaded at once and bound as finished instances, while the classes are bound by type and get
 * such assets by injection, as FreeSpaceChecker does with the label sizes.
 */
#include "game/config/downloads/downloads_installer.h"

#include "engine/assets/assets.h"
#include "engine/inject/container.h"
#include "game/config/downloads/content_loading_order.h"
#include "game/config/downloads/content_size_configs.h"
#include "game/config/downloads/free_space_checker.h"
#include "game/config/downloads/proxy_with_loaded_aa_content.h"
#include "game/config/font_aa_refs_config.h"

namespace torvane {

void InstallDownloads(Container& container) {
  container.BindInstance(Assets::Load<FontAARefsConfig>("config/downloads/fonts"));
  container.BindInstance(Assets::Load<ContentLoadingOrderConfig>("config/downloads/loading_order"));
  container.BindInstance(Assets::Load<AddressablesSizeConfig>("config/downloads/label_sizes"));
  container.BindInstance(Assets::Load<PADSizeConfig>("config/downloads/pack_sizes"));

  // SetScreenManager is declared on this interface.
  container.Bind<FreeSpaceChecker>().As<IScreenManagerUser>();
  container.Bind<ContentLoadingOrder>();
  container.Bind<ProxyWithLoadedAAContent>().As<IAAContentDownloading>().NonLazy();
}

}  // namespace torvane
