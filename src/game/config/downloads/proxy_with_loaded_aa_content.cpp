/*
 * Keeps one flag: InitAsync sets it, and CheckInit logs an error while it is unset.
 */
#include "game/config/downloads/proxy_with_loaded_aa_content.h"

#include "engine/base/log.h"

namespace torvane {

Task<> ProxyWithLoadedAAContent::InitAsync() {
  _isInit = true;
  return {};
}

Task<> ProxyWithLoadedAAContent::CheckInit() const {
  if (!_isInit) LogError("[AA] Need init before any call");
  return {};
}

}  // namespace torvane
