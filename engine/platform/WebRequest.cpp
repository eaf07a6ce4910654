#include "engine/platform/WebRequest.h"

#include <httplib.h>

#include <cctype>
#include <cmath>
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

template <class ClientT>
WebResponse Run(ClientT& cli, const ParsedUrl& u, double timeoutSeconds) {
  const auto sec = static_cast<time_t>(timeoutSeconds);
  const auto usec = static_cast<time_t>((timeoutSeconds - static_cast<double>(sec)) * 1e6);
  cli.set_connection_timeout(sec, usec);
  cli.set_read_timeout(sec, usec);
  cli.set_write_timeout(sec, usec);
  cli.set_follow_location(true);
  WebResponse r;
  auto res = cli.Get(u.target.c_str());
  if (!res) {
    r.error = "Request to " + u.host + ":" + std::to_string(u.port) + " failed (" +
              httplib::to_string(res.error()) + ")";
    return r;
  }
  r.status = res->status;
  r.body = res->body;
  if (r.status >= 400)
    r.error =
        "HTTP/1.1 " + std::to_string(r.status) + (res->reason.empty() ? "" : " " + res->reason);
  return r;
}

}  // namespace

HttpWebRequest::HttpWebRequest(double timeoutSeconds)
    : timeout_(timeoutSeconds > 0 && std::isfinite(timeoutSeconds) ? timeoutSeconds : 10) {}

HttpWebRequest::~HttpWebRequest() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& w : workers_)
    if (w.thread.joinable()) w.thread.join();
}

bool HttpWebRequest::SupportsHttps() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
  return true;
#else
  return false;
#endif
}

WebResponse HttpWebRequest::Fetch(const std::string& url, double timeoutSeconds) {
  WebResponse r;
  try {
    ParsedUrl u;
    if (std::string err = ParseUrl(url, u); !err.empty()) {
      r.error = "Bad URL \"" + url + "\": " + err;
      return r;
    }
    if (u.scheme == "https") {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
      httplib::SSLClient cli(u.host, u.port);
      return Run(cli, u, timeoutSeconds);
#else
      r.error = "HTTPS is not available in this build";
      return r;
#endif
    }
    httplib::Client cli(u.host, u.port);
    return Run(cli, u, timeoutSeconds);
  } catch (const std::exception& e) {
    r = {};
    r.error = std::string("Request failed: ") + e.what();
  } catch (...) {
    r = {};
    r.error = "Request failed";
  }
  return r;
}

WebResponse HttpWebRequest::Get(const std::string& url) {
  WebResponse r = Fetch(url, timeout_);
  if (!r.ok()) Debug::LogWarning("Web: GET " + url + ": " + r.error);
  return r;
}

std::shared_ptr<WebOperation> HttpWebRequest::SendGet(const std::string& url) {
  auto op = std::make_shared<WebOperation>();
  std::lock_guard<std::mutex> lock(mutex_);
  // Finished workers are joined here so the list stays short.
  for (size_t i = 0; i < workers_.size();) {
    if (workers_[i].op->isDone()) {
      workers_[i].thread.join();
      workers_.erase(workers_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  try {
    const double timeout = timeout_;
    workers_.reserve(workers_.size() + 1);  // so a started thread is never dropped by a throw
    // The worker touches only the operation, never this object, and logs nothing: the log's
    // sinks belong to the main thread. The caller reports what it finds.
    workers_.push_back({std::thread([op, url, timeout] { op->Finish(Fetch(url, timeout)); }), op});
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
