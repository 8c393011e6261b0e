#pragma once
// Localization: every text the player sees is a key looked up here in the
// current language ("English", "Spanish", ...).
//
// Texts live in assets/i18n/<Language>/*.json, each a flat JSON object of
// key -> text. Every file of a language's folder is merged, so each part of
// the game keeps its own file (match.json, menu.json, ...). Files merge in
// name order; a key defined twice keeps the later file's text and logs it.
//
// Look-up order: the current language, then English, then the key itself,
// so a missing translation shows something readable instead of nothing.
//
// Parameters "{0}", "{1}", ... are replaced in one pass, as plain text: a
// parameter that itself holds "{1}" or "%s" is never expanded again, and a
// placeholder without a parameter stays as written.
//
// Not for: plural rules or number formatting; the game's texts need neither.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/game_context.h"

namespace cancha {

class Localization {
 public:
  /// Texts from AssetsDir()/"i18n"; the current language is "English".
  Localization();
  /// Texts from `root`/<Language>/*.json.
  explicit Localization(std::filesystem::path root);
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;

  /// The language every look-up falls back to.
  static constexpr std::string_view kFallbackLanguage = "English";

  /// Makes `language` current (a folder name under the root) and tells the
  /// listeners when it changed. A language with no texts still becomes
  /// current, its look-ups falling back to English; returns false then.
  bool SetLanguage(std::string_view language);
  const std::string& language() const { return language_; }
  /// The languages that have a folder under the root, in name order.
  std::vector<std::string> AvailableLanguages() const;

  /// The text of `key`: current language, else English, else the key itself.
  std::string Get(std::string_view key) const;
  /// The same with {0}, {1}, ... replaced by `args` (texts, or numbers shown as
  /// the game shows them: integers plainly, fractions in their shortest form).
  template <class... Args>
    requires(sizeof...(Args) > 0)
  std::string Get(std::string_view key, const Args&... args) const {
    const std::string params[] = {ToParam(args)...};
    return Format(Get(key), params);
  }
  /// True when the current language or English has `key`.
  bool Has(std::string_view key) const;

  /// Replaces {0}, {1}, ... in `pattern` by `args`, in one pass.
  static std::string Format(std::string_view pattern, std::span<const std::string> args);

  /// Calls `fn` after every change of the current language (labels that
  /// follow the language refresh here). Returns an id for RemoveListener.
  int AddLanguageChangedListener(std::function<void()> fn);
  void RemoveLanguageChangedListener(int id);

  /// Drops the loaded texts; the next look-up reads the files again.
  void Reload();

 private:
  using Table = std::unordered_map<std::string, std::string>;

  template <class T>
  static std::string ToParam(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      return v ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
      return std::to_string(v);
    } else if constexpr (std::is_floating_point_v<T>) {
      return FloatParam(static_cast<double>(v));
    } else {
      return std::string(std::string_view(v));
    }
  }

  // Shortest plain form ("1.5", not "1.500000").
  static std::string FloatParam(double v);
  const Table& TableOf(const std::string& language) const;
  const std::string* Find(std::string_view key) const;

  std::filesystem::path root_;
  std::string language_{kFallbackLanguage};
  // Loaded on first use, one table per language.
  mutable std::map<std::string, Table, std::less<>> tables_;
  // Each missing key is logged once, not on every frame a label asks for it.
  mutable std::set<std::string, std::less<>> reportedMissing_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListenerId_ = 1;
};

/// The device's language as an English name ("Portuguese", "Japanese", ...)
/// from LC_ALL, then LC_MESSAGES, then LANG (the first one set and not
/// empty). "C", "POSIX" and no setting at all give "English"; a code the
/// table does not know gives "Unknown".
std::string SystemLanguageName();
/// The same for one locale text such as "pt_BR.UTF-8", "de", "sr@latin".
std::string LanguageNameFromLocale(std::string_view locale);

}  // namespace cancha
