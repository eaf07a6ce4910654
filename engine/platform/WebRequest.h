#pragma once
// GET requests to web endpoints. A request never throws: a failure is an answer with status 0
// (or the server's error status) and an error text.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/JsonNesting.h"

namespace eng {

struct WebResponse {
  int status = 0;  // HTTP status; 0 when no reply came
  std::string body;
  std::string error;  // empty on success; set for network errors and statuses of 400 and up
  bool ok() const { return error.empty(); }
};

// A request under way; routines wait on isDone(), then read response() on the main thread.
class WebOperation {
 public:
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Meaningful once isDone().
  const WebResponse& response() const { return response_; }
  void Finish(WebResponse r) {
    response_ = std::move(r);
    done_.store(true, std::memory_order_release);
  }

 private:
  std::atomic<bool> done_{false};
  WebResponse response_;
};

class IWebRequest {
 public:
  virtual ~IWebRequest() = default;
  // Blocks until the answer (or the timeout).
  virtual WebResponse Get(const std::string& url) = 0;
  // Starts a request. This default answers at once; the HTTP client runs it on a worker thread.
  virtual std::shared_ptr<WebOperation> SendGet(const std::string& url);
};

// Percent-encoding of a query value (RFC 3986 unreserved characters stay as they are).
std::string UrlEncode(std::string_view text);

// Bounds every server reply keeps: a larger body is refused while it arrives, and JSON that nests
// deeper is refused before it is parsed (turning it to text again would run out of stack).
inline constexpr size_t kMaxReplyBytes = size_t{1} << 20;
inline constexpr int kMaxReplyDepth = 64;

// A real HTTP client. HTTPS works when the build has OpenSSL, else it answers an error.
// timeoutSeconds bounds the connection, each read and the whole request together; a body over
// maxBodyBytes is refused.
class HttpWebRequest : public IWebRequest {
 public:
  explicit HttpWebRequest(double timeoutSeconds = 10, size_t maxBodyBytes = kMaxReplyBytes);
  // Stops requests still running; one that cannot be stopped at once (still connecting) is left
  // to end alone, so closing the game never waits on a server.
  ~HttpWebRequest() override;
  WebResponse Get(const std::string& url) override;
  std::shared_ptr<WebOperation> SendGet(const std::string& url) override;
  static bool SupportsHttps();

  struct Call;  // one request's state, shared with its threads

 private:
  double timeout_;
  size_t maxBody_;
  std::mutex mutex_;
  struct Worker {
    std::thread thread;
    std::shared_ptr<Call> call;
  };
  std::vector<Worker> workers_;
};

// Answers from a table: the longest matching URL prefix, else the default body, else an
// unreachable host. Offline (isOnline says false) every request fails. Records every URL.
class ScriptedWebRequest : public IWebRequest {
 public:
  void Answer(std::string urlPrefix, int status, std::string body);
  void AnswerError(std::string urlPrefix, std::string error);
  void SetDefaultBody(std::string body);
  void ClearAnswers();
  WebResponse Get(const std::string& url) override;

  std::function<bool()> isOnline;
  std::vector<std::string> requests;

 private:
  struct Rule {
    std::string prefix;
    WebResponse response;
  };
  std::vector<Rule> rules_;
  bool hasDefault_ = false;
  std::string defaultBody_;
};

}  // namespace eng
