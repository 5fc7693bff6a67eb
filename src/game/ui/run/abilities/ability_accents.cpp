/*
 * Finds the palette colour of an ability in a serialized table and paints a card's tile and name
 * with it.
 */
#include "game/ui/run/abilities/ability_accents.h"

#include <algorithm>

#include "engine/serial/archive.h"
#include "engine/text/palette.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace torvane {

TORVANE_TYPE(AbilityAccents);

void AbilityKind::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Accent);
  TORVANE_KEYS(archive, "effect", Abilities);
}

void AbilityAccents::Describe(Archive& archive) { TORVANE_FIELDS(archive, _kinds, _fallback); }

const std::string& AbilityAccents::Of(const std::string& ability) const {
  // The kinds are searched in table order, so an ability listed twice takes the first accent.
  const auto kind = std::ranges::find_if(_kinds, [&](const AbilityKind& k) { return Contains(k.Abilities, ability); });
  return kind != _kinds.end() ? kind->Accent : _fallback;
}

void AbilityAccents::Paint(const std::string& ability, const Ref<Image>& tile, const Ref<Text>& name) const {
  // Looked up once, so that tile and name always match. The tile must exist.
  const Color accent = PaletteColor(Of(ability));
  tile->color = accent;
  if (name) name->color = accent;
}

}  // namespace torvane
