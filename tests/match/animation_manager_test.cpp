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

constexpr float kDt = 1.0f / 60.0f;

/// The match around the queue: flags to set, notices and sounds recorded.
class FakeSurroundings : public CinematicContext {
 public:
  bool finPartido = false, saqueInicial = false, descanso = false, gol = false;
  bool onLeft = true;
  std::optional<int> energiaPosesion;
  std::string equipo = "Los Pumas";
  std::vector<ClipNotice> avisos;
  std::vector<std::string> musica, efectos;

  bool esFinPartido() const override { return finPartido; }
  bool SaqueInicial() const override { return saqueInicial; }
  bool esDescanso() const override { return descanso; }
  bool esGol() const override { return gol; }
  bool estaJugadorEnLadoIzquierdo() const override { return onLeft; }
  std::optional<int> energiaJugadorPosesion() const override { return energiaPosesion; }
  std::string nombreEquipoUsuario() const override { return equipo; }
  std::string camisetaEquipoJugador() const override { return "color003"; }
  std::string camisetaEquipoCPU() const override { return "color011"; }
  void LanzaAviso(ClipNotice aviso) override { avisos.push_back(aviso); }
  void PlayMusic(const std::string& n) override { musica.push_back(n); }
  void PlaySound(const std::string& n, bool loop) override {
    EXPECT_FALSE(loop);
    efectos.push_back(n);
  }
};

class AnimationManagerTest : public ::testing::Test {
 protected:
  AnimationManagerTest() : loc_(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "i18n") {
    previo_ = Game().Use<Localization>(&loc_);
    anim::ClipTable& tabla = engine_.context().Part<anim::ClipTable>();
    EXPECT_TRUE(tabla.LoadFile(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "clips.json"));
    // Round lengths for the clips the queue tests time.
    tabla.Add({"Arbitro", 1.0f, anim::LoopMode::None, 1, {}});
    tabla.Add({"PaseCorto", 0.5f, anim::LoopMode::None, 1, {}});
    tabla.Add({"RecibirPase", 0.5f, anim::LoopMode::None, 1, {}});
    tabla.Add({"BalonViajando01", 0.25f, anim::LoopMode::Timed, 4, {}});
    auto env = std::make_unique<FakeSurroundings>();
    env_ = env.get();
    GameObject& root = engine_.CreateObject("Cinematicas");
    m_ = &AnimationManager::CrearSetCinematico(root, std::move(env));
    loc_.SetLanguage("English");
    engine_.Step(kDt);  // the manager starts
  }
  ~AnimationManagerTest() override { Game().Use<Localization>(previo_); }

  JugadorCampo& Jugador_(bool delUsuario, std::string nombre, std::string piel = "FF8000",
                         std::string foto = "cara005", int energia = 50) {
    GameObject& o = engine_.CreateObject("j" + std::to_string(datos_.size()));
    JugadorCampo& j = o.AddComponent<JugadorCampo>();
    Jugador d;
    d.nombre = std::move(nombre);
    d.idEquipo = delUsuario ? ID_EQUIPO_JUGADOR : 4;
    d.numerocampo = 9;
    d.valorPiel = std::move(piel);
    d.valorfoto = std::move(foto);
    d.valorenergiaactual = energia;
    datos_.push_back(d);
    j.datos = &datos_.back();
    return j;
  }

  /// Advances until `segundos` of play have passed.
  void Avanza(float segundos) { engine_.RunSeconds(segundos, kDt); }

  std::string Texto(const std::string& key, const std::string& param = "") {
    const std::string params[] = {param};
    return param.empty() ? loc_.Get(key) : Localization::Format(loc_.Get(key), params);
  }

  Engine engine_;
  Localization loc_;
  Localization* previo_ = nullptr;
  FakeSurroundings* env_ = nullptr;
  AnimationManager* m_ = nullptr;
  std::deque<Jugador> datos_;
};

// ---------------------------------------------------------------------------
// Names and notices.
// ---------------------------------------------------------------------------

TEST(AnimClipNames, AllFiftyOneSpelledAndRoundTrip) {
  EXPECT_EQ(NombreAnimClip(AnimClip::AvisoFinalSecuencia), "AvisoFinalSecuencia");
  EXPECT_EQ(NombreAnimClip(AnimClip::PorteroAtrapaEspecialResolicionSi),
            "PorteroAtrapaEspecialResolicionSi");
  EXPECT_EQ(NombreAnimClip(AnimClip::PorteroAtrapaEpecialTodos), "PorteroAtrapaEpecialTodos");
  EXPECT_EQ(NombreAnimClip(AnimClip::CampoScroll01PrimeraVez), "CampoScroll01PrimeraVez");
  for (int i = 0; i < kNumAnimClips; ++i) {
    const auto clip = static_cast<AnimClip>(i);
    ASSERT_FALSE(NombreAnimClip(clip).empty()) << i;
    EXPECT_EQ(ClipFromName(NombreAnimClip(clip)), clip) << i;
  }
  EXPECT_FALSE(ClipFromName("NoExiste"));
}

TEST(ClipNotices, ConsumeTableAndReset) {
  struct Fila {
    AnimClip lanza;
    ClipNotice aviso;
    std::vector<AnimClip> consumen;
  };
  const Fila filas[] = {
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
  for (const Fila& f : filas) {
    for (AnimClip c : f.consumen) {
      ClipNotices avisos;
      EXPECT_FALSE(avisos.ConsumirAviso(c)) << "not set yet";
      avisos.Lanza(f.aviso);
      EXPECT_TRUE(avisos.ConsumirAviso(c));
      EXPECT_FALSE(avisos.ConsumirAviso(c)) << "consumed once";
    }
  }
  ClipNotices avisos;
  avisos.Lanza(ClipNotice::Gol);
  EXPECT_FALSE(avisos.ConsumirAviso(AnimClip::PorteroQuietoConPelota));
  EXPECT_FALSE(avisos.ConsumirAviso(AnimClip::CampoScroll01PrimeraVez));
  avisos.Reset();
  EXPECT_FALSE(avisos.avisoGol);
}

TEST_F(AnimationManagerTest, NoticesRaisedAsClipsStart) {
  struct Fila {
    AnimClip clip;
    std::optional<ClipNotice> aviso;
  };
  const Fila filas[] = {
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
  for (const Fila& f : filas) {
    env_->avisos.clear();
    m_->StopAnimation();
    m_->EncolarAnimacion(f.clip);
    if (f.aviso) {
      EXPECT_EQ(env_->avisos, std::vector<ClipNotice>{*f.aviso}) << NombreAnimClip(f.clip);
    } else {
      EXPECT_TRUE(env_->avisos.empty()) << NombreAnimClip(f.clip);
    }
  }
  // Special variants never raise one.
  env_->avisos.clear();
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::Regatear, nullptr, -1, std::nullopt,
                       Habilidad(1, "x", 10, "regate", 0, "driblar_fuego"));
  EXPECT_EQ(m_->playing(), m_->driblarEspecialTodos);
  EXPECT_TRUE(env_->avisos.empty());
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
  EXPECT_EQ(m_->colaAnimaciones.size(), 3u);
  Avanza(0.9f);
  EXPECT_EQ(m_->playing(), m_->arbitro);
  Avanza(0.2f);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
  EXPECT_FALSE(m_->arbitro->gameObject().activeSelf());
  Avanza(0.5f);
  EXPECT_EQ(m_->playing(), m_->recibirPase);
  Avanza(0.5f);
  EXPECT_EQ(m_->playing(), m_->correrFrente);
  EXPECT_TRUE(m_->colaAnimaciones.empty());
  // The endless run stays on screen.
  Avanza(5.0f);
  EXPECT_EQ(m_->playing(), m_->correrFrente);
  EXPECT_TRUE(m_->hayClipEnCurso());
}

struct QueueCase {
  const char* nombre;
  AnimClip enJuego;
  float antes;           ///< seconds played before the new entry is queued
  bool empiezaYa;        ///< the new entry replaces it at once
  float esperaMaxima;    ///< otherwise it starts within this many seconds
};

std::ostream& operator<<(std::ostream& os, const QueueCase& c) { return os << c.nombre; }

class QueueTest : public AnimationManagerTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(QueueTest, EnqueueAgainstThePlayingClip) {
  const QueueCase& c = GetParam();
  m_->EncolarAnimacion(c.enJuego);
  Avanza(c.antes);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  if (c.empiezaYa) {
    EXPECT_EQ(m_->playing(), m_->paseCorto);
    EXPECT_TRUE(m_->colaAnimaciones.empty());
    return;
  }
  EXPECT_NE(m_->playing(), m_->paseCorto);
  EXPECT_EQ(m_->colaAnimaciones.size(), 1u);
  Avanza(c.esperaMaxima);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
}

const QueueCase kQueue[] = {
    {"one_shot_waits_for_its_end", AnimClip::Arbitro, 0.5f, false, 0.6f},
    {"endless_loop_gives_way_at_once", AnimClip::CorrerFrente, 3.0f, true, 0},
    {"timed_loop_finishes_its_duration", AnimClip::BalonViajando01, 0.5f, false, 0.6f},
    {"marker_gives_way_at_once", AnimClip::AvisoFinalSecuencia, 0.0f, true, 0},
    {"finished_marker_with_empty_queue", AnimClip::AvisoFinalSecuencia, 0.5f, true, 0},
    {"finished_one_shot_with_empty_queue_does_not_stall", AnimClip::Arbitro, 1.5f, true, 0},
    {"finished_timed_loop_with_empty_queue", AnimClip::BalonViajando01, 1.5f, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Cola, QueueTest, ::testing::ValuesIn(kQueue),
                         [](const auto& caso) { return std::string(caso.param.nombre); });

TEST_F(AnimationManagerTest, TimedLoopIsNotCutShortAndItsTimerDiesWithIt) {
  m_->EncolarAnimacion(AnimClip::BalonViajando01);
  EXPECT_FLOAT_EQ(m_->balonViajando01->duracionBucle, 1.0f);
  m_->EncolarAnimacion(AnimClip::Arbitro);
  Avanza(0.95f);
  EXPECT_EQ(m_->playing(), m_->balonViajando01);
  Avanza(0.1f);
  EXPECT_EQ(m_->playing(), m_->arbitro);
  // Replayed and interrupted by a queue reset plus a new endless clip, the
  // loop's old timer must not move the queue later.
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::BalonViajando01);
  Avanza(0.5f);
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::CorrerFrente);
  m_->EncolarAnimacion(AnimClip::Arbitro);  // replaces the endless run at once
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  Avanza(0.7f);  // the old loop would have "finished" here
  EXPECT_EQ(m_->playing(), m_->arbitro);
}

TEST_F(AnimationManagerTest, MarkerMovesOnAndSignalsWhenReplaced) {
  int secuencias = 0;
  const auto id = AnimAvisoFinalSecuencia::OnSequenceFinished.Subscribe([&] { ++secuencias; });
  m_->EncolarAnimacion(AnimClip::Arbitro);
  m_->EncolarAnimacion(AnimClip::AvisoFinalSecuencia);
  m_->EncolarAnimacion(AnimClip::CorrerFrente);
  Avanza(1.05f);
  // The marker played for a frame and gave way to the run.
  EXPECT_EQ(m_->playing(), m_->correrFrente);
  EXPECT_EQ(secuencias, 1);
  AnimAvisoFinalSecuencia::OnSequenceFinished.Unsubscribe(id);
}

TEST_F(AnimationManagerTest, ResetKeepsThePlayingClip) {
  m_->EncolarAnimacion(AnimClip::Arbitro);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  m_->ResetearCola();
  EXPECT_EQ(m_->playing(), m_->arbitro);
  Avanza(1.5f);
  EXPECT_EQ(m_->playing(), m_->arbitro);  // finished, still shown
  EXPECT_FALSE(m_->hayClipEnCurso());
}

TEST_F(AnimationManagerTest, SpecialClipNamesPlayTheirOwnObject) {
  m_->EncolarAnimacion(AnimClip::Arbitro);
  Avanza(0.2f);
  m_->EncolarAnimacion(AnimClip::ChuteLadoEspecialDragon);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  Avanza(0.85f);
  EXPECT_EQ(m_->playing(), m_->chuteLadoEspecialDragon);
  Avanza(2.6f);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
}

TEST_F(AnimationManagerTest, AnEntryWithoutAClipObjectDoesNotStall) {
  AnimacionConJugador hueco;
  hueco.clip = AnimClip::Regatear;
  hueco.keyComentario = "sin objeto";
  m_->EncolarAnimacion(hueco);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
  // A special variant asked for a clip without one keeps the plain clip.
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::RecibirPase, nullptr, -1, std::nullopt,
                       Habilidad(1, "x", 10, "pase", 0, "pase_fuego"));
  EXPECT_EQ(m_->playing(), m_->recibirPase);
}

TEST_F(AnimationManagerTest, EveryClipNamePlaysItsOwnObject) {
  const std::map<AnimClip, std::string> distintos = {
      {AnimClip::AvisoFinalSecuencia, "aviso"},
      {AnimClip::MeMarcan, "meMarcanGol"},
      {AnimClip::CampoScroll01PrimeraVez, "campoScroll01"},
      {AnimClip::PorteroAtrapaEspecialResolicionSi, "porteroAtrapaEspecialResolucionSi"},
      {AnimClip::PorteroAtrapaEpecialTodos, "porteroAtrapaEspecialTodos"},
  };
  for (int i = 0; i < kNumAnimClips; ++i) {
    const auto clip = static_cast<AnimClip>(i);
    std::string esperado(NombreAnimClip(clip));
    esperado[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(esperado[0])));
    if (auto it = distintos.find(clip); it != distintos.end()) esperado = it->second;
    const AnimacionBase* obj = m_->ObjetoDeClip(clip);
    ASSERT_NE(obj, nullptr) << NombreAnimClip(clip);
    EXPECT_EQ(obj->gameObject().name(), esperado) << NombreAnimClip(clip);
  }
}

// The shipped clip table and the cinematic set agree: every clip object
// finds its row (a missing one would end on the next frame), and every row
// is played by some object.
TEST(ClipTableShipped, EveryRowTheClipObjectsNameResolves) {
  Engine engine;
  anim::ClipTable& tabla = engine.context().Part<anim::ClipTable>();
  ASSERT_TRUE(tabla.LoadFile(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "clips.json"));
  GameObject& root = engine.CreateObject("Cinematicas");
  AnimationManager& m = AnimationManager::CrearSetCinematico(root);
  std::set<std::string> pedidas;
  for (const ClipObject& oc : m.ObjetosConNombre()) {
    ASSERT_NE(*oc.ptr, nullptr) << oc.objeto;
    EXPECT_EQ((*oc.ptr)->clipName, oc.fila) << oc.objeto;
    EXPECT_NE(tabla.Find(oc.fila), nullptr) << "object " << oc.objeto << " plays missing row " << oc.fila;
    pedidas.insert(std::string(oc.fila));
  }
  for (const std::string& fila : tabla.Names()) {
    EXPECT_TRUE(pedidas.count(fila)) << "row " << fila << " is played by no clip object";
  }
  // Every clip name reaches an object whose row exists, special variants included.
  for (int i = 0; i < kNumAnimClips; ++i) {
    const AnimacionBase* obj = m.ObjetoDeClip(static_cast<AnimClip>(i));
    ASSERT_NE(obj, nullptr) << i;
    if (obj == m.aviso) continue;  // the end marker plays no clip
    EXPECT_NE(tabla.Find(obj->clipName), nullptr) << NombreAnimClip(static_cast<AnimClip>(i));
  }
}

TEST_F(AnimationManagerTest, AClipMissingFromTheTableDoesNotStall) {
  GameObject& o = engine_.CreateObject("sinFila", &m_->gameObject());
  o.SetActive(false);
  AnimacionBase& a = o.AddComponent<AnimacionBase>("ClipQueNoEstaEnLaTabla");
  a.LoadFromTable(MatchClipTable());
  AnimacionConJugador e;
  e.animacion = &a;
  e.clip = AnimClip::Regatear;
  m_->EncolarAnimacion(e);
  m_->EncolarAnimacion(AnimClip::PaseCorto);
  EXPECT_EQ(m_->playing(), &a);
  Avanza(0.1f);
  EXPECT_EQ(m_->playing(), m_->paseCorto);
}

// ---------------------------------------------------------------------------
// Entries: sound, music, comments and parameters.
// ---------------------------------------------------------------------------

TEST_F(AnimationManagerTest, SoundsMusicAndPowerSounds) {
  struct Fila {
    AnimClip clip;
    std::optional<std::string> poder;
    std::string musica, efecto;
    AnimacionBase* AnimationManager::*objeto;
  };
  const Fila filas[] = {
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
  for (const Fila& f : filas) {
    env_->musica.clear();
    env_->efectos.clear();
    m_->StopAnimation();
    std::optional<Habilidad> h;
    if (f.poder) h = Habilidad(1, "x", 10, "disparo", 0, *f.poder);
    m_->EncolarAnimacion(f.clip, nullptr, -1, std::nullopt, h);
    const std::string quien = std::string(NombreAnimClip(f.clip)) + " " + f.poder.value_or("");
    EXPECT_EQ(m_->playing(), m_->*(f.objeto)) << quien;
    EXPECT_EQ(env_->musica, f.musica.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{f.musica})
        << quien;
    EXPECT_EQ(env_->efectos, f.efecto.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{f.efecto})
        << quien;
  }
}

TEST_F(AnimationManagerTest, CommentsWithNameAndTeamParameters) {
  JugadorCampo& jc = Jugador_(true, "Rayo");
  const AnimacionConJugador e =
      m_->ConstruirEntrada(AnimClip::PaseLargo, &jc, -1, std::nullopt, std::nullopt);
  ASSERT_TRUE(e.keyComentario);
  EXPECT_TRUE(*e.keyComentario == Texto("CommentPasar1", "Rayo") ||
              *e.keyComentario == Texto("CommentPasar2", "Rayo") ||
              *e.keyComentario == Texto("CommentPasar3", "Rayo"))
      << *e.keyComentario;
  // A given key overrides the defaults; a key without a text comes back as it is.
  EXPECT_EQ(m_->ConstruirEntrada(AnimClip::PaseLargo, &jc, -1, "CommentShoot2", std::nullopt)
                .keyComentario,
            Texto("CommentShoot2", "Rayo"));
  EXPECT_EQ(m_->ConstruirEntrada(AnimClip::PaseLargo, &jc, -1, "Un texto ya hecho {0}", std::nullopt)
                .keyComentario,
            "Un texto ya hecho {0}");
  // Clips without comments store the given key unchanged (none stays none).
  EXPECT_FALSE(m_->ConstruirEntrada(AnimClip::CorrerFrente, &jc, -1, std::nullopt, std::nullopt)
                   .keyComentario);
  // A team name typed by the user is only ever a parameter.
  env_->equipo = "{0}%s{1}";
  const auto gol = m_->ConstruirEntrada(AnimClip::MarcarGol, nullptr, -1, "CommentMarcarGol1",
                                        std::nullopt);
  EXPECT_EQ(gol.keyComentario, Texto("CommentMarcarGol1", "{0}%s{1}"));
  // The first kick-off: one of the opening lines, no team name.
  const auto inicio =
      m_->ConstruirEntrada(AnimClip::CampoScroll01PrimeraVez, nullptr, -1, std::nullopt, std::nullopt);
  EXPECT_TRUE(*inicio.keyComentario == Texto("commentInicio1") ||
              *inicio.keyComentario == Texto("commentInicio2") ||
              *inicio.keyComentario == Texto("commentInicio3"));
  EXPECT_EQ(inicio.animacion, m_->campoScroll01);
}

TEST_F(AnimationManagerTest, CommentsThatFollowTheMatchState) {
  JugadorCampo& portero = Jugador_(false, "Muro");
  env_->energiaPosesion = 9;
  EXPECT_EQ(m_->ConstruirEntrada(AnimClip::PorteroSiAtrapa, &portero, -1, std::nullopt, std::nullopt)
                .keyComentario,
            Texto("comentario_atrapar_no_energia", "Muro"));
  EXPECT_TRUE(m_->ConstruirEntrada(AnimClip::PorteroSiAtrapa, &portero, -1, std::nullopt,
                                   std::nullopt)
                  .exito);

  struct Fila {
    bool fin, saque, descanso;
    std::vector<std::string> keys;
  };
  const Fila arbitro[] = {
      {true, true, true, {"finpartido"}},
      {false, true, true, {"CommentSacar1", "CommentSacar2", "CommentSacar3"}},
      {false, false, true, {"finprimeraparte"}},
      {false, false, false,
       {"CommentSacarDescanso1", "CommentSacarDescanso2", "CommentSacarDescanso3"}},
  };
  for (const Fila& f : arbitro) {
    env_->finPartido = f.fin;
    env_->saqueInicial = f.saque;
    env_->descanso = f.descanso;
    const auto e = m_->ConstruirEntrada(AnimClip::Arbitro, nullptr, -1, std::nullopt, std::nullopt);
    bool alguna = false;
    for (const auto& k : f.keys) alguna = alguna || *e.keyComentario == Texto(k);
    EXPECT_TRUE(alguna) << *e.keyComentario;
  }
  env_->gol = true;
  const auto scroll =
      m_->ConstruirEntrada(AnimClip::CampoScroll01, nullptr, -1, std::nullopt, std::nullopt);
  EXPECT_TRUE(*scroll.keyComentario == Texto("CommentCampoScroll1", "Los Pumas") ||
              *scroll.keyComentario == Texto("CommentCampoScroll2", "Los Pumas") ||
              *scroll.keyComentario == Texto("CommentCampoScroll3", "Los Pumas"));
}

TEST_F(AnimationManagerTest, CommentatorShowsTheEntrysTextOrKeepsThePrevious) {
  m_->EncolarAnimacion(AnimClip::Arbitro, nullptr, -1, "finpartido");
  EXPECT_EQ(m_->comentarista->comentario(), Texto("finpartido"));
  const int antes = m_->comentarista->timesShown();
  m_->EncolarAnimacion(AnimClip::CorrerFrente);
  Avanza(1.1f);
  EXPECT_EQ(m_->playing(), m_->correrFrente);
  EXPECT_EQ(m_->comentarista->comentario(), Texto("finpartido"));
  EXPECT_GT(m_->comentarista->timesShown(), antes);
}

TEST(CommentatorText, MissingKeyShowsItselfAndParametersArePlainText) {
  Localization loc(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "i18n");
  Localization* previo = Game().Use<Localization>(&loc);
  EXPECT_EQ(LocalizeCommentKey("clave_que_no_existe", std::string("x")), "clave_que_no_existe");
  const std::string t = LocalizeCommentKey("CommentMarcarGol1", std::string("{1}%d{0}"));
  EXPECT_NE(t.find("{1}%d{0}"), std::string::npos) << t;
  EXPECT_FALSE(EscogerComentario(std::nullopt, std::nullopt, {}));
  Game().Use<Localization>(previo);
}

// ---------------------------------------------------------------------------
// Dressing.
// ---------------------------------------------------------------------------

TEST(SkinColor, HexPairsOver256OrWhite) {
  struct Fila {
    const char* piel;
    ClipColor color;
  };
  const Fila filas[] = {
      {"FF8000", {0.99609375f, 0.5f, 0.0f, 1.0f}},
      {"BF6E49", {191 / 256.0f, 110 / 256.0f, 73 / 256.0f, 1.0f}},
      {"ff8000AA", {0.99609375f, 0.5f, 0.0f, 1.0f}},
      {"FFF", {}},
      {"FF800", {}},
      {"", {}},
      {"GG8000", {}},
      {"FF-800", {}},
  };
  for (const Fila& f : filas) EXPECT_EQ(SkinColor(f.piel), f.color) << f.piel;
}

TEST(BaseClipNames, GetName) {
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
  EXPECT_EQ(EffectGroupOf("atrapar_especial_mono2"), EffectGroup::Mono);
  EXPECT_EQ(EffectGroupOf("fenix_basico"), EffectGroup::Basico);
  EXPECT_EQ(EffectGroupOf("chute_especial"), EffectGroup::Basico);
  EXPECT_EQ(EffectGroupOf("inventado"), EffectGroup::Basico);
}

TEST_F(AnimationManagerTest, FacingByTeamAndHalf) {
  struct Fila {
    bool usuario, primeraParte;
    float escala;
  };
  const Fila filas[] = {{true, true, 1}, {true, false, -1}, {false, true, -1}, {false, false, 1}};
  for (const Fila& f : filas) {
    env_->onLeft = f.primeraParte;
    JugadorCampo& jc = Jugador_(f.usuario, "x");
    m_->StopAnimation();
    m_->EncolarAnimacion(AnimClip::Regatear, &jc);
    EXPECT_FLOAT_EQ(m_->Tarjeta().escalaX, f.escala) << f.usuario << f.primeraParte;
  }
  // Without a player no set-up is done: the clip keeps its dressing.
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::Regatear);
  EXPECT_FLOAT_EQ(m_->Tarjeta().escalaX, 1.0f);
}

TEST_F(AnimationManagerTest, KitSkinAndFace) {
  JugadorCampo& propio = Jugador_(true, "a", "FF8000", "cara005");
  m_->EncolarAnimacion(AnimClip::CorrerFrente, &propio);
  ClipCard t = m_->Tarjeta();
  EXPECT_EQ(t.camisetas, (std::vector<std::string>{"color003_camiseta", "color003_manga"}));
  EXPECT_EQ(t.caras, std::vector<std::string>{"cara005_fron"});
  EXPECT_EQ(t.piel, (ClipColor{0.99609375f, 0.5f, 0.0f, 1.0f}));

  JugadorCampo& rival = Jugador_(false, "b", "FFF", "");
  m_->EncolarAnimacion(AnimClip::CorrerFrente, &rival);
  t = m_->Tarjeta();
  EXPECT_EQ(t.camisetas, (std::vector<std::string>{"color011_camiseta", "color011_manga"}));
  EXPECT_EQ(t.piel, ClipColor{});
  // No face: the previous one stays.
  EXPECT_EQ(t.caras, std::vector<std::string>{"cara005_fron"});

  // A face the game does not have also keeps the previous one.
  AnimacionBase::SetTextureFinder([](const std::string& n) { return n != "cara099_fron"; });
  JugadorCampo& raro = Jugador_(false, "c", "FFFFFF", "cara099");
  m_->EncolarAnimacion(AnimClip::CorrerFrente, &raro);
  EXPECT_EQ(m_->Tarjeta().caras, std::vector<std::string>{"cara005_fron"});
  AnimacionBase::SetTextureFinder(nullptr);
}

TEST_F(AnimationManagerTest, DefendersShown) {
  struct Fila {
    int pedidos, vistos;
  };
  const Fila filas[] = {{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {5, 3}};
  JugadorCampo& jc = Jugador_(true, "x");
  for (const Fila& f : filas) {
    m_->StopAnimation();
    m_->EncolarAnimacion(AnimClip::EsperandoEntranAtacantes, &jc, f.pedidos);
    EXPECT_EQ(m_->Tarjeta().defensas, f.vistos) << f.pedidos;
  }
}

TEST_F(AnimationManagerTest, SuccessVariantAndPowerEffects) {
  JugadorCampo& portero = Jugador_(true, "k");
  m_->EncolarAnimacion(AnimClip::PorteroSiAtrapa, &portero);
  EXPECT_EQ(m_->Tarjeta().exito, true);
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::PorteroNoAtrapa, &portero);
  EXPECT_EQ(m_->Tarjeta().exito, false);

  JugadorCampo& tirador = Jugador_(true, "t");
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::ChutarFrente, &tirador, -1, std::nullopt,
                       Habilidad(1, "x", 10, "disparo", 0, "chute_especial"));
  EXPECT_EQ(m_->playing(), m_->chuteLadoEspecialTodos);
  EXPECT_EQ(m_->Tarjeta().efecto, EffectGroup::Basico);
  m_->StopAnimation();
  m_->EncolarAnimacion(AnimClip::ChutarFrente, &tirador, -1, std::nullopt,
                       Habilidad(1, "x", 10, "disparo", 0, "chute_trueno"));
  EXPECT_EQ(m_->Tarjeta().efecto, EffectGroup::Trueno);
  // One group at a time.
  EXPECT_FALSE(m_->chuteLadoEspecialTodos->referenciasBasico.front()->activeSelf());
}

// ---------------------------------------------------------------------------
// The match binding: notices, flags, names and music reach GameLogic.
// ---------------------------------------------------------------------------

TEST(AnimationManagerPartido, NoticesAndFlagsGoThroughTheMatchController) {
  Engine engine;
  Localization loc(std::filesystem::path(CANCHA_TEST_SOURCE_ASSETS) / "i18n");
  Localization* previo = Game().Use<Localization>(&loc);
  Equipo propio;
  propio.camiseta = "color002";
  Equipo rival;
  rival.idEquipo = 4;
  rival.camiseta = "color005";
  GameLogic* gl = BuildMatchBetween(engine, propio, {}, rival, {}, 11, [](ConfigPartido& c) {
                    c.nombreEquipoUsuario = "Mi {0} Equipo";
                  }).logic;
  GameObject& root = engine.CreateObject("Cinematicas");
  AnimationManager& m = AnimationManager::CrearSetCinematico(root);
  gl->aniManager = &m;
  loc.SetLanguage("English");
  engine.Step(kDt);

  JugadorCampo* nueve = GameLogic::BuscaPorNumero(gl->jugadoresEquipoJugador, 9);
  gl->ResetAvisos();
  m.EncolarAnimacion(AnimClip::CorrerFrente, nueve);
  EXPECT_TRUE(gl->ConsumirAviso(AnimClip::CorrerFrente));
  EXPECT_FALSE(gl->ConsumirAviso(AnimClip::CorrerFrente));
  // The kit comes from the match's teams.
  EXPECT_EQ(m.Tarjeta().camisetas.front(), "color002_camiseta");

  // The carrier's energy decides the catch comment; the team name fills
  // the goal comments as plain text; goal music goes through the match.
  gl->SetJugadorPosesion(nueve);
  nueve->datos->valorenergiaactual = 9;
  JugadorCampo* portero = GameLogic::BuscaPorNumero(gl->jugadoresEquipoCPU, 1);
  const auto e = m.ConstruirEntrada(AnimClip::PorteroSiAtrapa, portero, -1, std::nullopt, std::nullopt);
  const std::string nombre[] = {portero->datos->nombre};
  EXPECT_EQ(e.keyComentario,
            Localization::Format(loc.Get("comentario_atrapar_no_energia"), nombre));
  m.EncolarAnimacion(AnimClip::MarcarGol, nullptr, -1, "CommentMarcarGol2");
  const std::string equipo[] = {"Mi {0} Equipo"};
  EXPECT_EQ(m.comentarista->comentario(),
            Localization::Format(loc.Get("CommentMarcarGol2"), equipo));
  EXPECT_EQ(gl->musicaSonando, "Goal!! (Con Fondo)");
  EXPECT_TRUE(gl->ConsumirAviso(AnimClip::MeMarcan));
  Game().Use<Localization>(previo);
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
    const bool atrapar = e.keySource == ClipEntry::Keys::Atrapar ||
                         (e.keySource == ClipEntry::Keys::Own && e.keys[0] == "CommentAtrapar1");
    if (atrapar) {
      EXPECT_TRUE(e.clip == AnimClip::PorteroSiAtrapa) << NombreAnimClip(e.clip) << " speaks of a save";
    }
  }
  EXPECT_EQ(CatalogueEntry(AnimClip::ChutePie).keys[0], "CommentChutePie1");
  EXPECT_EQ(CatalogueEntry(AnimClip::ChutePie).param, ClipEntry::Param::PlayerName);
}

}  // namespace
}  // namespace cancha
