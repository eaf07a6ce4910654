// The update server's reply, read as the update check reads it.
#include <nlohmann/json.hpp>

#include "services/UpdateCheck.h"
#include "tests/fuzz/FuzzTarget.h"

QV_FUZZ_TARGET(update_reply) {
  if (auto status = UpdateCheck::ParseReply(std::string(input))) {
    // What was read is what the reply says, never a wrapped number.
    const auto j = nlohmann::json::parse(input, nullptr, false);
    QV_FUZZ_CHECK(j.is_object() && j.contains("update"));
    const auto& u = j["update"];
    if (auto it = u.find("version"); it != u.end() && it->is_number_integer())
      QV_FUZZ_CHECK(status->version == 0 || it->get<int64_t>() == status->version);
  }
}
