#pragma once
// LocalNotifications: reminders the game leaves for the player ("your squad
// has its energy back"), scheduled for a wall-clock time.
//
// On the desktop there is no system service to hold them, so the pending
// reminders are kept in DataDir()/"reminders.json" (rewritten atomically on
// every change) and the game reports the ones that fall due while it runs
// through the delivered handler, which may show them as a toast. Title and
// body are localisation keys: they are stored as given and turned into text
// by whoever shows them, in the language of that moment.
//
// Reminders whose time passed while the game was closed are dropped when the
// file is read (logged): their moment is gone and the player is back anyway.
// A file that cannot be read as reminders is moved aside ("<name>.broken-<n>",
// never deleted) and the game goes on with what it could read.
//
// Not for: anything that must happen at a time (use the engine's timers);
// these are reminders only. Main thread only.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cancha::notify {

using WallClock = std::chrono::system_clock;
using TimePoint = WallClock::time_point;

/// A group of notifications (one per kind the player may mute).
struct Channel {
  std::string id;
  std::string name;
  std::string description;
};

struct Notification {
  int id = 0;                ///< given by Schedule; > 0
  std::string channelId;
  std::string titleKey;      ///< localisation key of the title
  std::string bodyKey;       ///< localisation key of the body
  TimePoint deliveryTime{};  ///< when it falls due (wall clock)
  bool reschedule = false;   ///< asked to survive a restart (the file keeps every reminder anyway)
};

class LocalNotifications {
 public:
  using DeliveredHandler = std::function<void(const Notification&)>;
  using NowFn = std::function<TimePoint()>;

  /// Reads the pending reminders of `file` (empty: DataDir()/"reminders.json").
  /// `now` gives the wall clock (tests pass their own).
  explicit LocalNotifications(std::filesystem::path file = {}, NowFn now = {});

  /// Replaces the known channels (done once at start-up).
  void Initialize(std::vector<Channel> channels);
  const std::vector<Channel>& channels() const { return channels_; }

  /// A reminder ready to schedule: keys and delivery time filled in.
  static Notification Create(std::string_view titleKey, std::string_view bodyKey,
                             TimePoint deliveryTime, bool reschedule = true);
  /// Schedules `n` on a known channel; returns its new id, or 0 (logged)
  /// when the channel is unknown. The id and channel of `n` are replaced.
  int Schedule(Notification n, std::string_view channelId);
  /// Schedules a reminder `delay` from now.
  int ScheduleIn(std::string_view channelId, std::string_view titleKey, std::string_view bodyKey,
                 std::chrono::seconds delay, bool reschedule = true);
  /// Removes a pending reminder; false when no pending one has that id.
  bool Cancel(int id);
  void CancelAll();
  /// Pending reminders, soonest first (equal times by id).
  std::vector<Notification> Pending() const;

  /// Runs for each reminder that falls due, inside Poll.
  void SetOnDelivered(DeliveredHandler h) { onDelivered_ = std::move(h); }
  /// Delivers, soonest first, every reminder whose time has come, removing
  /// it from the pending ones; returns how many. Cheap when none is due, so
  /// the engine may call it every frame.
  int Poll();

  /// False when the last write of the file failed (the reminders stay in memory).
  bool lastSaveOk() const { return lastSaveOk_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();
  void Save();
  void Sort();

  std::filesystem::path file_;
  NowFn now_;
  std::vector<Channel> channels_;
  std::vector<Notification> pending_;  // soonest first
  DeliveredHandler onDelivered_;
  int nextId_ = 1;
  bool lastSaveOk_ = true;
};

}  // namespace cancha::notify
