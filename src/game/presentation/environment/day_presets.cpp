/*
 * Runs the cycle of an environment's looks by blending light, fog and materials from one preset to
 * the next. PlayLoopPresetFrom finds the preset to leave, asks the order for a name out of the
 * next row and starts a tween, whose completion calls PlayLoopPresetFrom again with the preset
 * just reached. The tween and its progress are held by the config asset, not by a scene object. No
 * loop starts until an order has been set.
 */
#include "game/presentation/environment/day_presets.h"

#include "engine/base/checked.h"
#include "engine/base/find_by.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/tween/tweens.h"

namespace torvane {

namespace {

constexpr char kLogPrefix[] = "[TIME PRESET]";

constexpr float kShortestBlend = 0.01f;
constexpr float kLoopStart = 0.01f;

}  // namespace

TORVANE_TYPE(DayPresetsOrderConfig);

// The loop picks the next preset from the row after the current one's: a row of no names, or an order of no rows,
// leaves it nothing to pick, so each is refused where it is written.
void DayPresetsOrderConfig::PresetArray::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, PresetNames, PresetTime);
  if (archive.IsReading() && PresetNames.empty())
    archive.Fail("PresetNames: the day's loop picks the next preset from a row, so it names one at least");
}

void DayPresetsOrderConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _presetsOrder, _startPresetName);
  if (archive.IsReading() && _presetsOrder.empty())
    archive.Fail("presetsOrder: the day's loop goes round its rows, so it has one at least");
}

// Takes the first row that names the preset and picks from the one after it, going round at the
// end: of three rows, row 2 leads to row 0. An unknown name leaves row at -1, so the pick comes
// from row 0.
std::pair<std::string, float> DayPresetsOrderConfig::GetNextPreset(std::string_view currentPreset) const {
  int row = -1;
  if (currentPreset.empty()) {
    row = Random::RangeInt(0, Count(_presetsOrder));
  } else {
    const auto found = std::ranges::find_if(
        _presetsOrder, [&](const PresetArray& each) { return Contains(each.PresetNames, currentPreset); });
    if (found != _presetsOrder.end()) row = static_cast<int>(found - _presetsOrder.begin());
  }
  const PresetArray& next = At(_presetsOrder, row + 1 < Count(_presetsOrder) ? row + 1 : 0);
  return {Random::Pick(next.PresetNames), next.PresetTime};
}

void MaterialLerpPreset::Lerp(float t) const {
  // An entry with any of its three materials unset is skipped.
  if (IsValid()) ApplyToThis->Lerp(*FromMaterial, *ToMaterial, t);
}

DayPreset::Materials DayPreset::GetBlendMaterialPresets(const Materials& fromMatPresets,
                                                        const Materials& toMatPresets) {
  // Pairs are made by index, so lists of different lengths give none: the materials stay as they
  // are, while light and fog still blend.
  if (fromMatPresets.size() != toMatPresets.size()) {
    LogError("Not equal material presets length");
    return {};
  }
  Materials pairs;
  for (size_t i = 0; i < fromMatPresets.size(); ++i) {
    // The blend runs between the two presets' ToMaterial looks, and neither FromMaterial is read.
    pairs.push_back({fromMatPresets[i].ApplyToThis, fromMatPresets[i].ToMaterial, toMatPresets[i].ToMaterial});
  }
  return pairs;
}

Tween DayPreset::StartBlendPresets(const Ref<Object>& owner, const BlendPresetsData& data) {
  // The lambda keeps its own copies of both presets, and the materials are paired once, not on
  // each tick.
  const auto apply =
      [data, materials = GetBlendMaterialPresets(data.From.MaterialLerpPresets, data.To.MaterialLerpPresets)](float t) {
        LightPreset::Lerp(data.From.LightPreset, data.To.LightPreset, t).ApplyToCurrentScene(data.DirectionalLight);
        FogPreset::Lerp(data.From.FogPreset, data.To.FogPreset, t).ApplyFog();
        for (const MaterialLerpPreset& material : materials) material.Lerp(t);
      };
  // So short a blend jumps to its end look, and OnTick is not called.
  if (data.Time < kShortestBlend) {
    apply(1);
    return {};
  }
  const auto tick = [apply, onTick = data.OnTick](float t) {
    apply(t);
    if (onTick) onTick(t);
  };
  // Time covers the part that is left, not the whole blend: with a StartValue of 0.4 and a Time of
  // 20, the remaining 0.6 takes all 20 seconds.
  return Tweens::Value(owner, data.StartValue, 1.0f, data.Time, tick).SetEase(Ease::Linear);
}

TORVANE_TYPE(DayPresetsConfig);

void DayPresetsConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, DayPresets); }

// Clears the event, so listeners have to subscribe after this call.
void DayPresetsConfig::InitPreset(Ref<Light> directionalLight) {
  OnNewApplyPreset.Clear();
  _directionalLight = std::move(directionalLight);
}

const DayPreset* DayPresetsConfig::GetRandomPreset(std::string_view skipPreset) const {
  std::vector<const DayPreset*> others;
  for (const DayPreset& preset : DayPresets) {
    if (preset.PresetName != skipPreset) others.push_back(&preset);
  }
  return others.empty() ? nullptr : Random::Pick(others);
}

// The result points into DayPresets and holds only until that list changes.
const DayPreset* DayPresetsConfig::FindOrSubstitute(const std::string& name, std::string_view skipPreset) const {
  if (const DayPreset* preset = FindBy(DayPresets, &DayPreset::PresetName, name)) return preset;
  LogWarning("{} Can't find preset : {} in {}", kLogPrefix, name, Name());
  return GetRandomPreset(skipPreset);
}

void DayPresetsConfig::PlayLoopPresetFrom(std::string presetName, float percentsComplete) {
  // Two blends at once would both write the scene's light and fog. The old one is also gone when a
  // check below returns early.
  KillLoop();
  const DayPreset* current = FindOrSubstitute(presetName, "");
  if (!current || !_dayPresetsOrderConfig) return;
  _progress.first = current->PresetName;
  // Asks by the requested name, even if a substitute stands in for it.
  const auto [nextName, time] = _dayPresetsOrderConfig->GetNextPreset(presetName);
  const DayPreset* next = FindOrSubstitute(nextName, current->PresetName);
  if (!next) return;

  LogInfo("{} Start blend presets, from: {} to: {}", kLogPrefix, current->PresetName, next->PresetName);
  const DayPreset::BlendPresetsData blend{
      *current, *next, _directionalLight, time, percentsComplete, {this, [this](float t) { _progress.second = t; }}};
  OnNewApplyPreset.Raise(blend.From.PresetName);
  _loopBlend = DayPreset::StartBlendPresets(this, blend).OnComplete({this, [this, name = blend.To.PresetName] {
                                                                       PlayLoopPresetFrom(name, kLoopStart);
                                                                     }});
}

void DayPresetsConfig::PlayLoop() {
  if (_loopBlend) {
    _loopBlend.Play();
  } else if (_dayPresetsOrderConfig) {
    PlayLoopPresetFrom(_dayPresetsOrderConfig->StartPresetName(), kLoopStart);
  }
}

std::optional<DayPresetProgress> DayPresetsConfig::GetLastLoopDayPresetCompleteValues() const {
  // The progress outlives its blend, so it is handed out only while a blend is held.
  return _loopBlend ? std::optional(_progress) : std::nullopt;
}

}  // namespace torvane
