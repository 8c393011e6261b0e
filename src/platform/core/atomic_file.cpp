/*
 * Writes, copies and reads whole files, and tidies up around them. WriteFileAtomic and
 * CopyFileAtomic each hand WriteVia a function that fills an open descriptor; WriteVia does the
 * creating, flushing and renaming for both. The temporary name carries the writer's process id,
 * which TempOwner reads back so that RemoveLeftoverTemps can tell a stale file from one in use.
 * CanWriteFolder borrows the same naming for its probe.
 */
#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace cancha {
namespace {

// Reads errno, so it must follow the failing call before another one changes it. It returns false
// so a caller can report and give up in one expression.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Writes all bytes to fd, retrying on short writes.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write only the rest is sent: if 4 of 10 bytes went out, the next call starts
    // at byte 4 with 6 left.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Flushes the folder entry, so the rename itself reaches the disk. Failure is ignored, as the new
// contents are already in place by then. A bare file name has an empty parent path, hence ".".
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

constexpr std::string_view kTempMark = ".tmp-";

// For "save.dat" in process 42 this gives ".save.dat.tmp-42". It stays in the target's folder
// because a rename cannot cross file systems.
std::filesystem::path TempBeside(const std::filesystem::path& target) {
  return target.parent_path() /
         ("." + target.filename().string() + std::string(kTempMark) + std::to_string(::getpid()));
}

// The writer's process id from a temporary file's name; 0 when it is not one.
long TempOwner(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const size_t mark = name.rfind(kTempMark);
  // The mark must leave at least one character of target name after the dot: ".a.tmp-42" passes
  // with the mark at 2, ".tmp-42" does not.
  if (mark == std::string::npos || mark < 2) return 0;
  const std::string digits = name.substr(mark + kTempMark.size());
  // Nine digits at most keep the value below the 32-bit limit, so the sum cannot overflow.
  if (digits.empty() || digits.size() > 9) return 0;
  long pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Signal 0 delivers nothing and only tests for the process. A refusal for lack of permission means
// it exists, so only ESRCH counts as gone.
bool ProcessGone(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Streams `produce` into a temporary file and renames it over the target.
template <class Producer>
bool WriteVia(const std::filesystem::path& target, std::string* error, Producer produce) {
  std::error_code ec;
  if (!target.parent_path().empty()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::filesystem::path tmp = TempBeside(target);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + tmp.string());
  bool ok = produce(fd);
  if (!ok) Fail(error, "cannot write " + tmp.string());
  // The flush must come before the rename, or a crash could leave the target's name on data that
  // never reached the disk.
  if (ok && ::fsync(fd) != 0) ok = Fail(error, "cannot flush " + tmp.string());
  // The descriptor is closed on failure too, but an earlier error keeps its place in the message.
  if (::close(fd) != 0 && ok) ok = Fail(error, "cannot close " + tmp.string());
  if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) ok = Fail(error, "cannot rename onto " + target.string());
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  SyncDirectory(target.parent_path());
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& target, std::string_view contents, std::string* error) {
  return WriteVia(target, error, [&](int fd) { return WriteAll(fd, contents.data(), contents.size()); });
}

// The source is opened first, so a missing one fails before a folder or temporary file is made.
bool CopyFileAtomic(const std::filesystem::path& source, const std::filesystem::path& target, std::string* error) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail(error, "cannot open " + source.string());
  const bool ok = WriteVia(target, error, [&](int fd) {
    char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(in, buf, sizeof buf);
      if (n == 0) return true;
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (!WriteAll(fd, buf, static_cast<size_t>(n))) return false;
    }
  });
  ::close(in);
  return ok;
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;  // a folder reads as "" otherwise
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  // The input stream is tested, not `ss`: inserting an empty file sets the fail bit on `ss`, yet
  // that read succeeds with "". `out` changes only on success.
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

bool IsAtomicTempName(const std::string& name) { return TempOwner(name) > 0; }

std::vector<std::filesystem::path> RemoveLeftoverTemps(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> removed;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return removed;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : it) {
    const long pid = TempOwner(entry.path().filename().string());
    if (pid <= 0 || !entry.is_regular_file(ec)) continue;
    // A live writer of another run keeps its file; a process id taken again
    // by some unrelated program cannot keep a stale one for ever.
    const auto written = std::filesystem::last_write_time(entry.path(), ec);
    const bool old = !ec && now - written > std::chrono::hours(1);
    // Another process's file stays only while that process lives and the file is at most an hour
    // old. A time that cannot be read does not count as old.
    if (pid != ::getpid() && !ProcessGone(pid) && !old) continue;
    if (std::filesystem::remove(entry.path(), ec)) removed.push_back(entry.path());
  }
  return removed;
}

bool CanWriteFolder(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    if (error) *error = "cannot create the folder: " + (ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  // Named like a writer's temporary file, so a probe left by a killed run is
  // cleaned up like one.
  const std::filesystem::path probe = TempBeside(dir / "write-test");
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create a file in it");
  ::close(fd);
  std::filesystem::remove(probe, ec);
  return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file;
    aside += ".broken-" + std::to_string(n);
    // The first free number is taken, "save.dat.broken-2" when "-1" exists. Without this check the
    // rename would silently replace an earlier damaged file.
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    return ec ? std::filesystem::path() : aside;
  }
  return {};
}

}  // namespace cancha
