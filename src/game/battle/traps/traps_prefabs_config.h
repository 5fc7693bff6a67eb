#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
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

/// A set of tiles for the rooms of some environments.
template <class TTile>
struct EnvironmentTilePair {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, EnvironmentType, Tile); }

  std::vector<torvane::EnvironmentType> EnvironmentType;
  TTile Tile{};
};

using Tiles1Pair = EnvironmentTilePair<Tiles1>;
using Tile4Pair = EnvironmentTilePair<Tiles4>;
using ComplexTileEnvironmentPair = EnvironmentTilePair<ComplexTileRefs>;

/// The tiles of a type, with its variants for some environments.
template <class TType, class TTile>
struct TileOverrides {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, Type, Default, OverridePairs); }

  /// Those of the first pair that lists the environment, or else the default.
  const TTile& GetTiles(EnvironmentType envType) const {
    for (const EnvironmentTilePair<TTile>& pair : OverridePairs) {
      if (Contains(pair.EnvironmentType, envType)) return pair.Tile;
    }
    return Default;
  }

  TType Type{};
  TTile Default{};
  std::vector<EnvironmentTilePair<TTile>> OverridePairs;
};

using Tiles1Overrides = TileOverrides<Tile1Type, Tiles1>;
using Tiles4Overrides = TileOverrides<Tile4Type, Tiles4>;
using ComplexTiles4Overrides = TileOverrides<Tile4Type, ComplexTileRefs>;

/// A trap drawn as one outlined area, over plain tiles that do the touching.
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

/// The tiles of traps that lay one tile on each cell, and of those that lay four.
class TrapTile1Config : public TrapTileConfig<Tiles1Overrides> {};
class TrapTile4Config : public TrapTileConfig<Tiles4Overrides> {};

/// The root object of each type of trap, and the tiles that its cells are laid with.
class TrapsPrefabsConfig : public Asset {
 public:
  /// The root object of one type of trap.
  struct TrapControllerPair {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, TrapEntityView); }

    std::string Key;
    Ref<torvane::TrapEntityView> TrapEntityView;
  };

  /// The outlined look of one type of trap.
  struct ComplexTilePair {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, ComplexTileData); }

    std::string Key;
    ComplexTile ComplexTileData;
  };

  void Describe(Archive& archive) override;
  /// Logs an error for an unknown type.
  Ref<TrapEntityView> GetPrefabByTypeName(std::string_view trapTypeName) const;

  /// Holds the pieces of one cell.
  Ref<SceneObject> TrapTilesRoot;
  std::vector<Tiles4Overrides> Tile4Pairs;
  std::vector<Tiles1Overrides> Tile1Pairs;
  std::vector<ComplexTilePair> ComplexTilePairs;

 private:
  std::vector<TrapControllerPair> _traps;
};

}  // namespace torvane
