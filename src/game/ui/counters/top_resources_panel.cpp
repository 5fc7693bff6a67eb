/*
 * Shows or hides the counters of a strip by resource type, and writes a single amount into a text.
 */
#include "game/ui/counters/top_resources_panel.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/text.h"

namespace torvane {

TORVANE_TYPE(TopResourcesPanel);
TORVANE_TYPE(ResourcesAmount);

void TopResourcesPanel::Resource::Describe(Archive& archive) { TORVANE_FIELDS(archive, Type, View); }

void TopResourcesPanel::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _resources);
}

void TopResourcesPanel::ViewResources(const std::vector<std::string>& resourceTypes) {
  // Entries missing from the list are switched off too, so an empty list hides them all; a listed
  // type that has no entry is passed over.
  for (const Resource& resource : _resources) resource.View->SetActive(Contains(resourceTypes, resource.Type));
}

void ResourcesAmount::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _amount);
}

void ResourcesAmount::Set(std::string value) { _amount->SetText(std::move(value)); }

}  // namespace torvane
