// `cancha --online-status` as a player runs it: against the stand-in
// service on a loopback port, against a closed port, and with no service.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "online/service_fixture.h"
#include "temp_dir.h"

namespace cancha::test {
namespace {

// What one run left: its exit code, kept at -1 when a signal ended it, and its standard output.
// Standard error is discarded.
struct Output {
  int status = -1;
  std::string out;
};

Output RunStatus(const TempDir& dir, const std::string& args) {
  const std::string file = (dir.path() / "out.txt").string();
  // CANCHA_REMOTE is unset so an address in the tester's environment can't reach the program. The
  // paths are single-quoted, but `args` is left bare so the shell splits it into option and value.
  const std::string cmd = "env -u CANCHA_REMOTE '" CANCHA_TEST_PROGRAM "' --online-status --data-dir '" +
                          dir.path().string() + "' " + args + " </dev/null >'" + file + "' 2>/dev/null";
  Output o;
  const int rc = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code, so it must be unpacked first.
  o.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  o.out = ss.str();
  return o;
}

TEST(OnlineStatus, ReachableOfflineAndNoneAllExitZero) {
  TempDir dir;
  TestService service({"--date", "2026-12-27"});
  ASSERT_TRUE(service.ok());
  const Output up = RunStatus(dir, "--remote " + service.url());
  EXPECT_EQ(up.status, 0);
  EXPECT_NE(up.out.find("status: reachable"), std::string::npos) << up.out;
  EXPECT_NE(up.out.find("date: 2026-12-27 "), std::string::npos) << up.out;
  EXPECT_NE(up.out.find("event: Copa del Barrio"), std::string::npos) << up.out;
  // Days count from Monday as 0, so Sunday 2026-12-27 is day 6.
  EXPECT_NE(up.out.find("event day: 6 (sunday), rival Estrella del Sur"), std::string::npos) << up.out;

  const Output closed = RunStatus(dir, "--remote http://127.0.0.1:" + std::to_string(PuertoCerrado()));
  EXPECT_EQ(closed.status, 0);
  EXPECT_NE(closed.out.find("status: offline"), std::string::npos) << closed.out;
  EXPECT_NE(closed.out.find("(device clock)"), std::string::npos) << closed.out;

  // With no --remote and the variable unset, no address is left; being offline still exits 0, so
  // only the text tells the cases apart.
  const Output none = RunStatus(dir, "");
  EXPECT_EQ(none.status, 0);
  EXPECT_NE(none.out.find("none configured"), std::string::npos) << none.out;
  EXPECT_NE(none.out.find("status: offline"), std::string::npos) << none.out;
}

}  // namespace
}  // namespace cancha::test
