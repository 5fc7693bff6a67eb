// error: a coroutine takes its parameters by value
#include "engine/async/task.h"

engine::Task<int> Answer(int value) {
  return [value]() -> engine::Task<int> { co_return value; }();
}
