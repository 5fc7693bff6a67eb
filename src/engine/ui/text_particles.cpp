#include "engine/ui/text_particles.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/async/time.h"
#include "engine/serial/archive.h"
#include "engine/text/font.h"
#include "engine/ui/drawing/painter.h"

namespace engine {
namespace {

/// Shares of a text's life.
constexpr float kGrowShare = 0.15f;
constexpr float kFadeShare = 0.35f;
constexpr float kTextOutline = 0.1f;
constexpr Vector2 kTextShadow{0, -2};
/// Between two texts side by side, as a share of their height.
constexpr float kSideGapShare = 0.5f;
/// Past the edge of the one that a text is moved off, so that rounding never leaves the two touching.
constexpr float kClearance = 0.5f;

}  // namespace

TORVANE_TYPE(TextParticles);

void TextParticles::Describe(Archive& archive) {
  Graphic::Describe(archive);
  TORVANE_FIELDS(archive, startSize, lifetime, rise);
  TORVANE_OPTIONAL_FIELDS(archive, maxLift);
}

void TextParticles::Spawn(Vector3 position, std::string_view text, Color textColor, std::optional<float> size) {
  std::erase_if(_entries, [this](const Entry& entry) { return Time::Now() - entry.bornAt >= lifetime; });
  const ShapedText shaped(RichText::Literal(text), Font::Default());
  TextLayout layout = shaped.Arrange({.size = size.value_or(startSize), .wrap = false}, Vector2::Zero);
  // A text thrown at a side of the view moves in until it shows whole.
  Vector2 local = GetRectTransform()->ScreenPointToLocal(position.XY());
  const Rect area = GetRectTransform()->GetRect();
  const float half = std::min(layout.extent.x / 2, area.width / 2);
  local.x = Clamp(local.x, area.XMin() + half, area.XMax() - half);
  local = OffTheBoxes(local, layout.extent, Clear::Boxes);
  local = ClearOfOthers(local, layout.extent);
  // Going under the others may have taken it onto a box below: it leaves that for the nearest place clear of both.
  local = OffTheBoxes(local, layout.extent, Clear::BoxesAndTexts);
  _entries.push_back({local, textColor, Time::Now(), std::move(layout)});
}

std::vector<Rect> TextParticles::ScreenRects() const {
  const Affine2 toScreen(GetRectTransform()->LocalToWorldMatrix());
  std::vector<Rect> rects;
  for (const Entry& entry : _entries) {
    if (Time::Now() - entry.bornAt >= lifetime) continue;
    const Vector2 extent = entry.layout.extent;
    rects.push_back(toScreen.Apply(Rect(RisenPosition(entry) - extent / 2, extent)));
  }
  return rects;
}

float TextParticles::AgeOf(const Entry& entry) const { return (Time::Now() - entry.bornAt) / lifetime; }

Vector2 TextParticles::RisenPosition(const Entry& entry) const {
  const float age = AgeOf(entry);
  return entry.position + Vector2::Up * (rise * age * (2 - age));
}

float TextParticles::CatchUp(const Entry& older) const {
  // Both rise by rise × age × (2 − age) over their lives; a text thrown now gains the most on the older one as that one
  // ends, by rise × 2 × age × (1 − age), with the older one's age as a share of its life.
  const float age = Clamp01(AgeOf(older));
  return 2 * rise * age * (1 - age);
}

Vector2 TextParticles::ClearOfOthers(Vector2 position, Vector2 extent) const {
  // A younger text rises the faster, so one that starts a little below another catches it up: it goes above any that it
  // covers or would rise into, or, when that would lift it too far, far enough under it that it never catches it up.
  // Side by side, a gap keeps two amounts from reading as one bigger number. Each move goes above, or under, one of the
  // others, so it is clear after as many moves up and as many down as there are others. A box to keep clear of stands
  // still, so the new text catches it up by the whole of its own rise.
  struct Obstacle {
    Vector2 at;
    Vector2 extent;
    float catchUp;
  };
  std::vector<Obstacle> others;
  for (const Entry& entry : _entries) others.push_back({RisenPosition(entry), entry.layout.extent, CatchUp(entry)});
  for (const Rect& box : keepClear) {
    const Rect local = GetRectTransform()->ScreenRectToLocal(box);
    others.push_back({local.Center(), local.Size(), rise});
  }

  const float ceiling = position.y + maxLift;
  const auto sideGap = [&](const Obstacle& other) { return kSideGapShare * std::max(extent.y, other.extent.y); };
  const auto coversAt = [&](Vector2 at, const Obstacle& other) {
    const Vector2 reach = (extent + other.extent) / 2;
    const float below = other.at.y - at.y;
    return std::abs(at.x - other.at.x) < reach.x + sideGap(other) && below > -reach.y &&
           below < reach.y + other.catchUp;
  };
  const auto isClear = [&](Vector2 at) {
    return std::ranges::none_of(others, [&](const Obstacle& other) { return coversAt(at, other); });
  };
  // Held down, it first looks for room beside the one that it meets, on the side it was thrown to, so that a burst at
  // one point spreads about it rather than hanging down from it in a long column, over whatever stands below.
  const Rect area = GetRectTransform()->GetRect();
  const auto beside = [&](const Obstacle& other) -> std::optional<Vector2> {
    const float step = (extent.x + other.extent.x) / 2 + sideGap(other) + kClearance;
    const float first = position.x < other.at.x || (position.x == other.at.x && _entries.size() % 2 == 0) ? -1 : 1;
    for (const float side : {first, -first}) {
      const Vector2 at{other.at.x + side * step, position.y};
      const bool inView = at.x - extent.x / 2 >= area.XMin() && at.x + extent.x / 2 <= area.XMax();
      if (inView && isClear(at)) return at;
    }
    return std::nullopt;
  };
  // Once under one, it only goes further down, or it could climb back onto the one that it left.
  bool under = false;
  for (size_t nudge = 0; nudge < 2 * others.size(); ++nudge) {
    const auto covered = std::ranges::find_if(others, [&](const Obstacle& other) { return coversAt(position, other); });
    if (covered == others.end()) break;
    const float reach = (extent.y + covered->extent.y) / 2;
    under = under || covered->at.y + reach > ceiling;
    if (under) {
      if (const std::optional<Vector2> side = beside(*covered)) return *side;
    }
    position.y = under ? covered->at.y - reach - covered->catchUp - kClearance : covered->at.y + reach + kClearance;
  }
  return position;
}

Vector2 TextParticles::OffTheBoxes(Vector2 position, Vector2 extent, Clear clear) const {
  if (keepOff.empty()) return position;
  std::vector<Rect> boxes;
  for (const Rect& box : keepOff) boxes.push_back(GetRectTransform()->ScreenRectToLocal(box));
  // All the way from where it is thrown to where it ends.
  const Rect path(position - extent / 2, extent + Vector2::Up * rise);
  if (clear == Clear::BoxesAndTexts && MoveOff(path, boxes, GetRectTransform()->GetRect()) != Vector2::Zero) {
    for (const Entry& entry : _entries) {
      // From where it shows to where it ends, with the gap that keeps two amounts side by side from reading as one.
      const float age = Clamp01(AgeOf(entry));
      const Vector2 size = entry.layout.extent, gap{kSideGapShare * std::max(extent.y, size.y), 0};
      boxes.emplace_back(RisenPosition(entry) - size / 2 - gap,
                         size + 2 * gap + Vector2::Up * (rise * (1 - age) * (1 - age)));
    }
  }
  return position + MoveOff(path, boxes, GetRectTransform()->GetRect());
}

void TextParticles::Paint(Painter& painter, Rect) {
  const Affine2 own = painter.state.toScreen;
  for (const Entry& entry : _entries) {
    const float age = AgeOf(entry);
    if (age >= 1) continue;
    const float growth = Lerp(0.5f, 1, age / kGrowShare);
    const float alpha = Clamp01((1 - age) / kFadeShare) * entry.color.a;
    Affine2& toScreen = painter.state.toScreen;
    toScreen.origin = own.Apply(RisenPosition(entry));
    toScreen.xAxis = own.xAxis * growth;
    toScreen.yAxis = own.yAxis * growth;
    for (const PlacedGlyph& glyph : entry.layout.glyphs) {
      painter.PaintGlyph(glyph, kTextShadow, kTextOutline, kInk.WithAlpha(alpha));
    }
    for (const PlacedGlyph& glyph : entry.layout.glyphs) painter.PaintGlyph(glyph, {}, 0, entry.color.WithAlpha(alpha));
  }
}

}  // namespace engine
