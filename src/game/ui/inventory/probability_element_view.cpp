#include "game/ui/inventory/probability_element_view.h"

#include "engine/base/format.h"
#include "?Archive Text"

namespace torvane {

TORVANE_TYPE(ProbabilityElementView);

void ProbabilityElementView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _probability, _count);
}

void ProbabilityElementView::RefreshView(float percent, int count) {
  _probability->SetText(Format("{0:0.#}%", percent));
  _count->SetText(Format("x{0}", count));
}

}  // namespace torvane
