/*
 * Binds ShopService as IShopService, so that its users depend on the interface alone.
 */
#pragma once

#include "engine/inject/container.h"
#include "game/shop/shop_service.h"

namespace torvane {

inline void InstallShop(Container& container) { container.Bind<ShopService>().As<IShopService>(); }

}  // namespace torvane
