// The main menu's widgets: the panels built once per scene, and the
// tournament list and map elements built from their templates.
#include <algorithm>

#include "menus/gui_menu_logic.h"
#include "platform/core/game_context.h"
#include "platform/ui/theme.h"
#include "menus/menu_parts.h"
#include "career/manager.h"
#include "career/team_art.h"
#include "menus/gui_menu_logic.h"
#include "menus/menu_decorations.h"
#include "platform/core/log.h"
#include "platform/ui/popup.h"
#include "platform/ui/ui_canvas.h"

namespace cancha {
namespace {

using namespace menu_parts;

/// Backspace is the game's back key on a keyboard, next to Escape (which
/// the window already reports as the back key).
class BackspaceKey : public ui::Widget {
 public:
  explicit BackspaceKey(GUIMenuLogic& logic) : ui::Widget("BackspaceKey"), logic_(logic) {}
  // Turns the held key into single presses: BackKey runs only on the tick where the key goes from
  // up to down. Held for three ticks, the key gives one call on the first and none on the next
  // two. With no UI system the key counts as up.
  void Tick(float, float) override {
    ui::UiSystem* s = system();
    const bool isDown = s && s->IsKeyDown(Key::Backspace);
    if (isDown && !wasDown_) logic_.BackKey();
    // Updated on each tick, pressed or not; without it, a held key would step back through one
    // panel after another.
    wasDown_ = isDown;
  }

 private:
  GUIMenuLogic& logic_;
  bool wasDown_ = false;
};

}  // namespace

// Creates the canvas and builds every panel into it. canvas_ and ui_ are set before the builders
// run. BuildStart has to come before BuildCredits, which hooks its slide-in animation onto
// btCredits and leaves it out when that pointer is still null.
void GUIMenuLogic::BuildScreen() {
  auto& canvas = engine().CreateObject("UI Root").AddComponent<ui::UiCanvas>();
  canvas_ = &canvas;
  ui_ = &canvas.ui();
  ui::Widget& root = canvas.root();
  MakePanel(root, "fondoMenu", {0, 0}, ui::theme::kScreenSize, ui::theme::kBackground);
  BuildStart(root);
  BuildTournaments(root);
  BuildMap(root);
  BuildCredits(root);
  BuildEvent(root);
  BuildEventMap(root);
  BuildOnline(root);
  BuildWindow(root);
  BuildEventWindow(root);
  BuildMessage(root);
  // Above every panel and above the header's windows: a card opens over
  // the shop that gave it.
  constexpr int kRewardDepth = 950;
  rewardCard_.BuildInto(root, [this] { HideRewardCanvas(); }, kRewardDepth);
  // The queue shows its cards through a plain pointer to a sibling member, so it stays valid
  // exactly as long as this object does.
  rewardsToCanvas.view = &rewardCard_;
  root.Add<BackspaceKey>(*this);
}

// The start panel is the one panel here left active after building; the others end with
// SetActive(false). The totals label and the two character sprites are created empty, and their
// pointers are kept so that they can be filled later.
void GUIMenuLogic::BuildStart(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnInicio");
  p.size = ui::theme::kScreenSize;
  pnStart = &p;
  MakeLabel(p, "lbTituloInicio", {0, 230}, ui::theme::kFontScreenTitle).SetKey("menu_titulo");
  lbTotals = &MakeLabel(p, "lbTotales", {0, 170}, ui::theme::kFontName);
  spCharacterLeft = &MakeSprite(p, "spPersonajeIzq", {-430, -40}, {260, 420});
  spCharacterRight = &MakeSprite(p, "spPersonajeDer", {430, -40}, {260, 420});
  MakeButton(p, this, "btTorneos", F::ShowTorneos, {0, 90}, {400, 96}, ui::theme::kAction, "torneos", ui::theme::kFontWindowTitle);
  MakeButton(p, this, "btEvento", F::ShowWeeklyEvent, {0, -30}, {400, 80}, ui::theme::kButton, "menu_evento");
  btCredits = &MakeButton(p, this, "btCreditos", F::ShowCredits, {0, -135}, {400, 70}, ui::theme::kButtonBack, "menu_creditos");
  MakeButton(p, this, "btOnline", F::ShowEventos, {0, -220}, {400, 60}, ui::theme::kButtonBack, "menu_online");
  soundButton = &MakeButton(p, this, "btSonido", F::TouchSound, {-560, -290}, {90, 90}, Color::White());
  auto& soundLabel = MakeLabel(p, "lbSonido", {-500, -290}, ui::theme::kFontName, {200, 40});
  soundLabel.align = TextAlign::Left;
  // With the pivot on the left edge, x = -500 is where the text begins, whatever its length. The
  // button beside it is 90 wide around -560 and ends at -515, which leaves a gap of 15.
  soundLabel.pivot = {0.0f, 0.5f};
  soundLabel.SetKey("menu_sonido");
  MakeButton(p, this, "btSalir", F::quitApplication, {545, -290}, {170, 64}, ui::theme::kDanger, "menu_salir");
}

// Builds only the frame of the list: title, back button and two empty grids. InicializarObjetos
// adds the tournaments once the manager can be found.
void GUIMenuLogic::BuildTournaments(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnTorneos");
  p.size = ui::theme::kScreenSize;
  tournamentsPanel = &p;
  MakeLabel(p, "lbTituloTorneos", {0, 265}, ui::theme::kFontPanelTitle).SetKey("torneos");
  buttonBack = &MakeButton(p, this, "btVolverTorneos", F::ShowMenu, kBackButtonPos, kBackButtonSize, ui::theme::kButtonBack, "volver");
  auto grid = [&](const char* name, float y) -> ui::Grid& {
    auto& g = p.Add<ui::Grid>(name);
    // Four columns 290 apart starting at -435 end at 435, so a full row is centred on the screen.
    g.localPosition = {-435, y};
    g.cellSize = {290, 220};
    g.maxPerLine = 4;
    return g;
  };
  tournamentGrid1 = &grid("gridTorneos1", 110);
  tournamentGrid2 = &grid("gridTorneos2", -130);
  p.SetActive(false);
}

// Fills the two grids from the manager's tournaments. Repeated calls do nothing once the list is
// built, which keeps the elements from being added twice.
void GUIMenuLogic::InicializarObjetos() {
  if (torneosInicializados || !tournamentGrid1 || !tournamentGrid2) return;
  Manager* m = Game().FindPart<Manager>();
  if (!m) return;
  // Set only after the manager was found, so a call that comes too early leaves the flag down and
  // a later one can still build the list.
  torneosInicializados = true;
  const TournamentList& tournaments = m->torneos();
  // This count is also compared with tournament ids below, which relies on ids running from 1 in
  // the order they unlock: with three unlocked, the tournament with id 3 is the newest.
  ultimoTorneoActivo = static_cast<int>(
      std::count_if(tournaments.begin(), tournaments.end(), [](const Torneo& t) { return t.bloqueado == 0; }));
  int i = 0;
  for (const Torneo& t : tournaments) {
    // The first four tournaments go to the upper row and the rest to the lower one.
    ui::Grid& g = i < 4 ? *tournamentGrid1 : *tournamentGrid2;
    ++i;
    // The element's name is the tournament id in decimal, so the button itself carries which
    // tournament it stands for.
    auto& el = g.Add<MenuButton>(std::to_string(t.idTorneo), F::ShowMapa, this);
    el.size = {260, 190};
    el.SetSprite("Menu", std::string(TOURNAMENT_SPRITE_PREFIX) + std::to_string(t.idTorneo));
    el.color = Color::White();  // the picture as drawn; locked ones are dimmed below
    auto& lb = MakeLabel(el, "lbNombreTorneo", {0, -70}, ui::theme::kFontName, {250, 36});
    lb.SetText(t.nombre);
    auto& marker = MakeSprite(el, "spMarcaTorneo", {0, 112}, {44, 44}, "gui_tournament_marker");
    auto& lockIcon = MakeSprite(el, "spCandado", {0, 15}, {80, 80}, "gui_tournament_lock");
    lockIcon.SetActive(false);
    marker.SetActive(t.idTorneo == ultimoTorneoActivo);
    if (t.idTorneo == ultimoTorneoActivo) el.Pulse({1.08f, 1.08f}, 1.0f);
    if (t.bloqueado) {
      el.inputEnabled = false;
      el.color = ui::theme::kLocked;
      // The shape goes grey; the name stays readable on it.
      lb.color = ui::theme::kLockedText;
      lockIcon.SetActive(true);
    }
    // The whole tree gets one depth first and the direct children are raised by one afterwards; in
    // the reverse order this call would flatten them again.
    SetTreeDepth(el, TOURNAMENT_DEPTH);
    // The element's own pieces draw over its picture.
    for (const auto& c : el.children()) c->depth = TOURNAMENT_DEPTH + 1;
  }
  tournamentGrid1->Reposition();
  tournamentGrid2->Reposition();
}

// The returned pointer is good only until the next UpdatePartidos, which destroys the map's
// elements and builds new ones.
MenuButton* GUIMenuLogic::MapButtonOf(int idEquipo) const {
  for (const auto& [id, el] : mapElements_) {
    if (id == idEquipo) return el;
  }
  return nullptr;
}

// Builds the empty map panel. The opponents are added by UpdatePartidos each time a map is
// rebuilt.
void GUIMenuLogic::BuildMap(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnMapa");
  p.size = ui::theme::kScreenSize;
  pnMap = &p;
  lbMapTitle = &MakeLabel(p, "lbTituloMapa", {0, 265}, ui::theme::kFontPanelTitle);
  MakeButton(p, this, "btVolverMapa", F::ShowTorneosBack, kBackButtonPos, kBackButtonSize, ui::theme::kButtonBack, "volver");
  auto& sv = p.Add<ui::ScrollView>("scrollMapa");
  sv.localPosition = {0, -20};
  sv.size = kMapView;
  sv.movement = ui::ScrollView::Movement::Horizontal;
  sv.inputEnabled = true;
  mapScroll = &sv;
  auto& g = sv.Add<ui::Widget>("gridMapa");
  // Anchored at its left edge; its width follows the path, so the scroll
  // view knows how far the content reaches.
  g.pivot = {0.0f, 0.5f};
  g.localPosition = {-kMapView.x / 2 + kMapMargin, 0};
  mapGrid = &g;
  p.SetActive(false);
}

// Throws away the old map and builds one element for each opponent in the manager's current
// tournament. idTorneo does not choose the opponents: it only decides whether this is the newest
// tournament, so the manager's current tournament must already be the same one.
void GUIMenuLogic::UpdatePartidos(int idTorneo, int ultimoPartidoActivo) {
  Manager* m = Game().FindPart<Manager>();
  if (!m || !mapGrid || !mapScroll) return;
  mapGrid->DestroyChildren();
  // The list holds plain pointers to the children just destroyed, so both must be emptied
  // together.
  mapElements_.clear();
  m->InitializePartidosParaElTorneoActual();
  const TournamentList& tournaments = m->torneos();
  // Counted again because a tournament may have been unlocked since the list was built, and that
  // count is taken only once.
  ultimoTorneoActivo = static_cast<int>(
      std::count_if(tournaments.begin(), tournaments.end(), [](const Torneo& t) { return t.bloqueado == 0; }));
  // Only the newest unlocked tournament marks a next opponent. With three unlocked, the map of
  // tournament 2 shows no marker and no pulse.
  const bool isLastTournament = ultimoTorneoActivo == idTorneo;
  MenuButton* pulsing = nullptr;
  int i = 0;
  for (const Equipo& e : m->partidosDelActualTorneo) {
    const bool par = i % 2 == 0;
    // The two templates: the path runs zig-zag, even elements above.
    auto& el = mapGrid->Add<MenuButton>(MapElementName(e.idEquipo), F::ShowVentana, this);
    el.localPosition = {kMapElement.x / 2 + i * kMapStep, par ? kMapRise : -kMapRise};
    el.size = kMapElement;
    mapElements_.emplace_back(e.idEquipo, &el);
    el.color = par ? ui::theme::kCard : ui::theme::kCardAlt;
    auto& lb = MakeLabel(el, "lbPartido", {0, -65}, ui::theme::kFontText, {150, 34});
    lb.SetText(ui::LookupText("Match") + " " + std::to_string(i + 1));
    auto& escudo = MakeSprite(el, "spEscudoRival", {0, kMapCrestRise}, {84, 84});
    escudo.SetSprite(std::string(kCrestAtlas), CrestOf(e));
    auto& marker = MakeSprite(el, "spMarcaPartido", {0, 108}, {40, 40}, "gui_tournament_marker");
    // The map shows whom each match is against.
    MakeLabel(el, "lbRival", {0, -90}, 16, {166, 24}).SetText(e.nombre);
    // The last stop has no next one: with five opponents, i = 4 gives 5 < 5, which is false. Stops
    // alternate, so the next one is the upper one exactly when this one is below.
    DressMapStop(el, i + 1 < static_cast<int>(m->partidosDelActualTorneo.size()), !par);
    const bool shouldPulse = isLastTournament && e.idEquipo == ultimoPartidoActivo;
    marker.SetActive(shouldPulse);
    if (shouldPulse) {
      el.Pulse({1.1f, 1.1f}, 1.0f);
      pulsing = &el;
    }
    // The first opponent is open whatever its flag says. From the second on, ganado decides:
    // without it the stop takes no presses and the lock picture replaces the crest set above.
    if (i >= 1 && !e.ganado) {
      el.interactable = false;
      el.inputEnabled = false;
      escudo.SetSprite("Menu", std::string(LOCKED_LEVEL_SPRITE));
    }
    ++i;
  }
  // The width runs from the left edge of the first element to the right edge of the last: one
  // element plus a step for each further one. An empty map gets 0, since the formula would
  // otherwise subtract a step.
  mapGrid->size = {i > 0 ? kMapElement.x + (i - 1) * kMapStep : 0.0f, kMapView.y};
  // Goes back to the start once the new width is known, so the ScrollBy below counts from a fixed
  // position and not from where the previous map was left.
  mapScroll->ResetPosition();
  if (pulsing) {
    // Bring the element to be played next to the middle of the view; the
    // scroll view keeps the content inside its edges.
    mapScroll->ScrollBy({-(mapGrid->localPosition.x + pulsing->localPosition.x), 0});
  }
}

// Builds the match window once, without an opponent. The pointers kept in matchWindow let the same
// widgets be filled again for each opponent.
void GUIMenuLogic::BuildWindow(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnVentana");
  p.size = ui::theme::kScreenSize;
  pnWindow = &p;
  auto& v = MakeModalWindow(p, "bloqueoVentana", "ventanaPartido", {780, 480});
  MatchWindow& w = matchWindow;
  w.window = &v;
  w.title = &MakeLabel(v, "lbTituloVentana", {0, 200}, ui::theme::kFontWindowTitle);
  w.badge = &MakeSprite(v, "spEscudo", {-250, 110}, {110, 110});
  w.teamName = &MakeLabel(v, "lbNombreEquipo", {60, 110}, ui::theme::kFontTeamName, {480, 50});
  MakeLabel(v, "lbRecompensas", {0, 58}, ui::theme::kFontText).SetKey("menu_recompensas");

  // The rewards at stake, centred as a row of three (or two, when the
  // opponent gives no extra prize).
  ui::Widget& premios = v.Add<ui::Widget>("premios");
  // The groups stand at -26, 132 and 290 inside this parent, so the shift of -132 puts them at
  // about -158, 0 and 158: a centred row of cards 140 wide with gaps of 18.
  premios.localPosition = {-132, -22};
  w.prizes = BuildPrizes(premios);

  MakeButton(v, this, "btCerrarVentana", F::HideVentana, {-140, -180}, {220, 64}, ui::theme::kButtonBack, "cerrar");
  btPlayPanelVentana = &MakeButton(v, this, "btPlayPanelVentana", F::GoToMatch, {140, -180}, {220, 64}, ui::theme::kAction,
                                   "jugar", ui::theme::kFontButtonLarge);
  // Done last, so that the blocker, the card and all their children are already in the tree when
  // the depth is set.
  SetTreeDepth(p, kWindowDepth);
  p.SetActive(false);
}

// Creates the three reward groups under the given parent and returns plain pointers to them. The
// widgets belong to the parent, so the row must not be used after it is destroyed.
PrizeRow GUIMenuLogic::BuildPrizes(ui::Widget& parent) {
  PrizeRow r;
  auto group = [&](const char* name, Vec2 pos) -> ui::Panel& {
    return MakePanel(parent, name, pos, {140, 150}, kPrizeCard, true);
  };
  auto tick = [](ui::Widget& g, const char* name) -> ui::Sprite& {
    // The tick sits on the group's upper right corner: its centre at 52 plus half its width
    // reaches 72, just past the card's edge at 70.
    return MakeSprite(g, name, {52, 58}, {40, 40}, std::string(kPrizeWonTick));
  };
  auto& extra = group("grupoExtra", {290, -24});
  r.extraGroup = &extra;
  // Body, face and the single picture share the same space in this group, so whoever fills the row
  // has to show only the pieces that fit the prize.
  r.body = &MakeSprite(extra, "spCuerpo", {0, -5}, {80, 90});
  r.face = &MakeSprite(extra, "spCara", {0, 35}, {62, 62});
  r.extra = &MakeSprite(extra, "spExtra", {0, 10}, {90, 90});
  r.extraLabel = &MakeLabel(extra, "lbExtra", {0, -55}, ui::theme::kFontText, {130, 30});
  r.extraTick = &tick(extra, "tickExtra");
  auto& powerGroup = group("grupoPoder", {-26, -24});
  r.powerGroup = &powerGroup;
  r.power = &MakeSprite(powerGroup, "spPoder", {0, 10}, {90, 90});
  r.powerLabel = &MakeLabel(powerGroup, "lbPoder", {0, -55}, ui::theme::kFontText, {130, 30});
  r.powerTick = &tick(powerGroup, "tickPoder");
  auto& coinGroup = group("grupoMonedas", {132, -24});
  r.coinsGroup = &coinGroup;
  r.coins = &MakeSprite(coinGroup, "spMonedas", {0, 10}, {90, 90});
  r.coinsLabel = &MakeLabel(coinGroup, "lbMonedas", {0, -55}, ui::theme::kFontText, {130, 30});
  r.coinsTick = &tick(coinGroup, "tickMonedas");
  return r;
}

void GUIMenuLogic::BuildCredits(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnCreditos");
  p.size = ui::theme::kScreenSize;
  pnCredits = &p;
  constexpr Vec2 kCardPos{0, -20};
  constexpr Vec2 kCardSize{760, 420};
  auto& creditsCard = MakePanel(p, "tarjetaCreditos", kCardPos, kCardSize, ui::theme::kCard, true);
  // The names roll up through the card and come round again.
  auto& rollo = creditsCard.Add<ui::Widget>("rolloCreditos");
  float y = 0;
  for (int i = 1; i <= 6; ++i) {
    MakeLabel(rollo, "lbCreditos" + std::to_string(i), {0, y}, i % 2 ? ui::theme::kFontText : ui::theme::kFontTitle, {720, 40})
        .SetKey("menu_creditos_" + std::to_string(i));
    // Lines come in pairs: 40 below an odd line, 70 below an even one. The six lines stand at 0,
    // -40, -110, -150, -220 and -260, and y ends at -330, the height used for the restart below.
    y -= i % 2 ? 40 : 70;
  }
  auto& scroll = rollo.AddBehaviour<AutoScroll>();
  scroll.scrollSpeed = 30.0f;
  // They open in full view, rise out of the top and come back from the bottom.
  scroll.startY = kCardSize.y * 0.5f - 60.0f;
  scroll.vueltaY = -kCardSize.y * 0.5f;
  // Gives 210 + 330 = 540. With the roll at that height its last line is at 280, well above the
  // card's top at 210, so the jump back to the bottom is not seen.
  scroll.restartHeight = kCardSize.y * 0.5f - y;
  scroll.Rewind();
  creditsAutoScroll = &scroll;
  // The widget kit does not clip, so the screen's own colour covers the
  // lines above and below the card; the title and back go on top.
  const float upward = kCardPos.y + kCardSize.y * 0.5f + 2.0f;
  // The card spans -230 to 190 on the screen, so the covers begin at -232 and 192. The margin of 2
  // leaves the card's outline visible.
  const float downward = kCardPos.y - kCardSize.y * 0.5f - 2.0f;
  const float halfHeight = ui::theme::kScreenSize.y * 0.5f;
  MakePanel(p, "tapaArribaCreditos", {0, (upward + halfHeight) * 0.5f}, {ui::theme::kScreenSize.x, halfHeight - upward}, ui::theme::kBackground);
  MakePanel(p, "tapaAbajoCreditos", {0, (downward - halfHeight) * 0.5f}, {ui::theme::kScreenSize.x, downward + halfHeight}, ui::theme::kBackground);
  MakeLabel(p, "lbTituloCreditos", {0, 265}, ui::theme::kFontPanelTitle).SetKey("menu_creditos");
  MakeButton(p, this, "btCerrarCreditos", F::HideCredits, kBackButtonPos, kBackButtonSize, ui::theme::kButtonBack, "volver");
  // The card slides up into place when the credits open.
  if (MenuButton* bt = btCredits) {
    auto& anim = bt->AddBehaviour<AnimarMenu>();
    anim.panel = &creditsCard;
    anim.PosicionFinal = kCardPos;
    // One full screen height below the final place, so the card starts out of view.
    anim.PosicionInicial = Vec2{kCardPos.x, kCardPos.y - ui::theme::kScreenSize.y};
    // Keeps a copy of the handler the button already has, because the assignment below replaces
    // it. The old one runs first, then the animation starts. The animation belongs to the button
    // itself, so the captured reference lives as long as the handler.
    auto clic = bt->onClick;
    bt->onClick = [clic, &anim](ui::Button& b) {
      if (clic) clic(b);
      anim.ButtonClick();
    };
  }
  p.SetActive(false);
}

void GUIMenuLogic::BuildMessage(ui::Widget& root) {
  ui::Widget& p = root.Add<ui::Widget>("pnMensaje");
  p.size = ui::theme::kScreenSize;
  pnMessage = &p;
  auto& v = MakeModalWindow(p, "bloqueoMensaje", "ventanaMensaje", {820, 280});
  message.window = &v;
  // Some messages name a file or a folder: they take more than one line.
  message.text = &MakeLabel(v, "lbMensaje", {0, 45}, ui::theme::kFontName, {780, 40});
  message.text->wrap = true;
  auto& closeButton = v.Add<ui::Button>("btCerrarMensaje");
  message.close = &closeButton;
  closeButton.localPosition = {0, -80};
  closeButton.size = {200, 64};
  closeButton.color = ui::theme::kPositive;
  closeButton.onClick = [this](ui::Button&) { HideMessage(); };
  MakeLabel(closeButton, "lbCerrarMensaje", {0, 0}, ui::theme::kFontTitle, closeButton.size).SetKey("cerrar");
  // Hidden until a message needs it. At these positions it overlaps the close button, which spans
  // -100 to 100 while this one spans 20 to 220, so showing both requires moving the close button
  // aside.
  message.quit = &MakeButton(v, this, "btSalirJuego", F::quitApplication, {120, -80}, {200, 64}, ui::theme::kDanger, "menu_salir");
  message.quit->SetActive(false);
  // Ten above the match window's depth, so a message can open over it.
  SetTreeDepth(p, kWindowDepth + 10);
  p.SetActive(false);
}

}  // namespace cancha
