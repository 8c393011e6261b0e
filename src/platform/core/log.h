#pragma once
// The one game log. Every line is a plain message; there are no levels.
// Lines go to stderr (or to a sink a test installs) and, once a log file is
// set, are appended to it too.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace cancha {

/// Writes one line to the log.
void Log(std::string_view message);

/// Replaces where lines go (a test capturing them); nullptr restores stderr.
void SetLogSink(std::function<void(std::string_view)> sink);

/// Also appends every line to this file (empty path: stop).
void SetLogFile(const std::filesystem::path& file);

/// Collects log lines for a test while it lives; restores the previous sink.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& Text() const { return text_; }
  bool Contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
  void Clear() { text_.clear(); }

 private:
  std::string text_;
  std::function<void(std::string_view)> previous_;
};

}  // namespace cancha
