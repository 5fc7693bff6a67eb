// error: ignoring return value
#include "engine/async/task.h"

engine::Task<> Open();

// A task is awaited, kept, or let go with `Forget()`.
void OpenLater() { Open(); }
