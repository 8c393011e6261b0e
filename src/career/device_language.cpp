#include "career/device_language.h"

#include <array>

namespace cancha {
namespace {

// The languages the game carries texts for, besides English.
constexpr std::array<std::string_view, 6> kLanguagesWithTexts = {
    "German", "French", "Spanish", "Turkish", "Portuguese", "Italian"};

}  // namespace

std::string LanguageForDevice(std::string_view deviceLanguage) {
  for (std::string_view languageCode : kLanguagesWithTexts) {
    if (languageCode == deviceLanguage) return std::string(languageCode);
  }
  return "English";
}

}  // namespace cancha
