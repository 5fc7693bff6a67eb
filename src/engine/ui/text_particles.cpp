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

/// A text is born at this share of its size, and grows to it over the first `kGrowShare` of its life.
constexpr float kBornSize = 0.5f;
/// Shares of a text's life.
constexpr float kGrowShare = 0.15f;
constexpr float kFadeShare = 0.35f;
constexpr float kTextOutline = 0.1f;
constexpr Vector2 kTextShadow{0, -2};
/// Between two texts side by side, as a share of their height.
constexpr float kSideGapShare = 0.5f;
/// Past the edge of the one that a text is moved off, so that rounding never leaves the two touching.
constexpr float kClearance = 0.5f;

/// Side by side, a gap keeps two amounts from reading as one bigger number.
float SideGap(Vector2 extent, Vector2 other) { return kSideGapShare * std::max(extent.y, other.y); }

/// What a new text must neither cover nor rise into: an older text where it shows now, or a box to keep clear of.
struct Obstacle {
  Vector2 at;
  Vector2 extent;
  /// How much nearer the new text comes to it from below before it ends.
  float catchUp;
};

/// A new text of one extent among the obstacles in a view's rectangle: where it would run into one, and where beside
/// one it would run into none.
class Crowd {
 public:
  Crowd(std::vector<Obstacle> obstacles, Vector2 extent, Rect area)
      : _obstacles(std::move(obstacles)), _extent(extent), _area(area) {}

  size_t Size() const { return _obstacles.size(); }

  /// The first obstacle that the text would cover, touch or rise into from there.
  std::optional<Obstacle> CoveredAt(Vector2 at) const {
    const auto covered = std::ranges::find_if(_obstacles, [&](const Obstacle& other) { return Covers(at, other); });
    if (covered == _obstacles.end()) return std::nullopt;
    return *covered;
  }

  /// Room just beside an obstacle, at the height of `position`, first on `firstSide` (-1 for the left) and then on the
  /// other: held down, a burst at one point spreads about the one it meets rather than hanging down from it in a long
  /// column, over whatever stands below.
  std::optional<Vector2> Beside(const Obstacle& other, Vector2 position, float firstSide) const {
    const float step = (_extent.x + other.extent.x) / 2 + SideGap(_extent, other.extent) + kClearance;
    for (const float side : {firstSide, -firstSide}) {
      const Vector2 at{other.at.x + side * step, position.y};
      const bool inView = at.x - _extent.x / 2 >= _area.XMin() && at.x + _extent.x / 2 <= _area.XMax();
      if (inView && !CoveredAt(at)) return at;
    }
    return std::nullopt;
  }

 private:
  bool Covers(Vector2 at, const Obstacle& other) const {
    const Vector2 reach = (_extent + other.extent) / 2;
    const float below = other.at.y - at.y;
    return std::abs(at.x - other.at.x) < reach.x + SideGap(_extent, other.extent) && below > -reach.y &&
           below < reach.y + other.catchUp;
  }

  std::vector<Obstacle> _obstacles;
  Vector2 _extent;
  Rect _area;
};

}  // namespace

TORVANE_TYPE(TextParticles);

void TextParticles::Describe(Archive& archive) {
  Graphic::Describe(archive);
  TORVANE_FIELDS(archive, startSize, lifetime, rise);
  TORVANE_OPTIONAL_FIELDS(archive, maxLift, useUnscaledTime);
}

float TextParticles::Clock() const { return useUnscaledTime ? Time::UnscaledNow() : Time::Now(); }

void TextParticles::Spawn(Vector3 position, std::string_view text, Color textColor, std::optional<float> size) {
  std::erase_if(_entries, [this](const Entry& entry) { return Clock() - entry.bornAt >= lifetime; });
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
  _entries.push_back({local, textColor, Clock(), std::move(layout)});
}

std::vector<Rect> TextParticles::ScreenRects() const {
  const Affine2 toScreen(GetRectTransform()->LocalToWorldMatrix());
  std::vector<Rect> rects;
  for (const Entry& entry : _entries) {
    if (Clock() - entry.bornAt >= lifetime) continue;
    const Vector2 extent = entry.layout.extent;
    rects.push_back(toScreen.Apply(Rect(RisenPosition(entry) - extent / 2, extent)));
  }
  return rects;
}

void TextParticles::StepOffOf(Rect box) {
  if (_entries.empty()) return;
  const Rect local = GetRectTransform()->ScreenRectToLocal(box);
  const Rect area = GetRectTransform()->GetRect();
  for (Entry& entry : _entries) {
    if (AgeOf(entry) >= 1) continue;
    const Vector2 extent = entry.layout.extent;
    entry.position += MoveOff(Rect(RisenPosition(entry) - extent / 2, extent), {&local, 1}, area);
  }
}

float TextParticles::AgeOf(const Entry& entry) const { return (Clock() - entry.bornAt) / lifetime; }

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
  // Each move goes above, or under, one of the others, so it is clear after as many moves up and as many down as there
  // are others.
  std::vector<Obstacle> others;
  for (const Entry& entry : _entries) others.push_back({RisenPosition(entry), entry.layout.extent, CatchUp(entry)});
  // A box to keep clear of stands still, so the new text catches it up by the whole of its own rise.
  for (const Rect& box : keepClear) {
    const Rect local = GetRectTransform()->ScreenRectToLocal(box);
    others.push_back({local.Center(), local.Size(), rise});
  }
  const Crowd crowd(std::move(others), extent, GetRectTransform()->GetRect());

  const float ceiling = position.y + maxLift;
  // Once under one, it only goes further down, or it could climb back onto the one that it left.
  bool under = false;
  for (size_t nudge = 0; nudge < 2 * crowd.Size(); ++nudge) {
    const std::optional<Obstacle> covered = crowd.CoveredAt(position);
    if (!covered) break;
    const float reach = (extent.y + covered->extent.y) / 2;
    under = under || covered->at.y + reach > ceiling;
    if (under) {
      // Texts thrown at one point take turns at which side they try first.
      const bool level = position.x == covered->at.x;
      const float firstSide = position.x < covered->at.x || (level && _entries.size() % 2 == 0) ? -1 : 1;
      if (const std::optional<Vector2> side = crowd.Beside(*covered, position, firstSide)) return *side;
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
      const Vector2 size = entry.layout.extent, gap{SideGap(extent, size), 0};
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
    const float growth = Lerp(kBornSize, 1, age / kGrowShare);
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
