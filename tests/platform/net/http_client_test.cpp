/*
 * Drives the HTTP client against a small loopback server that each fixture test starts for itself.
 * The test thread starts requests with Get and keeps calling Poll until the completion has run,
 * while the server accepts on one thread and answers each connection on another. Failures are
 * expected as fields of the response, not as exceptions. The timing tests compare elapsed time
 * with limits shorter than the server's own waiting time. Builds without network support skip the
 * fixture tests and run one offline test instead.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"

namespace cancha::net {
namespace {

using Clock = std::chrono::steady_clock;

// A tiny HTTP server on 127.0.0.1 for these tests only. It answers by path:
//   /date       200 with a date text    /missing   404
//   /moved      302 to /date            /big       200 with 5 MiB
//   /silent     accepts and never answers (until the server stops)
class LocalServer {
 public:
  LocalServer() {
    listen_ = socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, which getsockname reads back below, so test runs
    // side by side do not collide.
    addr.sin_port = 0;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 16) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      // Leaving here means the acceptor thread never starts, which is why the destructor asks
      // whether it is joinable.
      return;
    }
    socklen_t len = sizeof addr;
    getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, because the loop uses listen_ as soon as it runs.
    acceptor_ = std::thread([this] { AcceptLoop(); });
  }

  // The order matters: the acceptor is joined first, so that nothing adds to handlers_ while it is
  // walked, and the socket is closed only when no thread polls it any more.
  ~LocalServer() {
    {
      // Setting the flag under the mutex keeps a "/silent" handler from missing the wake-up
      // between its check and its sleep. The lock is released before the joins because both kinds
      // of thread need it to finish.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    for (auto& t : handlers_) t.join();
    close(listen_);
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void AcceptLoop() {
    // Bounded: the tests finish in seconds; the loop ends with the server.
    while (true) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
      }
      pollfd p{listen_, POLLIN, 0};
      // The 20 ms limit brings the loop back to stopping_ regularly. A plain blocking accept could
      // keep the destructor's join waiting forever.
      if (poll(&p, 1, 20) <= 0) continue;
      const int fd = accept(listen_, nullptr, nullptr);
      if (fd < 0) continue;
      // A thread for each connection keeps a waiting "/silent" request from holding up the others.
      handlers_.emplace_back([this, fd] { Serve(fd); });
    }
  }

  void Serve(int fd) {
    std::string request;
    char buf[1024];
    // A request may arrive in pieces, so reading goes on until the empty line that ends the
    // headers.
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    // For "GET /date HTTP/1.1" the first space is at 3, so start is 4; the next space is at 9, and
    // 9 - 4 = 5 characters give "/date". If the peer sent nothing, npos + 1 wraps to 0, the path
    // is empty and the answer is the 404.
    const auto start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    std::string answer;
    if (path == "/date") {
      answer = Reply("200 OK", "", "2026-12-23");
    } else if (path == "/moved") {
      answer = Reply("302 Found", "Location: /date\r\n", "");
    } else if (path == "/big") {
      answer = Reply("200 OK", "", std::string(5u << 20, 'x'));
    } else if (path == "/silent") {
      std::unique_lock<std::mutex> lock(mutex_);
      // Waiting releases the mutex, so other threads can go on. The answer stays empty, so the
      // connection closes without a byte sent, after ten seconds or as soon as the server stops.
      wake_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
    } else {
      answer = Reply("404 Not Found", "", "no such page");
    }
    size_t sent = 0;
    while (sent < answer.size()) {
      // send may take only part of a large answer, hence the loop. MSG_NOSIGNAL turns a peer that
      // has gone away into an error; otherwise SIGPIPE would end the whole test program.
      const ssize_t n = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(fd);
  }

  // Each entry in `headers` must end with its own line break, because the empty line before the
  // body is added straight after it.
  static std::string Reply(const std::string& status, const std::string& headers,
                           const std::string& body) {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + headers + "\r\n" + body;
  }

  int listen_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> handlers_;  // acceptor thread only, then joined
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
};

// A port on which nobody listens: bound once, then closed.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  close(s);
  return ntohs(addr.sin_port);
}

// Polls like the frame loop until `done` or five seconds pass.
template <class Pred>
bool PollUntil(HttpClient& client, Pred done) {
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!done() && Clock::now() < deadline) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asks once more, so a condition met by the last Poll before the deadline still counts.
  return done();
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests talk to 127.0.0.1 only; a proxy from the environment must not intercept.
    setenv("no_proxy", "127.0.0.1", 1);
    setenv("NO_PROXY", "127.0.0.1", 1);
    if (!HttpClient::NetworkBuilt()) GTEST_SKIP() << "built without network support";
  }
  // As a fixture member it outlives the clients declared in test bodies, so they are gone before
  // the server joins its threads.
  LocalServer server;

  // If nothing arrives within PollUntil's five seconds, the test is marked as failed and an empty
  // response is returned.
  HttpResponse Fetch(const std::string& url, float timeout = 5.0f) {
    HttpClient client;
    HttpResponse got;
    bool done = false;
    client.Get(url, [&](const HttpResponse& r) { got = r; done = true; }, timeout);
    EXPECT_TRUE(PollUntil(client, [&] { return done; })) << url;
    return got;
  }
};

struct GetRow {
  const char* name;
  const char* path;  // on the local server; a full URL when it has "://"
  bool ok;
  int status;
  // Null means the body is not compared, as for the oversized answer.
  const char* body;
  // An empty string is found in every text, so rows that expect success put no condition on the
  // error.
  const char* errorPart;
};

class HttpGetTest : public HttpClientTest, public ::testing::WithParamInterface<GetRow> {};

TEST_P(HttpGetTest, ReportsOutcomeWithoutThrowing) {
  const GetRow& row = GetParam();
  const std::string path = row.path;
  // The "file:" row holds "://" and goes to the client unchanged; the other rows get the server's
  // address in front.
  const std::string url = path.find("://") != std::string::npos ? path : server.Url(path);
  const HttpResponse r = Fetch(url);
  EXPECT_EQ(r.ok, row.ok) << r.error;
  EXPECT_EQ(r.status, row.status);
  if (row.body) {
    EXPECT_EQ(r.body, row.body);
  }
  EXPECT_NE(r.error.find(row.errorPart), std::string::npos) << r.error;
  EXPECT_FALSE(r.timedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HttpGetTest,
    ::testing::Values(GetRow{"answer", "/date", true, 200, "2026-12-23", ""},
                      GetRow{"redirect_followed", "/moved", true, 200, "2026-12-23", ""},
                      GetRow{"http_error_keeps_body", "/missing", false, 404, "no such page", "HTTP 404"},
                      GetRow{"too_large", "/big", false, 200, nullptr, "too large"},
                      GetRow{"local_file_refused", "file:///etc/hostname", false, 0, "", "http"}),
    [](const ::testing::TestParamInfo<GetRow>& row) { return std::string(row.param.name); });

TEST_F(HttpClientTest, CompletionRunsOnlyInsidePollOnThePollingThread) {
  HttpClient client;
  std::thread::id ranOn;
  int runs = 0;
  client.Get(server.Url("/date"), [&](const HttpResponse&) {
    ranOn = std::this_thread::get_id();
    ++runs;
  });
  EXPECT_EQ(client.InFlight(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the answer is in by now
  // The sleep did not call Poll, so an answer that has already arrived must still be waiting.
  EXPECT_EQ(runs, 0);
  ASSERT_TRUE(PollUntil(client, [&] { return runs == 1; }));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(client.InFlight(), 0u);
  // One more Poll shows that a finished request is not reported twice.
  client.Poll();
  EXPECT_EQ(runs, 1);
}

TEST_F(HttpClientTest, SilentServerTimesOutAndRefusedPortFails) {
  const auto start = Clock::now();
  const HttpResponse slow = Fetch(server.Url("/silent"), 0.3f);
  EXPECT_FALSE(slow.ok);
  EXPECT_TRUE(slow.timedOut);
  // The server would hold the connection for ten seconds, so ending within three shows that the
  // client's own 0.3 s limit applied.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));

  const HttpResponse refused =
      Fetch("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/date", 2.0f);
  EXPECT_FALSE(refused.ok);
  // Status 0 stands for no HTTP answer at all, unlike the 404 row, which is not ok but has a
  // status.
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(refused.error.empty());
}

TEST_F(HttpClientTest, ThrowingCompletionIsLoggedAndOthersStillRun) {
  LogCapture log;
  HttpClient client;
  int good = 0;
  client.Get(server.Url("/date"), [](const HttpResponse&) { throw std::runtime_error("bad handler"); });
  client.Get(server.Url("/date"), [&](const HttpResponse&) { ++good; });
  // Reaching zero also shows that the request whose handler threw was taken off the list.
  ASSERT_TRUE(PollUntil(client, [&] { return client.InFlight() == 0; }));
  EXPECT_EQ(good, 1);
  EXPECT_TRUE(log.Contains("bad handler"));
}

TEST_F(HttpClientTest, ClosingClientCancelsRunningRequestsQuietly) {
  bool ran = false;
  const auto start = Clock::now();
  {
    // The inner scope destroys the client while its request is still open; the sleep gives that
    // request time to get going.
    HttpClient client;
    client.Get(server.Url("/silent"), [&](const HttpResponse&) { ran = true; }, 30.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_FALSE(ran);
  // Five seconds is less than both the 30 s request limit and the server's ten-second hold, so
  // only cancelling can end it in time.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

TEST_F(HttpClientTest, CanConnectBlocksForAShortAnswer) {
  EXPECT_TRUE(HttpClient::CanConnect(server.Url("/date")));
  EXPECT_TRUE(HttpClient::CanConnect(server.Url("/big")));  // reads no more than it needs
  // The server did answer here, but an error status does not count as a connection.
  EXPECT_FALSE(HttpClient::CanConnect(server.Url("/missing")));
  EXPECT_FALSE(HttpClient::CanConnect("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
  const auto start = Clock::now();
  EXPECT_FALSE(HttpClient::CanConnect(server.Url("/silent"), 0.3f));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
}

TEST(HttpClientOffline, WithoutNetworkSupportEverythingSaysNoNetwork) {
  if (HttpClient::NetworkBuilt()) GTEST_SKIP() << "built with network support";
  HttpClient client;
  HttpResponse got;
  client.Get("http://127.0.0.1:1/", [&](const HttpResponse& r) { got = r; });
  // Even without a network the failure is handed over by Poll, so callers need no separate path
  // for such builds.
  EXPECT_EQ(client.Poll(), 1);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.error, "no network");
  EXPECT_FALSE(HttpClient::CanConnect("http://127.0.0.1:1/"));
}

}  // namespace
}  // namespace cancha::net
