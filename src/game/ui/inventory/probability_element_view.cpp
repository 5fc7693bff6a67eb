#include "game/ui/inventory/probability_element_view.h"

#include "engine/base/format.h"
#include "engine/serial/archive.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text.h"

namespace torvane {
namespace {

/// The chances are percents: the slider is full at a certain one.
constexpr float kCertain = 100;

}  // namespace

TORVANE_TYPE(ProbabilityElementView);

void ProbabilityElementView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _probability, _resourcesAmount, _slider);
}

void ProbabilityElementView::Set(float probability, int resourcesAmount) {
  _probability->SetText(Format("{0:0.##}%", probability));
  _resourcesAmount->SetText(std::to_string(resourcesAmount));
  _slider->SetMaxValue(kCertain);
  _slider->SetValue(probability);
}

}  // namespace torvane
