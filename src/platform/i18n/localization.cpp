/*
 * Turns text keys into display strings for the current language, reading each language's JSON
 * files from its own folder under a root the first time they are wanted and caching the result. A
 * lookup tries the current language, then the fallback one, and ends at the key itself, so a
 * missing text shows up on screen instead of failing. Switching language changes the current name
 * first and then calls the listeners, which can therefore fetch new texts at once. Two free
 * functions at the end derive a starting language name from the process environment.
 */
#include "platform/i18n/localization.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/atomic_file.h"
#include "platform/core/error_boundary.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

namespace cancha {

namespace {

// A language name becomes a folder name under the texts root; a name that
// could climb out of it ("../x", "a/b") is refused rather than followed.
bool IsSafeLanguageName(std::string_view name) {
  // The length 3 is given explicitly so that the NUL counts as a refused character; built from the
  // bare literal, the view would stop before it. An empty name would resolve to the root itself.
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

Localization::Localization() : Localization(AssetsDir() / "i18n") {}

// No file is touched here; reading waits for the first lookup or language change.
Localization::Localization(std::filesystem::path root) : root_(std::move(root)) {}

// %g keeps six significant digits and drops trailing zeros: 2.50 gives "2.5", while 1234567 gives
// "1.23457e+06".
std::string Localization::FloatParam(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// False has two meanings: a refused name leaves everything as it was, but a language without texts
// still becomes current and its lookups fall back.
bool Localization::SetLanguage(std::string_view language) {
  if (!IsSafeLanguageName(language)) {
    Log("i18n: refused language name \"" + std::string(language) + "\"; staying with " + language_);
    return false;
  }
  const bool hasTexts = !TableOf(std::string(language)).empty();
  if (!hasTexts) Log("i18n: no texts for " + std::string(language) + "; showing English");
  // Choosing the current language again notifies nobody, even after a Reload.
  if (language == language_) return hasTexts;
  language_ = std::string(language);

  // Listeners may add or remove listeners (a label destroyed by the refresh
  // of another): walk a snapshot of ids and skip the ones gone meanwhile.
  std::vector<int> ids;
  // A listener added during the walk has no id in this snapshot, so it is not called for this
  // change.
  ids.reserve(listeners_.size());
  for (const auto& l : listeners_) ids.push_back(l.first);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
    if (it == listeners_.end()) continue;
    std::function<void()> fn = it->second;  // the listener may remove itself
    Guarded("language changed", fn);
  }
  return hasTexts;
}

std::vector<std::string> Localization::AvailableLanguages() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    // An error on one entry does not end the listing, because increment resets ec before the loop
    // tests it. A missing root gives an empty list.
    if (it->is_directory(ec)) out.push_back(it->path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

const Localization::Table& Localization::TableOf(const std::string& language) const {
  if (auto it = tables_.find(language); it != tables_.end()) return it->second;
  // The entry exists before any file is read, so a language with no folder is remembered as empty
  // and the disk is not searched again on every lookup.
  Table& table = tables_[language];

  const std::filesystem::path dir = root_ / language;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  // Name order, so which file wins a clash does not depend on the file system.
  std::sort(files.begin(), files.end());

  std::map<std::string, std::string> origin;  // key -> file that defined it, for the clash line
  for (const auto& file : files) {
    std::string text;
    if (!ReadFile(file, text)) {
      Log("i18n: cannot read " + file.string());
      continue;
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an object, so the
    // check below catches it along with files whose top level is an array or a plain value.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) {
      // One broken file loses its own texts, not the language's.
      Log("i18n: " + file.string() + " is not a JSON object of key -> text; skipped");
      continue;
    }
    for (const auto& [key, value] : doc.items()) {
      if (!value.is_string()) {
        Log("i18n: " + file.string() + ": \"" + key + "\" is not a text; skipped");
        continue;
      }
      const std::string name = file.filename().string();
      if (auto [pos, fresh] = origin.try_emplace(key, name); !fresh) {
        Log("i18n: " + language + ": \"" + key + "\" is in both " + pos->second + " and " + name + "; " + name +
            " wins");
        // Recording the new winner keeps later clash lines right: with a key in a.json, b.json and
        // c.json, the second line names b.json and c.json.
        pos->second = name;
      }
      table[key] = value.get<std::string>();
    }
  }
  return table;
}

// The pointer leads into the cached table, so it must not be kept across Reload. An empty text
// counts as found and does not trigger the fallback.
const std::string* Localization::Find(std::string_view key) const {
  const std::string k(key);
  const Table& current = TableOf(language_);
  if (auto it = current.find(k); it != current.end()) return &it->second;
  if (language_ != kFallbackLanguage) {
    const Table& english = TableOf(std::string(kFallbackLanguage));
    if (auto it = english.find(k); it != english.end()) return &it->second;
  }
  return nullptr;
}

std::string Localization::Get(std::string_view key) const {
  if (const std::string* text = Find(key)) return *text;
  // The insert succeeds once per key, so a label redrawn every frame logs a single line. The set
  // ignores the language, so switching does not report the key again.
  if (reportedMissing_.insert(std::string(key)).second) Log("i18n: missing text for \"" + std::string(key) + "\"");
  return std::string(key);
}

// True also when just the fallback language has the key; unlike Get, it logs nothing.
bool Localization::Has(std::string_view key) const { return Find(key) != nullptr; }

// Parameters may appear in any order or repeatedly: "{1}-{0}" with "a" and "b" gives "b-a".
std::string Localization::Format(std::string_view pattern, std::span<const std::string> args) {
  std::string out;
  out.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '{') {
      // "{" digits "}" naming a given parameter; anything else is plain text.
      size_t j = i + 1;
      size_t index = 0;
      // At most nine digits are taken, so index stays below 1000000000 and cannot overflow; a
      // tenth digit fails the '}' test and the whole run stays plain text.
      while (j < pattern.size() && j - i <= 9 && std::isdigit(static_cast<unsigned char>(pattern[j]))) {
        index = index * 10 + static_cast<size_t>(pattern[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        out += args[index];  // copied as is: never scanned again
        i = j + 1;
        continue;
      }
    }
    // Just the brace is copied after a failed match, and scanning resumes right behind it: "{{0}"
    // with "a" gives "{a".
    out += c;
    ++i;
  }
  return out;
}

int Localization::AddLanguageChangedListener(std::function<void()> fn) {
  const int id = nextListenerId_++;
  // Appending makes listeners run in the order they were added.
  listeners_.emplace_back(id, std::move(fn));
  return id;
}

void Localization::RemoveLanguageChangedListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// Files are read again at the next lookup, and missing keys can be logged afresh. The current
// language and the listeners stay, and no listener is called.
void Localization::Reload() {
  tables_.clear();
  reportedMissing_.clear();
}

// ---- the context's part

Localization& GameContext::loc() { return Part<Localization>(); }

// ---- device language

namespace {

struct LanguageCode {
  std::string_view code;
  std::string_view name;
};

// ISO 639-1 codes (and the old codes some systems still report) to the
// English names the game's language choice uses. Sorted by code.
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},  {"am", "Amharic"},    {"ar", "Arabic"},     {"az", "Azerbaijani"}, {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"bn", "Bengali"},    {"bs", "Bosnian"},    {"ca", "Catalan"},     {"cs", "Czech"},
    {"cy", "Welsh"},      {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},       {"en", "English"},
    {"eo", "Esperanto"},  {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},      {"fa", "Persian"},
    {"fi", "Finnish"},    {"fil", "Filipino"},  {"fo", "Faroese"},    {"fr", "French"},      {"ga", "Irish"},
    {"gl", "Galician"},   {"gu", "Gujarati"},   {"he", "Hebrew"},     {"hi", "Hindi"},       {"hr", "Croatian"},
    {"hu", "Hungarian"},  {"hy", "Armenian"},   {"id", "Indonesian"}, {"in", "Indonesian"},  {"is", "Icelandic"},
    {"it", "Italian"},    {"iw", "Hebrew"},     {"ja", "Japanese"},   {"ji", "Yiddish"},     {"ka", "Georgian"},
    {"kk", "Kazakh"},     {"km", "Khmer"},      {"kn", "Kannada"},    {"ko", "Korean"},      {"ky", "Kyrgyz"},
    {"lo", "Lao"},        {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"mk", "Macedonian"},  {"ml", "Malayalam"},
    {"mn", "Mongolian"},  {"mr", "Marathi"},    {"ms", "Malay"},      {"mt", "Maltese"},     {"my", "Burmese"},
    {"nb", "Norwegian"},  {"ne", "Nepali"},     {"nl", "Dutch"},      {"nn", "Norwegian"},   {"no", "Norwegian"},
    {"pa", "Punjabi"},    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},    {"ru", "Russian"},
    {"si", "Sinhala"},    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sq", "Albanian"},    {"sr", "Serbian"},
    {"sv", "Swedish"},    {"sw", "Swahili"},    {"ta", "Tamil"},      {"te", "Telugu"},      {"th", "Thai"},
    {"tl", "Tagalog"},    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"ur", "Urdu"},        {"uz", "Uzbek"},
    {"vi", "Vietnamese"}, {"yi", "Yiddish"},    {"zh", "Chinese"},    {"zu", "Zulu"},
};

}  // namespace

// For example, "pt_BR.UTF-8" is cut to "pt" and gives "Portuguese", and "C.UTF-8" is cut to "C"
// and gives the fallback language.
std::string LanguageNameFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]; some systems write "pt-BR".
  const std::string_view lang = locale.substr(0, locale.find_first_of("_-.@"));
  if (lang.empty() || lang == "C" || lang == "POSIX") return std::string(Localization::kFallbackLanguage);
  std::string code(lang);
  for (char& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The binary search relies on the table's order, so a new code must go in its sorted place, as
  // "fil" sits between "fi" and "fo".
  const auto it = std::lower_bound(std::begin(kLanguages), std::end(kLanguages), code,
                                   [](const LanguageCode& e, const std::string& c) { return e.code < c; });
  // lower_bound stops at the first code not less than the one sought, so "xx" lands on "yi"; the
  // equality test turns that into "Unknown".
  if (it != std::end(kLanguages) && it->code == code) return std::string(it->name);
  return "Unknown";
}

std::string SystemLanguageName() {
  // The POSIX order for the language of messages: LC_ALL overrides
  // LC_MESSAGES, which overrides LANG; an empty value counts as unset.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first non-empty variable decides, even when its code is not in the table. With LC_ALL
    // empty, LC_MESSAGES unset and LANG "es_AR.UTF-8", the result is "Spanish".
    if (v && *v) return LanguageNameFromLocale(v);
  }
  return std::string(Localization::kFallbackLanguage);
}

}  // namespace cancha
