/*
 * Saves samples as mono 16-bit PCM WAV at kRate and loads that same layout back. WriteWav builds
 * the whole file in memory and swaps it into place; ReadWav checks the fixed 44-byte header before
 * it converts anything. Both report failure through their return value, and both scale by 32767,
 * so a round trip changes samples within [-1, 1] only by rounding.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sounds {
namespace {

// Lowest byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
uint32_t Get32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

bool WriteWav(const std::filesystem::path& file, const Samples& s) {
  const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
  std::vector<unsigned char> b;
  b.reserve(44 + bytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
  Put32(b, 36 + bytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, kRate);
  Put32(b, kRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, bytes);
  for (float v : s) {
    // Without the clamp a loud mix would overflow 16 bits and wrap to the opposite sign. 0.5 is
    // stored as 16384.
    const float c = std::max(-1.0f, std::min(1.0f, v));
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
  }
  // Written beside the target and renamed at the end, so a failed write leaves an existing file
  // untouched.
  const std::filesystem::path tmp = file.string() + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  const bool wrote = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // Closing flushes buffered bytes and can itself fail, so its result counts too.
  if (std::fclose(f) != 0 || !wrote) {
    std::remove(tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  return !ec;
}

std::optional<Samples> ReadWav(const std::filesystem::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<unsigned char> b;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  std::fclose(f);
  // The data chunk must start at byte 36; a file with another chunk before it is refused.
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVEfmt ", 8) != 0 ||
      Get16(b.data() + 20) != 1 || Get16(b.data() + 22) != 1 || Get32(b.data() + 24) != kRate ||
      Get16(b.data() + 34) != 16 || std::memcmp(b.data() + 36, "data", 4) != 0) {
    return std::nullopt;
  }
  const uint32_t bytes = Get32(b.data() + 40);
  // A size field larger than the file would make the loop below read past the buffer.
  if (b.size() < 44 + static_cast<size_t>(bytes)) return std::nullopt;
  Samples s(bytes / 2);
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(Get16(b.data() + 44 + 2 * i)) / 32767.0f;
  return s;
}

}  // namespace sounds
