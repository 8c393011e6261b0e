/*
 * Runs one match from team building to the final screen. Start builds both squads from the config
 * or its store, turns each record into an on-field object and starts the clock; Sacar then kicks
 * off, and CompruebaFinParte starts the half-time or full-time routine once the minutes are
 * played. These steps share the carrier, the half number and the waiting and stopped-clock flags,
 * which the coroutines poll between waits. The player records must be complete before the on-field
 * players are made, because those keep pointers into the lists. A skipped match builds the same
 * teams but gets its score from a weighted draw instead of play.
 */
#include "match/game_logic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/keeper_movement.h"
#include "match/player_controller.h"
#include "match/player_movement.h"
#include "match/portero_campo.h"
#include "match/contest_rules.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "platform/physics/trigger_circle.h"
#include "platform/render/kit_colours.h"

namespace cancha {

namespace {

// Size of a full side. It bounds the shirt slots that must be filled, the ids covered by the two
// tables below, and is the divisor of the average strength in SkipMatch.
constexpr int kStarters = 11;

// Faces of nameless event players, by idjugador 1..11.
constexpr std::array<const char*, 11> kFacesById = {"cara005", "cara002", "cara003", "cara046",
                                                     "cara001", "cara004", "cara054", "cara049",
                                                     "cara055", "cara047", "cara004"};
// Placeholder names for the same ids (the faces above are the real identity).
constexpr std::array<const char*, 11> kNamesById = {"Bruno", "Dani",   "Iker",  "Mateo",
                                                       "Hugo",  "Leo",    "Marco", "Nico",
                                                       "Pablo", "Samuel", "Teo"};

const char* PositionForNumber(int n) {
  if (n == 1) return "GK";
  if (n <= 5) return "DEF";
  if (n <= 9) return "MF";
  return "FWD";
}

int ClampPercent(int v) { return std::clamp(v, 0, 100); }

}  // namespace

// The controller owns its PlayerController; the public playerController is a plain pointer to the
// same object and must not be deleted by whoever reads it.
GameLogic::GameLogic() : ownPlayerController_(std::make_unique<PlayerController>(this)) {
  playerController = ownPlayerController_.get();
  // The scene's controller from the moment it exists: the parts made with it
  // find it through the context even before it wakes.
  if (!Game().FindPart<GameLogic>()) Game().Use(this);
}

// When OnDestroy has already run, sequenceSubscription_ is 0 and the second unsubscribe is
// skipped. The subscribed callback captures this, so it must not outlive the object.
GameLogic::~GameLogic() {
  Game().StopUsing(this);
  // The notice is static: a controller gone without OnDestroy (engine
  // shutdown) must not stay subscribed.
  if (sequenceSubscription_) AnimAvisoFinalSecuencia::OnSequenceFinished.Unsubscribe(sequenceSubscription_);
}

// A null argument selects the built-in empty screen set, which keeps gui() valid to dereference at
// any moment. The passed object is not owned and has to outlive its use here.
void GameLogic::SetMatchUi(MatchUi* ui) { gui_ = ui ? ui : &emptyUi_; }

// ---------------------------------------------------------------------------
// Engine callbacks
// ---------------------------------------------------------------------------

void GameLogic::Awake() {
  actualizacionTiempo = CLOCK_TICK_PERIOD;
  sequenceSubscription_ = AnimAvisoFinalSecuencia::OnSequenceFinished.Subscribe([this] { AnimacionTerminada(); });
}

void GameLogic::OnDestroy() {
  Game().StopUsing(this);
  if (sequenceSubscription_) AnimAvisoFinalSecuencia::OnSequenceFinished.Unsubscribe(sequenceSubscription_);
  sequenceSubscription_ = 0;
}

// The order matters: SkipMatch needs the squads and the CPU team id that InitPartido loads, and
// ChooseMusic reads the CPU team's difficulty. A skipped match gets no event machine, since there
// is no play to drive.
void GameLogic::Start() {
  if (!buildOnStart) return;
  if (!iaController) iaController = engine().context().FindPart<IAController>();
  InitPartido();
  if (config.partidoSaltado) SkipMatch();
  gui().UpdateClock(tiempoPartido);
  ActualizarMarcador();
  PlayMusic("Estadio");
  ChooseMusic();
  if (!config.partidoSaltado) AddEventMachine();
}

// ---------------------------------------------------------------------------
// Services through the config
// ---------------------------------------------------------------------------

std::string GameLogic::GetPref(std::string_view key) const {
  // A hook set in the config replaces the local map entirely, so the map is not consulted as a
  // fallback. Without a hook, a missing key reads as an empty string, which callers cannot tell
  // from a stored empty value.
  if (config.getPrefString) return config.getPrefString(key);
  auto it = config.prefs.find(key);
  return it == config.prefs.end() ? std::string{} : it->second;
}

// Writes to the same place GetPref reads from, provided the get and set hooks are supplied
// together; with only one of them set, a written value would not be read back.
void GameLogic::SetPref(std::string_view key, const std::string& value) {
  if (config.setPrefString) {
    config.setPrefString(key, value);
    return;
  }
  config.prefs[std::string(key)] = value;
}

// The track name is recorded even when there is no sound service, so a run without audio can still
// be checked for the music it asked for.
void GameLogic::PlayMusic(const std::string& track) {
  musicPlaying = track;
  if (config.sound) config.sound->PlayMusic(track);
}

RandomSource& GameLogic::Random() { return config.random ? *config.random : ownRandom_; }

// When the config supplies a press source it fully replaces the on-screen button, which lets a run
// without a user answer the waits in Descanso and FinTiempo.
bool GameLogic::ConsumeKickOffPress() {
  if (config.consumeKickOffPress) return config.consumeKickOffPress();
  return playerController && playerController->botonSacarPulsado();
}

// Without an animation manager the clip is dropped, so nothing that waits for a clip's notice may
// rely on this call alone; Descanso handles that case itself.
void GameLogic::QueueClip(AnimClip clip, JugadorCampo* jc, const std::optional<std::string>& comment) {
  if (aniManager) aniManager->EncolarAnimacion(clip, jc, -1, comment);
}

void GameLogic::AddEventMachine() {
  if (!makeEventMachine) return;
  GameObject& obj = eventMachineObject ? *eventMachineObject : gameObject();
  eventMachineObject = &obj;
  // The factory returns nothing, so the new component is found by comparing the object's
  // components before and after the call. The first live one absent from the snapshot is
  // remembered; if the factory added none, eventMachine_ stays null and a later removal does
  // nothing.
  std::set<const Component*> before;
  for (const auto& c : obj.components()) before.insert(c.get());
  makeEventMachine(obj);
  // The factory only adds; the component it added is the one to remove at
  // the whistle.
  eventMachine_ = nullptr;
  for (const auto& c : obj.components()) {
    if (!before.count(c.get()) && !c->isDestroyed()) {
      eventMachine_ = c.get();
      break;
    }
  }
}

// Clearing the pointer after the destroy request makes a second call harmless, and leaves the slot
// empty for the machine added at the second-half kick-off.
void GameLogic::RemoveEventMachine() {
  if (eventMachine_ && !eventMachine_->isDestroyed()) engine().Destroy(*eventMachine_);
  eventMachine_ = nullptr;
}

// ---------------------------------------------------------------------------
// Building the match
// ---------------------------------------------------------------------------

void GameLogic::BuildCpuTeam() {
  // Sources are tried in a fixed order: a team given outright, then online, then event, then the
  // store. Each of the first three returns early, so an explicit team wins even when a mode flag
  // is also set.
  if (config.equipoCPU) {
    equipoCPU = *config.equipoCPU;
    return;
  }
  if (config.esOnline) {
    equipoCPU = Equipo();
    equipoCPU.idEquipo = 0;
    equipoCPU.cantidadPremio = config.equipoActual.cantidadPremio;
    equipoCPU.premio = config.equipoActual.premio;
    equipoCPU.poder = config.equipoActual.poder;
    equipoCPU.premioBotella = config.equipoActual.premioBotella;
    return;
  }
  if (config.esEvento) {
    equipoCPU = Equipo();
    equipoCPU.idEquipo = 0;
    // The day's rival is known by the name and crest the event map showed.
    equipoCPU.nombre = config.equipoActual.nombre;
    equipoCPU.escudo = config.equipoActual.escudo;
    equipoCPU.cantidadPremio = config.eventPrizeCoins;
    // Coins are offered on every event day. On the weekday that matches playerPrizeDay the prize
    // is a player, stored in premio as the text of his id; on the other days it is bottles
    // instead.
    if (config.playerPrizeDay == config.weekday) {
      Jugador prizePlayer;
      if (config.store) prizePlayer = config.store->RecuperarJugadorPorCara(config.playerPrizeFace);
      equipoCPU.premio = std::to_string(prizePlayer.idjugador);
    } else {
      equipoCPU.premioBotella = config.eventPrizeBottles;
    }
    equipoCPU.poder = config.eventPrizePower;
    return;
  }
  const int id = config.partidoFalso ? idEquipoFalso : config.idEquipoCPU;
  if (config.partidoFalso) {
    musicaAtaque = "Rookie Star";
    musicaDefensa = "Eternal Rivals";
  }
  equipoCPU = config.store ? config.store->RecuperarEquipo(id) : Equipo();
  // With no store the team is a blank record, so the requested id is stamped on it; its players
  // then carry that id rather than 0. A blank answer from a real store is left as it came.
  if (equipoCPU.idEquipo == 0 && !config.store) equipoCPU.idEquipo = id;
}

// Fills in a name and face for a record without a name, trying in turn the lookup by id, the fixed
// tables for ids 1 to 11, and a generic name chosen by shirt number. A record that already has a
// name is left untouched, face included.
void GameLogic::CompleteEventPlayer(Jugador& j) {
  if (!j.nombre.empty()) return;
  Jugador known = config.recuperarJugadorPorId ? config.recuperarJugadorPorId(j.idjugador) : Jugador();
  if (!known.nombre.empty()) {
    j.nombre = known.nombre;
    j.valorfoto = known.valorfoto;
    return;
  }
  if (j.idjugador >= 1 && j.idjugador <= kStarters) {
    j.nombre = kNamesById[static_cast<size_t>(j.idjugador - 1)];
    j.valorfoto = kFacesById[static_cast<size_t>(j.idjugador - 1)];
    return;
  }
  const int n = j.numerocampo;
  if (n == 1) {
    j.nombre = "Portero";
    j.valorfoto = "cara001";
  } else if (n >= 2 && n <= 5) {
    // Three names, all of them reachable: the draw's upper bound is 5.
    static constexpr std::array<const char*, 3> kNames = {"Defensa Rojo", "Defensa Azul", "Defensa Verde"};
    static constexpr std::array<const char*, 3> kFaces = {"cara004", "cara003", "cara003"};
    // One draw picks both name and face, keeping the pair together. It comes from the match's
    // shared generator, so adding or removing a draw here shifts every later random result of a
    // seeded run.
    const int k = Random().Range(2, 5) - 2;
    j.nombre = kNames[static_cast<size_t>(k)];
    j.valorfoto = kFaces[static_cast<size_t>(k)];
  } else if (n >= 6 && n <= 9) {
    static constexpr std::array<const char*, 3> kNames = {"Medio Rojo", "Medio Azul", "Medio Verde"};
    static constexpr std::array<const char*, 3> kFaces = {"cara001", "cara005", "cara003"};
    const int k = Random().Range(2, 5) - 2;
    j.nombre = kNames[static_cast<size_t>(k)];
    j.valorfoto = kFaces[static_cast<size_t>(k)];
  } else {
    j.nombre = "Delantero";
    j.valorfoto = "cara002";
  }
}

void GameLogic::FillMissingStarters(std::deque<Jugador>& players, int teamId, bool isCpu) {
  // A side must field eleven: a slot 1..11 nobody fills gets a stand-in made
  // like a nameless event rival, with the side's average attributes (a
  // middling 300 when the side is empty).
  std::set<int> taken;
  long sum[6] = {0, 0, 0, 0, 0, 0};
  int count = 0;
  for (const Jugador& j : players) {
    if (j.numerocampo >= 1 && j.numerocampo <= kStarters) taken.insert(j.numerocampo);
    sum[0] += j.valorvelocidad;
    sum[1] += j.valordefensa;
    sum[2] += j.valorpase;
    sum[3] += j.valorregate;
    sum[4] += j.valordisparo;
    sum[5] += j.valorglobal;
    ++count;
  }
  if (static_cast<int>(taken.size()) == kStarters) return;
  // Integer division drops the fraction: speeds of 301 and 302 average to 301. The count test also
  // prevents a division by zero for an empty side.
  auto average = [&](int i) { return count ? static_cast<int>(sum[i] / count) : 300; };
  int standIns = 0;
  for (int n = 1; n <= kStarters; ++n) {
    if (taken.count(n)) continue;
    Jugador j;
    j.idjugador = 0;
    j.numerocampo = n;
    j.posicion = PositionForNumber(n);
    j.idEquipo = teamId;
    j.valorvelocidad = average(0);
    j.valordefensa = average(1);
    j.valorpase = average(2);
    j.valorregate = average(3);
    j.valordisparo = average(4);
    j.valorglobal = average(5);
    j.valorenergiaactual = 100;
    j.valorenergiamaxima = 100;
    j.valorEsTitular = "titular";
    CompleteEventPlayer(j);
    players.push_back(std::move(j));
    ++standIns;
  }
  if (standIns) {
    Log(std::string(isCpu ? "CPU" : "user") + " side short of starters: " + std::to_string(standIns) +
        " stand-ins added");
  }
}

// Builds the match once; matchStarted_ turns later calls into no-ops, because a second pass would
// add another set of players to the team lists.
void GameLogic::InitPartido() {
  if (matchStarted_) return;
  matchStarted_ = true;
  if (!campo) campo = engine().context().FindPart<Campo>();
  if (!playersParent) playersParent = campo && campo->pivote ? campo->pivote : &gameObject();

  // 1. The user's team.
  if (config.equipoJugador) {
    equipoJugador = *config.equipoJugador;
  } else if (config.store) {
    equipoJugador = config.store->RecuperarEquipo(ID_EQUIPO_JUGADOR);
  }
  // The id is forced whatever the source said, since ownership of a player is decided by comparing
  // team ids with ID_EQUIPO_JUGADOR.
  equipoJugador.idEquipo = ID_EQUIPO_JUGADOR;
  // 2. The CPU team.
  BuildCpuTeam();
  // 3. Two teams in shirts too close to tell apart: the rival changes.
  {
    // Shirt names are compared as kit numbers. Only the rival's shirt is ever replaced, and it is
    // rewritten only when the contrast rule returns a different number.
    const int ours = KitNumber(equipoJugador.camiseta);
    const int theirs = KitNumber(equipoCPU.camiseta);
    const int worn = ContrastingKit(ours, theirs);
    if (worn != theirs) equipoCPU.camiseta = ShirtName(worn);
  }

  // 4. The user's starters.
  datosJugadoresEquipoJugador.clear();
  if (config.userStarters) {
    for (const Jugador& j : *config.userStarters) datosJugadoresEquipoJugador.push_back(j);
  } else if (config.store) {
    for (Jugador& j : config.store->RecuperarTitularesPorEquipo(ID_EQUIPO_JUGADOR)) {
      datosJugadoresEquipoJugador.push_back(std::move(j));
    }
  }
  FillMissingStarters(datosJugadoresEquipoJugador, ID_EQUIPO_JUGADOR, false);

  // 5. The CPU starters.
  datosJugadoresEquipoCPU.clear();
  if (config.cpuStarters) {
    for (const Jugador& j : *config.cpuStarters) datosJugadoresEquipoCPU.push_back(j);
  } else if (config.esEvento) {
    // Iterates over copies, so the names filled in here do not alter the event list held in the
    // config.
    for (Jugador j : config.jugadoresEvento) {
      CompleteEventPlayer(j);
      datosJugadoresEquipoCPU.push_back(std::move(j));
    }
  } else if (!config.esOnline && config.store) {
    const int id = config.partidoFalso ? idEquipoFalso : config.idEquipoCPU;
    for (Jugador& j : config.store->RecuperarTitularesPorEquipo(id)) datosJugadoresEquipoCPU.push_back(std::move(j));
  }
  // The CPU side is never the user's team, whatever its records say: every
  // "is this one of ours" test reads idEquipo.
  for (Jugador& j : datosJugadoresEquipoCPU) {
    // This has to happen before the on-field players are created: InicializaJugadorEnCampo uses
    // idEquipo to choose the tag and the team list, so a CPU record with the user's id would join
    // the user's side.
    if (j.idEquipo == ID_EQUIPO_JUGADOR) j.idEquipo = equipoCPU.idEquipo;
  }
  FillMissingStarters(datosJugadoresEquipoCPU, equipoCPU.idEquipo, true);

  // Both lists are final at this point. Each on-field player keeps the address of his record, so
  // clearing a list or erasing from it after this would leave dangling pointers.
  for (Jugador& j : datosJugadoresEquipoJugador) InicializaJugadorEnCampo(j);
  for (Jugador& j : datosJugadoresEquipoCPU) InicializaJugadorEnCampo(j);

  // 6. Places, pass-panel icons, clock.
  ReposicionaJugadores();
  InicializarJugadorEnPnPasar();
  StartClock();
}

// Creates the object for one record and files it under the user's or the CPU's team by idEquipo.
// The object is named from team id and shirt, so shirt 10 of team 5 becomes \"5_10\".
JugadorCampo& GameLogic::InicializaJugadorEnCampo(Jugador& j) {
  const bool isUser = j.idEquipo == ID_EQUIPO_JUGADOR;
  GameObject& go = engine().CreateObject(std::to_string(j.idEquipo) + "_" + std::to_string(j.numerocampo),
                                         playersParent ? playersParent : &gameObject());
  if (!isUser) {
    go.SetTag("equiporival");
  } else if (j.idjugador != 1) {
    // The user's player whose idjugador is 1 is left without a team tag, so a search by tag does
    // not return him. The test is on the record's id, not on the shirt number that decides who is
    // a keeper.
    go.SetTag("equipousuario");
  }
  go.layer = static_cast<int>(JugadorCampo::PLAYER_LAYER);
  const bool isKeeper = j.numerocampo == 1;
  // The movement controller comes first, so its tick order follows creation
  // order with the rest of the players.
  JugadorCampo* jc = nullptr;
  if (isKeeper) {
    go.AddComponent<NPCKeeperControl>();
    jc = &go.AddComponent<PorteroCampo>();
  } else {
    go.AddComponent<NPCPlayerControl>();
    jc = &go.AddComponent<JugadorCampo>();
  }
  go.SetLocalScale({JugadorCampo::PLAYER_SCALE, JugadorCampo::PLAYER_SCALE});
  // Keepers get no contact circle here, which is why code that handles a carrier tests sphere()
  // before using it.
  if (!isKeeper) {
    // Only the carrier acts on a lasting contact (SetJugadorPosesion).
    go.AddComponent<TriggerCircle>(RADIUS_SPHERE_COLLIDER, JugadorCampo::PLAYER_LAYER).SetStayEvents(false);
  }
  // A pointer, not a copy: energy gained or spent on the pitch lands directly in the team's data
  // list, where ActualizarEnergiaFinPartido later reads it.
  jc->datos = &j;
  jc->sprite = jc->TeamSprite();
  jc->campoRadar = campo;
  (isUser ? jugadoresEquipoJugador : jugadoresEquipoCPU).push_back(jc);
  return *jc;
}

// Puts everyone back at his starting place for the current half. The sides follow numeroParte
// alone, so the half number must be updated first; regions are recomputed before posicionInicial
// is read because they depend on the side.
void GameLogic::ReposicionaJugadores() {
  const bool firstHalf = numeroParte == 1;
  const LadoCampo userSide = firstHalf ? LadoCampo::Izquierdo : LadoCampo::Derecho;
  const LadoCampo cpuSide = firstHalf ? LadoCampo::Derecho : LadoCampo::Izquierdo;
  for (JugadorCampo* jc : jugadoresEquipoJugador) {
    jc->ActualizaRegiones(userSide);
    jc->gameObject().SetPosition(jc->posicionInicial);
  }
  for (JugadorCampo* jc : jugadoresEquipoCPU) {
    jc->ActualizaRegiones(cpuSide);
    jc->gameObject().SetPosition(jc->posicionInicial);
  }
}

// Makes one icon per player, in the same order as the team lists, so an index is valid in both.
// Positions are taken from the players, so they must already stand in their places.
void GameLogic::InicializarJugadorEnPnPasar() {
  GameObject* parent = passIconsParent ? passIconsParent : &gameObject();
  auto makeIcon = [&](JugadorCampo* jc, float scale, const char* tag) {
    GameObject& ui = engine().CreateObject(std::to_string(jc->numerocampo()), parent);
    Vec2 p = gui().WorldToCanvasPosition(jc->posicion());
    p.y *= 1.5f;
    ui.SetLocalPosition(p);
    ui.SetLocalScale({scale, scale});
    ui.SetTag(tag);
    return &ui;
  };
  jugadoresEquipoCPUUI.clear();
  jugadoresEquipoJugadorUI.clear();
  for (JugadorCampo* jc : jugadoresEquipoCPU) jugadoresEquipoCPUUI.push_back(makeIcon(jc, 0.5f, "equiporivalUI"));
  for (JugadorCampo* jc : jugadoresEquipoJugador) {
    jugadoresEquipoJugadorUI.push_back(makeIcon(jc, 0.75f, "equipousuarioUI"));
  }
}

// Cancelling first keeps a repeated call from leaving two ticks running, which would double the
// clock speed. The immediate tick adds nothing at match start, because tiempoParado is true until
// Sacar clears it.
void GameLogic::StartClock() {
  CancelInvoke(CLOCK_TICK_CALL);
  ActualizaTiempo();
  InvokeRepeating(CLOCK_TICK_CALL, actualizacionTiempo, actualizacionTiempo, [this] { ActualizaTiempo(); });
}

void GameLogic::ChooseMusic() {
  // Online and event matches draw a pair at random; the others go by the CPU team's difficulty. An
  // unrecognised difficulty changes nothing, so tracks set earlier in BuildCpuTeam stay in force.
  if (config.esOnline || config.esEvento) {
    // "From 1 to 3" names three track pairs: each of them can come up.
    switch (Random().Range(1, 4)) {
      case 1: musicaAtaque = "Attack!"; musicaDefensa = "Defense"; break;
      case 2: musicaAtaque = "C'mon Guys!"; musicaDefensa = "Troubles"; break;
      default: musicaAtaque = "Rookie Star"; musicaDefensa = "Eternal Rivals"; break;
    }
    return;
  }
  const std::string& d = equipoCPU.dificultad;
  if (d == "dificultadfacil") {
    musicaAtaque = "Attack!";
    musicaDefensa = "Defense";
  } else if (d == "dificultadmedia") {
    musicaAtaque = "C'mon Guys!";
    musicaDefensa = "Troubles";
  } else if (d == "dificultaddificil") {
    musicaAtaque = "Rookie Star";
    musicaDefensa = "Eternal Rivals";
  }
}

// ---------------------------------------------------------------------------
// Running the match
// ---------------------------------------------------------------------------

int GameLogic::KickOffTakerNumber(std::string_view idPos) {
  switch (FormationFromName(idPos)) {
    case Posiciones::_442: return 8;
    case Posiciones::_433: return 7;
    case Posiciones::_343:
    case Posiciones::_334:
    case Posiciones::_424: return 6;
  }
  // Reached when the formation value is none of those listed; it gives the same taker as 4-4-2.
  return 8;
}

// Returns the first match and tolerates null entries, so callers must be ready for a null result
// when nobody wears the number.
JugadorCampo* GameLogic::FindByNumber(const std::vector<JugadorCampo*>& players, int n) {
  for (JugadorCampo* jc : players) {
    if (jc && jc->numerocampo() == n) return jc;
  }
  return nullptr;
}

// Starts play from a kick-off: chooses a carrier if there is none, queues the opening clips and
// clears the flags of the previous stoppage. A carrier already set is kept, as after half time,
// where Descanso has chosen him.
void GameLogic::Sacar() {
  joystickUsed = false;
  SetEsperando(true);
  tiempoParado = false;
  QueueClip(AnimClip::Arbitro);
  if (!jugadorPosesion_) {
    std::string idPos = GetPref("idPos");
    if (idPos.empty()) {
      // The pitch reads an empty formation as 4-4-2; the kick-off and the
      // saved value agree with it.
      idPos = std::string(FormationName(Posiciones::_442));
      SetPref("idPos", idPos);
    }
    const int n = KickOffTakerNumber(idPos);
    // The user's side kicks off in the first half and the CPU in the second. The formation
    // preference decides the shirt number for either side.
    JugadorCampo* taker = FindByNumber(numeroParte == 1 ? jugadoresEquipoJugador : jugadoresEquipoCPU, n);
    if (taker) {
      // Music goes first because it compares the new player's team with the current carrier's;
      // once the carrier has been replaced, the two would always match and the track would not
      // change.
      CambiarAudioAtaqueDefensa(taker, false);
      SetJugadorPosesion(taker);
    }
  }
  if (JugadorCampo* c = jugadorPosesion_) {
    // Number 10 of the carrier's own side plays the short pass that the carrier receives. Clips
    // run in queue order, so the end-of-sequence notice comes before the carrier's run forward.
    JugadorCampo* support = FindByNumber(c->isUsers() ? jugadoresEquipoJugador : jugadoresEquipoCPU, 10);
    QueueClip(AnimClip::PaseCorto, support);
    QueueClip(AnimClip::RecibirPase, c);
    QueueClip(AnimClip::AvisoFinalSecuencia);
    QueueClip(AnimClip::CorrerFrente, c);
  }
  isFinParte = false;
  gui().ShowBotonSacar(false);
  esGol = false;
  SaqueInicial = false;
}

// Moves the ball to another player, or to nobody when given null. The old carrier is restored
// completely before the new one is set up, so passing the same player again also ends in a correct
// carrier state.
void GameLogic::SetJugadorPosesion(JugadorCampo* jc) {
  if (jugadorObjetivoPase && jugadorObjetivoPase->isUsers()) gui().PonerSpriteJugadorPlayerRadar(jugadorObjetivoPase);
  if (JugadorCampo* previous = jugadorPosesion_) {
    previous->sprite = previous->TeamSprite();
    previous->gameObject().SetLocalScale({JugadorCampo::PLAYER_SCALE, JugadorCampo::PLAYER_SCALE});
    previous->CancelarActualizarEntrada();
    if (TriggerCircle* e = previous->sphere()) e->SetStayEvents(false);
  }
  jugadorPosesion_ = jc;
  if (!jc) return;
  // The new carrier inherits the current running state, so lasting contacts are reported at once
  // if possession changes while corriendoFrente_ is set.
  if (TriggerCircle* e = jc->sphere()) e->SetStayEvents(corriendoFrente_);
  jc->sprite = "ball";
  jc->gameObject().SetLocalScale({JugadorCampo::CARRIER_SCALE, JugadorCampo::CARRIER_SCALE});
  gui().RefreshDatosTarjetaJugador(jc);
  if (!jc->isKeeper()) {
    if (TriggerCircle* e = jc->sphere()) {
      // The circle is switched off while the list of nearby players is emptied, then on again, so
      // the new carrier does not start with neighbours recorded before he had the ball.
      e->SetColliderEnabled(false);
      jc->listaJugadoresCercanos.Clear();
      e->SetColliderEnabled(true);
      e->SetRadius(JugadorCampo::CARRIER_SPHERE_RADIUS);
    }
  }
}

// Switches between attack and defence music when possession goes to the other team, when nobody
// had the ball, or when forced. Call it before SetJugadorPosesion; a pass within one team leaves
// the track playing.
void GameLogic::CambiarAudioAtaqueDefensa(JugadorCampo* nuevoJC, bool force) {
  if (!nuevoJC) return;
  if (force || !jugadorPosesion_ || jugadorPosesion_->idEquipo() != nuevoJC->idEquipo()) {
    PlayMusic(nuevoJC->isUsers() ? musicaAtaque : musicaDefensa);
  }
}

// The running drain is stopped on every call, even when the flag does not change, so two drains
// can never run side by side and take double energy.
void GameLogic::SetEsperando(bool esperar) {
  StopRoutine(drainRoutine_);
  drainRoutine_ = {};
  esperando = esperar;
  if (!esperar) drainRoutine_ = StartRoutine(GastaEnergiaCorrer());
}

Routine GameLogic::GastaEnergiaCorrer() {
  // One drain at a time: the routine goes round while play runs and ends at
  // the first wait that finds play waiting.
  while (true) {
    // The cost is charged before the wait, so every restart through SetEsperando(false) charges
    // the carrier anew. In unbroken play he loses 1 point per 2 seconds; the carrier is read
    // afresh each round, so a new one pays from then on.
    if (jugadorPosesion_) {
      jugadorPosesion_->GastaEnergia(GASTO_ENERGIA_POR_SEG_CORRER);
      gui().RefreshDatosTarjetaJugador(jugadorPosesion_);
    }
    co_await WaitSeconds{ENERGY_DRAIN_PERIOD};
    // FinPartido sets esperando directly without stopping this routine; this test is what ends it
    // in that case.
    if (esperando) co_return;
  }
}

// Putting the keeper down again while he is already down restarts the full countdown, because the
// old routine is stopped first.
void GameLogic::setPorteroensuelo(bool activo) {
  StopRoutine(keeperRoutine_);
  keeperRoutine_ = {};
  porteroensuelo = activo;
  if (activo) keeperRoutine_ = StartRoutine(PorteroLevantarse());
}

Routine GameLogic::PorteroLevantarse() {
  int seconds = KEEPER_DOWN_SECONDS;
  while (seconds > 0) {
    // The clock state is sampled before the wait, so a second counts only if the clock was running
    // when it began. With 15 seconds to serve and 4 spent on a stopped clock, the keeper stays
    // down for 19.
    const bool clockRunning = !tiempoParado;
    co_await WaitSeconds{1.0f};
    if (clockRunning) --seconds;
  }
  porteroensuelo = false;
  keeperRoutine_ = {};
}

void GameLogic::ActualizaTiempo() {
  if (tiempoParado) return;
  // The limit is 45 in the first half and 90 in the second. At 44 the tick moves to 45, and
  // further ticks do nothing until numeroParte changes.
  if (static_cast<float>(numeroParte) * DURACION_PARTE_JUEGO_EN_MINUTOS > static_cast<float>(tiempoPartido)) {
    ++tiempoPartido;
    gui().UpdateClock(tiempoPartido);
  }
}

// Reports whether the half's minutes are used up and, on the first such call, starts the matching
// closing routine. It can be polled freely.
bool GameLogic::CompruebaFinParte() {
  if (static_cast<float>(numeroParte) * DURACION_PARTE_JUEGO_EN_MINUTOS > static_cast<float>(tiempoPartido)) {
    return false;
  }
  // Still answers true while a closing routine runs or the match is over, but starts nothing more;
  // without this, each poll would launch another half-time or full-time sequence.
  if (halfTimeRunning() || fullTimeRunning() || esFinPartido) return true;
  if (numeroParte != 1) {
    fullTimeRoutine_ = StartRoutine(FinTiempo());
  } else if (config.juegaPorPrimeraVez && golesJugador > golesCPU) {
    // The first match ever ends at half time when the user leads.
    fullTimeRoutine_ = StartRoutine(FinTiempo());
    config.juegaPorPrimeraVez = false;
    if (config.setJuegaPorPrimeraVez) config.setJuegaPorPrimeraVez(false);
  } else {
    halfTimeRoutine_ = StartRoutine(Descanso());
  }
  return true;
}

// The half-time sequence: stop play, rest all players, wait for the scroll clip, switch halves,
// wait for the button, then hand the ball to the CPU. It suspends at several points, so other code
// runs in between and sees esperando set.
Routine GameLogic::Descanso() {
  esDescanso = true;
  SetEsperando(true);
  tiempoParado = true;
  if (aniManager) aniManager->ResetearCola();
  tiempoPartido = static_cast<int>(DURACION_PARTE_JUEGO_EN_MINUTOS);
  gui().UpdateClock(tiempoPartido);

  auto rest = [](JugadorCampo* jc) {
    jc->sprite = jc->TeamSprite();
    jc->spriteTint = PlayerTint{};
    jc->esperandoIndividualmente = false;
    jc->DescongelarsePorRegate();
    // Recovery is capped at 100: a player on 40 resumes with 70, one on 85 with 100 rather than
    // 115.
    jc->datos->valorenergiaactual = ClampPercent(jc->datos->valorenergiaactual + HALF_TIME_ENERGY);
  };
  for (JugadorCampo* jc : jugadoresEquipoJugador) rest(jc);
  for (JugadorCampo* jc : jugadoresEquipoCPU) rest(jc);

  // With the machine gone, nothing drives play during the break. A fresh one is added after the
  // button press, so no state of the first half's machine carries over.
  RemoveEventMachine();
  if (aniManager) aniManager->ResetearCola();
  oponentesEnTrayectoriaPase.clear();
  oponentesQueEntran.clear();
  oponenteActual = nullptr;
  gui().ShowPanelComentarista();
  esGol = true;
  QueueClip(AnimClip::Arbitro);
  // Old notices are cleared before the scroll clip is queued. A CampoScroll notice left from play
  // would otherwise end the wait below immediately.
  for (ClipNotice a : {ClipNotice::CorrerFrente, ClipNotice::CampoScroll, ClipNotice::PorteroQuieto,
                      ClipNotice::JugadorQuieto, ClipNotice::Gol, ClipNotice::PorteroSiDespeja,
                      ClipNotice::EntradaSueloResolucion, ClipNotice::TransicionResolucion}) {
    NoticeFlag(a) = false;
  }
  QueueClip(AnimClip::CampoScroll01, nullptr, std::string("CommentDescanso1"));
  // Without a cinematic queue there is no scroll to wait for.
  if (!aniManager) notices.avisoCampoScroll = true;

  co_await PollEvery{0.1f, [this] { return notices.avisoCampoScroll; }};

  for (ClipNotice a : {ClipNotice::CorrerFrente, ClipNotice::CampoScroll, ClipNotice::PorteroQuieto,
                      ClipNotice::JugadorQuieto, ClipNotice::Gol, ClipNotice::PorteroSiDespeja,
                      ClipNotice::EntradaSueloResolucion, ClipNotice::TransicionResolucion}) {
    NoticeFlag(a) = false;
  }
  // This also raises the clock limit from 45 to 90 and swaps the sides, so it must precede
  // ReposicionaJugadores.
  numeroParte = 2;
  esGol = false;
  gui().ShowBotonSacar(true);

  while (!ConsumeKickOffPress()) co_await WaitSeconds{0.1f};

  // Waiting ends only after the press, which also starts the energy drain. The clock itself stays
  // stopped until Sacar clears tiempoParado.
  SetEsperando(false);
  AddEventMachine();
  if (JugadorCampo* numberEight = FindByNumber(jugadoresEquipoCPU, 8)) {
    CambiarAudioAtaqueDefensa(numberEight, false);
    SetJugadorPosesion(numberEight);
  }
  ReposicionaJugadores();
  co_await NextFrame{};
}

// The full-time sequence: freeze play, record the result, queue the closing comment, then wait for
// the button and hand over to the screen for the kind of match played.
Routine GameLogic::FinTiempo() {
  SetEsperando(true);
  if (aniManager) aniManager->ResetearCola();
  gui().ShowPanelComentarista();
  esFinPartido = true;
  RemoveEventMachine();

  std::optional<std::string> key;
  std::vector<std::string> defaults;
  std::string_view statistic;
  if (golesJugador > golesCPU) {
    if (config.esEvento) {
      // A won event is marked under the prefix followed by the weekday number, so each weekday has
      // a flag of its own.
      const std::string flag = config.eventDayKeyPrefix + std::to_string(config.weekday);
      if (config.setPrefBool) {
        config.setPrefBool(flag, true);
      } else {
        config.prefs[flag] = "1";
      }
    }
    if (config.juegaPorPrimeraVez) {
      key = "msg_primer_partido";
    } else {
      defaults = {"CommentFinVictoria1", "CommentFinVictoria2", "CommentFinVictoria3"};
    }
    statistic = Estadisticas::PARTIDOS_GANADOS;
  } else if (golesJugador == golesCPU) {
    defaults = {"CommentFinEmpate1", "CommentFinEmpate2", "CommentFinEmpate3"};
    statistic = Estadisticas::PARTIDOS_EMPATADOS;
  } else {
    defaults = {"CommentFinDerrota1", "CommentFinDerrota2", "CommentFinDerrota3"};
    statistic = Estadisticas::PARTIDOS_PERDIDOS;
  }
  std::optional<std::string> comment;
  // The commentator picks the line when there is one; otherwise ChooseComment does so from the
  // same key, team name and candidates.
  if (aniManager && aniManager->comentarista) {
    comment = aniManager->comentarista->EscogeComentario(key, config.userTeamName, defaults);
  } else {
    comment = ChooseComment(key, config.userTeamName, defaults);
  }

  if (config.actualizarEstadisticas) config.actualizarEstadisticas(statistic);
  config.juegaPorPrimeraVez = false;
  if (config.setJuegaPorPrimeraVez) config.setJuegaPorPrimeraVez(false);

  QueueClip(AnimClip::Arbitro);
  QueueClip(AnimClip::CampoScroll01, nullptr, comment);
  co_await WaitSeconds{2.0f};

  gui().ShowBotonSacar(true);
  gui().SetKickOffButtonLabel("final");
  // A skipped match stops here and leaves the final button to others; it never reaches the
  // finishing calls below.
  if (config.partidoSaltado) co_return;

  while (true) {
    if (ConsumeKickOffPress()) {
      if (config.esOnline) {
        gui().FinalizarPartidoOnline();
      } else if (config.esEvento) {
        gui().FinalizarPartidoEvento();
      } else {
        gui().FinalizarPartido();
      }
      ActualizarEnergiaFinPartido();
      gui().GetRewards();
      co_return;
    }
    // Reapplied on every 0.1 second pass, so anything that resumes play or the clock in the
    // meantime is undone until the user presses the button.
    SetEsperando(true);
    tiempoParado = true;
    gui().ShowPanelComentarista();
    co_await WaitSeconds{0.1f};
  }
}

bool& GameLogic::NoticeFlag(ClipNotice aviso) { return notices.Flag(aviso); }

void GameLogic::LanzaAviso(ClipNotice aviso) { notices.Raise(aviso); }

bool GameLogic::ConsumirAviso(AnimClip clip) { return notices.ConsumirAviso(clip); }

// A clip with no associated notice gives false. Unlike ConsumirAviso, the flag stays raised for
// the next reader.
bool GameLogic::HasNotice(AnimClip clip) const {
  const std::optional<ClipNotice> aviso = NoticeFor(clip);
  return aviso && notices.Flag(*aviso);
}

// Keeps the carrier's circle in step with the flag. Go through this method rather than writing
// corriendoFrente_, or contacts will be reported at the wrong time.
void GameLogic::SetCorriendoFrente(bool on) {
  corriendoFrente_ = on;
  if (jugadorPosesion_) {
    if (TriggerCircle* e = jugadorPosesion_->sphere()) e->SetStayEvents(on);
  }
}

void GameLogic::ResetAvisos() {
  SetCorriendoFrente(false);
  notices.Reset();
}

void GameLogic::NotificaJugadoresContinuar() {
  gui().ShowSwitchControlButton(true);
  for (const auto* team : {&jugadoresEquipoJugador, &jugadoresEquipoCPU}) {
    for (JugadorCampo* jc : *team) {
      if (auto* control = jc->gameObject().GetComponent<NPCPlayerControl>()) control->SetContinuar(true);
    }
  }
}

void GameLogic::ActualizarMarcador() { gui().ActualizarMarcador(golesJugador, golesCPU); }

// Hands each of the user's players' remaining energy to the config hook; without the hook the
// values are not passed on. CPU players are not reported.
void GameLogic::ActualizarEnergiaFinPartido() {
  for (JugadorCampo* jc : jugadoresEquipoJugador) {
    const Jugador& d = *jc->datos;
    if (config.actualizarEnergiaDespuesPartido) {
      config.actualizarEnergiaDespuesPartido(d.idjugador, d.valorenergiaactual);
    }
  }
}

void GameLogic::FinPartido() {
  esperando = true;
  engine().LoadScene(1);
}

// Draws which side the skipped match favours, then redraws goals until the score fits. Squaring
// widens the gap in strength: with 60 against 40 the shares are 60 and 26.67, so the user is
// favoured about 69% of the time rather than 60%. Neither score drops below its value on entry.
GameLogic::SkipOutcome GameLogic::ResolveSkip(float u, float c, int userBefore, int cpuBefore, RandomSource& rng) {
  // Strengths below zero or not numbers count as zero; two zero strengths
  // are an even match rather than a 0/0.
  if (!(u > 0.0f)) u = 0.0f;
  if (!(c > 0.0f)) c = 0.0f;
  if (u == 0.0f && c == 0.0f) u = c = 1.0f;
  // u' / (u' + c') = u^2 / (u^2 + c^2) either way; written without the
  // double division so a zero side cannot make an infinity.
  float up = u, cp = c;
  // The larger strength is always the divisor, and after the checks above it is positive, so no
  // division by zero can occur.
  if (u <= c) {
    up = u * u / c;
  } else {
    cp = c * c / u;
  }
  const float r = rng.Range(0.0f, up + cp);
  SkipOutcome res{userBefore, cpuBefore, false};
  // Redraws are bounded: after that many misses the closest allowed score
  // is taken (CPU level, or user one ahead).
  constexpr int kMaxDraws = 64;
  // The CPU is favoured: it must finish level or ahead. Range excludes its upper bound, so each
  // side can add 0 to 2 goals. From 2-0, a user draw of 3 is beyond the CPU's reach of 2, so the
  // score is set to 3-3 without trying.
  if (r > up) {
    res.userGoals = rng.Range(userBefore, userBefore + 3);
    int tries = 0;
    while (res.cpuGoals < res.userGoals) {
      if (++tries > kMaxDraws || cpuBefore + 2 < res.userGoals) {
        res.cpuGoals = res.userGoals;
        break;
      }
      res.cpuGoals = rng.Range(cpuBefore, cpuBefore + 3);
    }
  } else {
    res.drawnForUser = true;
    // The user is favoured and must finish strictly ahead, so the CPU adds at most 1. From 0-2
    // with a CPU draw of 2, the user can reach only 2, so the score becomes 3-2 directly.
    res.cpuGoals = rng.Range(cpuBefore, cpuBefore + 2);
    int tries = 0;
    while (res.userGoals <= res.cpuGoals) {
      if (++tries > kMaxDraws || userBefore + 2 <= res.cpuGoals) {
        res.userGoals = res.cpuGoals + 1;
        break;
      }
      res.userGoals = rng.Range(userBefore, userBefore + 3);
    }
  }
  return res;
}

// Settles the match without playing on. Goals already scored are the starting point for the draw,
// so the method works both before kick-off and from a running score.
void GameLogic::SkipMatch() {
  config.partidoSaltado = true;
  if (config.setPartidoSaltado) config.setPartidoSaltado(true);
  gui().ShowRewardsButton();
  // Uses the career's own team value when the hook exists. Otherwise it averages valorglobal over
  // eleven with integer division: eleven players at 300 sum to 3300 and give 300.
  auto teamValue = [&](int teamId, const std::deque<Jugador>& players) {
    if (config.devolverValorGlobalEquipo) return config.devolverValorGlobalEquipo(teamId);
    long sum = 0;
    for (const Jugador& j : players) sum += j.valorglobal;
    return static_cast<int>(sum / kStarters);
  };
  const float u = static_cast<float>(teamValue(ID_EQUIPO_JUGADOR, datosJugadoresEquipoJugador));
  const float c = static_cast<float>(teamValue(equipoCPU.idEquipo, datosJugadoresEquipoCPU));
  const SkipOutcome res = ResolveSkip(u, c, golesJugador, golesCPU, Random());
  golesJugador = res.userGoals;
  golesCPU = res.cpuGoals;
  ActualizarMarcador();
  gui().ShowEndPanel();
}

int GameLogic::idEquipoPosesion() const { return jugadorPosesion_ ? jugadorPosesion_->idEquipo() : 0; }

PorteroCampo* GameLogic::porteroAChutar() const { return PorteroObjetivo(jugadorPosesion_); }

// ---------------------------------------------------------------------------
// Searches
// ---------------------------------------------------------------------------

// The searches are the contest rules' own, so the movement and the
// contests agree on who the keeper and the nearest opponent are.

PorteroCampo* GameLogic::PorteroObjetivo(const JugadorCampo* jugadorCampo) const {
  if (!jugadorCampo) return nullptr;
  const auto& others = jugadorCampo->isUsers() ? jugadoresEquipoCPU : jugadoresEquipoJugador;
  // The cast yields null when the rules return no keeper, or one that is not a PorteroCampo, so
  // callers need a null check.
  return dynamic_cast<PorteroCampo*>(ContestRules::KeeperOf(others));
}

JugadorCampo* GameLogic::CalcularOponenteMasCercano(JugadorCampo* origen) const {
  if (!origen) return nullptr;
  return ContestRules::NearestTo(*origen, origen->isUsers() ? jugadoresEquipoCPU : jugadoresEquipoJugador);
}

bool GameLogic::IsNearestOpponent(JugadorCampo* origen, const JugadorCampo* candidate,
                                  size_t* nearer) const {
  // Mirrors CalcularOponenteMasCercano, which returns null for a null origin: only a null
  // candidate then counts as the nearest.
  if (!origen) return candidate == nullptr;
  return ContestRules::IsNearestTo(*origen, origen->isUsers() ? jugadoresEquipoCPU : jugadoresEquipoJugador,
                                   candidate, nearer);
}

}  // namespace cancha
