// The cinematic clip queue: ordering against each kind of playing clip,
// notices, entries (sound, comment, special variants), dressing, comments.

#include "match/animation_manager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "match/game_logic.h"
#include "match/jugador_campo.h"
#include "match/match_scene.h"
#include "platform/anim/clip_table.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/i18n/localization.h"

namespace cancha {
namespace {

// Sixty frames a second, the step passed to the engine throughout these tests. One frame is about
// 0.017 s, so the margins of 0.05 s and more around clip ends below leave room for a clip that
// changes a frame or two late.
constexpr float kDt = 1.0f / 60.0f;

/// The match around the queue: flags to set, notices and sounds recorded.
class FakeSurroundings : public CinematicContext {
 public:
  // With these four flags false, an Arbitro entry takes its comment from the CommentSacarDescanso
  // keys. Tests set the fields directly and the overrides below hand them on.
  bool matchOver = false, kickOff = false, halfTime = false, goal = false;
  bool onLeft = true;
  // Empty unless a test sets it, so the low-energy catch comment has to be asked for explicitly.
  std::optional<int> carrierEnergyValue;
  std::string teamName = "Los Pumas";
  std::vector<ClipNotice> notices;
  std::vector<std::string> music, effects;

  bool esFinPartido() const override { return matchOver; }
  bool SaqueInicial() const override { return kickOff; }
  bool esDescanso() const override { return halfTime; }
  bool esGol() const override { return goal; }
  bool estaJugadorEnLadoIzquierdo() const override { return onLeft; }
  std::optional<int> carrierEnergy() const override { return carrierEnergyValue; }
  std::string userTeamName() const override { return teamName; }
  // The two kits differ so that KitSkinAndFace can tell from the texture name whose shirt was put
  // on: color003 for the user's players, color011 for the rivals.
  std::string userTeamKit() const override { return "color003"; }
  std::string cpuTeamKit() const override { return "color011"; }
  // The notice is recorded but sets no flag here. Raising and consuming are tested on ClipNotices
  // itself, and together in the match binding test near the end.
  void LanzaAviso(ClipNotice notice) override { notices.push_back(notice); }
  void PlayMusic(const std::string& n) override { music.push_back(n); }
  void PlaySound(const std::string& n, bool loop) override {
    // Checked inside the fake, so a clip effect requested as a loop fails whichever fixture test
    // happens to play it.
    EXPECT_FALSE(loop);
    effects.push_back(n);
  }
};

// Runs a whole cinematic set on a bare engine, with FakeSurroundings in place of a match. Tests
// put clips in through EncolarAnimacion or BuildEntry, move time with Advance, and read the
// outcome from the manager, its card and the lists kept by the fake.
class AnimationManagerTest : public ::testing::Test {
 protected:
  AnimationManagerTest() : loc_(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "i18n") {
    // Comment texts are looked up through the game-wide Localization, so the fixture's own is
    // installed before the cinematic set exists. The former pointer is kept for the destructor to
    // put back.
    previous_ = Game().Use<Localization>(&loc_);
    anim::ClipTable& table = engine_.context().Part<anim::ClipTable>();
    // An ASSERT cannot be used in a constructor because it returns, so a failed load is reported
    // and construction goes on.
    EXPECT_TRUE(table.LoadFile(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "clips.json"));
    // Round lengths for the clips the queue tests time.
    table.Add({"Arbitro", 1.0f, anim::LoopMode::None, 1, {}});
    table.Add({"PaseCorto", 0.5f, anim::LoopMode::None, 1, {}});
    table.Add({"RecibirPase", 0.5f, anim::LoopMode::None, 1, {}});
    // A timed loop lasts its length times its count: 0.25 s times 4 gives 1 s, the same total as
    // Arbitro. These rows go in after the file is loaded and before the set is created, because
    // the timings below count on them.
    table.Add({"BalonViajando01", 0.25f, anim::LoopMode::Timed, 4, {}});
    auto env = std::make_unique<FakeSurroundings>();
    // The raw pointer is taken before the move below. The cinematic set then owns the fake and
    // env_ merely borrows it, so it must not be used once the engine's objects are gone.
    env_ = env.get();
    GameObject& root = engine_.CreateObject("Cinematicas");
    m_ = &AnimationManager::CreateCinematicSet(root, std::move(env));
    loc_.SetLanguage("English");
    engine_.Step(kDt);  // the manager starts
  }
  // The body runs before loc_ is destroyed, so the game-wide pointer does not outlive the object
  // it points to.
  ~AnimationManagerTest() override { Game().Use<Localization>(previous_); }

  // Creates a field player backed by a record in stats_. The users flag picks the team id,
  // ID_EQUIPO_JUGADOR or 4, and that decides both kit and facing when a clip is dressed for this
  // player.
  JugadorCampo& AddPlayer(bool users, std::string name, std::string skin = "FF8000",
                         std::string face = "cara005", int energy = 50) {
    // The name uses the size before the push below, so the players of a test are called j0, j1 and
    // so on without clashes.
    GameObject& o = engine_.CreateObject("j" + std::to_string(stats_.size()));
    JugadorCampo& j = o.AddComponent<JugadorCampo>();
    Jugador d;
    d.nombre = std::move(name);
    d.idEquipo = users ? ID_EQUIPO_JUGADOR : 4;
    d.numerocampo = 9;
    d.valorPiel = std::move(skin);
    d.valorfoto = std::move(face);
    d.valorenergiaactual = energy;
    stats_.push_back(d);
    // The component points at the stored record, not at the local d, which dies on return. The
    // pointer has to be taken after the push.
    j.datos = &stats_.back();
    return j;
  }

  /// Advances until `seconds` of play have passed.
  void Advance(float seconds) { engine_.RunSeconds(seconds, kDt); }

  // Gives the text a comment is expected to show, read from the same Localization the manager
  // uses, so rewording the language files does not break the tests. With no parameter the text
  // comes back unformatted, with any placeholder still in it.
  std::string Text(const std::string& key, const std::string& param = "") {
    const std::string params[] = {param};
    return param.empty() ? loc_.Get(key) : Localization::Format(loc_.Get(key), params);
  }

  Engine engine_;
  Localization loc_;
  Localization* previous_ = nullptr;
  FakeSurroundings* env_ = nullptr;
  AnimationManager* m_ = nullptr;
  // A deque because its push_back leaves references to existing elements valid. With a vector,
  // adding a second player could move the first record and leave that player's datos dangling.
  std::deque<Jugador> stats_;
};

// ---------------------------------------------------------------------------
// Names and notices.
// ---------------------------------------------------------------------------

TEST(AnimClipNames, AllFiftyOneSpelledAndRoundTrip) {
  EXPECT_EQ(AnimClipName(AnimClip::AvisoFinalSecuencia), "AvisoFinalSecuencia");
  // The odd spellings here and two lines down are part of the names the code uses. Correcting one
  // means changing it wherever the name is written, these expectations included.
  EXPECT_EQ(AnimClipName(AnimClip::PorteroAtrapaEspecialResolicionSi),
            "PorteroAtrapaEspecialResolicionSi");
  EXPECT_EQ(AnimClipName(AnimClip::PorteroAtrapaEpecialTodos), "PorteroAtrapaEpecialTodos");
  EXPECT_EQ(AnimClipName(AnimClip::CampoScroll01PrimeraVez), "CampoScroll01PrimeraVez");
  // Casting 0 to kNumAnimClips - 1 relies on the enumerators being contiguous from zero. The round
  // trip also catches two clips sharing a name, since the lookup can return just one of them.
  for (int i = 0; i < kNumAnimClips; ++i) {
    const auto clip = static_cast<AnimClip>(i);
    ASSERT_FALSE(AnimClipName(clip).empty()) << i;
    EXPECT_EQ(ClipFromName(AnimClipName(clip)), clip) << i;
  }
  EXPECT_FALSE(ClipFromName("NoExiste"));
}

TEST(ClipNotices, ConsumeTableAndReset) {
  struct Row {
    AnimClip raised;
    ClipNotice notice;
    // A list because one notice can be taken by more than one clip: Gol answers to both MarcarGol
    // and MeMarcan.
    std::vector<AnimClip> consumedBy;
  };
  const Row rows[] = {
      {AnimClip::CorrerFrente, ClipNotice::CorrerFrente, {AnimClip::CorrerFrente}},
      {AnimClip::CampoScroll01, ClipNotice::CampoScroll, {AnimClip::CampoScroll01}},
      {AnimClip::PorteroQuieto, ClipNotice::PorteroQuieto, {AnimClip::PorteroQuieto}},
      {AnimClip::EsperandoAtacantesQuietos, ClipNotice::JugadorQuieto,
       {AnimClip::EsperandoAtacantesQuietos}},
      {AnimClip::MarcarGol, ClipNotice::Gol, {AnimClip::MarcarGol, AnimClip::MeMarcan}},
      {AnimClip::PorteroDespejaSi, ClipNotice::PorteroSiDespeja, {AnimClip::PorteroDespejaSi}},
      {AnimClip::EntradaSueloResolucion, ClipNotice::EntradaSueloResolucion,
       {AnimClip::EntradaSueloResolucion}},
      {AnimClip::TransicionResolucion, ClipNotice::TransicionResolucion,
       {AnimClip::TransicionResolucion}},
  };
  for (const Row& f : rows) {
    for (AnimClip c : f.consumedBy) {
      // A fresh set for each pair keeps the MarcarGol check from using up the notice that the
      // MeMarcan check needs.
      ClipNotices notices;
      EXPECT_FALSE(notices.ConsumirAviso(c)) << "not set yet";
      notices.Raise(f.notice);
      EXPECT_TRUE(notices.ConsumirAviso(c));
      EXPECT_FALSE(notices.ConsumirAviso(c)) << "consumed once";
    }
  }
  ClipNotices notices;
  notices.Raise(ClipNotice::Gol);
  // Asking with a clip that does not take Gol returns false while Gol is still pending. Both clips
  // asked here do raise notices when they start, so raising and consuming do not cover the same
  // clips.
  EXPECT_FALSE(notices.ConsumirAviso(AnimClip::PorteroQuietoConPelota));
  EXPECT_FALSE(notices.ConsumirAviso(AnimClip::CampoScroll01PrimeraVez));
  notices.Reset();
  EXPECT_FALSE(notices.avisoGol);
}

TEST_F(AnimationManagerTest, NoticesRaisedAsClipsStart) {
  struct Row {
    AnimClip clip;
    std::optional<ClipNotice> notice;
  };
  // Several clips share a notice: both CampoScroll01 clips raise CampoScroll, and both goal clips
  // raise Gol. Rows with nullopt must raise nothing.
  const Row rows[] = {
      {AnimClip::CorrerFrente, ClipNotice::CorrerFrente},
      {AnimClip::CampoScroll01, ClipNotice::CampoScroll},
      {AnimClip::CampoScroll01PrimeraVez, ClipNotice::CampoScroll},
      {AnimClip::PorteroQuieto, ClipNotice::PorteroQuieto},
      {AnimClip::PorteroQuietoConPelota, ClipNotice::PorteroQuieto},
      {AnimClip::EsperandoAtacantesQuietos, ClipNotice::JugadorQuieto},
      {AnimClip::MarcarGol, ClipNotice::Gol},
      {AnimClip::MeMarcan, ClipNotice::Gol},
      {AnimClip::PorteroDespejaSi, ClipNotice::PorteroSiDespeja},
      {AnimClip::EntradaSueloResolucion, ClipNotice::EntradaSueloResolucion},
      {AnimClip::TransicionResolucion, ClipNotice::TransicionResolucion},
      {AnimClip::Arbitro, std::nullopt},
      {AnimClip::Regatear, std::nullopt},
  };
  for (const Row& f : rows) {
    env_->notices.clear();
    // A notice goes out when a clip starts, not when it is queued. Without the stop, a clip of
    // finite length from the row before, such as Arbitro ahead of Regatear, would hold the new one
    // back and its notice would not be there yet.
    m_->StopAnimation();
    m_->EncolarAnimacion(f.clip);
    if (f.notice) {
      // Comparing the whole list also fails if the notice is raised twice or another one comes
      // with it.
      EXPECT_EQ(env_->notices, std::vector<ClipNotice>{*f.notice}) << AnimClipName(f.clip);
    } else {
      EXPECT_TRUE(env_->notices.empty()) << AnimClipName(f.clip);
    }
  }
  // Special variants never raise one.
  env_->notices.clear();
  m_->StopAnimation();
  // The last argument of Habilidad, driblar_fuego, turns the plain dribble into its special
  // variant, as the check on the playing object shows.
  m_->EncolarAnimacion(AnimClip::Regatear, nullptr, -1, std::nullopt,
                       Habilidad(1, "x", 10, "regate", 0, "driblar_fuego"));
  EXPECT_EQ(m_->playing(), m_->driblarEspecialTodos);
  EXPECT_TRUE(env_->notices.empty());
}

// ---------------------------------------------------------------------------
// The queue.
// ---------------------------------------------------------------------------

TEST_F(AnimationManagerTest, ThreeClipsQueuedBehindAOneShotPlayInOrder) {
  m_->EncolarAnimacion(AnimClip::Arbitro);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  m_->EncolarAnimacion(AnimClip::RecibirPase);
  m_->EncolarAnimacion(AnimClip::CorrerFrente);
  EXPECT_EQ(m_->playing(), m_->arbitro);
  // Four clips were queued but the first started at once, so three are waiting. The playing clip
  // is not counted in colaAnimaciones.
  EXPECT_EQ(m_->colaAnimaciones.size(), 3u);
  // Arbitro ends at about 1.0 s, PaseCorto at 1.5 s and RecibirPase at 2.0 s. The checks fall at
  // 0.9, 1.1, 1.6 and 2.1 s, each about 0.1 s away from a change.
  Advance(0.9f);
  EXPECT_EQ(m_->playing(), m_->arbitro);
  Advance(0.2f);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
  // A replaced clip has its object switched off, so two clips are not shown on top of each other.
  EXPECT_FALSE(m_->arbitro->gameObject().activeSelf());
  Advance(0.5f);
  EXPECT_EQ(m_->playing(), m_->recibirPase);
  Advance(0.5f);
  EXPECT_EQ(m_->playing(), m_->correrFrente);
  EXPECT_TRUE(m_->colaAnimaciones.empty());
  // The endless run stays on screen.
  Advance(5.0f);
  EXPECT_EQ(m_->playing(), m_->correrFrente);
  EXPECT_TRUE(m_->clipRunning());
}

// One situation of the queue: a clip has been playing for a while when PaseCorto is added. The
// expected result is either an immediate change or a change within a given time.
struct QueueCase {
  const char* name;
  AnimClip playing;
  float before;           ///< seconds played before the new entry is queued
  bool startsAtOnce;        ///< the new entry replaces it at once
  float maxWait;    ///< otherwise it starts within this many seconds
};

// Lets GoogleTest print the case by name instead of as raw bytes. It has to stay in the namespace
// of QueueCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const QueueCase& c) { return os << c.name; }

class QueueTest : public AnimationManagerTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueTest, EnqueueAgainstThePlayingClip) {
  const QueueCase& c = GetParam();
  m_->EncolarAnimacion(c.playing);
  Advance(c.before);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  // At once means inside the EncolarAnimacion call itself: no frame is stepped between queueing
  // and this check.
  if (c.startsAtOnce) {
    EXPECT_EQ(m_->playing(), m_->paseCorto);
    EXPECT_TRUE(m_->colaAnimaciones.empty());
    return;
  }
  EXPECT_NE(m_->playing(), m_->paseCorto);
  // The new entry must be waiting in the queue, not dropped, before time moves on.
  EXPECT_EQ(m_->colaAnimaciones.size(), 1u);
  Advance(c.maxWait);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
}

// Arbitro and the timed loop both last 1 s, so a clip queued at 0.5 s starts about 0.5 s later,
// inside the 0.6 s allowed. At 1.5 s they are over with nothing waiting, and a new clip must start
// by itself because no further end of clip will come to trigger it. maxWait is not read when
// startsAtOnce is set.
const QueueCase kQueue[] = {
    {"one_shot_waits_for_its_end", AnimClip::Arbitro, 0.5f, false, 0.6f},
    {"endless_loop_gives_way_at_once", AnimClip::CorrerFrente, 3.0f, true, 0},
    {"timed_loop_finishes_its_duration", AnimClip::BalonViajando01, 0.5f, false, 0.6f},
    {"marker_gives_way_at_once", AnimClip::AvisoFinalSecuencia, 0.0f, true, 0},
    {"finished_marker_with_empty_queue", AnimClip::AvisoFinalSecuencia, 0.5f, true, 0},
    {"finished_one_shot_with_empty_queue_does_not_stall", AnimClip::Arbitro, 1.5f, true, 0},
    {"finished_timed_loop_with_empty_queue", AnimClip::BalonViajando01, 1.5f, true, 0},
};

// GoogleTest builds test names from these strings, so a new case needs a unique name made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Queue, QueueTest, ::testing::ValuesIn(kQueue),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AnimationManagerTest, TimedLoopIsNotCutShortAndItsTimerDiesWithIt) {
  m_->EncolarAnimacion(AnimClip::BalonViajando01);
  // 0.25 s times 4 loops, from the row the fixture added.
  EXPECT_FLOAT_EQ(m_->balonViajando01->duracionBucle, 1.0f);
  m_->EncolarAnimacion(AnimClip::Arbitro);
  // At 0.95 s the loop is in its fourth pass with Arbitro waiting. The next 0.1 s takes it past
  // 1.0 s, where the change is due.
  Advance(0.95f);
  EXPECT_EQ(m_->playing(), m_->balonViajando01);
  Advance(0.1f);
  EXPECT_EQ(m_->playing(), m_->arbitro);
  // Replayed and interrupted by a queue reset plus a new endless clip, the
  // loop's old timer must not move the queue later.
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::BalonViajando01);
  Advance(0.5f);
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::CorrerFrente);
  m_->EncolarAnimacion(AnimClip::Arbitro);  // replaces the endless run at once
  // Queued so that a wrong move shows. The interrupted loop would have ended 0.5 s from here,
  // while Arbitro runs for 1 s. At 0.7 s a leftover timer would already have brought PaseCorto on.
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  Advance(0.7f);  // the old loop would have "finished" here
  EXPECT_EQ(m_->playing(), m_->arbitro);
}

TEST_F(AnimationManagerTest, MarkerMovesOnAndSignalsWhenReplaced) {
  int sequences = 0;
  // The event is static and outlives this test, while the callback holds a reference to a local
  // counter. The checks below are EXPECTs, so a failure still reaches the Unsubscribe at the end.
  const auto id = AnimAvisoFinalSecuencia::OnSequenceFinished.Subscribe([&] { ++sequences; });
  m_->EncolarAnimacion(AnimClip::Arbitro);
  m_->EncolarAnimacion(AnimClip::AvisoFinalSecuencia);
  m_->EncolarAnimacion(AnimClip::CorrerFrente);
  // Arbitro takes 1.0 s, which leaves about three frames for the marker to come on and give way to
  // the run.
  Advance(1.05f);
  // The marker played for a frame and gave way to the run.
  EXPECT_EQ(m_->playing(), m_->correrFrente);
  EXPECT_EQ(sequences, 1);
  AnimAvisoFinalSecuencia::OnSequenceFinished.Unsubscribe(id);
}

TEST_F(AnimationManagerTest, ResetKeepsThePlayingClip) {
  m_->EncolarAnimacion(AnimClip::Arbitro);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  // Empties the queue but leaves the current clip alone, whereas StopAnimation is what other tests
  // use to make the next clip start at once.
  m_->ResetearCola();
  EXPECT_EQ(m_->playing(), m_->arbitro);
  Advance(1.5f);
  // PaseCorto is gone from the queue, so nothing replaces Arbitro after its end at 1.0 s.
  // playing() still returns it, and clipRunning() is what tells a finished clip from a running
  // one.
  EXPECT_EQ(m_->playing(), m_->arbitro);  // finished, still shown
  EXPECT_FALSE(m_->clipRunning());
}

TEST_F(AnimationManagerTest, SpecialClipNamesPlayTheirOwnObject) {
  m_->EncolarAnimacion(AnimClip::Arbitro);
  Advance(0.2f);
  // Special variants can also be queued by their own clip name, without a Habilidad to select
  // them.
  m_->EncolarAnimacion(AnimClip::ChuteLadoEspecialDragon);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  Advance(0.85f);
  EXPECT_EQ(m_->playing(), m_->chuteLadoEspecialDragon);
  // The length of this clip comes from the shipped clips.json, not from the fixture's round rows.
  // A much longer dragon shot there would make this wait too short.
  Advance(2.6f);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
}

TEST_F(AnimationManagerTest, AnEntryWithoutAClipObjectDoesNotStall) {
  // Filled in by hand rather than through BuildEntry, to get an entry with no clip object. The
  // queue must pass over it within the same call, since there is no clip whose end could move
  // things on.
  AnimacionConJugador emptyEntry;
  emptyEntry.clip = AnimClip::Regatear;
  emptyEntry.keyComentario = "sin objeto";
  m_->EncolarAnimacion(emptyEntry);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
  // A special variant asked for a clip without one keeps the plain clip.
  m_->StopAnimation();
  // RecibirPase has no special variant, so a skill with pase_fuego leaves the ordinary clip in
  // place instead of yielding an entry with no object.
  m_->EncolarAnimacion(AnimClip::RecibirPase, nullptr, -1, std::nullopt,
                       Habilidad(1, "x", 10, "pase", 0, "pase_fuego"));
  EXPECT_EQ(m_->playing(), m_->recibirPase);
}

TEST_F(AnimationManagerTest, EveryClipNamePlaysItsOwnObject) {
  // Clips whose object is not simply the clip name with a small first letter.
  // CampoScroll01PrimeraVez has no object of its own: it plays campoScroll01, the one
  // CampoScroll01 uses.
  const std::map<AnimClip, std::string> renamed = {
      {AnimClip::AvisoFinalSecuencia, "aviso"},
      {AnimClip::MeMarcan, "meMarcanGol"},
      {AnimClip::CampoScroll01PrimeraVez, "campoScroll01"},
      {AnimClip::PorteroAtrapaEspecialResolicionSi, "porteroAtrapaEspecialResolucionSi"},
      {AnimClip::PorteroAtrapaEpecialTodos, "porteroAtrapaEspecialTodos"},
  };
  for (int i = 0; i < kNumAnimClips; ++i) {
    const auto clip = static_cast<AnimClip>(i);
    std::string expected(AnimClipName(clip));
    // PaseCorto becomes paseCorto. The cast to unsigned char is needed because tolower is
    // undefined for negative values other than EOF.
    expected[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(expected[0])));
    if (auto it = renamed.find(clip); it != renamed.end()) expected = it->second;
    const AnimacionBase* obj = m_->ClipObjectOf(clip);
    ASSERT_NE(obj, nullptr) << AnimClipName(clip);
    EXPECT_EQ(obj->gameObject().name(), expected) << AnimClipName(clip);
  }
}

// The shipped clip table and the cinematic set agree: every clip object
// finds its row (a missing one would end on the next frame), and every row
// is played by some object.
TEST(ClipTableShipped, EveryRowTheClipObjectsNameResolves) {
  // Built without the fixture on purpose of the check: the rows the fixture adds, such as Arbitro
  // and PaseCorto, would hide their absence from the shipped file.
  Engine engine;
  anim::ClipTable& table = engine.context().Part<anim::ClipTable>();
  ASSERT_TRUE(table.LoadFile(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "clips.json"));
  GameObject& root = engine.CreateObject("Cinematicas");
  AnimationManager& m = AnimationManager::CreateCinematicSet(root);
  std::set<std::string> rowsPlayed;
  for (const ClipObject& oc : m.NamedClipObjects()) {
    ASSERT_NE(*oc.ptr, nullptr) << oc.objectName;
    // The object must carry the row name its listing declares, otherwise the lookup on the next
    // line would test a row the object does not play.
    EXPECT_EQ((*oc.ptr)->clipName, oc.row) << oc.objectName;
    EXPECT_NE(table.Find(oc.row), nullptr) << "object " << oc.objectName << " plays missing row " << oc.row;
    rowsPlayed.insert(std::string(oc.row));
  }
  // The opposite direction: a row left in the table after its clip object was renamed or removed
  // is reported here.
  for (const std::string& rowName : table.Names()) {
    EXPECT_TRUE(rowsPlayed.count(rowName)) << "row " << rowName << " is played by no clip object";
  }
  // Every clip name reaches an object whose row exists, special variants included.
  for (int i = 0; i < kNumAnimClips; ++i) {
    const AnimacionBase* obj = m.ClipObjectOf(static_cast<AnimClip>(i));
    ASSERT_NE(obj, nullptr) << i;
    if (obj == m.aviso) continue;  // the end marker plays no clip
    EXPECT_NE(table.Find(obj->clipName), nullptr) << AnimClipName(static_cast<AnimClip>(i));
  }
}

TEST_F(AnimationManagerTest, AClipMissingFromTheTableDoesNotStall) {
  GameObject& o = engine_.CreateObject("sinFila", &m_->gameObject());
  // Switched off before the component is added, so the clip stays hidden until the queue brings it
  // on.
  o.SetActive(false);
  AnimacionBase& a = o.AddComponent<AnimacionBase>("ClipQueNoEstaEnLaTabla");
  a.LoadFromTable(MatchClipTable());
  AnimacionConJugador e;
  e.animacion = &a;
  e.clip = AnimClip::Regatear;
  m_->EncolarAnimacion(e);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  // Unlike an entry with no object, this one does become the playing clip. With no row it has no
  // length to wait for, so it gives way within the next few frames.
  EXPECT_EQ(m_->playing(), &a);
  Advance(0.1f);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
}

// ---------------------------------------------------------------------------
// Entries: sound, music, comments and parameters.
// ---------------------------------------------------------------------------

TEST_F(AnimationManagerTest, SoundsMusicAndPowerSounds) {
  struct Row {
    AnimClip clip;
    std::optional<std::string> poder;
    std::string music, effect;
    // A pointer to member, so the static description of a row can name a field of the manager and
    // the loop can read it from m_.
    AnimacionBase* AnimationManager::*field;
  };
  // The skill's effect name can change both the clip and its sound: ChutarFrente alone gives Chut
  // Normal, and with dragon_fuego it gives the dragon clip and Chut Dragon. Other variants keep a
  // normal sound, as ChutePie does with chute_fuego. An empty string means that nothing may be
  // played on that channel.
  const Row rows[] = {
      {AnimClip::MarcarGol, std::nullopt, "Goal!! (Con Fondo)", "", &AnimationManager::marcarGol},
      {AnimClip::MeMarcan, std::nullopt, "Oh No", "", &AnimationManager::meMarcanGol},
      {AnimClip::CampoScroll01, std::nullopt, "Estadio", "", &AnimationManager::campoScroll01},
      {AnimClip::Arbitro, std::nullopt, "", "037 Pitido", &AnimationManager::arbitro},
      {AnimClip::ChutarFrente, std::nullopt, "", "Chut Normal", &AnimationManager::chutarFrente},
      {AnimClip::ChutarFrente, "dragon_fuego", "", "Chut Dragon",
       &AnimationManager::chuteLadoEspecialDragon},
      {AnimClip::ChutarFrente, "chute_lobo2", "", "Chut Lobo",
       &AnimationManager::chuteLadoEspecialAnimales},
      {AnimClip::ChutarFrente, "fenix_basico", "", "Chut Fenix Hielo",
       &AnimationManager::chuteLadoEspecialFenix},
      // A power the sound table does not list plays no sound at all.
      {AnimClip::ChutarFrente, "chute_especial", "", "", &AnimationManager::chuteLadoEspecialTodos},
      {AnimClip::EntradaSueloIntencion, "entrada_oso2", "", "Entrada Oso",
       &AnimationManager::entradaSueloEspecialAnimales},
      {AnimClip::EntradaSueloIntencion, "entrada_fuego", "", "Entrada Fuego",
       &AnimationManager::entradaSueloEspecialTodas},
      {AnimClip::PaseLargo, "pase_trueno", "", "Pase Trueno",
       &AnimationManager::paseLargoEspecialTodos},
      {AnimClip::Regatear, "driblar_especial", "", "Driblar Especial",
       &AnimationManager::driblarEspecialTodos},
      {AnimClip::ChutePie, "chute_fuego", "", "Pie Chutando Normal",
       &AnimationManager::pieChuteEspecialTodos},
      {AnimClip::PorteroSiAtrapa, "atrapar_especial_mono", "", "Parada Normal",
       &AnimationManager::porteroAtrapaEspecialResolucionSi},
      {AnimClip::BalonViajando02, "chute_trueno", "", "Recorrido Balon Normal",
       &AnimationManager::pelotaViajandoTodos},
      {AnimClip::CorrerFrente, std::nullopt, "", "", &AnimationManager::correrFrente},
  };
  for (const Row& f : rows) {
    env_->music.clear();
    env_->effects.clear();
    m_->StopAnimation();
    std::optional<Habilidad> h;
    // The skill kind stays disparo even for tackles, passes and catches, so the expected variants
    // depend on the clip and the effect name, not on the kind.
    if (f.poder) h = Habilidad(1, "x", 10, "disparo", 0, *f.poder);
    m_->EncolarAnimacion(f.clip, nullptr, -1, std::nullopt, h);
    const std::string label = std::string(AnimClipName(f.clip)) + " " + f.poder.value_or("");
    EXPECT_EQ(m_->playing(), m_->*(f.field)) << label;
    EXPECT_EQ(env_->music, f.music.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{f.music})
        << label;
    EXPECT_EQ(env_->effects, f.effect.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{f.effect})
        << label;
  }
}

TEST_F(AnimationManagerTest, CommentsWithNameAndTeamParameters) {
  JugadorCampo& jc = AddPlayer(true, "Rayo");
  // BuildEntry puts the entry together without queueing it, so comments can be checked with no
  // clip playing.
  const AnimacionConJugador e =
      m_->BuildEntry(AnimClip::PaseLargo, &jc, -1, std::nullopt, std::nullopt);
  ASSERT_TRUE(e.keyComentario);
  // The comment is picked from three candidates, so the test accepts whichever came out.
  EXPECT_TRUE(*e.keyComentario == Text("CommentPasar1", "Rayo") ||
              *e.keyComentario == Text("CommentPasar2", "Rayo") ||
              *e.keyComentario == Text("CommentPasar3", "Rayo"))
      << *e.keyComentario;
  // A given key overrides the defaults; a key without a text comes back as it is.
  EXPECT_EQ(m_->BuildEntry(AnimClip::PaseLargo, &jc, -1, "CommentShoot2", std::nullopt)
                .keyComentario,
            Text("CommentShoot2", "Rayo"));
  // A string that is no known key passes through untouched: its {0} is not filled in with the
  // player's name.
  EXPECT_EQ(m_->BuildEntry(AnimClip::PaseLargo, &jc, -1, "Un texto ya hecho {0}", std::nullopt)
                .keyComentario,
            "Un texto ya hecho {0}");
  // Clips without comments store the given key unchanged (none stays none).
  EXPECT_FALSE(m_->BuildEntry(AnimClip::CorrerFrente, &jc, -1, std::nullopt, std::nullopt)
                   .keyComentario);
  // A team name typed by the user is only ever a parameter.
  env_->teamName = "{0}%s{1}";
  const auto goal = m_->BuildEntry(AnimClip::MarcarGol, nullptr, -1, "CommentMarcarGol1",
                                        std::nullopt);
  EXPECT_EQ(goal.keyComentario, Text("CommentMarcarGol1", "{0}%s{1}"));
  // The first kick-off: one of the opening lines, no team name.
  const auto opening =
      m_->BuildEntry(AnimClip::CampoScroll01PrimeraVez, nullptr, -1, std::nullopt, std::nullopt);
  EXPECT_TRUE(*opening.keyComentario == Text("commentInicio1") ||
              *opening.keyComentario == Text("commentInicio2") ||
              *opening.keyComentario == Text("commentInicio3"));
  EXPECT_EQ(opening.animacion, m_->campoScroll01);
}

TEST_F(AnimationManagerTest, CommentsThatFollowTheMatchState) {
  JugadorCampo& keeper = AddPlayer(false, "Muro");
  // A value low enough to select the no-energy comment. The energy is the carrier's, while the
  // name in the text is the keeper's.
  env_->carrierEnergyValue = 9;
  EXPECT_EQ(m_->BuildEntry(AnimClip::PorteroSiAtrapa, &keeper, -1, std::nullopt, std::nullopt)
                .keyComentario,
            Text("comentario_atrapar_no_energia", "Muro"));
  // The outcome belongs to the clip, so the catch counts as successful whichever comment was
  // chosen.
  EXPECT_TRUE(m_->BuildEntry(AnimClip::PorteroSiAtrapa, &keeper, -1, std::nullopt,
                                   std::nullopt)
                  .exito);

  struct Row {
    bool over, kickOffCall, halfTime;
    std::vector<std::string> keys;
  };
  // The rows fix the priority of the flags: end of match first, then kick-off, then half-time. The
  // first row has all three set and must still say finpartido; the last has none and gets the
  // restart comments.
  const Row arbitro[] = {
      {true, true, true, {"finpartido"}},
      {false, true, true, {"CommentSacar1", "CommentSacar2", "CommentSacar3"}},
      {false, false, true, {"finprimeraparte"}},
      {false, false, false,
       {"CommentSacarDescanso1", "CommentSacarDescanso2", "CommentSacarDescanso3"}},
  };
  for (const Row& f : arbitro) {
    env_->matchOver = f.over;
    env_->kickOff = f.kickOffCall;
    env_->halfTime = f.halfTime;
    const auto e = m_->BuildEntry(AnimClip::Arbitro, nullptr, -1, std::nullopt, std::nullopt);
    bool anyMatched = false;
    for (const auto& k : f.keys) anyMatched = anyMatched || *e.keyComentario == Text(k);
    EXPECT_TRUE(anyMatched) << *e.keyComentario;
  }
  // The last row above left the other three flags false, so the goal flag alone leads to these
  // comments, which are filled in with the user's team name.
  env_->goal = true;
  const auto scroll =
      m_->BuildEntry(AnimClip::CampoScroll01, nullptr, -1, std::nullopt, std::nullopt);
  EXPECT_TRUE(*scroll.keyComentario == Text("CommentCampoScroll1", "Los Pumas") ||
              *scroll.keyComentario == Text("CommentCampoScroll2", "Los Pumas") ||
              *scroll.keyComentario == Text("CommentCampoScroll3", "Los Pumas"));
}

TEST_F(AnimationManagerTest, CommentatorShowsTheEntrysTextOrKeepsThePrevious) {
  m_->EncolarAnimacion(AnimClip::Arbitro, nullptr, -1, "finpartido");
  EXPECT_EQ(m_->comentarista->comentario(), Text("finpartido"));
  const int before = m_->comentarista->timesShown();
  m_->EncolarAnimacion(AnimClip::CorrerFrente);
  // Arbitro ends at 1.0 s, so by now the run is on. It has no comment of its own, and the text
  // from Arbitro must survive the change.
  Advance(1.1f);
  EXPECT_EQ(m_->playing(), m_->correrFrente);
  EXPECT_EQ(m_->comentarista->comentario(), Text("finpartido"));
  // The commentator is shown again for the new clip even though the text is the old one, so the
  // counter has to grow.
  EXPECT_GT(m_->comentarista->timesShown(), before);
}

TEST(CommentatorText, MissingKeyShowsItselfAndParametersArePlainText) {
  Localization loc(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "i18n");
  Localization* previous = Game().Use<Localization>(&loc);
  EXPECT_EQ(LocalizeCommentKey("clave_que_no_existe", std::string("x")), "clave_que_no_existe");
  const std::string t = LocalizeCommentKey("CommentMarcarGol1", std::string("{1}%d{0}"));
  // Searches for the parameter rather than comparing the whole text, so the wording around it is
  // free to change.
  EXPECT_NE(t.find("{1}%d{0}"), std::string::npos) << t;
  // No key and no defaults to choose from yields no comment at all, not an empty string.
  EXPECT_FALSE(ChooseComment(std::nullopt, std::nullopt, {}));
  Game().Use<Localization>(previous);
}

// ---------------------------------------------------------------------------
// Dressing.
// ---------------------------------------------------------------------------

TEST(SkinColor, HexPairsOver256OrWhite) {
  struct Row {
    const char* skin;
    ClipColor color;
  };
  // Each pair of digits is divided by 256, so FF gives 255/256 = 0.99609375 and 80 gives 128/256 =
  // 0.5. Digits after the sixth are ignored: AA does not change the alpha. Too few digits, or a
  // pair that is not hexadecimal such as the -8 in FF-800, gives the default colour for the whole
  // value.
  const Row rows[] = {
      {"FF8000", {0.99609375f, 0.5f, 0.0f, 1.0f}},
      {"BF6E49", {191 / 256.0f, 110 / 256.0f, 73 / 256.0f, 1.0f}},
      {"ff8000AA", {0.99609375f, 0.5f, 0.0f, 1.0f}},
      {"FFF", {}},
      {"FF800", {}},
      {"", {}},
      {"GG8000", {}},
      {"FF-800", {}},
  };
  // Exact comparison works because a small integer over 256 has an exact float representation.
  for (const Row& f : rows) EXPECT_EQ(SkinColor(f.skin), f.color) << f.skin;
}

TEST(BaseClipNames, GetName) {
  // The part of the second name before its first underscore is replaced by the first argument.
  // Later underscores are dropped, so a_b_c gives j12_bc, and a name with no underscore leaves
  // just j12_.
  EXPECT_EQ(AnimacionBase::GetName("j12", "base_cara"), "j12_cara");
  EXPECT_EQ(AnimacionBase::GetName("j12", "a_b_c"), "j12_bc");
  EXPECT_EQ(AnimacionBase::GetName("j12", "sinseparador"), "j12_");
  EXPECT_EQ(AnimacionBase::GetName("cara005", "cara001_fron"), "cara005_fron");
}

TEST(EffectGroupOf, EffectGroups) {
  EXPECT_EQ(EffectGroupOf("fenix_fuego"), EffectGroup::Fuego);
  EXPECT_EQ(EffectGroupOf("atrapar_especial_trueno"), EffectGroup::Trueno);
  EXPECT_EQ(EffectGroupOf("entrada_pantera"), EffectGroup::Pantera);
  EXPECT_EQ(EffectGroupOf("entrada_oso2"), EffectGroup::Oso2);
  EXPECT_EQ(EffectGroupOf("chute_lobo1"), EffectGroup::Lobo1);
  // The digit matters for some animals and not for others: oso2 and lobo1 have groups of their
  // own, but mono2 falls into Mono. Names that match no group end in Basico.
  EXPECT_EQ(EffectGroupOf("atrapar_especial_mono2"), EffectGroup::Mono);
  EXPECT_EQ(EffectGroupOf("fenix_basico"), EffectGroup::Basico);
  EXPECT_EQ(EffectGroupOf("chute_especial"), EffectGroup::Basico);
  EXPECT_EQ(EffectGroupOf("inventado"), EffectGroup::Basico);
}

TEST_F(AnimationManagerTest, FacingByTeamAndHalf) {
  struct Row {
    bool users, firstHalf;
    float scale;
  };
  // The user's players face one way in the first half and the other in the second, with the rivals
  // mirrored. The scale is 1 when both flags are equal and -1 when they differ.
  const Row rows[] = {{true, true, 1}, {true, false, -1}, {false, true, -1}, {false, false, 1}};
  for (const Row& f : rows) {
    env_->onLeft = f.firstHalf;
    JugadorCampo& jc = AddPlayer(f.users, "x");
    m_->StopAnimation();
    m_->EncolarAnimacion(AnimClip::Regatear, &jc);
    EXPECT_FLOAT_EQ(m_->card().scaleX, f.scale) << f.users << f.firstHalf;
  }
  // Without a player no set-up is done: the clip keeps its dressing.
  m_->StopAnimation();
  // The last row left this clip at scale 1, which is the value expected below. Reordering the rows
  // so that a mirrored one comes last would change it.
  m_->EncolarAnimacion(AnimClip::Regatear);
  EXPECT_FLOAT_EQ(m_->card().scaleX, 1.0f);
}

TEST_F(AnimationManagerTest, KitSkinAndFace) {
  JugadorCampo& ours = AddPlayer(true, "a", "FF8000", "cara005");
  m_->EncolarAnimacion(AnimClip::CorrerFrente, &ours);
  // A copy, so it has to be taken again after the next clip is dressed.
  ClipCard t = m_->card();
  EXPECT_EQ(t.shirts, (std::vector<std::string>{"color003_camiseta", "color003_manga"}));
  EXPECT_EQ(t.faces, std::vector<std::string>{"cara005_fron"});
  EXPECT_EQ(t.piel, (ClipColor{0.99609375f, 0.5f, 0.0f, 1.0f}));

  // A three-digit skin is not accepted and gives the default colour, while the empty face leaves
  // the texture set by the previous player. The endless run gives way at once, so no stop is
  // needed before queueing the rival.
  JugadorCampo& rival = AddPlayer(false, "b", "FFF", "");
  m_->EncolarAnimacion(AnimClip::CorrerFrente, &rival);
  t = m_->card();
  EXPECT_EQ(t.shirts, (std::vector<std::string>{"color011_camiseta", "color011_manga"}));
  EXPECT_EQ(t.piel, ClipColor{});
  // No face: the previous one stays.
  EXPECT_EQ(t.faces, std::vector<std::string>{"cara005_fron"});

  // A face the game does not have also keeps the previous one.
  AnimacionBase::SetTextureFinder([](const std::string& n) { return n != "cara099_fron"; });
  JugadorCampo& odd = AddPlayer(false, "c", "FFFFFF", "cara099");
  m_->EncolarAnimacion(AnimClip::CorrerFrente, &odd);
  EXPECT_EQ(m_->card().faces, std::vector<std::string>{"cara005_fron"});
  // The finder is static and would otherwise stay in force for the tests that follow.
  AnimacionBase::SetTextureFinder(nullptr);
}

TEST_F(AnimationManagerTest, DefendersShown) {
  struct Row {
    int asked, shown;
  };
  // The number asked for is held between 0 and 3: -1, which callers pass when they have no number,
  // shows none, and 5 shows three.
  const Row rows[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {5, 3}};
  JugadorCampo& jc = AddPlayer(true, "x");
  for (const Row& f : rows) {
    m_->StopAnimation();
    m_->EncolarAnimacion(AnimClip::EsperandoEntranAtacantes, &jc, f.asked);
    EXPECT_EQ(m_->card().defenders, f.shown) << f.asked;
  }
}

TEST_F(AnimationManagerTest, SuccessVariantAndPowerEffects) {
  JugadorCampo& keeper = AddPlayer(true, "k");
  m_->EncolarAnimacion(AnimClip::PorteroSiAtrapa, &keeper);
  // The success flag comes from the clip name, PorteroSiAtrapa against PorteroNoAtrapa. No skill
  // is passed in either case.
  EXPECT_EQ(m_->card().exito, true);
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::PorteroNoAtrapa, &keeper);
  EXPECT_EQ(m_->card().exito, false);

  JugadorCampo& shooter = AddPlayer(true, "t");
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::ChutarFrente, &shooter, -1, std::nullopt,
                       Habilidad(1, "x", 10, "disparo", 0, "chute_especial"));
  EXPECT_EQ(m_->playing(), m_->chuteLadoEspecialTodos);
  EXPECT_EQ(m_->card().effect, EffectGroup::Basico);
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::ChutarFrente, &shooter, -1, std::nullopt,
                       Habilidad(1, "x", 10, "disparo", 0, "chute_trueno"));
  // Both skills play the same clip object, so the second one has to replace the effect group left
  // by the first. chute_especial names no particular group and had fallen back to Basico.
  EXPECT_EQ(m_->card().effect, EffectGroup::Trueno);
  // One group at a time.
  EXPECT_FALSE(m_->chuteLadoEspecialTodos->referenciasBasico.front()->activeSelf());
}

// ---------------------------------------------------------------------------
// The match binding: notices, flags, names and music reach GameLogic.
// ---------------------------------------------------------------------------

TEST(AnimationManagerInMatch, NoticesAndFlagsGoThroughTheMatchController) {
  Engine engine;
  Localization loc(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "i18n");
  Localization* previous = Game().Use<Localization>(&loc);
  Equipo ours;
  ours.camiseta = "color002";
  Equipo rival;
  rival.idEquipo = 4;
  rival.camiseta = "color005";
  // The team name contains a placeholder to show further down that it reaches the goal comment as
  // plain text.
  GameLogic* gl = BuildMatchBetween(engine, ours, {}, rival, {}, 11, [](ConfigPartido& c) {
                    c.userTeamName = "Mi {0} Equipo";
                  }).logic;
  GameObject& root = engine.CreateObject("Cinematicas");
  // No surroundings are passed in, so the set has to get its flags, kits, names and music from the
  // match, which is what this test is about.
  AnimationManager& m = AnimationManager::CreateCinematicSet(root);
  gl->aniManager = &m;
  loc.SetLanguage("English");
  engine.Step(kDt);

  JugadorCampo* nine = GameLogic::FindByNumber(gl->jugadoresEquipoJugador, 9);
  // Clears whatever notices the match may hold, so that the one consumed below comes from the clip
  // queued next.
  gl->ResetAvisos();
  m.EncolarAnimacion(AnimClip::CorrerFrente, nine);
  EXPECT_TRUE(gl->ConsumirAviso(AnimClip::CorrerFrente));
  EXPECT_FALSE(gl->ConsumirAviso(AnimClip::CorrerFrente));
  // The kit comes from the match's teams.
  EXPECT_EQ(m.card().shirts.front(), "color002_camiseta");

  // The carrier's energy decides the catch comment; the team name fills
  // the goal comments as plain text; goal music goes through the match.
  gl->SetJugadorPosesion(nine);
  // Written into the carrier's own record after he is given the ball, to check that the catch
  // comment reads the live value.
  nine->datos->valorenergiaactual = 9;
  JugadorCampo* keeper = GameLogic::FindByNumber(gl->jugadoresEquipoCPU, 1);
  const auto e = m.BuildEntry(AnimClip::PorteroSiAtrapa, keeper, -1, std::nullopt, std::nullopt);
  const std::string name[] = {keeper->datos->nombre};
  EXPECT_EQ(e.keyComentario,
            Localization::Format(loc.Get("comentario_atrapar_no_energia"), name));
  // The endless run gives way at once, so comment, music and notice can be checked without
  // stepping a frame.
  m.EncolarAnimacion(AnimClip::MarcarGol, nullptr, -1, "CommentMarcarGol2");
  const std::string teamName[] = {"Mi {0} Equipo"};
  EXPECT_EQ(m.comentarista->comentario(),
            Localization::Format(loc.Get("CommentMarcarGol2"), teamName));
  EXPECT_EQ(gl->musicPlaying, "Goal!! (Con Fondo)");
  // MarcarGol raised the goal notice, and MeMarcan may consume it because both goal clips share
  // it.
  EXPECT_TRUE(gl->ConsumirAviso(AnimClip::MeMarcan));
  Game().Use<Localization>(previous);
}

}  // namespace
}  // namespace cancha

namespace cancha {
namespace {

// A save is commented with the keeper's name when his catch plays; the
// shooter's own clips speak of the shot, never of a save.
TEST(ClipCommentary, OnlyTheKeepersCatchSpeaksOfSafeHands) {
  for (int i = 0; i < kNumAnimClips; ++i) {
    const ClipEntry& e = CatalogueEntry(static_cast<AnimClip>(i));
    // An entry speaks of a save either through the Atrapar source or through its own list starting
    // with CommentAtrapar1. keys[0] is read here just for entries with the Own source, thanks to
    // the short-circuit.
    const bool isSave = e.keySource == ClipEntry::Keys::Atrapar ||
                         (e.keySource == ClipEntry::Keys::Own && e.keys[0] == "CommentAtrapar1");
    if (isSave) {
      EXPECT_TRUE(e.clip == AnimClip::PorteroSiAtrapa) << AnimClipName(e.clip) << " speaks of a save";
    }
  }
  // Pins the foot shot to its own comment, filled in with the player's name, so that a shooter's
  // clip is not given the keeper's words.
  EXPECT_EQ(CatalogueEntry(AnimClip::ChutePie).keys[0], "CommentChutePie1");
  EXPECT_EQ(CatalogueEntry(AnimClip::ChutePie).param, ClipEntry::Param::PlayerName);
}

}  // namespace
}  // namespace cancha
