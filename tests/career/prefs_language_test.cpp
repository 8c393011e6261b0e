// Preference keys with their defaults, and the interface language chosen
// from the device language.
#include <gtest/gtest.h>

#include "career/career_fixture.h"
#include "career/device_language.h"
#include "career/pref_keys.h"
#include "platform/i18n/localization.h"

namespace cancha::test {
namespace {

// EnsureDefaults is not called here, so these values come from the accessors themselves when a key
// is missing. The finished matches come back as five empty strings, not as an empty list.
TEST(PrefKeys, AFreshStoreReadsTheDefaults) {
  PlayerPrefs p{std::filesystem::path{}};
  EXPECT_EQ(pref::TeamName(p), "");
  EXPECT_FALSE(pref::FirstMatchLaunched(p));
  EXPECT_TRUE(pref::SoundOn(p));
  EXPECT_FALSE(pref::Automatic(p));
  EXPECT_EQ(pref::Formation(p), "_442");
  EXPECT_EQ(pref::FormationLayout(p), 5);
  EXPECT_EQ(pref::WornKit(p), 1);
  EXPECT_TRUE(pref::KitOwned(1, p));
  EXPECT_FALSE(pref::KitOwned(2, p));
  EXPECT_EQ(pref::RewardPlayerId(p), 0);
  EXPECT_FALSE(pref::DefeatAdviceShown(p));
  EXPECT_EQ(pref::TimeLeft(p), "02:00:00");
  EXPECT_EQ(pref::FinishedMatches(p), std::vector<std::string>(5));
  for (int d = 0; d < 7; ++d) EXPECT_FALSE(pref::EventMatchWon(d, p));
  EXPECT_FALSE(pref::EventPrizeReceived(p));
}

TEST(PrefKeys, DefaultsAreWrittenOnceAndNeverOverwrite) {
  PlayerPrefs p{std::filesystem::path{}};
  pref::EnsureDefaults(p);
  EXPECT_EQ(p.GetInt("sonido", -1), 1);
  EXPECT_EQ(p.GetString("idPos"), "_442");
  EXPECT_EQ(p.GetInt("Equipada", -1), 1);
  EXPECT_EQ(p.GetString("Equipacion1"), "comprada");
  // The missing name is what makes the menu ask for one: it stays missing.
  EXPECT_FALSE(p.HasKey("NombreEquipo"));

  // Both stored values look like "nothing set". EnsureDefaults therefore has to go by whether the
  // key exists, not by its value; otherwise 0 would turn back into 1 and the empty formation into
  // "_442".
  p.SetInt("sonido", 0);
  p.SetString("idPos", "");  // an empty formation is kept as stored
  pref::EnsureDefaults(p);
  EXPECT_FALSE(pref::SoundOn(p));
  EXPECT_EQ(pref::Formation(p), "");
}

TEST(PrefKeys, TypedAccessorsUseTheGameKeys) {
  PlayerPrefs p{std::filesystem::path{}};
  // Weekdays run from 0 to 6, so 6 is the last one accepted, and 7 must leave no key behind.
  pref::SetEventMatchWon(6, true, p);
  pref::SetEventMatchWon(7, true, p);  // no such weekday: not written
  EXPECT_EQ(p.GetInt("partidoeventoganado6"), 1);
  EXPECT_FALSE(p.HasKey("partidoeventoganado7"));
  pref::MarkKitOwned(12, p);
  EXPECT_EQ(p.GetString("Equipacion12"), "comprada");
  // One result goes in and five entries come out: the list is filled up with empty strings to its
  // fixed length.
  pref::SetFinishedMatches({"2 1 Rival"}, p);
  EXPECT_EQ(p.GetStringArray("partidosfinalizados"),
            (std::vector<std::string>{"2 1 Rival", "", "", "", ""}));
}

TEST_F(CareerEnv, TheManagerWritesTheDefaultsWhenItWakes) {
  // Adding the component is enough to wake the manager and write the defaults; no engine step is
  // run.
  engine->CreateObject("Manager").AddComponent<Manager>();
  EXPECT_EQ(prefs->GetInt("sonido", -1), 1);
  EXPECT_EQ(prefs->GetString("Equipacion1"), "comprada");
  // And they are on disk, for the next run.
  PlayerPrefs reread(prefs->file());
  EXPECT_EQ(reread.GetString("idPos"), "_442");
}

struct LanguageRow {
  const char* device;
  const char* expected;
};

// Holds no state, since LanguageForDevice depends on its argument alone.
class LanguageTable : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(LanguageTable, DeviceLanguageToInterfaceLanguage) {
  EXPECT_EQ(LanguageForDevice(GetParam().device), GetParam().expected);
}

// Six languages besides English map to themselves, and any other name here falls back to English,
// including the empty one. The match is case-sensitive, so "german" gives English while "German"
// gives German.
INSTANTIATE_TEST_SUITE_P(
    Devices, LanguageTable,
    ::testing::Values(LanguageRow{"German", "German"}, LanguageRow{"French", "French"},
                      LanguageRow{"Spanish", "Spanish"}, LanguageRow{"Turkish", "Turkish"},
                      LanguageRow{"Portuguese", "Portuguese"}, LanguageRow{"Italian", "Italian"},
                      LanguageRow{"English", "English"}, LanguageRow{"Japanese", "English"},
                      LanguageRow{"Unknown", "English"}, LanguageRow{"", "English"},
                      LanguageRow{"german", "English"}));

// Chains both steps, from locale text to language name to interface language. The region and
// encoding after "pt" do not prevent the match, and Japanese ends in the English fallback.
TEST(LanguageTable, FromTheLocaleText) {
  EXPECT_EQ(LanguageForDevice(LanguageNameFromLocale("pt_BR.UTF-8")), "Portuguese");
  EXPECT_EQ(LanguageForDevice(LanguageNameFromLocale("ja_JP.UTF-8")), "English");
}

}  // namespace
}  // namespace cancha::test
