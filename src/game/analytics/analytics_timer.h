#pragma once

namespace torvane {

enum class AnalyticsTimer {
  DURATION_IN_PLAY,      // the current run
  PROGRESSION_DURATION,  // the current room
  DURATION_TILL_CLEAR,   // the current room, until its last enemy is dead
  LIFETIME_TIMER,        // all launches of this installation
  INIT_TIMER,            // the current start-up request
};

}  // namespace torvane
