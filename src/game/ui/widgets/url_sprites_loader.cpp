/*
 * Downloads pictures, makes sprites of them and keeps these by address until they are unloaded.
 * LoadSprite answers from _sprites or queues the callback in _actions, and the first one queued
 * starts Download. A queue that isn't empty thus means a download is under way, so Download must
 * leave it empty however it ends, or that address would never be fetched again.
 */
#include "game/ui/widgets/url_sprites_loader.h"

#include "engine/base/log.h"
#include "engine/base/scope_guard.h"
#include "engine/net/web_request.h"
#include "engine/render/bitmap.h"
#include "engine/ui/sprite.h"

namespace torvane {
namespace {

/// Four bytes a pixel: 4096 on a side is 64 MiB, more than any picture of the news needs.
constexpr int kMaxPictureSide = 4096;

}  // namespace

void URLSpritesLoader::LoadSprite(const std::string& id, Action<Shared<Sprite>> callBack) {
  if (const Shared<Sprite>* kept = _sprites.Find(id)) {
    if (callBack) callBack(*kept);
    return;
  }
  std::vector<Action<Shared<Sprite>>>& waiting = _actions[id];
  // Read before the push. An empty callback is queued too, since it still has to mark the
  // download.
  const bool isOnItsWay = !waiting.empty();
  waiting.push_back(std::move(callBack));
  if (!isOnItsWay) Download(id).Forget();
}

// The address is taken by value, as the coroutine can outlive the caller's string.
Task<> URLSpritesLoader::Download(std::string id) {
  ++_operationsCount;
  // Runs on each way out, the early return included, so that IsSomethingLoading doesn't stay true.
  const ScopeGuard done([this] { --_operationsCount; });
  const WebResponse response = co_await SendWebRequest({.url = id});
  const bool isAnswered =
      response.outcome == WebResponse::Outcome::Answered && (response.status == 0 || response.status == 200);
  std::optional<Bitmap> picture;
  if (isAnswered) {
    try {
      picture = Bitmap::Decode(response.body, kMaxPictureSide);
    } catch (const std::exception& error) {
      LogWarning("[UrlSpritesLoader] A downloaded picture cannot be read: {}", error.what());
    }
  }
  if (!picture) {
    // Nobody is called back; the next request tries again.
    _actions.erase(id);
    co_return;
  }
  const Shared<Sprite> sprite = CreateSprite(id, std::move(*picture));
  _sprites[id] = sprite;
  // The queue is emptied before the calls: a callback may unload this sprite and ask for it again,
  // and must then find an empty queue to start a new download.
  const std::vector<Action<Shared<Sprite>>> waiting = std::move(_actions[id]);
  _actions[id].clear();
  for (const Action<Shared<Sprite>>& callBack : waiting) {
    if (callBack) callBack(sprite);
  }
}

void URLSpritesLoader::UnloadSprite(const Shared<Sprite>& sprite) {
  const std::optional<std::string> key = GetKey(_sprites, sprite);
  if (!key) return;
  Shared<Sprite> kept = _sprites[*key];
  _sprites.erase(*key);
  DestroySprite(kept);
}

void URLSpritesLoader::UnloadAll() {
  for (auto& [id, sprite] : _sprites) DestroySprite(sprite);
  _sprites.clear();
}

Shared<Sprite> URLSpritesLoader::CreateSprite(const std::string& id, Bitmap picture) {
  return New<Sprite>(id, std::move(picture));
}

void URLSpritesLoader::DestroySprite(Shared<Sprite>& sprite) { sprite = nullptr; }

std::optional<std::string> URLSpritesLoader::GetKey(const OrderedMap<std::string, Shared<Sprite>>& dictionary,
                                                    const Shared<Sprite>& value) {
  // A null sprite matches no key, so UnloadSprite ignores it.
  if (!value) return std::nullopt;
  for (const auto& [key, sprite] : dictionary) {
    if (sprite == value) return key;
  }
  return std::nullopt;
}

}  // namespace torvane
