/*
 * Sends each log line to the installed sink, or to stderr when there is none, and then appends it
 * to the log file if one is set. Both settings sit in one state behind a mutex. LogCapture swaps
 * its own sink in and puts the earlier one back when it ends, so nested captures must end in
 * reverse order.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace cancha {
namespace {

struct LogState {
  std::mutex mutex;
  std::function<void(std::string_view)> sink;
  std::filesystem::path file;
};

LogState& State() {
  static LogState s;
  return s;
}

std::function<void(std::string_view)> SwapSink(std::function<void(std::string_view)> next) {
  std::lock_guard<std::mutex> lock(State().mutex);
  std::swap(State().sink, next);
  return next;
}

}  // namespace

void Log(std::string_view message) {
  LogState& s = State();
  std::function<void(std::string_view)> sink;
  std::filesystem::path file;
  {
    // Copied here and used after the lock is released: the mutex is not recursive, so a sink that
    // logs or swaps sinks would otherwise deadlock.
    std::lock_guard<std::mutex> lock(s.mutex);
    sink = s.sink;
    file = s.file;
  }
  if (sink) {
    sink(message);
  } else {
    std::fprintf(stderr, "cancha: %.*s\n", static_cast<int>(message.size()), message.data());
  }
  if (!file.empty()) {
    std::ofstream out(file, std::ios::app);
    out << message << '\n';
  }
}

void SetLogSink(std::function<void(std::string_view)> sink) { SwapSink(std::move(sink)); }

void SetLogFile(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> lock(State().mutex);
  State().file = file;
}

LogCapture::LogCapture() {
  previous_ = SwapSink([this](std::string_view line) {
    text_.append(line);
    text_.push_back('\n');
  });
}

LogCapture::~LogCapture() { SwapSink(std::move(previous_)); }

}  // namespace cancha
