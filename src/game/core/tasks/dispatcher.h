#pragma once

#include <functional>
#include <mutex>
#include <thread>

#include "engine/inject/lifecycle.h"
#include "game/prelude.h"

namespace torvane {

/// Runs on the main thread, once a frame, the callbacks that any thread hands it.
class Dispatcher : public Object, public virtual ITickable {
 public:
  /// From any thread; from another than the main one, `fn` must capture no handle. On the main thread,
  /// pass an `Action<>` so that it ends with its owner. It never runs inside this call.
  void Invoke(std::function<void()> fn);

  bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

  /// Callbacks that are queued meanwhile wait for the next call.
  void InvokePending();
  void Tick() override { InvokePending(); }

 private:
  std::mutex _mutex;
  std::vector<std::function<void()>> _pending;
  const std::thread::id _mainThread = std::this_thread::get_id();
};

}  // namespace torvane
