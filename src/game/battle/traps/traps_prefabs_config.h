#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/ordered_map.h"
#include "engine/serial/archive.h"
#include "game/battle/room/environment/environment_type.h"
#include "game/battle/traps/trap_type_name.h"

namespace torvane {

class TrapEntityView;

/// The piece that covers a whole cell.
struct Tiles1 {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, FullRef); }

  AssetReferenceGameObject FullRef;
};

/// The pieces that cover a quarter of a cell: inner, edge, outer corner and inner corner.
struct Tiles4 {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, FullRef, SideRef, CornerConvexRef, CornerConcaveRef); }

  AssetReferenceGameObject FullRef;
  AssetReferenceGameObject SideRef;
  AssetReferenceGameObject CornerConvexRef;
  AssetReferenceGameObject CornerConcaveRef;
};

/// The pieces of an outlined area, and an optional effect for each of its cells.
struct ComplexTileRefs : Tiles4 {
  void Describe(Archive& archive) {
    Tiles4::Describe(archive);
    TORVANE_FIELDS(archive, VFXRef);
  }

  AssetReferenceGameObject VFXRef;
};

/// A look, with its variants for some environments.
template <class T>
struct EnvironmentOverrides {
  struct Pair {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, EnvironmentType, Tile); }

    std::vector<torvane::EnvironmentType> EnvironmentType;
    T Tile{};
  };

  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Default, OverridePairs); }

  const T& GetTiles(EnvironmentType envType) const {
    for (const Pair& pair : OverridePairs) {
      if (Contains(pair.EnvironmentType, envType)) return pair.Tile;
    }
    return Default;
  }

  T Default{};
  std::vector<Pair> OverridePairs;
};

using Tiles1Overrides = EnvironmentOverrides<Tiles1>;
using Tiles4Overrides = EnvironmentOverrides<Tiles4>;
using ComplexTiles4Overrides = EnvironmentOverrides<ComplexTileRefs>;

struct ComplexTile {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, NonVisualGridTile, VisualComplexTile); }

  Tiles1 NonVisualGridTile;
  ComplexTiles4Overrides VisualComplexTile;
};

/// One set of tiles as an asset of its own.
template <class Overrides>
class TrapTileConfig : public Asset {
 public:
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, TileOverrides); }

  Overrides TileOverrides;
};

class TrapTile1Config : public TrapTileConfig<Tiles1Overrides> {};
class TrapTile4Config : public TrapTileConfig<Tiles4Overrides> {};

/// The root object of each type of trap, and the tiles that its cells are laid with.
class TrapsPrefabsConfig : public Asset {
 public:
  void Describe(Archive& archive) override;
  /// Logs an error for an unknown type.
  Ref<TrapEntityView> GetPrefabByTypeName(std::string_view trapTypeName) const;

  /// Holds the pieces of one cell.
  Ref<SceneObject> TrapTilesRoot;
  OrderedMap<Tile4Type, Tiles4Overrides> Tile4Pairs;
  OrderedMap<Tile1Type, Tiles1Overrides> Tile1Pairs;
  OrderedMap<std::string, ComplexTile> ComplexTilePairs;

 private:
  OrderedMap<std::string, Ref<TrapEntityView>> _traps;
};

}  // namespace torvane
