/*
 * Drives a clip player over a small in-memory table and compares the exact order of the callbacks
 * it makes, then checks how a table is read from JSON. A test starts a clip with Play and moves
 * time on with Advance. Marker and completion callbacks arrive inside Advance, and a recorder
 * turns them into strings. Any test that installs its own handler replaces the recorder's for that
 * event. The table tests at the end need no player: they parse good and bad text and look entries
 * up.
 */
#include "platform/anim/clip_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/clip_table.h"
#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace cancha::anim {
namespace {

// At 10 frames a second, frame 5 is 0.5 s. Arbitro lists its markers out of time order on purpose,
// since the file test expects them sorted. Flash has length 0, which is allowed and completes on
// the first Advance that moves time.
constexpr const char* kTable = R"({
  "fps": 10,
  "clips": {
    "Arbitro":      { "length": 1.0, "markers": { "end": 1.0, "start": 0.0, "mid": 0.5 } },
    "CorrerFrente": { "length": 0.5, "loop": "endless", "markers": { "step": 0.25 } },
    "Aguantar":     { "length": 0.4, "loop": "timed", "loops": 3 },
    "Flash":        { "length": 0 }
  }
})";

// Records everything a player reports, in order.
struct Recorder {
  // One list holds both kinds of event, as "finished:Arbitro" or "marker:Arbitro:mid", so a single
  // comparison checks content, count and order.
  std::vector<std::string> events;
  // The handlers capture this recorder by pointer, so it must stay in place while the player can
  // still advance.
  void Attach(ClipPlayer& p) {
    p.SetOnFinished([this](const std::string& c) { events.push_back("finished:" + c); });
    p.SetOnMarker([this](const std::string& c, const std::string& m) {
      events.push_back("marker:" + c + ":" + m);
    });
  }
};

class ClipPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table.Parse(kTable));
    rec.Attach(player);
  }
  ClipTable table;
  // Built while the table is still empty, since SetUp parses it later, so Play must look clips up
  // in this same table object. The table has to be declared first because members are initialised
  // in declaration order.
  ClipPlayer player{table};
  Recorder rec;
};

// Two steps of 0.6 s make 1.2 s, past the 1.0 s length, so the time stops at 1.0. The clip name
// stays readable after the end, and the further 5 s add no events.
TEST_F(ClipPlayerTest, OneShotClipFinishesOnceAndStaysCurrent) {
  ASSERT_TRUE(player.Play("Arbitro"));
  EXPECT_TRUE(player.IsPlaying());
  player.Advance(0.6f);
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FLOAT_EQ(player.Time(), 0.6f);
  player.Advance(0.6f);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.CurrentClip(), "Arbitro");
  EXPECT_FLOAT_EQ(player.Time(), 1.0f);
  player.Advance(5.0f);
  // Markers at 0 and at the very end both fire, the end one before completion.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"marker:Arbitro:start", "marker:Arbitro:mid",
                                                  "marker:Arbitro:end", "finished:Arbitro"}));
}

// How long each loop mode plays before it completes (boundary rows first).
struct LoopRow {
  const char* clip;
  float advanceTotal;  // in steps of 0.1 s
  bool playing;
  // Completions expected over the whole run; a finished clip must not report again on later steps.
  int finishedCount;
};

class ClipPlayerLoopTest : public ClipPlayerTest, public ::testing::WithParamInterface<LoopRow> {};

TEST_P(ClipPlayerLoopTest, CompletesAfterItsPasses) {
  const LoopRow& row = GetParam();
  ASSERT_TRUE(player.Play(row.clip));
  // Adding 0.5 rounds to the nearest step, because a product just under a whole number would lose
  // a step when truncated. For 1.3 this gives 13.5, cut to 13 steps.
  const int steps = static_cast<int>(row.advanceTotal * 10 + 0.5f);
  for (int i = 0; i < steps; ++i) player.Advance(0.1f);
  EXPECT_EQ(player.IsPlaying(), row.playing);
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "finished:" + std::string(row.clip)),
            row.finishedCount);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClipPlayerLoopTest,
    ::testing::Values(LoopRow{"Arbitro", 0.9f, true, 0}, LoopRow{"Arbitro", 1.1f, false, 1},
                      LoopRow{"Aguantar", 1.1f, true, 0},  // 3 x 0.4 = 1.2 s
                      LoopRow{"Aguantar", 1.3f, false, 1},
                      LoopRow{"CorrerFrente", 30.0f, true, 0},
                      LoopRow{"Flash", 0.1f, false, 1}));

TEST_F(ClipPlayerTest, EndlessClipWrapsAndFiresMarkersEveryPass) {
  player.Play("CorrerFrente");
  player.Advance(0.3f);   // step at 0.25
  player.Advance(0.3f);   // wraps at 0.5, now at 0.1
  // Compared with a tolerance because wrapping 0.6 s back to 0.1 s leaves a small float error.
  EXPECT_NEAR(player.Time(), 0.1f, 1e-5f);
  EXPECT_EQ(player.PassesDone(), 1);
  // From 0.1 s, one more second crosses the marker at 0.25 in this pass and again in the next,
  // which with the first hit makes three.
  player.Advance(1.0f);   // two more steps within one frame
  EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "marker:CorrerFrente:step"), 3);
  EXPECT_TRUE(player.IsPlaying());
}

// Only a positive Advance fires anything. Even the marker at time 0 waits for it, so Play followed
// by a zero or negative step reports nothing.
TEST_F(ClipPlayerTest, PausedTimeAndSeeksMoveNothing) {
  player.Play("Arbitro");
  player.Advance(0.0f);  // time scale 0
  player.Advance(-1.0f);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FLOAT_EQ(player.Time(), 0.0f);

  // A seek jumps over "start" and lands right on "mid": neither fires.
  player.GoToFrame(5);  // fps 10: 0.5 s
  EXPECT_FLOAT_EQ(player.Time(), 0.5f);
  // Moves from 0.5 to 0.7 s. The marker at 0.5 is the starting point of this step, not something
  // crossed by it, so it stays silent.
  player.Advance(0.2f);
  EXPECT_TRUE(rec.events.empty());
  player.Seek(99.0f);  // clamped to the end; the clip finishes on the next Advance
  EXPECT_TRUE(player.IsPlaying());
  // The seek already put the time at 1.0, so the "end" marker there counts as jumped over and only
  // the completion is reported.
  player.Advance(0.01f);
  EXPECT_EQ(rec.events, std::vector<std::string>{"finished:Arbitro"});
}

// Play returns false for an unknown name, yet the name becomes current and one completion is owed.
// Code that waits for a completion before going on therefore does not hang on a missing clip.
TEST_F(ClipPlayerTest, UnknownClipIsLoggedAndCompletesOnNextAdvance) {
  LogCapture log;
  player.Play("Arbitro");
  EXPECT_FALSE(player.Play("NoSuchClip"));
  EXPECT_TRUE(log.Contains("NoSuchClip"));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.CurrentClip(), "NoSuchClip");
  player.Advance(0.0f);  // paused: still owed
  EXPECT_TRUE(rec.events.empty());
  player.Advance(0.1f);
  player.Advance(0.1f);
  // Arbitro was replaced, so it never completes; the unknown one completes once.
  EXPECT_EQ(rec.events, std::vector<std::string>{"finished:NoSuchClip"});
}

// Stop clears the current clip name, unlike a natural end, which keeps it.
TEST_F(ClipPlayerTest, StopCompletesNothing) {
  player.Play("Aguantar");
  player.Advance(0.1f);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.CurrentClip(), "");
  player.Advance(5.0f);
  EXPECT_TRUE(rec.events.empty());
  player.Play("NoSuchClip");
  player.Stop();  // also cancels an owed unknown completion
  player.Advance(1.0f);
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(ClipPlayerTest, CompletionHandlerCanChainTheNextClip) {
  // How the cinematic queue drives the player: each completion plays the next.
  std::vector<std::string> queue = {"Aguantar", "NoSuchClip", "Arbitro"};
  // Play is called here from inside the player's own completion callback, so Advance must cope
  // with its current clip changing while it reports.
  player.SetOnFinished([&](const std::string& c) {
    rec.events.push_back("finished:" + c);
    if (!queue.empty()) {
      // Played before it is erased, because front() is a reference into the queue that the erase
      // would invalidate.
      player.Play(queue.front());
      queue.erase(queue.begin());
    }
  });
  player.SetOnMarker([&](const std::string& c, const std::string& m) {
    rec.events.push_back("marker:" + c + ":" + m);
  });
  player.Play("Flash");
  // Forty steps give 4 s. The chain needs about 1.2 s for Aguantar, a step for the unknown clip
  // and 1 s for Arbitro, so it ends well inside that, and the empty queue then starts nothing
  // more.
  for (int i = 0; i < 40; ++i) player.Advance(0.1f);
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"finished:Flash", "finished:Aguantar", "finished:NoSuchClip",
                                      "marker:Arbitro:start", "marker:Arbitro:mid",
                                      "marker:Arbitro:end", "finished:Arbitro"}));
}

// Only the marker handler is replaced, so the recorder still hears the completion. The single 2 s
// step crosses all three markers, and the exceptions must neither leave Advance nor hold back the
// finish.
TEST_F(ClipPlayerTest, HandlerThatThrowsIsLoggedAndPlayGoesOn) {
  LogCapture log;
  player.SetOnMarker([](const std::string&, const std::string&) { throw std::runtime_error("boom"); });
  player.Play("Arbitro");
  player.Advance(2.0f);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(rec.events, std::vector<std::string>{"finished:Arbitro"});
}

// ---- the table file

struct BadEntryRow {
  // Becomes the test name suffix, so it may hold only letters, digits and underscores.
  const char* name;
  // Raw JSON pasted in as the value of "Bad".
  const char* entry;
};

class ClipTableBadEntryTest : public ::testing::TestWithParam<BadEntryRow> {};

TEST_P(ClipTableBadEntryTest, EntryIsLeftOutAndTheRestLoads) {
  LogCapture log;
  ClipTable t;
  // With the entry 3 the text becomes {"clips": {"Good": {"length": 1}, "Bad": 3}}. It has no
  // "fps", which a table may leave out.
  const std::string text = std::string(R"({"clips": {"Good": {"length": 1}, "Bad": )") +
                           GetParam().entry + "}}";
  ASSERT_TRUE(t.Parse(text, "test table"));
  EXPECT_NE(t.Find("Good"), nullptr);
  EXPECT_EQ(t.Find("Bad"), nullptr);
  EXPECT_TRUE(log.Contains("\"Bad\""));
}

// Some rows lie just past an allowed limit: length 0 loads in kTable but -0.1 does not, and a
// marker exactly at the end loads but 1.01 on a length of 1 does not.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClipTableBadEntryTest,
    ::testing::Values(BadEntryRow{"no_length", R"({"loop": "none"})"},
                      BadEntryRow{"negative_length", R"({"length": -0.1})"},
                      BadEntryRow{"length_text", R"({"length": "1"})"},
                      BadEntryRow{"unknown_loop", R"({"length": 1, "loop": "forever"})"},
                      BadEntryRow{"loop_not_text", R"({"length": 1, "loop": true})"},
                      BadEntryRow{"timed_without_loops", R"({"length": 1, "loop": "timed"})"},
                      BadEntryRow{"timed_zero_loops", R"({"length": 1, "loop": "timed", "loops": 0})"},
                      BadEntryRow{"timed_fraction", R"({"length": 1, "loop": "timed", "loops": 1.5})"},
                      BadEntryRow{"marker_past_end", R"({"length": 1, "markers": {"m": 1.01}})"},
                      BadEntryRow{"not_object", R"(3)"}),
    [](const ::testing::TestParamInfo<BadEntryRow>& row) { return std::string(row.param.name); });

TEST(ClipTableFile, ReadsFileAndRejectsWhatIsNoTable) {
  const auto dir = std::filesystem::temp_directory_path() / "cancha_clip_table_test";
  std::filesystem::create_directories(dir);
  ClipTable t;
  ASSERT_TRUE(WriteFileAtomic(dir / "clips.json", kTable));
  ASSERT_TRUE(t.LoadFile(dir / "clips.json"));
  EXPECT_EQ(t.size(), 4u);
  EXPECT_FLOAT_EQ(t.fps(), 10.0f);
  const ClipDef* a = t.Find("Aguantar");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->loop, LoopMode::Timed);
  EXPECT_EQ(a->loops, 3);
  // Markers come out in time order whatever the file order.
  const ClipDef* arb = t.Find("Arbitro");
  // Must stop the test on failure, since front() on an empty list is undefined.
  ASSERT_EQ(arb->markers.size(), 3u);
  EXPECT_EQ(arb->markers.front().name, "start");

  LogCapture log;
  EXPECT_FALSE(t.LoadFile(dir / "missing.json"));
  // A failed load empties the table; the four clips read before do not survive it.
  EXPECT_EQ(t.size(), 0u);
  // Empty text, broken JSON, a root that is not an object, a missing "clips" key, and "clips" as
  // an array: each fails the whole parse, unlike a bad entry, which is only left out.
  for (const char* text : {"", "{", "[]", R"({"clip": {}})", R"({"clips": []})"}) {
    ClipTable bad;
    EXPECT_FALSE(bad.Parse(text)) << text;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cancha::anim
