// Lets materials, sprites and particles in the world name any icon of the UI, or a PNG picture of the content, as their
// texture.

#include <map>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/base/kept_memory.h"
#include "engine/base/per_app.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

constexpr int kIconSide = 96;

/// Each texture decoded once and shared by all that name it, as every dissolving monster and every marker of a fight
/// does: nobody draws into a loaded one. The content names only a handful, so they stay for good.
PerApp<std::map<std::string, Shared<Texture>, std::less<>>> textures;

/// A PNG picture of the content tiles: it is there to be sampled over a surface, as a dissolve samples its noise. An
/// icon lies on a clear square.
Shared<Texture> MakeTexture(std::string_view key) {
  if (const std::string path = fmt::format("{}.png", key); Content::HasFile(path)) {
    const std::string bytes = Content::ReadText(path);
    Bitmap picture;
    try {
      picture = Bitmap::Decode(bytes);
    } catch (const std::runtime_error& error) {
      // The decoder cannot tell which of a prefab's pictures it was given.
      throw ContentError(fmt::format("{}: {}", path, error.what()));
    }
    return New<Texture>(std::move(picture), TextureOptions{.repeat = true, .mipmaps = true});
  }
  const Shared<Sprite> sprite = Sprite::Find(key);
  if (!sprite) return nullptr;
  Bitmap picture = sprite->Rasterise(kIconSide);
  picture.Premultiply();
  return New<Texture>(std::move(picture), TextureOptions{.mipmaps = true});
}

Shared<Texture> LoadTexture(std::string_view key) {
  if (const auto known = textures->find(key); known != textures->end()) return known->second;
  Shared<Texture> texture = MakeTexture(key);
  if (!texture) return nullptr;
  // Often first asked for in the middle of a room, and kept for as long as the program runs.
  const KeptMemoryScope kept;
  return textures->emplace(key, std::move(texture)).first->second;
}

}  // namespace

TORVANE_ASSET_LOADER(Texture, LoadTexture);

}  // namespace engine
