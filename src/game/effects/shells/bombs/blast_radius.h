#pragma once

#include "game/effects/shells/shell_effect.h"

namespace torvane::BlastRadius {

/// Both bomb families keep their burst radius alike: the volley reads it as it is fired, and each bomb copies it as it
/// is added, so that a later change of the number leaves the bombs in flight alone.
template <class Config>
Shared<ShellConfigParams> Read(Shared<ShellConfigParams> config, float radius) {
  if (const auto bombs = config.template As<Config>()) bombs->_explosionRange = radius;
  return config;
}

template <class Config, class Element>
Shared<ShellElement> Carry(Shared<ShellElement> shell, const ShellConfigParams& config) {
  const auto bomb = shell.template As<Element>();
  if (const auto* bombs = dynamic_cast<const Config*>(&config); bomb && bombs)
    bomb->_explosionRange = bombs->_explosionRange;
  return shell;
}

}  // namespace torvane::BlastRadius
