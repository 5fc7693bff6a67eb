#pragma once

#include "engine/assets/asset.h"
#include "game/prelude.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace torvane {

/// One kind of ability and the palette colour that its cards wear.
struct AbilityKind {
  void Describe(Archive& archive);

  std::string Accent;
  std::vector<std::string> Abilities;
};

/// The colour of each kind of ability (how the shots fly, the elements, life, power, curses), so that an offered card's
/// tile and name say what it is, whichever place it is dealt to.
class AbilityAccents : public Asset {
 public:
  static constexpr char kKey[] = "config/ability_accents";

  void Describe(Archive& archive) override;

  /// A palette name: that of the kind that lists the ability, or the fallback.
  const std::string& Of(const std::string& ability) const;
  /// Colours a card's tile and, when there is one, its name.
  void Paint(const std::string& ability, const Ref<Image>& tile, const Ref<Text>& name) const;

 private:
  std::vector<AbilityKind> _kinds;
  std::string _fallback;
};

}  // namespace torvane
