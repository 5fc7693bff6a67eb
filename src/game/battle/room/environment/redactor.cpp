/*
 * Lists the fields that the level editor's grid, render settings and environment record pass to
 * the archive.
 */
#include "game/battle/room/environment/redactor.h"

#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(RedactorGameField);
TORVANE_TYPE(EnvironmentRedactorData);

void RedactorGameField::Describe(Archive& archive) {
  // The base class describes its own fields first; those below are what the grid adds.
  Component::Describe(archive);
  TORVANE_FIELDS(archive, width, height, thickness, right, forward);
}

void RuntimeRendererSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, environmentColorLightning, fog, fogRange, fogColor);
}

void EnvironmentRedactorData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, rendererSettings, layout, createDate, sizeType);
}

}  // namespace torvane
