/*
 * Keeps a time-ordered list of pending reminders in memory and mirrors it to a JSON file.
 * Construction loads that file and drops what is overdue; after that, scheduling, cancelling and
 * polling change the list first and then rewrite the whole file. Polling relies on the list being
 * sorted, so whatever adds entries has to sort before it returns. Channels are not stored, so they
 * have to be supplied through Initialize before anything can be scheduled.
 */
#include "platform/notify/local_notifications.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "platform/core/atomic_file.h"
#include "platform/core/error_boundary.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace cancha::notify {

namespace {

using Json = nlohmann::json;
using Millis = std::chrono::milliseconds;

int64_t ToMillis(TimePoint t) {
  // The file holds whole milliseconds, so a finer clock loses its remainder and a reloaded time
  // can differ from the original by less than 1 ms.
  return std::chrono::duration_cast<Millis>(t.time_since_epoch()).count();
}

TimePoint FromMillis(int64_t ms) {
  return TimePoint(std::chrono::duration_cast<WallClock::duration>(Millis(ms)));
}

bool ReadEntry(const Json& j, Notification& n) {
  if (!j.is_object()) return false;
  const auto id = j.find("id");
  const auto channel = j.find("channel");
  const auto title = j.find("title");
  const auto body = j.find("body");
  const auto due = j.find("due");
  // The upper bound leaves room for Load to compute the highest id plus one without overflowing an
  // int.
  if (id == j.end() || !id->is_number_integer() || id->get<int64_t>() <= 0 ||
      id->get<int64_t>() >= INT_MAX) {
    return false;
  }
  if (channel == j.end() || !channel->is_string() || title == j.end() || !title->is_string() ||
      body == j.end() || !body->is_string() || due == j.end() || !due->is_number_integer()) {
    return false;
  }
  // Nothing is written to n until the required fields have passed, so a refused entry leaves it
  // untouched. A missing or non-boolean "reschedule" does not refuse the entry; it reads as false.
  n.id = static_cast<int>(id->get<int64_t>());
  n.channelId = channel->get<std::string>();
  n.titleKey = title->get<std::string>();
  n.bodyKey = body->get<std::string>();
  n.deliveryTime = FromMillis(due->get<int64_t>());
  const auto reschedule = j.find("reschedule");
  n.reschedule = reschedule != j.end() && reschedule->is_boolean() && reschedule->get<bool>();
  return true;
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file, NowFn now)
    : file_(file.empty() ? DataDir() / "reminders.json" : std::move(file)),
      now_(now ? std::move(now) : NowFn([] { return WallClock::now(); })) {
  // Load calls now_ and adjusts nextId_, so it runs in the body, after the members are set up.
  Load();
}

void LocalNotifications::Initialize(std::vector<Channel> channels) {
  channels_ = std::move(channels);
}

Notification LocalNotifications::Create(std::string_view titleKey, std::string_view bodyKey,
                                        TimePoint deliveryTime, bool reschedule) {
  Notification n;
  n.titleKey = std::string(titleKey);
  n.bodyKey = std::string(bodyKey);
  n.deliveryTime = deliveryTime;
  n.reschedule = reschedule;
  return n;
}

int LocalNotifications::Schedule(Notification n, std::string_view channelId) {
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const Channel& c) { return c.id == channelId; });
  // The check comes before an id is taken, so a refused reminder uses up no number and causes no
  // write.
  if (!known) {
    Log("reminders: unknown channel \"" + std::string(channelId) + "\"; \"" + n.titleKey +
        "\" not scheduled");
    return 0;
  }
  n.id = nextId_++;
  n.channelId = std::string(channelId);
  const int id = n.id;
  pending_.push_back(std::move(n));
  Sort();
  // A failed write does not undo the scheduling: the id is still returned and lastSaveOk_ turns
  // false.
  Save();
  return id;
}

int LocalNotifications::ScheduleIn(std::string_view channelId, std::string_view titleKey,
                                   std::string_view bodyKey, std::chrono::seconds delay,
                                   bool reschedule) {
  return Schedule(Create(titleKey, bodyKey, now_() + delay, reschedule), channelId);
}

bool LocalNotifications::Cancel(int id) {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [id](const Notification& n) { return n.id == id; });
  if (it == pending_.end()) return false;
  // Erasing keeps the others in order, so no sort is needed.
  pending_.erase(it);
  Save();
  return true;
}

void LocalNotifications::CancelAll() {
  if (pending_.empty()) return;
  // nextId_ is left alone, so an id handed out earlier does not come to mean a new reminder.
  pending_.clear();
  Save();
}

std::vector<Notification> LocalNotifications::Pending() const { return pending_; }

int LocalNotifications::Poll() {
  if (pending_.empty()) return 0;
  const TimePoint now = now_();
  // The front entry is the soonest, so this one comparison settles the usual frame without a scan
  // or a write.
  if (pending_.front().deliveryTime > now) return 0;
  // Take the due ones out and save before telling anyone, so a handler that
  // schedules or cancels sees (and writes) the list without them.
  const auto firstLater = std::find_if(pending_.begin(), pending_.end(),
                                       [now](const Notification& n) { return n.deliveryTime > now; });
  std::vector<Notification> due(pending_.begin(), firstLater);
  pending_.erase(pending_.begin(), firstLater);
  Save();
  // The loop walks its own copy, so a handler may change pending_ freely. Cancelling a reminder of
  // this same batch returns false, and it is still delivered. Without a handler the due ones are
  // removed and counted all the same.
  for (const Notification& n : due) {
    if (onDelivered_) Guarded("reminder delivered", [&] { onDelivered_(n); });
  }
  return static_cast<int>(due.size());
}

void LocalNotifications::Sort() {
  std::stable_sort(pending_.begin(), pending_.end(), [](const Notification& a, const Notification& b) {
    return a.deliveryTime != b.deliveryTime ? a.deliveryTime < b.deliveryTime : a.id < b.id;
  });
}

void LocalNotifications::Load() {
  std::error_code ec;
  // No file is the normal first run: the list stays empty and ids start at 1.
  if (!std::filesystem::exists(file_, ec)) return;
  std::string text;
  if (!ReadFile(file_, text)) {
    // Moving the file aside keeps its content from being overwritten by the next Save, which
    // writes to the same path.
    Log("reminders: cannot read " + file_.string() + "; moved aside as " + MoveAside(file_).string());
    return;
  }
  const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a parse error comes back as a discarded value. The contains test has to
  // precede root["reminders"], because indexing a const object with a missing key is undefined.
  if (root.is_discarded() || !root.is_object() || !root.contains("reminders") ||
      !root["reminders"].is_array()) {
    Log("reminders: " + file_.string() + " is damaged; moved aside as " + MoveAside(file_).string());
    return;
  }
  bool damaged = false;
  int maxId = 0;
  for (const Json& entry : root["reminders"]) {
    Notification n;
    if (!ReadEntry(entry, n)) {
      damaged = true;
      continue;
    }
    // Taken before overdue entries are dropped, so their ids count too.
    maxId = std::max(maxId, n.id);
    pending_.push_back(std::move(n));
  }
  if (const auto next = root.find("nextId"); next != root.end() && next->is_number_integer() &&
                                             next->get<int64_t>() > 0 && next->get<int64_t>() < INT_MAX) {
    nextId_ = static_cast<int>(next->get<int64_t>());
  }
  // The stored counter is not trusted alone: with ids 3 and 7 in the file and a nextId of 5, the
  // next id becomes 8.
  nextId_ = std::max(nextId_, maxId + 1);

  const TimePoint now = now_();
  const auto missed = std::count_if(pending_.begin(), pending_.end(),
                                    [now](const Notification& n) { return n.deliveryTime <= now; });
  std::erase_if(pending_, [now](const Notification& n) { return n.deliveryTime <= now; });
  Sort();
  if (missed > 0) Log("reminders: " + std::to_string(missed) + " fell due while the game was closed");
  if (damaged) {
    // Keep the original for inspection; the readable reminders go on.
    Log("reminders: some entries of " + file_.string() + " are damaged; original moved aside as " +
        MoveAside(file_).string());
  }
  if (damaged || missed > 0) Save();
}

void LocalNotifications::Save() {
  Json list = Json::array();
  for (const Notification& n : pending_) {
    // Each inner pair starts with a string, so the JSON library builds an object here, not an
    // array of arrays.
    list.push_back({{"id", n.id},
                    {"channel", n.channelId},
                    {"title", n.titleKey},
                    {"body", n.bodyKey},
                    {"due", ToMillis(n.deliveryTime)},
                    {"reschedule", n.reschedule}});
  }
  const Json root = {{"version", 1}, {"nextId", nextId_}, {"reminders", std::move(list)}};
  std::string error;
  // Replace invalid UTF-8 rather than throw: a key is never worth losing the file.
  lastSaveOk_ = WriteFileAtomic(file_, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n",
                                &error);
  if (!lastSaveOk_) Log("reminders: cannot save " + file_.string() + ": " + error);
}

}  // namespace cancha::notify
