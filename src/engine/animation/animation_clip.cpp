/*
 * Turns the YAML of a clip into curves over a time from 0 to 1, with the name of each track
 * deciding what its curve drives. `Describe` takes the length and the loop flag first, since the
 * check of events and the spacing of keys depend on them, then hands each track to `ReadTrack`.
 * There the keys pass through `ReadPoints` and `ReadCurve`, and the result is stored as one track,
 * or as three where a name stands for all the scale axes.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/base/strings.h"
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

/// In the order of `Channel`.
constexpr std::string_view kChannelNames[] = {"x", "y", "z", "rx", "ry", "rz", "sx", "sy", "sz", "active"};
/// The least height that a squash's width makes up for: as the height nears nought, the width would grow without end.
constexpr float kFlattestSquash = 0.1f;

/// A list is spread evenly over the clip; a map gives each value its time, as a part of the clip.
std::vector<Vector2> ReadPoints(const YamlNode& keys, bool closes) {
  std::vector<Vector2> points;
  if (keys.IsScalar()) {
    points.emplace_back(0, keys.As<float>());
  } else if (keys.IsList()) {
    // A list that closes leaves its last gap for the way back to the first value: four values
    // stand at 0, 0.25, 0.5 and 0.75, but at 0, 1/3, 2/3 and 1 when it does not close. At least
    // one gap is counted, so that a single value does not divide 0 by 0.
    const float gaps = std::max<float>(keys.Items().size() - (closes ? 0 : 1), 1);
    for (const YamlNode& value : keys.Items()) points.emplace_back(points.size() / gaps, value.As<float>());
  } else {
    for (const auto& [key, value] : keys.Entries()) {
      const std::optional<float> time = TryParseFloat(key);
      // The range test is negated so that a NaN fails as well; a time equal to the one before is
      // refused too.
      if (!time || !(*time >= 0 && *time <= 1) || (!points.empty() && *time <= points.back().x)) {
        value.Fail("the times of keys rise from 0 to 1");
      }
      points.emplace_back(*time, value.As<float>());
    }
  }
  if (points.empty()) keys.Fail("a track needs a key");
  return points;
}

AnimationCurve ReadCurve(const YamlNode& keys, bool loops, bool steps) {
  if (const YamlNode* straight = keys.Find("linear")) return AnimationCurve::Polyline(ReadPoints(*straight, false));

  std::vector<Vector2> points = ReadPoints(keys, loops);
  if (steps) {
    AnimationCurve curve;
    for (const Vector2 point : points) curve.AddKey({point.x, point.y, Infinity, Infinity});
    return curve;
  }
  if (loops) {
    // With the laps before and after, the curve runs smoothly through the seam.
    if (points.size() > 1 && points.back().x - points.front().x >= 1) points.pop_back();
    // The lap is moved out because `points` is filled anew from it: keys at 0 and 0.5 become -1,
    // -0.5, 0, 0.5, 1 and 1.5.
    const std::vector<Vector2> lap = std::exchange(points, {});
    for (const float shift : {-1.f, 0.f, 1.f}) {
      for (const Vector2 point : lap) points.emplace_back(point.x + shift, point.y);
    }
  }
  return AnimationCurve::Smooth(points);
}

}  // namespace

TORVANE_TYPE(AnimationClip);

void AnimationEvent::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, time);
  TORVANE_KEYS(archive, "signal", call);
  TORVANE_FIELDS(archive, with, on);
}

bool AnimationClip::DrivesProperties() const {
  // Relies on `Active` and `Field` being the last two values of `Channel`.
  return std::ranges::any_of(tracks, [](const AnimationTrack& track) { return track.channel >= Channel::Active; });
}

void AnimationClip::Describe(Archive& archive) {
  YamlNode trackKeys;
  TORVANE_FIELDS(archive, length, loop, events);
  archive.Field("tracks", trackKeys, {.only = Dialect::Content});
  if (!archive.Is(Dialect::Content)) return;

  if (!(length > 0)) archive.Fail("a clip needs a length above 0");
  for (const AnimationEvent& event : events) {
    if (!(event.time >= 0 && event.time <= length))
      archive.Fail(fmt::format("the event '{}' lies outside the clip", event.call));
  }
  // Events at the same time keep the order in which they were written.
  std::ranges::stable_sort(events, {}, &AnimationEvent::time);
  for (const auto& [name, keys] : trackKeys.Entries()) ReadTrack(name, keys);
}

void AnimationClip::ReadTrack(const std::string& name, const YamlNode& keys) {
  const std::vector<std::string> parts = Split(name, '.');
  const bool isField = parts.size() > 2;
  const std::string channel = parts.size() == 2 ? parts[1] : "";
  AnimationTrack track{.target = parts.empty() ? "" : parts[0], .curve = ReadCurve(keys, loop, channel == "active")};
  // Stores a copy, so `track` can be altered and added again.
  const auto add = [&](Channel which) {
    track.channel = which;
    tracks.push_back(track);
  };

  if (isField) {
    track.component = parts[1];
    track.field.assign(parts.begin() + 2, parts.end());
    add(Channel::Field);
  } else if (channel == "s") {
    for (const Channel axis : {Channel::ScaleX, Channel::ScaleY, Channel::ScaleZ}) add(axis);
  } else if (channel == "squash") {
    add(Channel::ScaleY);
    // The width makes up for the height, so that the volume stays.
    for (Keyframe& key : track.curve.keys) {
      // A height of 0.25 gives a width of 2, and 0.25 * 2 * 2 is 1. By the chain rule, the
      // height's tangents are multiplied by the derivative of 1 / sqrt(height), which is -0.5 *
      // width³, here -4.
      const float width = 1 / std::sqrt(std::max(key.value, kFlattestSquash));
      const float slope = -0.5f * width * width * width;
      key = {key.time, width, key.inTangent * slope, key.outTangent * slope};
    }
    add(Channel::ScaleX);
    add(Channel::ScaleZ);
  } else if (const auto* known = std::ranges::find(kChannelNames, channel); known != std::end(kChannelNames)) {
    add(static_cast<Channel>(known - kChannelNames));
  } else {
    keys.Fail("a track is OBJECT.x|y|z|rx|ry|rz|sx|sy|sz|s|squash|active, or OBJECT.Component.field");
  }
}

}  // namespace engine
