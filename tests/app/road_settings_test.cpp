// The settings on the road: from the main menu of a fresh career, the
// language, the volumes, full screen and the reminders change at once, are
// kept in the preferences and hold after a restart; the back key closes the
// panel.

#include "road_fixture.h"

#include "career/notification_launcher.h"
#include "career/settings.h"
#include "menus/settings_panel.h"
#include "platform/audio/audio.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"

namespace cancha::test {
namespace {

// Each press is checked against the running game first. After Stop() and Start() the same values
// are looked up again, so they can only have come from what was stored.
TEST_F(Road, SettingsChangeAtOnceAndHoldAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* panel = engine->context().FindPart<SettingsPanel>();
  ASSERT_NE(panel, nullptr);
  bool fullScreen = false;
  // The lambda holds a reference to the local flag, so it may only be called while this test body
  // runs. It has to be in place before btPantallaCompleta is pressed.
  engine->context().Part<DisplayControl>().setFullScreen = [&](bool on) { fullScreen = on; };
  auto d = MenuDriver();
  ASSERT_TRUE(d->Press(*panel->btSettings)) << "the settings button is covered";
  ASSERT_TRUE(panel->IsOpen());

  ASSERT_TRUE(d->Press("btIdiomaSpanish"));
  EXPECT_EQ(Game().loc().language(), "Spanish");
  EXPECT_EQ(Game().loc().Get("torneos"), "Torneos") << "the menu speaks Spanish now";
  const float music = Game().audio().volume(AudioChannel::Music);
  // Three presses push against the ceiling. The comparison with the starting volume below proves
  // that the presses raised it, and that it was not already at full.
  ASSERT_TRUE(d->Press("btMusicaMas"));
  ASSERT_TRUE(d->Press("btMusicaMas"));
  ASSERT_TRUE(d->Press("btMusicaMas"));
  EXPECT_FLOAT_EQ(Game().audio().volume(AudioChannel::Music), 1.0f) << "capped at full";
  EXPECT_GT(Game().audio().volume(AudioChannel::Music), music);
  ASSERT_TRUE(d->Press("btEfectosMenos"));
  // One press down from a fresh career gives 0.7, so this number depends on both the default
  // effects volume and the size of a step.
  EXPECT_FLOAT_EQ(Game().audio().volume(AudioChannel::Effects), 0.7f);
  ASSERT_TRUE(d->Press("btPantallaCompleta"));
  EXPECT_TRUE(fullScreen);
  auto* launcher = engine->FindObjectOfType<NotificationLauncher>();
  ASSERT_NE(launcher, nullptr);
  ASSERT_NE(launcher->store(), nullptr);
  // Four reminders must be waiting here, or the empty list after the press would prove nothing.
  EXPECT_EQ(launcher->store()->Pending().size(), 4u);
  ASSERT_TRUE(d->Press("btRecordatorios"));
  EXPECT_TRUE(launcher->store()->Pending().empty()) << "reminders off: none pending";
  d->Back();
  EXPECT_FALSE(panel->IsOpen()) << "the back key closes the settings";

  // The panel, the driver and the launcher found above belong to the first run; everything below
  // is looked up afresh.
  Stop();
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(Game().loc().language(), "Spanish");
  EXPECT_FLOAT_EQ(Game().audio().volume(AudioChannel::Music), 1.0f);
  EXPECT_FLOAT_EQ(Game().audio().volume(AudioChannel::Effects), 0.7f);
  EXPECT_TRUE(settings::FullScreen());
  // The fallback passed is true, so false can only be a stored value.
  EXPECT_FALSE(Game().prefs().GetBool(pref::kReminders, true));
  EXPECT_TRUE(engine->FindObjectOfType<NotificationLauncher>()->store()->Pending().empty());
}

}  // namespace
}  // namespace cancha::test
