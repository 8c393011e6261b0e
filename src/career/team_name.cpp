/*
 * Checks a typed name byte by byte as UTF-8 while building the tidied copy, and gives up at the
 * first thing it cannot accept.
 */
#include "career/team_name.h"

namespace cancha {
namespace {

// Length of the UTF-8 sequence starting with `c`; 0 for a byte that cannot
// start one.
int SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::optional<std::string> NormaliseTeamName(std::string_view text) {
  std::string out;
  int characterCount = 0;
  bool pendingSpace = false;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int n = SequenceLength(c);
    if (n == 0 || i + static_cast<size_t>(n) > text.size()) return std::nullopt;
    // Keeps the payload bits of the first byte. For C3 A9, n is 2 and the mask 1F, so cp starts at
    // 3 and becomes 3 * 64 + 41 = 233.
    unsigned cp = n == 1 ? c : c & (0xFFu >> (n + 1));
    for (int k = 1; k < n; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return std::nullopt;
    }
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return std::nullopt;
    if (cp == ' ') {
      // A space is only remembered until another character follows, so those at either end are
      // never written or counted: "  Los  Leones " gives "Los Leones", 10 characters.
      pendingSpace = !out.empty();
    } else {
      if (pendingSpace) {
        out += ' ';
        ++characterCount;
        pendingSpace = false;
      }
      out.append(text.substr(i, static_cast<size_t>(n)));
      ++characterCount;
    }
    if (characterCount > MAX_TEAM_NAME_LENGTH) return std::nullopt;
    i += static_cast<size_t>(n);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace cancha
