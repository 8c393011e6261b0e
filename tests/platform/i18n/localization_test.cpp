/*
 * Checks text lookup, formatting and language switching against small JSON files in temporary
 * folders, then checks the shipped texts and how locale codes become language names. A lookup
 * tries the current language, then English, then returns the key itself, so a result equal to its
 * key means no text was found; many checks rely on this. The installed localisation and the locale
 * environment variables are shared by the whole process, so the tests that change them put them
 * back.
 */
#include "platform/i18n/localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

namespace fs = std::filesystem;

// A texts root of its own for each test.
struct TextsDir {
  fs::path root;
  TextsDir() {
    // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/cancha-i18n-XXXXXX";
    root = mkdtemp(tmpl);
  }
  ~TextsDir() { fs::remove_all(root); }
  void Write(const std::string& language, const std::string& file, const std::string& contents) const {
    // Does nothing when the folder exists, so one language can be given several files. The
    // temporary stream below closes at the end of its statement, so the contents are written out
    // before a test reads them.
    fs::create_directories(root / language);
    std::ofstream(root / language / file, std::ios::binary) << contents;
  }
};

TEST(LocalizationFormat, ParametersAreReplacedOnceAsPlainText) {
  struct Row {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  };
  // Besides the cases marked below: "{{0}}" with "x" gives "{x}", as the outer braces are plain
  // text; the twenty-digit index is too large for 64 bits and must stay as written instead of
  // wrapping to a valid one; "{10}" must be read as index ten, not as index one followed by a
  // zero.
  const Row rows[] = {
      {"no placeholders", {"x"}, "no placeholders"},
      {"{0} shoots!", {"Ramos"}, "Ramos shoots!"},
      {"{1} - {0}", {"home", "away"}, "away - home"},
      {"{0}{0}", {"ab"}, "abab"},
      // A parameter is never scanned again, whatever it holds.
      {"{0} and {1}", {"{1}", "%s"}, "{1} and %s"},
      {"{0}", {"{0}{0}"}, "{0}{0}"},
      // A placeholder with no parameter stays as written.
      {"{0} vs {1}", {"solo"}, "solo vs {1}"},
      {"{2}", {}, "{2}"},
      // Braces that are not a placeholder are plain text.
      {"{}", {"x"}, "{}"},
      {"{a}", {"x"}, "{a}"},
      {"{0", {"x"}, "{0"},
      {"{{0}}", {"x"}, "{x}"},
      {"{ 0}", {"x"}, "{ 0}"},
      {"{-1}", {"x"}, "{-1}"},
      {"trailing {", {"x"}, "trailing {"},
      {"{99999999999999999999}", {"x"}, "{99999999999999999999}"},
      {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
      {"¡Chuta {0}! ⚽", {"Müller"}, "¡Chuta Müller! ⚽"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Localization::Format(r.pattern, r.args), r.expected) << "pattern: " << r.pattern;
  }
}

TEST(Localization, LooksUpCurrentThenEnglishThenTheKey) {
  TextsDir dir;
  dir.Write("English", "common.json", R"({"hello": "Hello", "only_en": "English only"})");
  dir.Write("Spanish", "common.json", R"({"hello": "Hola"})");
  Localization loc(dir.root);
  EXPECT_EQ(loc.language(), "English");
  EXPECT_EQ(loc.Get("hello"), "Hello");

  EXPECT_TRUE(loc.SetLanguage("Spanish"));
  EXPECT_EQ(loc.language(), "Spanish");
  EXPECT_EQ(loc.Get("hello"), "Hola");
  // The key is absent from the Spanish file, so this text comes from English, and Has counts such
  // a fallback as present.
  EXPECT_EQ(loc.Get("only_en"), "English only");
  EXPECT_TRUE(loc.Has("only_en"));

  LogCapture log;
  EXPECT_FALSE(loc.Has("nowhere"));
  EXPECT_EQ(loc.Get("nowhere"), "nowhere");
  EXPECT_EQ(loc.Get("nowhere"), "nowhere");
  EXPECT_TRUE(log.Contains("missing text for \"nowhere\""));
  // The first and last positions are equal only if the word occurs once; the check above rules out
  // both being "not found".
  EXPECT_EQ(log.Text().find("nowhere"), log.Text().rfind("nowhere")) << "a missing key is logged once";
}

TEST(Localization, LanguageWithoutTextsBecomesCurrentAndShowsEnglish) {
  TextsDir dir;
  dir.Write("English", "common.json", R"({"hello": "Hello"})");
  Localization loc(dir.root);
  LogCapture log;
  // False here reports that no texts were found, not that the switch was refused: the language
  // still changes, unlike with the refused names in the next test.
  EXPECT_FALSE(loc.SetLanguage("German"));
  EXPECT_EQ(loc.language(), "German");
  EXPECT_EQ(loc.Get("hello"), "Hello");
  EXPECT_TRUE(log.Contains("no texts for German"));
}

TEST(Localization, LanguageNamesThatLeaveTheRootAreRefused) {
  TextsDir dir;
  dir.Write("English", "common.json", R"({"hello": "Hello"})");
  dir.Write("Secret", "common.json", R"({"hello": "leaked"})");
  // With this root "../Secret" leads to a real folder with a real text, so a name that got through
  // would show up as "leaked" and not merely as a missing language.
  Localization loc(dir.root / "English");  // a root whose sibling must stay out of reach
  for (const char* bad : {"../Secret", "..", ".", "", "a/b", "a\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(loc.SetLanguage(bad));
    EXPECT_EQ(loc.language(), "English");
  }
  EXPECT_NE(loc.Get("hello"), "leaked");
}

TEST(Localization, AllFilesOfALanguageAreMergedInNameOrder) {
  TextsDir dir;
  dir.Write("English", "match.json", R"({"CommentGol1": "Goal!", "shared": "from match"})");
  dir.Write("English", "menu.json", R"({"salir_juego": "Quit?", "shared": "from menu"})");
  // The closing brace is left out, so the file does not parse. Its key must be lost without
  // harming the files merged before and after it.
  dir.Write("English", "broken.json", R"({"lost": "only this file's texts are lost")");
  // Values that are not strings are dropped one by one, so "kept" survives beside a number and a
  // nested object.
  dir.Write("English", "mixed.json", R"({"number": 3, "nested": {"a": "b"}, "kept": "yes"})");
  dir.Write("English", "notes.txt", R"({"ignored": "not a texts file"})");
  Localization loc(dir.root);
  // Capture begins after construction, so the load warnings expected below have to come from the
  // lookups.
  LogCapture log;
  EXPECT_EQ(loc.Get("CommentGol1"), "Goal!");
  EXPECT_EQ(loc.Get("salir_juego"), "Quit?");
  EXPECT_EQ(loc.Get("shared"), "from menu") << "menu.json sorts after match.json";
  EXPECT_EQ(loc.Get("kept"), "yes");
  EXPECT_EQ(loc.Get("number"), "number");
  EXPECT_EQ(loc.Get("nested"), "nested");
  EXPECT_EQ(loc.Get("lost"), "lost");
  EXPECT_EQ(loc.Get("ignored"), "ignored");
  EXPECT_TRUE(log.Contains("broken.json is not a JSON object"));
  EXPECT_TRUE(log.Contains("\"shared\" is in both match.json and menu.json"));
  EXPECT_EQ(loc.AvailableLanguages(), std::vector<std::string>{"English"});
}

TEST(Localization, GetWithParametersFormatsTheLocalisedText) {
  TextsDir dir;
  // The text contains a parenthesis followed by a quote, which would end a plain raw string early,
  // hence the j delimiter.
  dir.Write("English", "common.json", R"j({"buscando_partida": "Looking for a match... {0}", "score": "{0}-{1} ({2})"})j");
  dir.Write("Spanish", "common.json", R"({"buscando_partida": "Buscando partido... {0}"})");
  Localization loc(dir.root);
  loc.SetLanguage("Spanish");
  EXPECT_EQ(loc.Get("buscando_partida", "Rivales FC"), "Buscando partido... Rivales FC");
  // "score" exists only in English, so this goes through the fallback first and then turns two
  // integers and a double into text.
  EXPECT_EQ(loc.Get("score", 2, 1, 1.5), "2-1 (1.5)");
  EXPECT_EQ(loc.Get("score", std::string("a")), "a-{1} ({2})");
  EXPECT_EQ(loc.Get("missing {0}", "x"), "missing x") << "a missing key is still formatted";
}

TEST(Localization, ListenersHearOnlyRealChanges) {
  TextsDir dir;
  dir.Write("English", "common.json", R"({"k": "en"})");
  dir.Write("Spanish", "common.json", R"({"k": "es"})");
  Localization loc(dir.root);
  std::vector<std::string> heard;
  // Declared before the listener that captures it by reference: the id is known only once the add
  // call returns, and the listener reads it later, when it runs.
  int second = 0;
  const int first = loc.AddLanguageChangedListener([&] { heard.push_back("1:" + loc.Get("k")); });
  second = loc.AddLanguageChangedListener([&] {
    heard.push_back("2:" + loc.Get("k"));
    loc.RemoveLanguageChangedListener(second);  // a label that goes away while refreshing
  });
  // Placed between the second and the last listener, so hearing "4:es" shows that the round goes
  // on after a throw as well as after a removal.
  loc.AddLanguageChangedListener([] { throw std::runtime_error("label refresh failed"); });
  const int last = loc.AddLanguageChangedListener([&] { heard.push_back("4:" + loc.Get("k")); });

  LogCapture log;
  loc.SetLanguage("Spanish");
  // Each entry carries the Spanish text, so the new language has to be in place before the
  // listeners are called.
  EXPECT_EQ(heard, (std::vector<std::string>{"1:es", "2:es", "4:es"}));
  EXPECT_TRUE(log.Contains("label refresh failed")) << "one failing listener does not stop the others";

  heard.clear();
  loc.SetLanguage("Spanish");
  EXPECT_TRUE(heard.empty()) << "setting the current language again is no change";

  loc.RemoveLanguageChangedListener(first);
  loc.SetLanguage("English");
  // The first listener was removed just above and the second removed itself during the first
  // change, so only the last one is heard.
  EXPECT_EQ(heard, (std::vector<std::string>{"4:en"}));
  loc.RemoveLanguageChangedListener(last);
}

TEST(Localization, GameLocalisationIsTheInstalledOne) {
  TextsDir dir;
  dir.Write("English", "common.json", R"({"k": "mine"})");
  Localization mine(dir.root);
  // Use hands back the previously installed pointer. It has to be installed again before this
  // local object goes out of scope, or the game context would keep a dangling pointer.
  Localization* before = Game().Use<Localization>(&mine);
  EXPECT_EQ(Game().loc().Get("k"), "mine");
  EXPECT_EQ(Game().Use<Localization>(before), &mine);
}

// ---- the shipped texts

fs::path ShippedTexts() { return fs::path(CANCHA_TEST_SOURCE_ASSETS) / "i18n"; }

// Gathers the numbered placeholders of a text as a set, so a translation may reorder or repeat
// them but not drop or add one. "{1} - {0}" and "{0}{1}{0}" both give {0} and {1}.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> out;
  // The search resumes one character after each brace, so in "{{0}}" the outer brace is rejected
  // and the inner "{0}" is still found, matching what Format replaces.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find_first_not_of("0123456789", open + 1);
    // At least one digit is required, which rules out "{}", and the end-of-text test comes first
    // because the position is used as an index.
    if (close != std::string::npos && close > open + 1 && text[close] == '}') {
      out.insert(text.substr(open, close - open + 1));
    }
  }
  return out;
}

TEST(ShippedTexts, EveryFileIsAFlatObjectOfTexts) {
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(ShippedTexts())) {
    if (e.path().extension() != ".json") continue;
    ++files;
    std::ifstream in(e.path());
    // The last argument turns exceptions off: a malformed file gives a discarded value, which is
    // not an object, so the assertion below fails with the file's path.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << e.path();
    for (const auto& [key, value] : doc.items()) EXPECT_TRUE(value.is_string()) << e.path() << ": " << key;
  }
  // Without this, a folder holding no JSON files would pass with nothing checked.
  EXPECT_GT(files, 0);
}

TEST(ShippedTexts, TranslationsKeepTheEnglishParameters) {
  Localization loc(ShippedTexts());
  std::vector<std::string> keys;
  for (const auto& e : fs::directory_iterator(ShippedTexts() / "English")) {
    std::ifstream in(e.path());
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
  }
  std::map<std::string, std::string> english;
  // Read before any SetLanguage call, while English is still current; the loop below compares the
  // other languages with this copy.
  for (const auto& k : keys) english[k] = loc.Get(k);
  for (const std::string& language : loc.AvailableLanguages()) {
    loc.SetLanguage(language);
    for (const auto& [key, text] : english) {
      // A key that a language lacks falls back to English and so compares equal; only texts that
      // are really translated can differ here.
      EXPECT_EQ(Placeholders(loc.Get(key)), Placeholders(text)) << language << ": " << key;
    }
  }
}

TEST(ShippedTexts, SharedMessagesExistInEnglishAndSpanish) {
  Localization loc(ShippedTexts());
  const char* shared[] = {"check_internet", "salir_juego", "no_botellas", "compra_realizada", "ventana11"};
  for (const char* language : {"English", "Spanish"}) {
    // English is already current on the first pass, so the check accepts either a successful
    // switch or the language simply being the current one.
    EXPECT_TRUE(loc.SetLanguage(language) || loc.language() == language);
    for (const char* key : shared) {
      EXPECT_NE(loc.Get(key), key) << language << ": " << key;
    }
  }
  loc.SetLanguage("Spanish");
  // The temporary object starts in English, which gives the English text to compare with while loc
  // stays in Spanish.
  EXPECT_NE(loc.Get("check_internet"), Localization(ShippedTexts()).Get("check_internet"))
      << "the Spanish file must not just repeat the English text";
}

// ---- device language

TEST(SystemLanguage, LocaleCodesMapToEnglishNames) {
  struct Row {
    const char* locale;
    const char* name;
  };
  // Only the part before "_", "-", "." or "@" decides, in either letter case: "PT_pt" is
  // Portuguese. Three-letter codes and the old "iw" for Hebrew are known, the C and POSIX locales
  // and an empty string mean English, and other codes give "Unknown".
  const Row rows[] = {
      {"pt_BR.UTF-8", "Portuguese"}, {"ja_JP", "Japanese"},   {"de_DE@euro", "German"}, {"es", "Spanish"},
      {"fr_CA.utf8", "French"},      {"tr_TR.UTF-8", "Turkish"}, {"it_IT", "Italian"},  {"en_GB.UTF-8", "English"},
      {"zh-TW", "Chinese"},          {"sr@latin", "Serbian"},  {"nb_NO", "Norwegian"},  {"iw_IL", "Hebrew"},
      {"PT_pt", "Portuguese"},       {"fil_PH", "Filipino"},   {"C", "English"},        {"C.UTF-8", "English"},
      {"POSIX", "English"},          {"", "English"},          {"xx_YY", "Unknown"},    {"klingon", "Unknown"},
  };
  for (const Row& r : rows) EXPECT_EQ(LanguageNameFromLocale(r.locale), r.name) << "locale: \"" << r.locale << "\"";
}

// Remembers one environment variable and restores it on destruction, even when a check fails. It
// keeps the name's pointer, not a copy, so the name has to outlive it; string literals do.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    // The value is copied because a later setenv may invalidate getenv's pointer. The flag tells a
    // variable that was empty from one that was not set, so each is restored as it was.
    if (const char* v = getenv(name)) old_ = v, had_ = true;
  }
  ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }
  void Set(const char* v) const { v ? setenv(name_, v, 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(SystemLanguage, LcAllThenLcMessagesThenLang) {
  ScopedEnv all("LC_ALL"), messages("LC_MESSAGES"), lang("LANG");
  struct Row {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* name;
  };
  // The first variable that is set and not empty decides alone: "C" in LC_ALL gives English
  // although LANG names Spanish.
  const Row rows[] = {
      {nullptr, nullptr, nullptr, "English"},
      {nullptr, nullptr, "pt_BR.UTF-8", "Portuguese"},
      {nullptr, "ja_JP.UTF-8", "pt_BR.UTF-8", "Japanese"},
      {"de_DE.UTF-8", "ja_JP.UTF-8", "pt_BR.UTF-8", "German"},
      {"", "", "it_IT", "Italian"},  // empty counts as unset
      {"C", nullptr, "es_ES", "English"},
  };
  for (const Row& r : rows) {
    // All three are written for each row, null meaning removed, so nothing carries over from the
    // previous row or from the machine's own settings.
    all.Set(r.lcAll);
    messages.Set(r.lcMessages);
    lang.Set(r.lang);
    EXPECT_EQ(SystemLanguageName(), r.name) << (r.lcAll ? r.lcAll : "-") << " / " << (r.lcMessages ? r.lcMessages : "-")
                                            << " / " << (r.lang ? r.lang : "-");
  }
}

}  // namespace
}  // namespace cancha
