#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

/// Short texts that pop up, rise and fade, at the cost of no object each.
class TextParticles : public Graphic {
 public:
  TextParticles() { raycastTarget = false; }
  void Describe(Archive& archive) override;
  void Paint(Painter& painter, Rect rect) override;

  /// `position` is in screen pixels, `size` in canvas units.
  void Spawn(Vector3 position, std::string_view text, Color textColor, std::optional<float> size = std::nullopt);
  /// The boxes of the texts that still show, grown to full size, in screen pixels: what a neighbour must keep clear of.
  std::vector<Rect> ScreenRects() const;
  /// Moves each text that shows on `box` (screen pixels) the shortest way off it, where it goes on for the rest of its
  /// life: a box that moves, as a health bar over a character who walks, comes onto texts that were thrown clear of it.
  /// Called in every frame, it allocates nothing.
  void StepOffOf(Rect box);

  float startSize = 56;
  float lifetime = 0.6f;
  /// Canvas units over a whole life.
  float rise = 110;
  /// Canvas units that a text may be moved up from where it was thrown to clear the others; one that would go higher
  /// goes under them instead, so that a pile of hits never climbs into what shows above the one who took them.
  float maxLift = std::numeric_limits<float>::infinity();
  /// Boxes in screen pixels, such as a health bar, that a new text keeps clear of as it does of the others. They stand
  /// still; whoever throws the texts keeps them up to date.
  std::vector<Rect> keepClear;
  /// Boxes in screen pixels, such as the view's buttons, that no text may cross in its life: one thrown where it
  /// would is moved the shortest way off each, sideways, down or up. Kept up to date as `keepClear` is.
  std::vector<Rect> keepOff;
  /// Texts that live on the clock, not the game's time, go on rising and ending while the game is paused.
  bool useUnscaledTime = false;

 private:
  struct Entry {
    Vector2 position;
    Color color;
    float bornAt = 0;
    TextLayout layout;
  };

  float Clock() const;
  /// As a share of its life: 1 or more once it has ended.
  float AgeOf(const Entry& entry) const;
  Vector2 RisenPosition(const Entry& entry) const;
  /// How much nearer a text thrown now comes to an older one, from below, before that one ends.
  float CatchUp(const Entry& older) const;
  /// Moves a new text up, or, once up is more than `maxLift` away, beside the one that it meets or else under it,
  /// until it covers, touches or will rise into none that still shows, so that two amounts never read as one.
  Vector2 ClearOfOthers(Vector2 position, Vector2 extent) const;
  enum class Clear { Boxes, BoxesAndTexts };
  /// Moves a text off every box of `keepOff` that it would cover on its way up, and, when it must move and is to clear
  /// `BoxesAndTexts`, to where it runs into none of the texts that show either.
  Vector2 OffTheBoxes(Vector2 position, Vector2 extent, Clear clear) const;

  std::vector<Entry> _entries;
};

}  // namespace engine
