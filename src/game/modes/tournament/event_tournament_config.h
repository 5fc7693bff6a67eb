#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/ordered_map.h"
#include "game/prelude.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace torvane {

/// The artwork of each event tournament. A key without an entry gives empty references.
class EventTournamentConfig : public Asset {
 public:
  struct Tournament {
    void Describe(Archive& archive);

    std::string Key;
    AssetReferenceT<Sprite> Background;
    AssetReferenceGameObject BackgroundVFX;
    AssetReferenceT<Sprite> Icon;
  };

  void Describe(Archive& archive) override;

  AssetReferenceT<Sprite> GetBackground(std::string_view key) const { return Find(key).Background; }
  AssetReferenceGameObject GetBackgroundVFX(std::string_view key) const { return Find(key).BackgroundVFX; }
  AssetReferenceT<Sprite> GetIcon(std::string_view key) const { return Find(key).Icon; }
  /// Built once. A repeated key is logged, and its first entry counts.
  const OrderedMap<std::string, Tournament>& TournamentsCashed() const;

 private:
  Tournament Find(std::string_view key) const { return TournamentsCashed().GetOr(key, Tournament()); }

  std::vector<Tournament> _tournaments;
  mutable OrderedMap<std::string, Tournament> _tournamentsCashed;
};

}  // namespace torvane
