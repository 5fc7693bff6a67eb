#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace torvane {

/// A named template, which may be empty.
struct StringPrefabPair {
  void Describe(Archive& archive);

  std::string Name;
  Shared<SceneObject> Prefab;
};

/// Object templates by name. An unknown name gets the one called "Default".
class StringPrefabPairContainer : public Asset {
 public:
  void Describe(Archive& archive) override;

  Ref<SceneObject> operator[](std::string_view id) const { return GetPair(id).Prefab; }
  StringPrefabPair GetPair(std::string_view id) const;
  const std::vector<StringPrefabPair>& Info() const { return _info; }

 private:
  std::vector<StringPrefabPair> _info;
};

}  // namespace torvane
