#pragma once

/// The orders of the few screens that a service lifts over what the screens' configs give them. They stand above every
/// screen of the start-up (`content/config/root_screens.yaml`, up to its errors at 980), in this order among
/// themselves.
namespace torvane::ScreenOrders {

/// The offer to resume a run and the result of one given up: over the loading screen, and under the two below, which
/// may come while either is up. Over them, it would let a banned player go on with the run over his emptied save. What
/// opens over the result, its loot's tooltip and the levels that it brings, stands one above it, and under them too.
inline constexpr int RunDecision = 997;
/// A ban's notice: nothing else can be done.
inline constexpr int BanNotice = 999;
/// The demand to update, which the start-up's config gives the same order.
inline constexpr int RequiredUpdate = 1000;

static_assert(RunDecision + 1 < BanNotice && BanNotice < RequiredUpdate);

}  // namespace torvane::ScreenOrders
