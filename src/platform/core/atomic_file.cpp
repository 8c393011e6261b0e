#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace cancha {
namespace {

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
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

std::filesystem::path TempBeside(const std::filesystem::path& target) {
  return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()));
}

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
  if (ok && ::fsync(fd) != 0) ok = Fail(error, "cannot flush " + tmp.string());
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
  if (in.bad()) return false;
  out = ss.str();
  return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file) {
  std::error_code ec;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file;
    aside += ".broken-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    return ec ? std::filesystem::path() : aside;
  }
  return {};
}

}  // namespace cancha
