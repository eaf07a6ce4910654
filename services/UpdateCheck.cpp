/*
 * Asks the update server whether a newer version should be offered and passes the answer to the
 * GameController. Start builds the address from the desktop settings and the current Query, then
 * runs a routine that waits for the reply. ParseReply turns the body into an UpdateStatus, or into
 * nothing when the reply has no usable "update" object. Problems with the request or the reply are
 * at most logged, and then no status is set.
 */
#include "services/UpdateCheck.h"

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "core/Constants.h"
#include "core/DataManager.h"
#include "core/GameController.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequest.h"
#include "engine/time/Routine.h"

QV_REGISTER_COMPONENT(CheckUpdateOnStart);

namespace UpdateCheck {

namespace {

// The search resumes behind the inserted value, so a value that contains the slot's own text is
// not replaced again, which could go on without end.
void ReplaceAll(std::string& text, const std::string& slot, const std::string& value) {
  for (size_t at = text.find(slot); at != std::string::npos;
       at = text.find(slot, at + value.size()))
    text.replace(at, slot.size(), value);
}

// A member that is not of the kind expected keeps the default; the server is told of by log.
void Read(const nlohmann::json& update, const char* key, int& out) {
  auto it = update.find(key);
  // A missing member is normal and keeps the default without a log line.
  if (it == update.end()) return;
  // Range-checked: 4294967297 must not read as 1.
  const bool fits = it->is_number_unsigned()
                        ? it->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                        : it->is_number_integer() && it->get<int64_t>() >= INT_MIN &&
                              it->get<int64_t>() <= INT_MAX;
  // Numbers with a fraction part fail both tests, even 3.0, since the parser stores them as
  // floating point. -1 passes through the signed branch.
  if (fits)
    out = static_cast<int>(it->get<int64_t>());
  else
    eng::Debug::LogWarning(std::string("Update check: \"update\".\"") + key +
                           "\": expected a whole number from " + std::to_string(INT_MIN) + " to " +
                           std::to_string(INT_MAX) + ", found " + it->dump());
}

void Read(const nlohmann::json& update, const char* key, std::string& out) {
  auto it = update.find(key);
  if (it == update.end()) return;
  // Nothing is converted: a bare 5 where text is expected is logged and the default stays.
  if (it->is_string())
    out = it->get<std::string>();
  else
    eng::Debug::LogWarning(std::string("Update check: \"update\".\"") + key +
                           "\": expected text, found " + it->dump());
}

// A member function, as every routine is (see Routine.h); one instance that outlives them all.
struct Request {
  eng::Routine GetDataUpdateVersionHandle(std::string url) const;
};
constexpr Request kRequest;

// The url is taken by value so that the routine owns its copy; a reference could dangle once the
// caller has returned and the routine is still waiting.
eng::Routine Request::GetDataUpdateVersionHandle(std::string url) const {
  // Held only here, so the request is released however the routine ends.
  std::shared_ptr<eng::WebOperation> op = eng::Platform::Get().web->SendGet(url);
  // A plain pointer in the awaited condition: the compiler mishandles temporaries there that own
  // something (a shared_ptr capture was released twice).
  eng::WebOperation* pending = op.get();
  co_await eng::WaitUntil{[pending] { return pending->isDone(); }};
  const eng::WebResponse& r = op->response();
  if (!r.error.empty()) eng::Debug::Log(r.error);
  if (!r.ok()) {
    eng::Debug::Log(r.error);
    co_return;
  }
  eng::Debug::Log("POST " + r.body);
  if (std::optional<UpdateStatus> status = ParseReply(r.body)) {
    // Looked up after the wait, because the controller that started the check may be gone when the
    // reply arrives.
    if (GameController* gc = GameController::Instance()) gc->SetUpdate(*status);
  }
}

}  // namespace

Query Query::Current() {
  eng::Platform& p = eng::Platform::Get();
  Query q;
  q.date_install = DataManager::TimeInstallGame().ToCultureString();
  q.version = Config::VersionCodeAll();
  q.deviceID = p.device->DeviceUniqueId();
  q.country = p.device->SystemLanguage();
  q.id_partner = Config::ID_GAME;
  q.packageName = Config::package_name;
  return q;
}

std::string RequestUrl(const eng::DesktopSettings& settings, const Query& query) {
  // All trailing slashes go, as the template is appended directly. A base that is empty or only
  // slashes yields an empty address, which Start takes as no check.
  std::string base = settings.updateControlUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) return {};
  std::string link = Config::LINK_SERVER_GET_VERSION_UPDATE;
  ReplaceAll(link, "{code}", eng::UrlEncode(settings.updateControlCode));
  // The position here is the slot number in the template: {0} is the install date, {1} the
  // version, up to {5} for the package name. Reordering the list would send values under the wrong
  // names.
  const std::string values[] = {
      query.date_install, std::to_string(query.version),    query.deviceID,
      query.country,      std::to_string(query.id_partner), query.packageName};
  for (int i = 0; i < 6; ++i)
    ReplaceAll(link, "{" + std::to_string(i) + "}", eng::UrlEncode(values[i]));
  return base + link;
}

std::optional<UpdateStatus> ParseReply(const std::string& body) {
  // Nesting depth is checked on the raw text first, so an overly deep reply is turned away before
  // the parser builds it.
  if (std::string deep = eng::JsonNestingError(body, eng::kMaxReplyDepth); !deep.empty()) {
    eng::Debug::LogWarning("Update check: the reply is " + deep);
    return std::nullopt;
  }
  // With exceptions switched off, bad input comes back as a discarded value, which the next test
  // catches.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) {
    eng::Debug::LogWarning("Update check: the reply is not JSON");
    return std::nullopt;
  }
  if (!j.is_object()) return std::nullopt;
  auto it = j.find("update");
  if (it == j.end() || !it->is_object()) return std::nullopt;
  // Starts from the defaults, and each Read replaces one member if it fits, so a single bad member
  // does not cost the rest of the reply.
  UpdateStatus s;
  Read(*it, "status", s.status);
  Read(*it, "offset_show", s.offset_show);
  Read(*it, "title", s.title);
  Read(*it, "description", s.description);
  Read(*it, "url_store", s.url_store);
  Read(*it, "url_store_ios", s.url_store_ios);
  Read(*it, "version", s.version);
  return s;
}

void Start(GameController& gc) {
  eng::Platform& p = eng::Platform::Get();
  const std::string url = RequestUrl(p.settings, Query::Current());
  if (url.empty()) {
    eng::Debug::Log("Update check: no update_control_url in the data folder's settings.json");
    return;
  }
  eng::StartRoutine(gc.gameObject(), kRequest.GetDataUpdateVersionHandle(url));
}

}  // namespace UpdateCheck

void CheckUpdateOnStart::Start() {
  // Does nothing when no GameController exists yet at this component's Start; the check is not
  // tried again from here.
  if (GameController* gc = GameController::Instance()) gc->GetDataUpdateVersion();
}
