#pragma once

namespace torvane {
namespace Helpers {

/// Whether to write the chatty warnings that are meant for an editor. The game has none to run in.
inline bool IsEnabledLogInEditor() { return false; }

}  // namespace Helpers
}  // namespace torvane
