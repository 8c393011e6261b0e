/*
 * Talks to the leaderboard service and falls back on a local file for the lists. SignIn stores the
 * token that Submit needs and the name that Marked looks for in the rows. Fetch parses an answer,
 * keeps its body on disk and hands out the marked rows; on failure it reads the kept body through
 * the same parser. Pending callbacks capture this, so the client has to stay at one address while
 * requests are under way.
 */
#include "online/leaderboard_client.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace cancha::online {
namespace {

using Json = nlohmann::json;

constexpr float kTimeout = 5.0f;

// The same keys serve for writing and reading the file; changing one loses sight of the lists
// already kept.
const char* ListKey(bool friends) { return friends ? "friends" : "world"; }

}  // namespace

LeaderboardClient::LeaderboardClient(std::string baseUrl, std::filesystem::path cacheFile)
    : base_(std::move(baseUrl)), cache_(cacheFile.empty() ? DataDir() / "leaderboard.json" : std::move(cacheFile)) {}

std::optional<std::vector<LeaderboardEntry>> LeaderboardClient::ParseRows(std::string_view body) {
  // Parsing without exceptions turns bad text into a discarded value, which is not an array and so
  // gives nullopt. An empty array is a valid list with no rows.
  const Json j = Json::parse(body, nullptr, false);
  if (!j.is_array()) return std::nullopt;
  std::vector<LeaderboardEntry> rows;
  for (const Json& r : j) {
    if (!r.is_object()) continue;
    const auto rank = r.find("rank");
    const auto name = r.find("name");
    const auto score = r.find("score");
    // The integer test is strict: a score of 12 passes, 12.0 or "12" drops the row.
    if (rank == r.end() || !rank->is_number_integer() || name == r.end() || !name->is_string() ||
        score == r.end() || !score->is_number_integer()) {
      continue;
    }
    LeaderboardEntry e;
    e.pos = rank->get<int>();
    e.name = name->get<std::string>();
    e.score = std::to_string(score->get<long long>());
    rows.push_back(std::move(e));
  }
  return rows;
}

LeaderboardList LeaderboardClient::Marked(std::vector<LeaderboardEntry> rows) const {
  LeaderboardList l;
  for (LeaderboardEntry& e : rows) {
    // Before sign-in name_ is empty, and the check stops a row with an empty name from being taken
    // for the user's.
    e.itsMe = !name_.empty() && e.name == name_;
    // Copied before the rows are moved out below. If several rows carry the name, the last one
    // ends up in me.
    if (e.itsMe) l.me = e;
  }
  l.people = std::move(rows);
  return l;
}

void LeaderboardClient::SignIn(const std::string& teamName, Done done) {
  // Here done runs inside this call, not in a later Poll, so callers must be ready for both.
  if (base_.empty()) {
    if (done) done(false);
    return;
  }
  http_.Post(base_ + "/leaderboard/signin", Json{{"name", teamName}}.dump(),
             [this, done](const net::HttpResponse& r) {
               const Json j = r.ok ? Json::parse(r.body, nullptr, false) : Json();
               // The name is taken from the answer rather than from teamName, because it is what
               // the rows are compared with. On failure an earlier token and name stay as they
               // were.
               const bool ok = j.is_object() && j.contains("token") && j["token"].is_string() &&
                               j.contains("name") && j["name"].is_string();
               if (ok) {
                 token_ = j["token"].get<std::string>();
                 name_ = j["name"].get<std::string>();
               } else {
                 Log("leaderboard: sign-in failed (" + (r.ok ? std::string("unreadable answer") : r.error) + ")");
               }
               if (done) done(ok);
             },
             kTimeout);
}

void LeaderboardClient::Submit(int score, Done done) {
  // Without a token nothing is sent, so a sign-in has to have succeeded first.
  if (base_.empty() || token_.empty()) {
    if (done) done(false);
    return;
  }
  http_.Post(base_ + "/leaderboard/score", Json{{"token", token_}, {"score", score}}.dump(),
             [done](const net::HttpResponse& r) {
               if (!r.ok) Log("leaderboard: score not submitted (" + r.error + ")");
               if (done) done(r.ok);
             },
             kTimeout);
}

void LeaderboardClient::Fetch(bool friends, ListDone done) {
  auto fromKept = [this, friends, done] {
    // With no list kept, the caller still gets a call, with an empty list.
    if (done) done(Marked(Kept(friends).value_or(std::vector<LeaderboardEntry>{})), false);
  };
  if (base_.empty()) {
    fromKept();
    return;
  }
  http_.Get(base_ + (friends ? "/leaderboard/friends" : "/leaderboard"),
            [this, friends, done, fromKept](const net::HttpResponse& r) {
              std::optional<std::vector<LeaderboardEntry>> rows;
              if (r.ok) rows = ParseRows(r.body);
              // Covers both a failed request and an answer that is not a list; neither one
              // overwrites the kept copy.
              if (!rows) {
                Log("leaderboard: " + std::string(ListKey(friends)) + " list not received (" +
                    (r.ok ? std::string("unreadable answer") : r.error) + "); showing the last one kept");
                fromKept();
                return;
              }
              // The body is stored unmarked, so a later read marks it with the name signed in at
              // that time.
              Keep(friends, r.body);
              if (done) done(Marked(std::move(*rows)), true);
            },
            kTimeout);
}

std::optional<std::vector<LeaderboardEntry>> LeaderboardClient::Kept(bool friends) const {
  std::string text;
  if (!ReadFile(cache_, text)) return std::nullopt;
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains(ListKey(friends))) return std::nullopt;
  // Turned back into text so that kept rows pass the same checks as fresh ones.
  return ParseRows(j[ListKey(friends)].dump());
}

void LeaderboardClient::Keep(bool friends, const std::string& body) {
  // Starts from the file's present content so that storing one list preserves the other. A file
  // that is missing or unreadable is replaced by a new object.
  Json all = Json::object();
  std::string text;
  if (ReadFile(cache_, text)) {
    Json old = Json::parse(text, nullptr, false);
    if (old.is_object()) all = std::move(old);
  }
  all[ListKey(friends)] = Json::parse(body, nullptr, false);
  std::string error;
  // A failed write is only logged; the list just received still reaches the caller.
  if (!WriteFileAtomic(cache_, all.dump(2) + "\n", &error)) Log("leaderboard: the lists could not be kept: " + error);
}

}  // namespace cancha::online
