// The main menu's weekly event (event panel with the week's star player,
// the seven-day map, the match window of today's rival) and the online
// panel with the finished matches.
//
// The event's data comes from the remote manager (RemoteEvent). Asking
// for it never waits: the loading overlay covers the menu until the answer
// comes back, and comes down on a failure too, with "check_internet".

#include <algorithm>
#include <sstream>

#include "career/audio_manager.h"
#include "menus/gui_menu_logic.h"
#include "menus/menu_parts.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "career/team_art.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"
#include "platform/ui/popup.h"

namespace cancha {
namespace {

using namespace menu_parts;

constexpr std::string_view kEventCrest = "Escudo012_Roar";
// Rows are built once and reused, so at most five finished matches are shown however many are
// stored.
constexpr int kOnlineRows = 5;

void SetLabel(ui::Label* l, const std::string& text) {
  if (l) l->SetText(text);
}

}  // namespace

// ------------------------------------------------------------ plumbing

RemoteEvent* GUIMenuLogic::RunningEvent() const { return engine().context().FindPart<RemoteEvent>(); }

// Wraps a member callback for an answer that may arrive after the menu is gone. The closure holds
// only a weak reference to lifetime_, so it does not prolong the menu's life, and once the token
// has expired the answer is dropped without touching the menu.
std::function<void(bool)> GUIMenuLogic::WhileAlive(std::function<void(GUIMenuLogic&, bool)> fn) {
  std::weak_ptr<GUIMenuLogic*> aliveToken = lifetime_;
  return [aliveToken, fn = std::move(fn)](bool ok) {
    if (auto v = aliveToken.lock()) fn(**v, ok);
  };
}

// The overlay belongs to the Manager, not to this menu, so without a Manager or its panel the call
// does nothing.
void GUIMenuLogic::ShowLoading(bool visible) {
  Manager* m = Game().FindPart<Manager>();
  if (m && m->pnLoading) m->pnLoading->SetActive(visible);
}

// Runs two requests in a chain and then calls onArrival. On success the overlay is left up, so
// taking it down falls to onArrival; both callers pass a "Loaded" method that fills its panel
// first.
void GUIMenuLogic::WithFreshSettings(RemoteEvent& ev, void (GUIMenuLogic::*onArrival)()) {
  ShowLoading(true);
  // Connected first, then fresh settings; either failing ends with the
  // message and the overlay down, so the menu never stays covered.
  ev.CheckConnection(WhileAlive([onArrival](GUIMenuLogic& g, bool isConnected) {
    // The event is looked up again rather than captured, because it may have gone between the
    // request and the answer.
    RemoteEvent* e = g.RunningEvent();
    if (!isConnected || !e) {
      g.ShowLoading(false);
      g.ShowMessageText("check_internet");
      return;
    }
    // The second request needs its own WhileAlive wrapper, since the menu can also disappear while
    // the settings are being fetched.
    e->FetchConfig(g.WhileAlive([onArrival](GUIMenuLogic& g2, bool ok) {
      if (!ok) {
        g2.ShowLoading(false);
        g2.ShowMessageText("check_internet");
        return;
      }
      (g2.*onArrival)();
    }));
  }));
}

// ---------------------------------------------------------- event panel

void GUIMenuLogic::ShowPanelEvento() {
  RemoteEvent* ev = RunningEvent();
  // With no event there is nothing to wait for, so the message appears without raising the
  // overlay.
  if (!ev) {
    ShowMessageText("check_internet");
    return;
  }
  WithFreshSettings(*ev, &GUIMenuLogic::ShowPanelEventoLoaded);
}

void GUIMenuLogic::ShowPanelEventoLoaded() {
  RemoteEvent* ev = RunningEvent();
  if (!ev || !eventPanel) return;
  SetLabel(lbEventTitle, ev->ajustes().eventName);
  if (lbEventDay) {
    // The clamp keeps the index inside DAY_KEYS: a negative weekday shows the first day, one past
    // the end shows the last.
    lbEventDay->SetKey(
        std::string(DAY_KEYS[static_cast<size_t>(std::clamp(ev->GetWeekDay(), 0, DAYS_PER_WEEK - 1))]));
  }
  FillJugadorSemanal();
  tipoPanel = panelActual::esPanelEvento;
  HidePanelInicio();
  HideEventMapPanel();
  eventPanel->SetActive(true);
  // Lowered last, when the panel is filled and the others are hidden, so the user does not see the
  // change half done.
  ShowLoading(false);
}

void GUIMenuLogic::HideEventPanel() {
  if (eventPanel) eventPanel->SetActive(false);
}

// Fills the card from the Manager's player records, found by the face named in the event settings.
// With no matching record the card is hidden instead of keeping an earlier player's data.
void GUIMenuLogic::FillJugadorSemanal() {
  RemoteEvent* ev = RunningEvent();
  Manager* m = Game().FindPart<Manager>();
  const WeeklyCard& w = weeklyCard;
  ui::Widget* card = w.card;
  if (!ev || !m || !card) return;
  const std::string& face = ev->ajustes().premioJugador;
  // Faces repeat across teams: the prize is the last record with that face,
  // the one the match's look-up by face hands over.
  const Jugador* j = nullptr;
  for (const Jugador& c : m->jugadores) {
    // The check for an empty face stops a missing prize setting from matching a player who has no
    // photo.
    if (!face.empty() && c.valorfoto == face) j = &c;
  }
  card->SetActive(j != nullptr);
  if (!j) return;
  SetLabel(w.name, j->nombre);
  SetLabel(w.defence, std::to_string(j->valordefensa));
  SetLabel(w.speed, std::to_string(j->valorvelocidad));
  SetLabel(w.dribble, std::to_string(j->valorregate));
  SetLabel(w.pass, std::to_string(j->valorpase));
  SetLabel(w.shot, std::to_string(j->valordisparo));
  SetLabel(w.global, std::to_string(j->valorglobal));
  SetLabel(w.position, j->posicion);
  // The sprites here and the power labels below are used without null checks: BuildEvent creates
  // them together with the card, and the card was tested at the top.
  w.face->SetSprite(std::string(kFootballerAtlas), OurHead(*j));
  w.body->SetSprite(std::string(kFootballerAtlas), OurBody(*j));
  // The name is put together with a literal zero before the number, so 3 stars give
  // "gui_manage_card_base_stars_03".
  w.stars->SetSprite("Gestion", "gui_manage_card_base_stars_0" + std::to_string(j->valorEstrellas));
  w.positionIcon->SetSprite("Gestion", "gui_manage_card_base_player_" + j->posicion);
  size_t n = 0;
  // Three outcomes per slot: id 0 means no power and shows "-", a known id shows its localised
  // name, and an id missing from the table leaves the label empty. Every label is written each
  // time, so nothing remains from a previous player.
  for (const int id : {j->idHabilidad1, j->idHabilidad2, j->idHabilidad3}) {
    ui::Label* l = w.powerNames[n++];
    std::string name;
    if (id != 0) {
      const auto it = m->habilidades().find(id);
      if (it != m->habilidades().end()) name = it->second.keyNombre;
    }
    if (name.empty()) {
      l->SetText(id == 0 ? "-" : std::string());
    } else {
      l->SetKey(name);
    }
  }
}

void GUIMenuLogic::VoltearCartaFichaje() {
  ui::Widget* attributes = weeklyCard.attributes;
  ui::Widget* powers = weeklyCard.powers;
  if (!attributes || !powers) return;
  // The attributes side's own active flag is the only record of which side is up. BuildEvent
  // starts with the powers hidden, so the first press shows them and the second brings the
  // attributes back.
  const bool showPowers = attributes->activeSelf();
  attributes->SetActive(!showPowers);
  powers->SetActive(showPowers);
}

// ------------------------------------------------------------ event map

void GUIMenuLogic::ShowPanelMapaEvento() {
  RemoteEvent* ev = RunningEvent();
  if (!ev) {
    ShowMessageText("check_internet");
    return;
  }
  WithFreshSettings(*ev, &GUIMenuLogic::ShowPanelMapaEventoLoaded);
}

void GUIMenuLogic::ShowPanelMapaEventoLoaded() {
  RemoteEvent* ev = RunningEvent();
  if (!ev || !pnEventMap) return;
  // The stops are rebuilt before the panel is shown, so a match won since the last visit already
  // has its tick.
  UpdatePartidosEvento();
  SetLabel(lbEventMapTitle, ev->ajustes().eventName);
  tipoPanel = panelActual::esPanelEventoMapa;
  pnEventMap->SetActive(true);
  HideEventPanel();
  ShowLoading(false);
}

void GUIMenuLogic::HideEventMapPanel() {
  if (pnEventMap) pnEventMap->SetActive(false);
}

// Rebuilds the whole map from the settings, the weekday and the stored wins. Each day ends up in
// one of three states: won, today's match, or locked; only today's match can be pressed.
void GUIMenuLogic::UpdatePartidosEvento() {
  RemoteEvent* ev = RunningEvent();
  Manager* m = Game().FindPart<Manager>();
  if (!ev || !eventMapGrid || !eventMapScroll) return;
  // The old stops go first, otherwise each visit would add another week to the grid.
  eventMapGrid->DestroyChildren();
  const int hoy = ev->GetWeekDay();
  // Besides drawing, this records the weekday in the Manager, so code that reads it there sees the
  // day the map was built for.
  if (m) m->currentDayOfWeek = hoy;
  MenuButton* pulsing = nullptr;
  for (int d = 0; d < DAYS_PER_WEEK; ++d) {
    const bool par = d % 2 == 0;
    const std::string& team = ev->ajustes().equipos[static_cast<size_t>(d)];
    auto& el = eventMapGrid->Add<MenuButton>(team, F::ShowVentanaEvento, this);
    // Stops alternate above and below the centre line, even days at +kMapRise and odd days at
    // -kMapRise. The x is that of the stop's centre, measured from the grid's left edge, hence the
    // half width.
    el.localPosition = {kMapElement.x / 2 + d * kMapStep, par ? kMapRise : -kMapRise};
    el.size = kMapElement;
    el.color = par ? ui::theme::kCard : ui::theme::kCardAlt;
    // Child 0 is the rival's name and child 1 the crest: the window reads them.
    auto& lb = MakeLabel(el, "lbPartidoEvento", {0, -65}, ui::theme::kFontSmall, {146, 34});
    lb.SetText(team);
    auto& escudo = MakeSprite(el, "spEscudoEvento", {0, kMapCrestRise}, {84, 84});
    // The second argument is false only for the last day, which has no following stop.
    DressMapStop(el, d + 1 < DAYS_PER_WEEK, !par);
    auto& marker = MakeSprite(el, "spMarcaEvento", {0, 108}, {40, 40}, "gui_tournament_marker");
    MakeLabel(el, "lbDiaMapaEvento", {0, 65}, ui::theme::kFontCaption, {146, 28}).SetKey(std::string(DAY_KEYS[static_cast<size_t>(d)]));
    marker.SetActive(false);
    // Tested before the weekday, so today's match, once won, shows the tick and can't be entered
    // again.
    if (pref::EventMatchWon(d)) {
      escudo.SetSprite("Menu", std::string(kPrizeWonTick));
      el.interactable = false;
      el.inputEnabled = false;
    } else if (d == hoy) {
      escudo.SetSprite(std::string(kCrestAtlas), CrestOf(std::string(kEventCrest), EventRivalKit(team)));
      marker.SetActive(true);
      el.Pulse({1.1f, 1.1f}, 1.0f);
      pulsing = &el;
    } else {
      // Covers past days that were not won as well as days still to come; both are locked.
      escudo.SetSprite("Menu", std::string(LOCKED_LEVEL_SPRITE));
      el.interactable = false;
      el.inputEnabled = false;
    }
  }
  // One element plus a step for each further day: the exact span from the first stop's left edge
  // to the last stop's right edge, since the centres start half an element in.
  eventMapGrid->size = {kMapElement.x + (DAYS_PER_WEEK - 1) * kMapStep, kMapView.y};
  eventMapScroll->ResetPosition();
  // The grid's x plus the stop's x is the stop's offset from the middle of the view, so scrolling
  // by its negative brings today's match to the centre. This has to follow ResetPosition. If
  // today's match is won nothing pulses, and the map stays at its start.
  if (pulsing) eventMapScroll->ScrollBy({-(eventMapGrid->localPosition.x + pulsing->localPosition.x), 0});
}

// --------------------------------------------------------- event window

void GUIMenuLogic::ShowPanelVentanaEvento(const std::string& team, const std::string& escudo) {
  // Shows the window for today's rival and also stores that rival in the Manager, so opening it
  // already prepares the match. The map panel stays active underneath.
  RemoteEvent* ev = RunningEvent();
  Manager* m = Game().FindPart<Manager>();
  const MatchWindow& v = eventWindow;
  if (!ev || !pnEventWindow) return;
  tipoPanel = panelActual::esPanelVentanaEvento;
  if (btPlayEventWindow) btPlayEventWindow->SetFunction(F::GoToMatchEvent);
  pnEventWindow->SetActive(true);
  if (auto* p = v.window->GetBehaviour<ui::Popup>()) p->Open();
  const EventSettings& a = ev->ajustes();
  const PremiosEvento premios = ev->dailyPrizes();
  const PrizeRow& row = v.prizes;
  SetLabel(v.title, a.eventName);
  SetLabel(v.teamName, team);
  v.badge->SetSprite(std::string(kCrestAtlas), CrestOf(std::string(kEventCrest), EventRivalKit(team)));
  row.ShowTicks(false);
  ui::Widget* extra = row.extraGroup;
  ui::Sprite* faceSprite = row.face;
  ui::Sprite* spCuerpo = row.body;
  ui::Sprite* spExtra = row.extra;
  ui::Label* lbExtra = row.extraLabel;
  const auto placeFn = [&row](bool withExtra) { PlacePrizes(row, withExtra); };
  const int hoy = ev->GetWeekDay();
  const Jugador* prizePlayer = nullptr;
  // The player is a prize only on the configured day and only if the settings name a face. The
  // loop has no break, so the last record with that face wins, the same choice as on the weekly
  // card.
  if (m && hoy == a.diaJugador && !a.premioJugador.empty()) {
    for (const Jugador& j : m->jugadores) {
      if (j.valorfoto == a.premioJugador) prizePlayer = &j;
    }
  }
  // The window is reused, so everything optional is switched off and the row laid out without an
  // extra before either branch below turns its own part on.
  spExtra->SetActive(false);
  faceSprite->SetActive(false);
  spCuerpo->SetActive(false);
  lbExtra->SetActive(false);
  extra->SetActive(false);
  placeFn(false);
  if (prizePlayer) {
    faceSprite->SetSprite(std::string(kFootballerAtlas), OurHead(*prizePlayer));
    spCuerpo->SetSprite(std::string(kFootballerAtlas), OurBody(*prizePlayer));
    faceSprite->SetActive(true);
    spCuerpo->SetActive(true);
    lbExtra->SetKey("nuevo");
    lbExtra->SetActive(true);
    extra->SetActive(true);
    placeFn(true);
  } else if (hoy != a.diaJugador && premios.botellas > 0) {
    spExtra->SetSprite("Menu", std::string(BLUE_BOTTLE_SPRITE));
    spExtra->SetActive(true);
    lbExtra->SetText(std::to_string(premios.botellas));
    lbExtra->SetActive(true);
    extra->SetActive(true);
    placeFn(true);
  }
  SetLabel(row.powerLabel, std::to_string(premios.poder));
  row.power->SetSprite("Menu", "gui_shop_5000_energy");
  SetLabel(row.coinsLabel, std::to_string(premios.monedas));
  row.coins->SetSprite("Menu", "gui_shop_2000_coins");
  if (m) {
    // Today's rival, as the match and its screens name him.
    Equipo rival;
    rival.nombre = team;
    // The rfind at position 0 is a prefix test: a name starting with "crest_" is replaced by the
    // event crest, and any other name is stored as it came.
    rival.escudo = escudo.rfind("crest_", 0) == 0 ? std::string(kEventCrest) : escudo;
    rival.camiseta = ShirtName(EventRivalKit(team));
    // Assigns a fresh Equipo, so fields not set here take their defaults and nothing carries over
    // from the previous rival.
    m->equipoActual = rival;
  }
}

// Puts tipoPanel back to the map because the window opened on top of it and the map was never
// hidden.
void GUIMenuLogic::HidePanelVentanaEvento() {
  if (pnEventWindow) pnEventWindow->SetActive(false);
  tipoPanel = panelActual::esPanelEventoMapa;
}

// Draws the rival's players from the Manager's full list, with the last unlocked tournament as a
// further input. Without a Manager the result is an empty team.
std::vector<Jugador> GUIMenuLogic::ObtenerJugadoresEquipoEvento() {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return {};
  return DrawEventTeam(m->jugadores, LastUnlockedTournament(m->torneos()), m->randomGen);
}

void GUIMenuLogic::EventMatch() {
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  // The flags and the drawn team live in the Manager and are set before the scene is loaded, so
  // the next scene finds them ready. Clearing isPartidoGanado removes a result left by an earlier
  // match.
  m->esEvento = true;
  m->esOnline = false;
  m->isPartidoGanado = false;
  m->jugadoresEvento = ObtenerJugadoresEquipoEvento();
  m->CargarEscena(Manager::SCENE_GESTION_EQUIPO);
}

// --------------------------------------------------------- online panel

void GUIMenuLogic::ShowOnline() {
  // The other panels are hidden here one by one, so a new top-level panel that can be open at this
  // point needs its own call.
  tipoPanel = panelActual::esOnline;
  HidePanelTorneos();
  HidePanelInicio();
  HideEventPanel();
  HideEventMapPanel();
  if (pnOnline) pnOnline->SetActive(true);
  MostrarPartidosFinalizadosUI();
}

void GUIMenuLogic::HideOnline() {
  if (pnOnline) pnOnline->SetActive(false);
}

// Each stored entry is text split on whitespace: "3 1 Atletico Pixel" gives goals "3" and "1" and
// the rival "Atletico Pixel". The goals stay strings, as they are only displayed.
std::vector<PartidoFinalizado> GUIMenuLogic::CargarPartidosFinalizados() {
  std::vector<PartidoFinalizado> out;
  for (const std::string& e : pref::FinishedMatches()) {
    std::istringstream in(e);
    std::vector<std::string> partes;
    for (std::string p; in >> p;) partes.push_back(p);
    // Entries with fewer than two parts are skipped, so the list can be shorter than what is
    // stored.
    if (partes.size() < 2) continue;
    // The rival's name may hold spaces: it is the rest of the line. Two
    // parts alone leave it empty rather than reading past the end.
    std::string rival;
    for (size_t i = 2; i < partes.size(); ++i) rival += (i > 2 ? " " : "") + partes[i];
    out.emplace_back(partes[0], partes[1], rival);
  }
  return out;
}

// Goes through the fixed rows rather than the matches: surplus rows are hidden and surplus matches
// are left out.
void GUIMenuLogic::MostrarPartidosFinalizadosUI() {
  if (!pnOnline) return;
  const std::vector<PartidoFinalizado> matches = CargarPartidosFinalizados();
  for (size_t i = 0; i < finishedMatches.size(); ++i) {
    const FinishedMatchRow& row = finishedMatches[i];
    const bool hay = i < matches.size();
    row.row->SetActive(hay);
    // Also protects the index below, which would wrap around as an unsigned value once i reached
    // matches.size().
    if (!hay) continue;
    // Reads from the end, so the last stored match comes first: with 7 matches the five rows take
    // indexes 6, 5, 4, 3 and 2.
    const PartidoFinalizado& p = matches[matches.size() - 1 - i];
    SetLabel(row.rival, p.nombreRival);
    SetLabel(row.goals, p.golesJugador + " - " + p.golesRival);
  }
  if (lbNoMatches) lbNoMatches->SetActive(matches.empty());
}

// ---------------------------------------------------------------- build

void GUIMenuLogic::BuildEvent(ui::Widget& root) {
  // The root's tree holds the widgets and the members keep plain pointers into it for the Show and
  // Fill methods. The panel is built once and stays inactive until ShowPanelEventoLoaded.
  ui::Widget& p = root.Add<ui::Widget>("pnEvento");
  p.size = ui::theme::kScreenSize;
  eventPanel = &p;
  lbEventTitle = &MakeLabel(p, "lbTituloEvento", {0, 265}, ui::theme::kFontPanelTitle);
  lbEventDay = &MakeLabel(p, "lbDiaEvento", {0, 215}, ui::theme::kFontButton);
  MakeButton(p, this, "btVolverEvento", F::ShowMenu, kBackButtonPos, kBackButtonSize, ui::theme::kButtonBack, "volver");
  auto& info = MakeButton(p, this, "btInfoEvento", F::ShowInfoEvento, {545, 265}, {70, 60}, ui::theme::kButton);
  MakeLabel(info, "lbInfoBoton", {0, 0}, ui::theme::kFontHeading, info.size).SetText("?");

  // The week's star player, won on his day.
  WeeklyCard& c = weeklyCard;
  auto& card = MakePanel(p, "cartaSemanal", {-250, -30}, {340, 440}, ui::theme::kCard, true);
  c.card = &card;
  MakeLabel(card, "lbSemanal", {0, 195}, ui::theme::kFontBody).SetKey("jugador_semanal");
  auto& attributes = card.Add<ui::Widget>("ladoAtributos");
  c.attributes = &attributes;
  c.body = &MakeSprite(attributes, "spCuerpoSemanal", {0, 40}, {150, 170});
  c.face = &MakeSprite(attributes, "spCaraSemanal", {0, 110}, {110, 110});
  c.stars = &MakeSprite(attributes, "spEstrellasSemanal", {0, -60}, {150, 30});
  c.positionIcon = &MakeSprite(attributes, "spPosicionSemanal", {-130, 165}, {44, 44});
  c.position = &MakeLabel(attributes, "lbPosicionSemanal", {-130, 130}, ui::theme::kFontLabel, {80, 30});
  c.global = &MakeLabel(attributes, "lbGlobalSemanal", {130, 165}, ui::theme::kFontTitle, {80, 40});
  c.name = &MakeLabel(attributes, "lbNombreSemanal", {0, -92}, ui::theme::kFontName, {320, 36});
  struct AttributeRow {
    const char* name;
    const char* key;
    // Points at the WeeklyCard member to fill, so one loop can create all five value labels and
    // store each in its own field.
    ui::Label** target;
  };
  const AttributeRow cardAttributes[] = {{"Velocidad", "atributo_velocidad", &c.speed},
                                     {"Defensa", "atributo_defensa", &c.defence},
                                     {"Pase", "atributo_pase", &c.pass},
                                     {"Regate", "atributo_regate", &c.dribble},
                                     {"Disparo", "atributo_disparo", &c.shot}};
  // The first three attributes go in the left column at y -125, -153 and -181; the other two start
  // again at -125 on the right.
  for (int i = 0; i < 5; ++i) {
    const AttributeRow& a = cardAttributes[i];
    const float y = -125.0f - static_cast<float>(i % 3) * 28.0f;
    const float x = i < 3 ? -80.0f : 80.0f;
    auto& name = MakeLabel(attributes, std::string("lbNombre") + a.name, {x - 30, y}, ui::theme::kFontCaption, {110, 26});
    name.SetKey(a.key);
    *a.target = &MakeLabel(attributes, std::string("lb") + a.name + "Semanal", {x + 45, y}, ui::theme::kFontLabel, {50, 26});
  }
  auto& powers = card.Add<ui::Widget>("ladoPoderes");
  c.powers = &powers;
  MakeLabel(powers, "lbPoderesSemanal", {0, 120}, ui::theme::kFontText).SetKey("poderes");
  for (int i = 1; i <= 3; ++i) {
    // i runs from 1 because it is part of the widget name, so the index is shifted by one. The
    // labels land at y 10, -40 and -90.
    c.powerNames[static_cast<size_t>(i - 1)] =
        &MakeLabel(powers, "lbHabilidadSemanal" + std::to_string(i), {0, 60.0f - i * 50.0f}, ui::theme::kFontBody, {320, 34});
  }
  // Only one side may start active, since VoltearCartaFichaje derives both states from the
  // attributes side.
  powers.SetActive(false);
  // A child of the card and not of either side, so it stays on screen whichever side is showing.
  auto& voltear = MakeButton(card, this, "btVoltearCarta", F::VoltearCarta, {130, -195}, {60, 40}, ui::theme::kButtonBack);
  MakeLabel(voltear, "lbVoltear", {0, 0}, ui::theme::kFontText, voltear.size).SetText("<>");

  auto& text = MakeLabel(p, "lbInfoEvento", {250, 120}, ui::theme::kFontText, {520, 120});
  text.SetKey("info_event");
  text.wrap = true;
  MakeButton(p, this, "btMapaEvento", F::ShowWeeklyEventMap, {250, -60}, {360, 90}, ui::theme::kAction, "ver_mapa_evento", ui::theme::kFontButtonLarge);
  p.SetActive(false);
}

// Builds only the frame: title, back button, scroll view and an empty grid. The stops depend on
// the event's settings and are added by UpdatePartidosEvento each time the map opens.
void GUIMenuLogic::BuildEventMap(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnMapaEvento");
  p.size = ui::theme::kScreenSize;
  pnEventMap = &p;
  lbEventMapTitle = &MakeLabel(p, "lbTituloMapaEvento", {0, 265}, ui::theme::kFontPanelTitle);
  MakeButton(p, this, "btVolverMapaEvento", F::ShowWeeklyEvent, kBackButtonPos, kBackButtonSize, ui::theme::kButtonBack, "volver");
  auto& sv = p.Add<ui::ScrollView>("scrollMapaEvento");
  sv.localPosition = {0, -20};
  sv.size = kMapView;
  sv.movement = ui::ScrollView::Movement::Horizontal;
  sv.inputEnabled = true;
  eventMapScroll = &sv;
  auto& g = sv.Add<ui::Widget>("gridMapaEvento");
  // With the pivot on the left edge the grid grows to the right when its width is set later, and
  // the first stop keeps its place next to the margin.
  g.pivot = {0.0f, 0.5f};
  g.localPosition = {-kMapView.x / 2 + kMapMargin, 0};
  eventMapGrid = &g;
  p.SetActive(false);
}

// The window's content is filled on each opening by ShowPanelVentanaEvento, which uses several of
// these widgets unchecked, so all of them must be created here.
void GUIMenuLogic::BuildEventWindow(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnVentanaEvento");
  p.size = ui::theme::kScreenSize;
  pnEventWindow = &p;
  auto& v = MakeModalWindow(p, "bloqueoVentanaEvento", "ventanaEvento", {780, 480});
  MatchWindow& w = eventWindow;
  w.window = &v;
  w.title = &MakeLabel(v, "lbTituloVentanaEvento", {0, 200}, ui::theme::kFontWindowTitle);
  w.badge = &MakeSprite(v, "spEscudoVentanaEvento", {-250, 110}, {110, 110});
  w.teamName = &MakeLabel(v, "lbNombreEquipoEvento", {60, 110}, ui::theme::kFontTeamName, {480, 50});
  MakeLabel(v, "lbRecompensasEvento", {0, 58}, ui::theme::kFontText).SetKey("menu_recompensas");
  ui::Widget& premios = v.Add<ui::Widget>("premiosEvento");
  premios.localPosition = {-132, -22};
  w.prizes = BuildPrizes(premios);
  MakeButton(v, this, "btCerrarVentanaEvento", F::HideVentanaEvento, {-140, -180}, {220, 64}, ui::theme::kButtonBack, "cerrar");
  btPlayEventWindow = &MakeButton(v, this, "btPlayVentanaEvento", F::GoToMatchEvent, {140, -180}, {220, 64},
                                    ui::theme::kAction, "jugar", ui::theme::kFontButtonLarge);
  // Comes after the last child has been added, so that the depth is applied to the finished
  // window.
  SetTreeDepth(p, kWindowDepth);
  p.SetActive(false);
}

// Creates the fixed rows and the empty-list message, all without data;
// MostrarPartidosFinalizadosUI decides which of them show.
void GUIMenuLogic::BuildOnline(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnOnline");
  p.size = ui::theme::kScreenSize;
  pnOnline = &p;
  MakeLabel(p, "lbTituloOnline", {0, 265}, ui::theme::kFontPanelTitle).SetKey("menu_online");
  MakeButton(p, this, "btVolverOnline", F::ShowMenu, kBackButtonPos, kBackButtonSize, ui::theme::kButtonBack, "volver");
  MakeLabel(p, "lbFinalizados", {0, 190}, ui::theme::kFontButton).SetKey("partidos_finalizados");
  for (int i = 0; i < kOnlineRows; ++i) {
    // Rows are 70 apart and 60 high, at y 120, 50, -20, -90 and -160, which leaves a gap of 10
    // between them.
    auto& row = MakePanel(p, "filaFinalizado" + std::to_string(i), {0, 120.0f - i * 70.0f}, {700, 60}, ui::theme::kCard,
                            true);
    auto& rival = MakeLabel(row, "lbRivalFinalizado", {-320, 0}, ui::theme::kFontName, {460, 40});
    rival.align = TextAlign::Left;
    // The left pivot makes x the start of the name, so names of different lengths line up at -320
    // and the box ends at 140, short of the goals.
    rival.pivot = {0.0f, 0.5f};
    auto& goals = MakeLabel(row, "lbGolesFinalizado", {250, 0}, ui::theme::kFontTitle, {160, 40});
    row.SetActive(false);
    // The order of insertion is the order on screen, and MostrarPartidosFinalizadosUI relies on
    // index 0 being the top row.
    finishedMatches.push_back({&row, &rival, &goals});
  }
  // Shares the area of the rows, which works because it is shown only when there are no matches
  // and so no visible row.
  auto& vacio = MakeLabel(p, "lbSinPartidos", {0, 40}, ui::theme::kFontName);
  vacio.SetKey("sin_partidos_finalizados");
  lbNoMatches = &vacio;
  p.SetActive(false);
}

}  // namespace cancha
