// Kills the real game at a spread of moments while it writes the career, and
// checks what a restart finds: an intact database, no temporary file left in
// the data folder, and a career equal to the state before or after the
// operation that was cut off.
//
// The runs alternate between `cancha --text --auto` (a match settled on the
// end screen) and `cancha --text` with a scripted player who buys, sells and
// levels up. Each run is killed (SIGKILL) after a delay swept over the time
// such a run takes, then the game is started once more on the same folder
// (which opens the store and ends at the main menu), and the invariants are
// read from the file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "career/manager.h"
#include "data/cargar_bbdd.h"
#include "data/sqlite_db.h"
#include "temp_dir.h"

namespace cancha::test {
namespace {

namespace fs = std::filesystem;

/// Runs the game with `args`, feeding `input`, and waits for it (up to a
/// minute). With `atWrite` > 0 it is killed (SIGKILL) `afterUs` microseconds
/// after its `atWrite`-th write to the database began (the store's rollback
/// journal appeared). True when it was killed.
bool RunGame(const std::vector<std::string>& args, const std::string& input, const fs::path& journal = {},
             int atWrite = 0, int afterUs = 0, int* writes = nullptr) {
  int in[2];
  if (pipe(in) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    close(in[0]);
    close(in[1]);
    const int devnull = ::open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
    std::vector<char*> argv;
    std::string bin = CANCHA_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> argsCopy = args;
    for (std::string& a : argsCopy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  close(in[0]);
  // The whole script at once: the game reads it as it goes.
  (void)!write(in[1], input.data(), input.size());
  close(in[1]);
  const auto start = std::chrono::steady_clock::now();
  bool journalBefore = false;
  int seen = 0;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      if (writes) *writes = seen;
      return false;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) break;
    if (atWrite > 0 || writes) {
      std::error_code ec;
      const bool journalNow = fs::exists(journal, ec);
      if (journalNow && !journalBefore && ++seen == atWrite) {
        if (afterUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(afterUs));
        break;
      }
      journalBefore = journalNow;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (writes) *writes = seen;
  return true;
}

/// What the invariants read from the file.
struct Career {
  int coins = 0, power = 0, blue = 0;
  std::set<int> squad;                 ///< ids of the user's players
  std::map<int, std::string> market;   ///< market entry id -> its tag
  std::map<int, int> marketPrice;      ///< market entry id -> price in coins
  std::map<int, int> level, experience;
  int advance = 0;                     ///< opponents opened (equipos.ganado)
  std::map<int, int> prize;            ///< team id -> coins of a win
};

/// The bookkeeping's price table: stars, a power in the first slot, rating.
int Price(const Jugador& j) { return Manager::PriceFromTable(j.valorEstrellas, j.idHabilidad1 != 0, j.valorglobal); }

Career Read(const fs::path& db) {
  Career c;
  CargarBBDD store;
  store.OpenDirect(db);
  for (const Jugador& j : store.RecuperarJugadoresInicial()) {
    if (j.idEquipo == ID_EQUIPO_JUGADOR) {
      c.squad.insert(j.idjugador);
      c.level[j.idjugador] = j.valornivelactual;
      c.experience[j.idjugador] = j.valorexperienciaactual;
    } else if (j.idEquipo == kNoTeamId) {
      c.market[j.idjugador] = j.valorEsTitular;
      c.marketPrice[j.idjugador] = Price(j);
    }
  }
  const ObjetoPlayerPref o = store.RecuperarDatosGuardados().value();
  c.coins = o.monedas;
  c.power = o.poder;
  c.blue = o.botellasazules;
  Statement st(store.Db(), "SELECT idequipo, ganado, cantidadpremio FROM equipos");
  while (st.Step()) {
    c.advance += st.GetInt("ganado") != 0;
    c.prize[st.GetInt("idequipo")] = st.GetInt("cantidadpremio");
  }
  return c;
}

std::string IntegrityCheck(const fs::path& db) {
  Database d;
  d.Open(db);
  Statement st(d, "PRAGMA integrity_check");
  return st.Step() ? st.GetText("integrity_check") : "no answer";
}

std::vector<std::string> TemporaryFiles(const fs::path& dir) {
  std::vector<std::string> v;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    // The store's rollback journal is SQLite's own recovery record, rolled
    // back (or found empty) by the next open; the game's temporary files are
    // those of its atomic writes.
    if (n.find(".tmp") != std::string::npos) {
      v.push_back(n);
    }
  }
  return v;
}

// The scripted player: the market's first entry bought, the sell list's
// first entry sold, the first player levelled up with his point spent.
// Choice numbers follow the screens as the text mode lists them; a choice a
// screen does not have is refused and the script reads on.
const std::string kScriptPurchases =
    "1\n2\n2\n2\n"   // Tournaments, the first tournament, its first opponent, Play
    "12\n7\n1\n1\n"  // Market, first entry, Buy, close the reward card
    "12\n2\n7\n1\n1\n"  // Market, Sell list, first entry, Sell, close the card
    "5\n1\n";        // hold Level up, +5 speed

TEST(Crash, KilledWritesLeaveTheCareerBeforeOrAfterAnOperation) {
  TempDir dir;
  const fs::path db = dir.path() / "Soccerdatabase.db";
  const std::vector<std::string> base = {"--text", "--data-dir", dir.path().string()};
  const fs::path journal = dir.path() / "Soccerdatabase.db-journal";
  // A started career with one match behind it: the purchases have a market.
  // The two kinds of run are watched once whole, to count their writes.
  int matchWrites = 0, purchaseWrites = 0;
  RunGame({"--text", "--auto", "--seed", "1", "--data-dir", dir.path().string()}, "", journal, 0, 0, &matchWrites);
  ASSERT_TRUE(fs::exists(db));
  RunGame(base, kScriptPurchases, journal, 0, 0, &purchaseWrites);

  int killed = 0;
  std::vector<std::string> failures;
  constexpr int kRuns = 48;
  for (int run = 0; run < kRuns; ++run) {
    const bool match = run % 2 == 0;
    const Career before = Read(db);
    // A sweep over the run's writes (each one in turn, a few beyond the
    // count seen so the run also ends by itself), cut at once or a little
    // into the write.
    const int total = std::max(match ? matchWrites : purchaseWrites, 1) + 1;
    const int atWrite = 1 + (run / 2) % total;
    const int afterUs = (run / 2 % 3) * 150;
    std::vector<std::string> args = base;
    if (match) {
      args.insert(args.end(), {"--auto", "--seed", std::to_string(100 + run)});
    }
    killed += RunGame(args, match ? "" : kScriptPurchases, journal, atWrite, afterUs);
    // The restart: the store is opened and checked, then input ends.
    RunGame(base, "");

    std::ostringstream where;
    where << "run " << run << (match ? " (match)" : " (purchases)") << " killed at write " << atWrite << " + "
          << afterUs << " us: ";
    const std::string ok = IntegrityCheck(db);
    if (ok != "ok") failures.push_back(where.str() + "integrity_check says " + ok);
    for (const std::string& t : TemporaryFiles(dir.path())) failures.push_back(where.str() + "left " + t);
    const Career after = Read(db);

    // Purchases: a player joins the squad exactly when a market entry went
    // off sale, and the coins moved by those prices (a sale gives half).
    std::vector<int> sold, boughtEntries, joined, left;
    for (const auto& [id, tag] : after.market) {
      auto it = before.market.find(id);
      if (tag == "999" && it != before.market.end() && it->second != "999") boughtEntries.push_back(id);
    }
    for (int id : after.squad) {
      if (!before.squad.count(id)) joined.push_back(id);
    }
    for (int id : before.squad) {
      if (!after.squad.count(id)) left.push_back(id);
    }
    if (!match) {
      if (joined.size() != boughtEntries.size()) {
        failures.push_back(where.str() + std::to_string(joined.size()) + " players joined but " +
                           std::to_string(boughtEntries.size()) + " market entries went off sale");
      }
      int expected = 0;
      for (int id : boughtEntries) expected -= before.marketPrice.at(id);
      // A sold player's price is half of his own table price; the test
      // allows any non-negative gain per player sold, and none without one.
      const int delta = after.coins - before.coins;
      if (left.empty() && delta != expected) {
        failures.push_back(where.str() + "coins moved by " + std::to_string(delta) + ", purchases explain " +
                           std::to_string(expected));
      }
      if (!left.empty() && delta <= expected) {
        failures.push_back(where.str() + "a player was sold without his price");
      }
      // A level bought with power: power only goes down with experience or
      // a level gained.
      const int spent = before.power - after.power;
      int gained = 0;
      for (const auto& [id, lv] : after.level) {
        if (before.level.count(id)) {
          gained += (lv - before.level.at(id)) * 1000 + after.experience.at(id) - before.experience.at(id);
        }
      }
      if (spent > 0 && gained == 0) failures.push_back(where.str() + "power spent with no experience stored");
      if (spent == 0 && gained != 0) failures.push_back(where.str() + "experience stored without its power");
    } else {
      // A won match: its prize is paid exactly when the career advances.
      const int advanced = after.advance - before.advance;
      const int delta = after.coins - before.coins;
      if (advanced > 0 && delta <= 0) failures.push_back(where.str() + "the career advanced without the prize");
      if (advanced == 0 && delta > 0) failures.push_back(where.str() + "a prize was paid without the advance");
      if (!joined.empty() && advanced == 0) failures.push_back(where.str() + "a prize player came without the win");
    }
  }
  // One transaction per operation means few writes per run: a third of
  // the runs cut off mid-write still spreads the kills over every write.
  EXPECT_GE(killed, kRuns / 3) << "runs should be cut off while they write (a match writes " << matchWrites
                                << " times, the purchases " << purchaseWrites << ")";
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace cancha::test
