// Lets materials, sprites and particles in the world name any icon of the UI as their texture.

#include "engine/assets/assets.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace engine {
namespace {

constexpr int kIconSide = 96;

Shared<Texture> LoadIcon(std::string_view key) {
  const Shared<Sprite> sprite = Sprite::Find(key);
  if (!sprite) return nullptr;
  Bitmap picture = sprite->Rasterise(kIconSide);
  picture.Premultiply();
  return New<Texture>(std::move(picture), TextureOptions{.mipmaps = true});
}

}  // namespace

TORVANE_ASSET_LOADER(Texture, LoadIcon);

}  // namespace engine
