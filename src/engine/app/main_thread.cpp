#include "engine/app/main_thread.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"

namespace engine {
namespace detail {

/// All that other threads may touch.
struct Mailbox {
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::function<void()>> posted;
  std::set<uint64_t> finished;
  bool closed = false;
};

struct OutsideTicket {
  OutsideTicket(std::shared_ptr<Mailbox> mailbox, uint64_t number) : mailbox(std::move(mailbox)), number(number) {}
  ~OutsideTicket() { Finish(); }

  void Finish() {
    if (used.exchange(true)) return;
    const std::lock_guard lock(mailbox->mutex);
    mailbox->finished.insert(number);
    mailbox->arrived.notify_one();
  }

  const std::shared_ptr<Mailbox> mailbox;
  const uint64_t number;
  std::atomic<bool> used = false;
};

}  // namespace detail

namespace {

/// The main thread's side.
struct PostOffice {
  ~PostOffice() {
    const std::lock_guard lock(mailbox->mutex);
    mailbox->closed = true;
    mailbox->posted.clear();
  }

  const std::shared_ptr<detail::Mailbox> mailbox = std::make_shared<detail::Mailbox>();
  std::map<uint64_t, std::function<void()>> pending;
  std::map<uint64_t, std::jthread> workers;
  /// The end of the last work begun on a virtual clock.
  std::shared_future<void> lastInLine;
  uint64_t lastNumber = 0;
};

PerApp<PostOffice> office;

}  // namespace

MainThread::MainThread() : _mailbox(office->mailbox) {}

void MainThread::Post(std::function<void()> function) const {
  const std::lock_guard lock(_mailbox->mutex);
  if (!_mailbox->closed) _mailbox->posted.push_back(std::move(function));
}

OutsideWork::OutsideWork(std::function<void()> onFinished)
    : _ticket(std::make_shared<detail::OutsideTicket>(office->mailbox, ++office->lastNumber)) {
  office->pending.emplace(_ticket->number, std::move(onFinished));
}

void OutsideWork::Finish() const { _ticket->Finish(); }

void detail::RunOnWorker(std::function<void()> work, std::function<void()> onDone) {
  const OutsideWork outside(std::move(onDone));
  // On a virtual clock each work waits for the one begun before it. Requests made in one frame would otherwise reach
  // the server in whatever order their threads happened to run, and it would keep the last of two writes to one record
  // by the machine's timing, not by the play.
  std::shared_future<void> before;
  std::promise<void> ended;
  if (Application::Exists() && Application::Current().HasVirtualClock()) {
    before = std::exchange(office->lastInLine, ended.get_future().share());
  }
  office->workers.emplace(office->lastNumber, [outside, work = std::move(work), before = std::move(before),
                                               ended = std::move(ended)]() mutable {
    if (before.valid()) before.wait();
    work();
    ended.set_value();
    outside.Finish();
  });
}

void detail::AwaitOutsideWork() {
  Mailbox& mailbox = *office->mailbox;
  std::unique_lock lock(mailbox.mutex);
  mailbox.arrived.wait(lock, [&] { return mailbox.finished.size() == office->pending.size(); });
}

void detail::DeliverMail() {
  Mailbox& mailbox = *office->mailbox;
  std::unique_lock lock(mailbox.mutex);
  const auto posted = std::exchange(mailbox.posted, {});
  const auto finished = std::exchange(mailbox.finished, {});
  lock.unlock();

  for (const auto& function : posted) Guarded(function, "a posted function");
  for (const uint64_t number : finished) {
    office->workers.erase(number);
    const auto entry = office->pending.extract(number);
    if (entry.mapped()) Guarded(entry.mapped(), "the end of outside work");
  }
}

}  // namespace engine
