// error: a coroutine takes its parameters by value
#include <string>

#include "engine/async/task.h"

engine::Task<size_t> Measure(const std::string& text) { co_return text.size(); }
