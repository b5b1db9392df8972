// The pack session: starts each run on a thread of its own and passes pause, resume and stop to it.
#include "core/pack/pack_session.h"

// Stopping and then joining keeps the worker, which uses events_ and mutex_, from outliving the
// session.
PackSession::~PackSession() {
  currentControl()->stop();
  if (thread_.joinable()) thread_.join();
}

std::shared_ptr<PackControl> PackSession::currentControl() const {
  std::lock_guard lock(mutex_);
  return control_;
}

void PackSession::start(PackJobInputs inputs) {
  // The old thread must be joined before thread_ is reassigned, because assigning to a joinable
  // std::thread terminates the program.
  if (thread_.joinable()) {
    currentControl()->stop();
    thread_.join();
  }
  // Each run gets its own control, so an earlier stop does not carry over. The worker holds its
  // own copy, so the control outlives the swap.
  auto control = std::make_shared<PackControl>();
  {
    std::lock_guard lock(mutex_);
    control_ = control;
    running_ = true;
  }
  thread_ = std::thread([this, control, inputs = std::move(inputs)] {
    PackJobResult result = runPackJob(inputs, events_, *control);
    // The result and running_ change together under the lock, so lastResult and jobRunning never
    // see one without the other.
    std::lock_guard lock(mutex_);
    lastResult_ = result;
    running_ = false;
  });
}

void PackSession::pause() { currentControl()->pause(); }

void PackSession::resume() { currentControl()->resume(); }

bool PackSession::paused() const {
  std::shared_ptr<PackControl> control = currentControl();
  return control->paused() && !control->stopped();
}

void PackSession::stop() {
  currentControl()->stop();
  events_.stopped();
}

void PackSession::wait() {
  if (thread_.joinable()) thread_.join();
}

bool PackSession::jobRunning() const {
  std::lock_guard lock(mutex_);
  return running_;
}

PackJobResult PackSession::lastResult() const {
  std::lock_guard lock(mutex_);
  return lastResult_;
}
