#pragma once

#include <optional>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/assets/asset_reference.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class Biome;

/// The ground, walls and props of a room, merged into one mesh when they are first shown. The biome's details of the
/// floor (tufts, flowers, pebbles) are laid for each room that the scenery serves, clear of what the room puts on its
/// floor: nothing grows through a trap or out of an obstacle.
class RoomScenery : public Component {
 public:
  /// How far a detail keeps from a cell that it is kept off, beyond its own reach.
  static constexpr float kDetailMargin = 0.2f;

  /// A detail as it lies on the floor, in the room's own space (its near left corner is the origin, z runs towards
  /// the gate), and how far it reaches across the floor from its spot.
  struct LaidDetail {
    Vector2 spot;
    float reach = 0;
  };

  void Describe(Archive& archive) override;

  /// Whether a face that turns `outwards` (of unit length) turns away from each way to an eye that may look at a room,
  /// with room to spare: such a face is never drawn, and the scenery leaves it out, which spares the rasteriser its
  /// vertices.
  static bool IsNeverSeen(Vector3 outwards);
  /// The same, told by asking each way in turn: slower for the faces left out.
  static bool IsSeenByNoEye(Vector3 outwards);

  /// Lays the floor's details off these cells (x across the room, z towards the gate) and their margin: each where it
  /// would grow on a bare floor if it is clear there, else in the middle of its cell if that is clear, else nowhere.
  /// Only the details' triangles change.
  void KeepFloorDetailsOff(std::vector<Vector2Int> cells);
  std::vector<LaidDetail> LaidDetails() const;

 private:
  /// A detail that a bare floor has.
  struct FloorDetail {
    Vector2Int cell;
    Vector2 spot;
    float reach = 0;
    /// Its triangles round its spot.
    MeshData shape;
  };

  void Awake() override;
  void OnDestroy() override;
  void LayFloorDetails();
  std::optional<Vector2> ClearSpotOf(const FloorDetail& detail) const;
  /// The model's mesh, its template held until the room's scene goes. A model named twice is claimed once.
  Shared<Mesh> Claim(const AssetReferenceGameObject& model);
  std::vector<Shared<Mesh>> Claim(const std::vector<AssetReferenceGameObject>& models);

  Shared<Biome> _biome;
  Vector2Int _gridSize;
  std::vector<AssetHandle> _models;
  Shared<Mesh> _mesh;
  /// How much of the mesh is the scenery without the floor's details, which follow it.
  size_t _bareVertices = 0;
  size_t _bareIndices = 0;
  std::vector<FloorDetail> _details;
  /// Where each of them lies now, if it does.
  std::vector<std::optional<Vector2>> _laid;
  std::vector<Vector2Int> _keptOff;
};

}  // namespace torvane
