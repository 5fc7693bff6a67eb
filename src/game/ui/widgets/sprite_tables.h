#pragma once

#include <unordered_map>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/prelude.h"

namespace engine {
class Sprite;
}

namespace torvane {

/// A source of sprites that may take a while.
class ISpritesLoader {
 public:
  virtual ~ISpritesLoader() = default;
  virtual void LoadSprite(const std::string& id, Action<Shared<Sprite>> callBack) = 0;
  virtual void UnloadSprite(const Shared<Sprite>& sprite) = 0;
  virtual void UnloadAll() = 0;
  virtual bool IsSomethingLoading() const = 0;
};

/// One row of a `StringSpritePairContainer`.
struct StringSpritePair {
  void Describe(Archive& archive);

  std::string Name;
  Shared<engine::Sprite> Sprite;
};

/// Sprites by key. A key that its own rows lack is looked for in content/sprites/*.csv, with `_keyPrefix` before it:
/// that is where each feature lists its icons.
class StringSpritePairContainer : public Asset, public virtual ISpritesLoader {
 public:
  void Describe(Archive& archive) override;

  /// The default sprite for an unknown key.
  Shared<Sprite> operator[](std::string_view key) const;

  void LoadSprite(const std::string& id, Action<Shared<Sprite>> callBack) override { callBack((*this)[id]); }
  void UnloadSprite(const Shared<Sprite>& sprite) override {}
  void UnloadAll() override {}
  bool IsSomethingLoading() const override { return false; }

  std::vector<StringSpritePair> Info;
  std::string AddressablesGroupName;

 private:
  std::string _keyPrefix;
  Shared<Sprite> _defaultSprite;
};

/// One row of a `StringSpriteRefPairContainer`.
struct StringSpriteRefPair {
  void Describe(Archive& archive);
  const std::string& TargetItemType() const { return Name; }

  std::string Name;
  AssetReferenceT<engine::Sprite> Sprite;
};

/// As `StringSpritePairContainer`, but it names sprites without loading them.
class StringSpriteRefPairContainer : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// The default for an empty key, and, with an error in the log, for an unknown one.
  AssetReferenceT<Sprite> GetSpriteReference(const std::string& key);
  Shared<Sprite> GetSprite(const std::string& key) { return GetSpriteReference(key).Load(); }
  /// Whether the key has a sprite of its own, in a row or in content/sprites, rather than the default.
  bool Lists(const std::string& key) const;
  void SortConfigByKey();

  std::vector<StringSpriteRefPair> Info;

 private:
  std::string _keyPrefix;
  AssetReferenceT<Sprite> _defaultSprite;
  std::unordered_map<std::string, AssetReferenceT<Sprite>> _dictionary;
};

}  // namespace torvane
