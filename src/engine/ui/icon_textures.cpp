// Lets materials, sprites and particles in the world name any icon of the UI, or a PNG picture of the content, as their
// texture.

#include <map>

#include "engine/assets/assets.h"
#include "engine/assets/content.h"
#include "engine/base/per_app.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

constexpr int kIconSide = 96;

/// The content's pictures, each decoded once and shared by all that name it, as every dissolving monster does.
PerApp<std::map<std::string, Shared<Texture>, std::less<>>> pictures;

/// A picture of the content tiles: it is there to be sampled over a surface, as a dissolve samples its noise.
Shared<Texture> LoadPicture(std::string_view key, const std::string& path) {
  if (const auto known = pictures->find(key); known != pictures->end()) return known->second;
  auto texture = New<Texture>(Bitmap::Decode(Content::ReadText(path)), TextureOptions{.repeat = true, .mipmaps = true});
  return pictures->emplace(key, std::move(texture)).first->second;
}

Shared<Texture> LoadTexture(std::string_view key) {
  if (const std::string path = fmt::format("{}.png", key); Content::HasFile(path)) return LoadPicture(key, path);
  const Shared<Sprite> sprite = Sprite::Find(key);
  if (!sprite) return nullptr;
  Bitmap picture = sprite->Rasterise(kIconSide);
  picture.Premultiply();
  return New<Texture>(std::move(picture), TextureOptions{.mipmaps = true});
}

}  // namespace

TORVANE_ASSET_LOADER(Texture, LoadTexture);

}  // namespace engine
