#include "engine/platform/WebRequest.h"

#include <httplib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<WebOperation> IWebRequest::SendGet(const std::string& url) {
  auto op = std::make_shared<WebOperation>();
  op->Finish(Get(url));
  return op;
}

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

namespace {

struct ParsedUrl {
  std::string scheme, host, target;
  int port = 0;
};

// scheme://host[:port][/path][?query]; empty error when it parsed.
std::string ParseUrl(const std::string& url, ParsedUrl& out) {
  const size_t sep = url.find("://");
  if (sep == std::string::npos) return "no scheme in URL";
  for (size_t i = 0; i < sep; ++i)
    out.scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
  if (out.scheme != "http" && out.scheme != "https")
    return "unsupported scheme \"" + out.scheme + "\"";
  size_t pos = sep + 3;
  const size_t end = url.find_first_of("/?#", pos);
  std::string authority = url.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  if (const size_t at = authority.rfind('@'); at != std::string::npos)
    authority.erase(0, at + 1);  // user info is not sent
  std::string portText;
  if (!authority.empty() && authority[0] == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return "unclosed [ in host";
    out.host = authority.substr(1, close - 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return "bad text after host";
      portText = authority.substr(close + 2);
    }
  } else if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
    out.host = authority.substr(0, colon);
    portText = authority.substr(colon + 1);
  } else {
    out.host = authority;
  }
  if (out.host.empty()) return "no host in URL";
  out.port = out.scheme == "https" ? 443 : 80;
  if (!portText.empty()) {
    int p = 0;
    for (char c : portText) {
      if (!std::isdigit(static_cast<unsigned char>(c)) || p > 65535) return "bad port";
      p = p * 10 + (c - '0');
    }
    if (p < 1 || p > 65535) return "bad port";
    out.port = p;
  }
  out.target = end == std::string::npos ? "/" : url.substr(end);
  if (const size_t hash = out.target.find('#'); hash != std::string::npos) out.target.erase(hash);
  if (out.target.empty() || out.target[0] != '/') out.target.insert(0, "/");
  return {};
}

}  // namespace

struct HttpWebRequest::Call {
  std::string url;
  double timeout = 10;
  size_t maxBody = kMaxReplyBytes;

  std::mutex mutex;  // guards the fields below
  std::condition_variable changed;
  bool fetched = false;   // result holds what the fetch answered
  bool stopped = false;   // the owner is going away
  bool answered = false;  // the operation has its answer
  WebResponse result;
  std::shared_ptr<WebOperation> op;

  // Read by the fetch between reads: set once the request is given up.
  std::atomic<bool> cut{false};
  // The connected client's stop, so a read that waits on the server can be cut short. Its own
  // lock: stopping can wait for a connection to be made, and nothing else may wait on that.
  std::mutex clientMutex;
  std::function<void()> stopClient;
};

namespace {

using Call = HttpWebRequest::Call;

// After the deadline the fetch gets this long to notice it was stopped.
constexpr auto kGrace = std::chrono::milliseconds(500);

std::string Where(const ParsedUrl& u) { return u.host + ":" + std::to_string(u.port); }

template <class ClientT>
WebResponse Run(ClientT& cli, const ParsedUrl& u, Call& call) {
  const auto sec = static_cast<time_t>(call.timeout);
  const auto usec = static_cast<time_t>((call.timeout - static_cast<double>(sec)) * 1e6);
  cli.set_connection_timeout(sec, usec);
  cli.set_read_timeout(sec, usec);
  cli.set_write_timeout(sec, usec);
  cli.set_follow_location(true);
  WebResponse r;
  if (call.cut) {
    r.error = "Request to " + Where(u) + " stopped";
    return r;
  }
  // Registered for the watch while the client lives, however the request ends.
  struct Registered {
    Call& call;
    Registered(Call& c, ClientT& cli) : call(c) {
      std::lock_guard<std::mutex> lock(call.clientMutex);
      call.stopClient = [&cli] { cli.stop(); };
    }
    ~Registered() {
      std::lock_guard<std::mutex> lock(call.clientMutex);
      call.stopClient = nullptr;
    }
  } registered(call, cli);
  bool tooBig = false;
  std::string body;
  auto res = cli.Get(
      u.target,
      [&](const httplib::Response& head) {
        // A body announced too big is refused before a byte of it is read.
        const std::string length = head.get_header_value("Content-Length");
        if (!length.empty() && std::strtoull(length.c_str(), nullptr, 10) > call.maxBody)
          tooBig = true;
        return !tooBig && !call.cut;
      },
      [&](const char* data, size_t size) {
        if (call.cut) return false;
        if (size > call.maxBody - body.size()) {
          tooBig = true;
          return false;
        }
        body.append(data, size);
        return true;
      },
      [&](uint64_t, uint64_t) { return !call.cut.load(); });
  if (tooBig) {
    r.status = res ? res->status : 0;
    r.error = "Reply from " + Where(u) + " is larger than " + std::to_string(call.maxBody) +
              " bytes; refused";
    return r;
  }
  if (!res) {
    r.error = "Request to " + Where(u) + " failed (" + httplib::to_string(res.error()) + ")";
    return r;
  }
  r.status = res->status;
  r.body = std::move(body);
  if (r.status >= 400)
    r.error =
        "HTTP/1.1 " + std::to_string(r.status) + (res->reason.empty() ? "" : " " + res->reason);
  return r;
}

WebResponse Fetch(Call& call) {
  WebResponse r;
  try {
    ParsedUrl u;
    if (std::string err = ParseUrl(call.url, u); !err.empty()) {
      r.error = "Bad URL \"" + call.url + "\": " + err;
      return r;
    }
    if (u.scheme == "https") {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
      httplib::SSLClient cli(u.host, u.port);
      return Run(cli, u, call);
#else
      r.error = "HTTPS is not available in this build";
      return r;
#endif
    }
    httplib::Client cli(u.host, u.port);
    return Run(cli, u, call);
  } catch (const std::exception& e) {
    r = {};
    r.error = std::string("Request failed: ") + e.what();
  } catch (...) {
    r = {};
    r.error = "Request failed";
  }
  return r;
}

// Runs the fetch on a thread of its own and answers by the deadline whatever the server does.
// Touches only the call, never the client object, and logs nothing: the log's sinks belong to
// the main thread.
WebResponse Deliver(const std::shared_ptr<Call>& call) {
  std::thread fetcher;
  try {
    fetcher = std::thread([call] {
      WebResponse r = Fetch(*call);
      std::lock_guard<std::mutex> lock(call->mutex);
      call->result = std::move(r);
      call->fetched = true;
      call->changed.notify_all();
    });
  } catch (const std::exception& e) {
    WebResponse r;
    r.error = std::string("Cannot start request: ") + e.what();
    return r;
  }
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(call->timeout));
  std::unique_lock<std::mutex> lock(call->mutex);
  call->changed.wait_until(lock, deadline, [&] { return call->fetched || call->stopped; });
  const bool late = !call->fetched;
  if (late) {
    call->cut = true;
    // Stopped again until it ends: a stop that comes before the request is sent does nothing.
    const auto giveUp = std::chrono::steady_clock::now() + kGrace;
    while (!call->fetched && std::chrono::steady_clock::now() < giveUp) {
      lock.unlock();
      {
        std::lock_guard<std::mutex> clientLock(call->clientMutex);
        if (call->stopClient) call->stopClient();
      }
      lock.lock();
      call->changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return call->fetched; });
    }
  }
  WebResponse r;
  if (!late) {
    r = std::move(call->result);
  } else {
    ParsedUrl u;
    ParseUrl(call->url, u);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", call->timeout);
    r.error = call->stopped ? "Request to " + Where(u) + " stopped: the game is closing"
                            : "Request to " + Where(u) + " took longer than " + seconds + " s";
  }
  const bool joinable = call->fetched;
  lock.unlock();
  // A fetch still looking up or connecting cannot be interrupted; it ends alone, holding only
  // the call.
  if (joinable)
    fetcher.join();
  else
    fetcher.detach();
  return r;
}

}  // namespace

HttpWebRequest::HttpWebRequest(double timeoutSeconds, size_t maxBodyBytes)
    : timeout_(timeoutSeconds > 0 && std::isfinite(timeoutSeconds) ? timeoutSeconds : 10),
      maxBody_(maxBodyBytes) {}

HttpWebRequest::~HttpWebRequest() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& w : workers_) {
    std::lock_guard<std::mutex> callLock(w.call->mutex);
    w.call->stopped = true;
    w.call->changed.notify_all();
  }
  // Each answers within the grace once stopped, unless its stop waits on a connection.
  const auto deadline = std::chrono::steady_clock::now() + 2 * kGrace;
  for (auto& w : workers_) {
    std::unique_lock<std::mutex> callLock(w.call->mutex);
    const bool answered =
        w.call->changed.wait_until(callLock, deadline, [&] { return w.call->answered; });
    callLock.unlock();
    if (answered)
      w.thread.join();
    else
      w.thread.detach();
  }
}

bool HttpWebRequest::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  return true;
#else
  return false;
#endif
}

WebResponse HttpWebRequest::Get(const std::string& url) {
  auto call = std::make_shared<Call>();
  call->url = url;
  call->timeout = timeout_;
  call->maxBody = maxBody_;
  WebResponse r = Deliver(call);
  if (!r.ok()) Debug::LogWarning("Web: GET " + url + ": " + r.error);
  return r;
}

std::shared_ptr<WebOperation> HttpWebRequest::SendGet(const std::string& url) {
  auto op = std::make_shared<WebOperation>();
  auto call = std::make_shared<Call>();
  call->url = url;
  call->timeout = timeout_;
  call->maxBody = maxBody_;
  call->op = op;
  std::lock_guard<std::mutex> lock(mutex_);
  // Answered workers are joined here so the list stays short.
  for (size_t i = 0; i < workers_.size();) {
    if (workers_[i].call->op->isDone()) {
      workers_[i].thread.join();
      workers_.erase(workers_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  try {
    workers_.reserve(workers_.size() + 1);  // so a started thread is never dropped by a throw
    workers_.push_back({std::thread([call] {
                          WebResponse r = Deliver(call);
                          call->op->Finish(std::move(r));
                          std::lock_guard<std::mutex> callLock(call->mutex);
                          call->answered = true;
                          call->changed.notify_all();
                        }),
                        call});
  } catch (const std::exception& e) {
    WebResponse r;
    r.error = std::string("Cannot start request: ") + e.what();
    op->Finish(std::move(r));
  }
  return op;
}

void ScriptedWebRequest::Answer(std::string urlPrefix, int status, std::string body) {
  WebResponse r;
  r.status = status;
  r.body = std::move(body);
  if (status >= 400 || status <= 0) r.error = "HTTP/1.1 " + std::to_string(status);
  rules_.push_back({std::move(urlPrefix), std::move(r)});
}

void ScriptedWebRequest::AnswerError(std::string urlPrefix, std::string error) {
  WebResponse r;
  r.error = std::move(error);
  rules_.push_back({std::move(urlPrefix), std::move(r)});
}

void ScriptedWebRequest::SetDefaultBody(std::string body) {
  hasDefault_ = true;
  defaultBody_ = std::move(body);
}

void ScriptedWebRequest::ClearAnswers() {
  rules_.clear();
  hasDefault_ = false;
  defaultBody_.clear();
}

WebResponse ScriptedWebRequest::Get(const std::string& url) {
  requests.push_back(url);
  WebResponse r;
  if (isOnline && !isOnline()) {
    r.error = "Cannot resolve destination host";
    return r;
  }
  // The longest prefix wins; among equal ones the latest.
  const Rule* best = nullptr;
  for (const Rule& rule : rules_)
    if (url.compare(0, rule.prefix.size(), rule.prefix) == 0 &&
        (!best || rule.prefix.size() >= best->prefix.size()))
      best = &rule;
  if (best) return best->response;
  if (hasDefault_) {
    r.status = 200;
    r.body = defaultBody_;
    return r;
  }
  r.error = "Cannot connect to destination host";
  return r;
}

}  // namespace eng
