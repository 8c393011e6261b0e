// cancha-service: a small stand-in for the game's online services, so the
// weekly event and the leaderboard work on a machine with no set-up.
//
//   cancha-service --port P [--date YYYY-MM-DD] [--data FILE]
//                  [--fault 500|garbage|silent|slow]
//
// It listens on 127.0.0.1 only and prints "listening on 127.0.0.1:PORT" once
// it takes requests (with --port 0 the system picks a free port). SIGTERM or
// SIGINT stop it. The wire format is in docs/online-service.md:
//   GET /ping          "ok"
//   GET /GetTime.php   the date and time, "YYYY-MM-DD HH:MM:SS"
//   GET /event         the week's event settings (JSON object)
//   GET /leaderboard           the world list (JSON array of rows)
//   GET /leaderboard/friends   the friends list (JSON array of rows)
//   POST /leaderboard/signin   {"name": team} -> {"name": team, "token": t}
//   POST /leaderboard/score    {"token": t, "score": opponent id} -> {"rank": n}
// A row is {"rank": n, "name": text, "score": the id of the last opponent
// beaten}; the lists are ranked by score, best first. Scores and sign-ins
// live as long as the service runs.
// The data file is read again at every request, so editing it changes the
// event at once. --fault makes every answer go wrong in one way, for tests:
// 500 answers HTTP 500, garbage answers 200 with a body that is neither a
// date nor JSON, silent never answers, slow answers right after 1.5 s.

#include <httplib.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

enum class Fault { None, Http500, Garbage, Silent, Slow };

struct Options {
  int port = -1;
  std::string date;  // YYYY-MM-DD, or empty: today
  std::string data = CANCHA_SERVICE_DEFAULT_DATA;
  Fault fault = Fault::None;
};

constexpr auto kSlowDelay = std::chrono::milliseconds(1500);

const char* kUsage =
    "usage: cancha-service --port P [--date YYYY-MM-DD] [--data FILE] [--fault 500|garbage|silent|slow]\n";

bool ValidDate(const std::string& s) {
  int y = 0, m = 0, d = 0;
  char extra = 0;
  if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &extra) != 3) return false;
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = 12;
  std::tm n = t;
  timegm(&n);
  return m >= 1 && m <= 12 && n.tm_mday == d && n.tm_mon == m - 1;
}

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) {
      error = "option " + a + " needs a value";
      return std::nullopt;
    }
    const std::string v = argv[++i];
    if (a == "--port") {
      try {
        size_t used = 0;
        o.port = std::stoi(v, &used);
        if (used != v.size() || o.port < 0 || o.port > 65535) throw std::out_of_range("port");
      } catch (const std::exception&) {
        error = "--port needs a number from 0 to 65535, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--date") {
      if (!ValidDate(v)) {
        error = "--date needs a date YYYY-MM-DD, not '" + v + "'";
        return std::nullopt;
      }
      o.date = v;
    } else if (a == "--data") {
      o.data = v;
    } else if (a == "--fault") {
      if (v == "500") o.fault = Fault::Http500;
      else if (v == "garbage") o.fault = Fault::Garbage;
      else if (v == "silent") o.fault = Fault::Silent;
      else if (v == "slow") o.fault = Fault::Slow;
      else {
        error = "--fault is one of 500, garbage, silent, slow; not '" + v + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.port < 0) {
    error = "--port is needed (0 picks a free one)";
    return std::nullopt;
  }
  return o;
}

// "YYYY-MM-DD HH:MM:SS" in local time; --date replaces the day, the time of
// day stays the clock's, so a game that runs past midnight sees it coming.
std::string Now(const std::string& date) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  std::string s = buf;
  if (!date.empty()) s.replace(0, 10, date);
  return s;
}

// The data file, read at each request; nullopt when it cannot be read.
std::optional<nlohmann::json> ReadData(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  try {
    nlohmann::json j = nlohmann::json::parse(in);
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    return j;
  } catch (const std::exception& e) {
    error = path + ": " + e.what();
    return std::nullopt;
  }
}

class Service {
 public:
  explicit Service(Options o) : o_(std::move(o)) {
    server_.set_keep_alive_max_count(1);
    server_.Get("/ping", [this](const httplib::Request&, httplib::Response& res) {
      Answer(res, [](httplib::Response& r) { r.set_content("ok", "text/plain"); });
    });
    server_.Get("/GetTime.php", [this](const httplib::Request&, httplib::Response& res) {
      Answer(res, [this](httplib::Response& r) { r.set_content(Now(o_.date), "text/plain"); });
    });
    server_.Get("/event", [this](const httplib::Request&, httplib::Response& res) {
      Answer(res, [this](httplib::Response& r) { Section(r, "event", nlohmann::json::object()); });
    });
    server_.Get("/leaderboard", [this](const httplib::Request&, httplib::Response& res) {
      Answer(res, [this](httplib::Response& r) { List(r, "leaderboard"); });
    });
    server_.Get("/leaderboard/friends", [this](const httplib::Request&, httplib::Response& res) {
      Answer(res, [this](httplib::Response& r) { List(r, "friends"); });
    });
    server_.Post("/leaderboard/signin", [this](const httplib::Request& req, httplib::Response& res) {
      Answer(res, [this, &req](httplib::Response& r) { SignIn(req, r); });
    });
    server_.Post("/leaderboard/score", [this](const httplib::Request& req, httplib::Response& res) {
      Answer(res, [this, &req](httplib::Response& r) { Score(req, r); });
    });
  }

  int Bind(int port) {
    if (port == 0) return server_.bind_to_any_port("127.0.0.1");
    return server_.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  bool Listen() { return server_.listen_after_bind(); }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
  }

 private:
  template <class F>
  void Answer(httplib::Response& res, F good) {
    switch (o_.fault) {
      case Fault::None: good(res); return;
      case Fault::Http500:
        res.status = 500;
        res.set_content("internal error", "text/plain");
        return;
      case Fault::Garbage:
        res.set_content("<html>\x01\x02 not what you asked for {", "text/html");
        return;
      case Fault::Silent: {
        // Holds the connection open without a byte until the service stops.
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stopping_; });
        res.status = 503;
        return;
      }
      case Fault::Slow: {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, kSlowDelay, [this] { return stopping_; });
        lock.unlock();
        good(res);
        return;
      }
    }
  }

  static void Refuse(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    res.set_content(why, "text/plain");
  }

  // A team name as the game gives it: 1 to 40 bytes, no control characters.
  static bool ValidName(const std::string& n) {
    if (n.empty() || n.size() > 40) return false;
    for (unsigned char c : n) {
      if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
  }

  // The file's rows of `key` and the scores submitted since the service
  // started (a submitted name replaces a file row of the same name), ranked.
  void List(httplib::Response& res, const char* key) {
    std::string error;
    const std::optional<nlohmann::json> data = ReadData(o_.data, error);
    if (!data) {
      std::cerr << "cancha-service: " << error << "\n";
      Refuse(res, 500, error);
      return;
    }
    std::map<std::string, int> scores;
    const nlohmann::json rows = data->value(key, nlohmann::json::array());
    if (rows.is_array()) {
      for (const nlohmann::json& row : rows) {
        if (row.is_object() && row.contains("name") && row["name"].is_string() && row.contains("score") &&
            row["score"].is_number_integer()) {
          scores[row["name"].get<std::string>()] = row["score"].get<int>();
        }
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (const auto& [name, score] : submitted_) scores[name] = score;
    }
    std::vector<std::pair<std::string, int>> ranked(scores.begin(), scores.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    nlohmann::json out = nlohmann::json::array();
    int rank = 0;
    for (const auto& [name, score] : ranked) out.push_back({{"rank", ++rank}, {"name", name}, {"score", score}});
    res.set_content(out.dump(), "application/json");
  }

  void SignIn(const httplib::Request& req, httplib::Response& res) {
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string() ||
        !ValidName(body["name"].get<std::string>())) {
      Refuse(res, 400, "a sign-in needs a team name of 1 to 40 characters");
      return;
    }
    const std::string name = body["name"].get<std::string>();
    static const char kHex[] = "0123456789abcdef";
    std::string token;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (int i = 0; i < 32; ++i) token += kHex[random_() % 16];
      tokens_[token] = name;
    }
    res.set_content(nlohmann::json{{"name", name}, {"token", token}}.dump(), "application/json");
  }

  void Score(const httplib::Request& req, httplib::Response& res) {
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("token") || !body["token"].is_string() || !body.contains("score") ||
        !body["score"].is_number_integer() || body["score"].get<long long>() < 0 ||
        body["score"].get<long long>() > 1000000) {
      Refuse(res, 400, "a score needs the sign-in token and a whole number from 0 to 1000000");
      return;
    }
    std::string name;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = tokens_.find(body["token"].get<std::string>());
      if (it == tokens_.end()) {
        Refuse(res, 403, "sign in first");
        return;
      }
      name = it->second;
      // A score never goes down: an older career's replay does not undo a better one.
      int& best = submitted_[name];
      best = std::max(best, body["score"].get<int>());
    }
    res.set_content(nlohmann::json{{"name", name}}.dump(), "application/json");
  }

  void Section(httplib::Response& res, const char* key, const nlohmann::json& empty) {
    std::string error;
    const std::optional<nlohmann::json> data = ReadData(o_.data, error);
    if (!data) {
      std::cerr << "cancha-service: " << error << "\n";
      res.status = 500;
      res.set_content(error, "text/plain");
      return;
    }
    res.set_content(data->value(key, empty).dump(), "application/json");
  }

  Options o_;
  httplib::Server server_;
  std::mutex mutex_;
  std::map<std::string, std::string> tokens_;  // token -> team name (guarded)
  std::map<std::string, int> submitted_;       // team name -> best score (guarded)
  std::mt19937_64 random_{std::random_device{}()};
  std::condition_variable wake_;
  bool stopping_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<Options> o = Parse(argc, argv, error);
  if (!o) {
    std::cerr << "cancha-service: " << error << "\n" << kUsage;
    return 2;
  }
  if (!ReadData(o->data, error)) {
    std::cerr << "cancha-service: " << error << "\n";
    return 2;
  }
  // The stop signals are taken by one thread of ours, so no handler runs
  // inside the server's threads.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  Service service(*o);
  const int port = service.Bind(o->port);
  if (port <= 0) {
    std::cerr << "cancha-service: cannot listen on 127.0.0.1:" << o->port << "\n";
    return 1;
  }
  std::thread stopper([&service, stopSignals] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    service.Stop();
  });
  std::cout << "listening on 127.0.0.1:" << port << std::endl;
  service.Listen();
  // Listen also ends on its own on a failure; the stopper is then still
  // waiting for a signal, which we send ourselves.
  kill(getpid(), SIGTERM);
  stopper.join();
  return 0;
}
