// The network's scripted twin for tests: queued answers, recorded requests, no sockets.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "online/network.h"

namespace online {

class ScriptedNetwork final : public Network {
 public:
  using Answer = std::function<Outcome<ByteSet>(const std::string& url)>;

  void setOnline(bool online);
  // Answers for the next requests, in order. With none queued a request fails.
  void queueBody(ByteSet body);
  void queueFailure(Failure failure);
  // An answer computed when the request arrives, on the requesting thread (it may block there).
  void queueAnswer(Answer answer);

  bool isOnline() override;
  Outcome<ByteSet> fetch(const std::string& url) override;
  // After close every request fails at once.
  void close() override;

  std::vector<std::string> requests() const;
  int onlineQuestions() const;
  bool closed() const;

 private:
  mutable std::mutex mutex_;
  bool online_ = true;
  bool closed_ = false;
  int onlineQuestions_ = 0;
  std::deque<Answer> answers_;
  std::vector<std::string> requests_;
};

}  // namespace online
