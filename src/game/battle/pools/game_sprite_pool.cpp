/*
 * Keeps one load handle per sprite key, from the first request until the pool is released.
 */
#include "game/battle/pools/game_sprite_pool.h"

#include "engine/ui/sprite.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

Task<> GameSpritePool::Prewarm(AssetReference spriteRef) {
  const std::string id = spriteRef.Key();
  if (id.empty() || _loadedSprites.contains(id)) co_return;
  if (spriteRef.IsLoaded()) FirebaseAnalyticsWrapper::LogWarning("Sprite is already loaded : " + id);

  // Stored before the wait, so a second request for the same key returns at once instead of
  // loading again.
  const AssetHandleT<Sprite> handle = _loadedSprites.Add(id, spriteRef.LoadAssetAsync<Sprite>());
  // The pool may be released during the wait, so the handle is checked again before its error is
  // read.
  if (co_await AddressablesUtils::SafeAwait(handle) || !handle.IsValid()) co_return;
  FirebaseAnalyticsWrapper::LogError(fmt::format("Failed loading sprite {}: {}", id, handle.OperationException()));
  // Forgetting the failed key lets a later request try again.
  _loadedSprites.erase(id);
}

Shared<Sprite> GameSpritePool::TryGetSprite(std::string_view guid) const { return _loadedSprites.GetOr(guid).Result(); }

void GameSpritePool::ReleaseAllPoolsOnExitGame() {
  for (const auto& [id, handle] : _loadedSprites) handle.Release();
  _loadedSprites.clear();
}

}  // namespace torvane
