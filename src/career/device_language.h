#pragma once
// Choosing the interface language from the device language. The game has
// texts for a handful of languages; any other device language plays in
// English.

#include <string>
#include <string_view>

namespace cancha {

/// The interface language for a device language given by name ("German",
/// "Portuguese", ... as SystemLanguageName() gives it): German, French,
/// Spanish, Turkish, Portuguese and Italian keep their name, anything else
/// gives "English".
std::string LanguageForDevice(std::string_view deviceLanguage);

}  // namespace cancha
