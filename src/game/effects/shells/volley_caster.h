#pragma once

#include "game/prelude.h"

namespace torvane {

class Entity;

/// What a volley notes of its caster as it begins, so that it fires on only while he does: not once his view has gone
/// or shows another, nor once he has fallen if he stood as it began. The last volley that he looses as he falls fires
/// to its end.
class VolleyCaster {
 public:
  VolleyCaster() = default;
  explicit VolleyCaster(const Ref<Entity>& caster);

  /// Whether the volley may fire its next group for `caster`, the one that it began with.
  bool StillFires(const Ref<Entity>& caster) const;

 private:
  int _viewEntityId = -1;
  bool _aliveAtStart = false;
};

}  // namespace torvane
