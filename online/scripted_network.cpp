// The scripted network: answers as queued, every request written down.
#include "online/scripted_network.h"

namespace online {

void ScriptedNetwork::setOnline(bool online) {
  std::lock_guard lock(mutex_);
  online_ = online;
}

void ScriptedNetwork::queueBody(ByteSet body) {
  queueAnswer([body = std::move(body)](const std::string&) { return Outcome<ByteSet>(body); });
}

void ScriptedNetwork::queueFailure(Failure failure) {
  queueAnswer([failure = std::move(failure)](const std::string&) { return Outcome<ByteSet>(failure); });
}

void ScriptedNetwork::queueAnswer(Answer answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(std::move(answer));
}

// Every call is counted, even while the network is offline, so tests can check how often the
// question was asked.
bool ScriptedNetwork::isOnline() {
  std::lock_guard lock(mutex_);
  ++onlineQuestions_;
  return online_;
}

// The url is recorded before the closed and empty checks, so failed requests still show in
// requests(). The answer runs after the lock is released, so a blocking answer does not hold up
// the other calls.
Outcome<ByteSet> ScriptedNetwork::fetch(const std::string& url) {
  Answer answer;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(url);
    if (closed_) return Failure{"the network is closed", url, 0};
    if (answers_.empty()) return Failure{"no answer queued", url, 0};
    answer = std::move(answers_.front());
    answers_.pop_front();
  }
  return answer(url);
}

void ScriptedNetwork::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

std::vector<std::string> ScriptedNetwork::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int ScriptedNetwork::onlineQuestions() const {
  std::lock_guard lock(mutex_);
  return onlineQuestions_;
}

bool ScriptedNetwork::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace online
