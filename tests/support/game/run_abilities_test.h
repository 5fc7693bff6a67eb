#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include "game/core/helpers/translation_helpers.h"
#include "support/game/room_test.h"

namespace torvane {

/// A hero in a room's fight, given the abilities that a test picks for him.
class RunAbilitiesTest : public RoomTest {
 protected:
  /// Two slimes that stand still, before a hero who holds his fire, all too tough to die, with the ability given.
  void BeginWithTwoSlimes(std::string_view ability) {
    PlayRoom("s.......s\n.........\n....@....");
    StillFight(2);
    GiveEffect(ability);
    StepSeconds(0.1f);
  }

  /// A slime that stands still before a hero who holds his fire.
  Ref<Entity> BeginWithAStillSlime() {
    const Ref<Entity> slime = FaceAStillMonster("....s....\n.........\n.........\n....@....");
    HoldFire();
    return slime;
  }

  /// The first share, in percent, that an ability's card names, as a fraction.
  static float ShareOnTheCard(const std::string& ability) {
    const std::string card = Helpers::TryGetTranslation(ability + "_description", "abilities");
    const size_t percent = card.find('%');
    if (percent == std::string::npos) return 0;
    size_t start = percent;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(card[start - 1])) || card[start - 1] == '.')) --start;
    return std::stof(card.substr(start, percent - start)) / 100;
  }
};

}  // namespace torvane
