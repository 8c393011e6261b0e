/*
 * Builds the match screen as one widget tree in Awake and from then on shows, hides and relabels
 * its parts as the match asks. Awake has to come first, because later methods use the stored
 * widget pointers mostly without null tests. A press runs a button's function, which calls the
 * user controller or a method here; the controller and the match answer through the panel methods.
 * The pass radar shares its state with the match: the chosen team-mate is jugadorObjetivoPase in
 * GameLogic, and markerTarget_ is his marker here. Where no Manager exists, the screen falls back
 * on its own fields and the match's configuration.
 */
#include "match_screens/gui_ingame_logic.h"

#include <algorithm>
#include <cmath>

#include "career/audio_manager.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "career/team_art.h"
#include "match/animation_manager.h"
#include "match/campo.h"
#include "match/game_logic.h"
#include "match/ia_controller.h"
#include "match/jugador_campo.h"
#include "match/player_controller.h"
#include "match/npc_partido.h"
#include "match/contest_rules.h"
#include "match_screens/match_view.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/random.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/composed_art.h"
#include "platform/ui/theme.h"

namespace cancha {

namespace {

constexpr const char* kPlayerCardSprite = "gui_gameplay_player_card";
constexpr const char* kRivalCardSprite = "gui_gameplay_rival_card";
constexpr const char* kButtonSprite = "boton_partido";
// The radar markers' pulse: peak scale and the time of one swell and back.
constexpr Vec2 kRadarPulsePeak{1.17f, 1.17f};
constexpr float kRadarPulsePeriod = 1.0f;

// The widget lives in the parent's tree and the caller gets a reference to it. The screen stores
// such addresses in its members, so a widget destroyed later has to be dropped from them too, as
// BuildMarkers does with its lists.
ui::Panel& MakePanel(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size,
                      Color c = ui::theme::kMatchPanel) {
  auto& p = parent.Add<ui::Panel>(std::move(name));
  p.localPosition = pos;
  p.size = size;
  p.color = c;
  return p;
}

ui::Widget& MakeGroup(ui::Widget& parent, std::string name, Vec2 pos = {}) {
  auto& g = parent.Add<ui::Widget>(std::move(name));
  g.localPosition = pos;
  return g;
}

ui::Label& MakeLabel(ui::Widget& parent, std::string name, Vec2 pos, int fontSize = ui::theme::kFontText,
                      Vec2 size = {200, 30}) {
  return ui::AddLabel(parent, std::move(name), pos, size, fontSize);
}

ui::Sprite& NewSprite(ui::Widget& parent, std::string name, Vec2 pos, Vec2 size,
                        std::string atlas, std::string sprite) {
  return ui::AddSprite(parent, std::move(name), pos, size, std::move(atlas), std::move(sprite));
}

// Tolerates a null widget, unlike a direct SetActive call.
void Activo(ui::Widget* w, bool v) {
  if (w) w->SetActive(v);
}

}  // namespace

// ===========================================================================
// Building
// ===========================================================================

namespace {

/// Turns the few keys the window delivers into presses of the buttons that
/// show them (Enter, Tab, Backspace), on the frame a key goes down.
class MatchKeys : public ui::Widget {
 public:
  explicit MatchKeys(GUIIngameLogic& gui) : ui::Widget("MatchKeys"), gui_(gui) {}
  void Tick(float, float) override {
    ui::UiSystem* s = system();
    if (!s) s = &gui_.ui();
    for (auto& [k, label, wasDown] : keys_) {
      // A press is a change from up to down since the last frame, so holding a key gives one
      // press. wasDown is stored for all keys of the list, whether or not the press did anything.
      const bool isDown = s->IsKeyDown(k);
      if (isDown && !wasDown) {
        // On the pass radar the arrows and Tab walk through the team-mates
        // (Enter then passes); elsewhere Tab is its button's key.
        const bool backwards = k == Key::Left || k == Key::Up;
        const bool traverse = backwards || k == Key::Right || k == Key::Down || k == Key::Tab;
        // A walking key is first offered to the radar. If ChangePassTarget takes it, its button is
        // not pressed as well; if not, Tab falls through to the button that shows "Tab", while the
        // arrows have an empty label and do nothing. Enter, Backspace and the digits are no
        // walking keys and go straight to PressMatchKey.
        if (!(traverse && gui_.ChangePassTarget(backwards ? -1 : 1)) && label[0] != '\0') {
          gui_.PressMatchKey(label);
        }
      }
      wasDown = isDown;
    }
  }

 private:
  GUIIngameLogic& gui_;
  struct KeyHint {
    Key k;
    const char* label;
    bool wasDown;
  };
  std::vector<KeyHint> keys_{{Key::Enter, "Enter", false},  {Key::Tab, "Tab", false},
                             {Key::Backspace, "Backspace", false},
                             {Key::Left, "", false},       {Key::Right, "", false},
                             {Key::Up, "", false},         {Key::Down, "", false},
                             {Key::Digit0, "0", false},    {Key::Digit1, "1", false},
                             {Key::Digit2, "2", false},    {Key::Digit3, "3", false},
                             {Key::Digit4, "4", false},    {Key::Digit5, "5", false},
                             {Key::Digit6, "6", false},    {Key::Digit7, "7", false},
                             {Key::Digit8, "8", false},    {Key::Digit9, "9", false}};
};

/// A team-mate or rival on the pass radar: drawn as a disc in the look its
/// sprite name asks for (the game's marker sprites), with the field number.
class RadarMarker : public GUIGameButton {
 public:
  using GUIGameButton::GUIGameButton;
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override {
    // The sprite name acts as the marker's state and no sprite is drawn from it. A name not tested
    // here keeps the team-mate colour, so a new state needs its own line. StartRadarPulse reads
    // the same name to recognise the ball.
    Color c = ui::theme::kMarkerMate;
    if (spriteName == "jugadorPlayer2") c = ui::theme::kMarkerRival;
    if (spriteName == "ball") c = ui::theme::kMarkerBall;
    if (spriteName == "jugadorSeleccionado") c = ui::theme::kMarkerChosen;
    if (spriteName == "jugadorAmarillo") c = ui::theme::kMarkerOnBall;
    const float a = alpha * color.a;
    r.FillEllipse(d, c.WithAlpha(a));
    TextStyle st;
    // Scales the number with the disc and cuts off the fraction: a disc 30 high gives 16.5, so
    // size 16.
    st.fontSize = static_cast<int>(d.h * 0.55f);
    st.align = TextAlign::Center;
    st.color = (spriteName == "ball" || spriteName == "jugadorAmarillo" || spriteName == "jugadorSeleccionado")
                   ? Color::Black().WithAlpha(a)
                   : ui::theme::kText.WithAlpha(a);
    r.DrawText(name, d.Center(), st);
  }
};

/// The radar's little pitch behind the markers.
class RadarPitch : public ui::Widget {
 public:
  using ui::Widget::Widget;
  void DrawSelf(Renderer& r, const Rect& d, float alpha) override {
    r.FillRect(d, ui::theme::kRadarGrass.WithAlpha(alpha));
    const Color l = ui::theme::kRadarLine.WithAlpha(ui::theme::kRadarLine.a * alpha);
    r.OutlineRect(d, l, 2.0f);
    const Vec2 c = d.Center();
    r.Line({c.x, d.y}, {c.x, d.Bottom()}, l, 2.0f);
    // All lines are fractions of the drawn rectangle, so the pitch follows a change of size. For
    // 620 by 318 the boxes at both ends are 86.8 wide and 190.8 high, and the centre square has
    // sides of about 114.
    r.OutlineRect({c.x - d.h * 0.18f, c.y - d.h * 0.18f, d.h * 0.36f, d.h * 0.36f}, l, 1.0f);
    r.OutlineRect({d.x, c.y - d.h * 0.3f, d.w * 0.14f, d.h * 0.6f}, l, 2.0f);
    r.OutlineRect({d.Right() - d.w * 0.14f, c.y - d.h * 0.3f, d.w * 0.14f, d.h * 0.6f}, l, 2.0f);
  }
};

}  // namespace

GUIIngameLogic::GUIIngameLogic() = default;

GUIIngameLogic::~GUIIngameLogic() = default;

GUIGameButton& GUIIngameLogic::MakeButton(ui::Widget& parent, std::string name, GameButtonFunction f,
                                          Vec2 pos, Vec2 size, std::string key,
                                          std::string tecla) {
  // The name is copied, not moved, because the label below still needs it: "btPausa" gets a label
  // called "lbbtPausa". An empty key means no label, and the caller adds its own; an empty tecla
  // means no keyboard shortcut.
  auto& b = parent.Add<GUIGameButton>(name, f);
  b.gui = this;
  b.localPosition = pos;
  b.size = size;
  b.color = ui::theme::kMatchButton;
  b.SetSprite(atlasGame, kButtonSprite);
  b.tecla = std::move(tecla);
  if (!key.empty()) {
    auto& lb = MakeLabel(b, "lb" + name, {0, 0}, ui::theme::kFontBody, size);
    lb.SetKey(std::move(key));
  }
  return b;
}

void GUIIngameLogic::BuildWidgets() {
  ui::Widget& root = ui_->root();
  matchView = &root.Add<MatchView>("MatchView");
  // Depth counts across the whole tree, so this low value keeps the pitch behind the widgets left
  // at their usual depth.
  matchView->depth = -1000;
  // Hangs on the root and not inside one of the panels that get hidden, since it also serves the
  // reward card, which lies outside the HUD.
  root.Add<MatchKeys>(*this);
  auto& backdrop = MakePanel(root, "FondoNegro", {0, 0}, ui::theme::kScreenSize, ui::theme::kPauseBackdrop);
  backdrop.SetActive(false);
  fondoNegro = &backdrop;
  canvasHUD = &MakeGroup(root, "canvasHUD");
  pnHUD = &MakeGroup(*canvasHUD, "pnHUD");
  ui::Widget& hud = *pnHUD;

  // ---- scoreboard header (two sets; the game manager's esOnline picks one)
  auto header = [&](std::string sufijo, ui::Widget*& panel, ui::Label*& gj, ui::Label*& gc,
                    ui::Label*& t, ui::Label*& bot, ui::Sprite*& escudo) {
    // Both sets are built at the same place and differ in the suffix of their names, so no more
    // than one may be visible. The new widgets are handed back through the reference parameters.
    auto& p = MakePanel(hud, "panelHeader" + sufijo, {0, 325}, {560, 60});
    panel = &p;
    gj = &MakeLabel(p, "lbGolesJugador" + sufijo, {-80, 0}, ui::theme::kFontHeading, {60, 50});
    t = &MakeLabel(p, "lbTiempo" + sufijo, {0, 0}, ui::theme::kFontTitle, {110, 50});
    gc = &MakeLabel(p, "lbGolesCPU" + sufijo, {80, 0}, ui::theme::kFontHeading, {60, 50});
    escudo = &NewSprite(p, "spEscudoOponente" + sufijo, {140, 0}, {46, 46}, std::string(kCrestAtlas),
                         CrestOf("Escudo013", 2));
    NewSprite(p, "spBotella" + sufijo, {-230, 0}, {30, 40}, atlasGame, "icono_botella_azul");
    bot = &MakeLabel(p, "lbBlueBottle" + sufijo, {-190, 0}, ui::theme::kFontText, {50, 40});
    gj->SetText("0");
    gc->SetText("0");
    t->SetText("00:00");
  };
  // These locals are filled by the two header calls and then stored in headerWidgets_ as panel,
  // user goals, CPU goals, clock, bottles and crest, first offline and then online. ConnectHeader
  // reads them by position, so the order must not change on one side alone.
  ui::Widget *ph = nullptr, *pho = nullptr;
  ui::Label *gj, *gc, *t, *bot, *gjo, *gco, *to, *boto;
  ui::Sprite *esc, *esco;
  header("", ph, gj, gc, t, bot, esc);
  header("Online", pho, gjo, gco, to, boto, esco);
  pho->SetActive(false);
  lbPlayerDisplayName = &MakeLabel(hud, "lbPlayerDisplayName", {-420, 325}, ui::theme::kFontBody, {260, 40});
  lbPlayerDisplayName->align = TextAlign::Right;
  lbOpponentDisplayName = &MakeLabel(hud, "lbOpponentDisplayName", {420, 325}, ui::theme::kFontBody, {260, 40});
  lbOpponentDisplayName->align = TextAlign::Left;
  // Kept for the header component, which is added with the scene.
  headerWidgets_ = {ph, gj, gc, t, bot, esc, pho, gjo, gco, to, boto, esco};

  // "Esc" is not among the keys MatchKeys watches. Pausing from the keyboard goes through the back
  // listener that Awake registers.
  btPausa = &MakeButton(hud, "btPausa", GameButtonFunction::ShowPausa, {585, 325}, {90, 50}, "pausa", "Esc");

  // ---- controls
  btSwitchControl = &MakeButton(hud, "btSwitchControl", GameButtonFunction::SwitchControl, {545, 250},
                                {170, 44}, "", "Tab");
  lbSwitchControl = &MakeLabel(*btSwitchControl, "lbSwitchControl", {8, 0}, ui::theme::kFontBody, {150, 44});
  lbSwitchControl->SetKey("auto");
  // The label names what a press switches to; the lamp says what is on now
  // (lit: automatic control).
  spAutoMode = &MakePanel(*btSwitchControl, "spModoAuto", {-70, 0}, {14, 14}, ui::theme::kLightOff);
  // Shares "Enter" with btActions below. PressMatchKey takes the first match in tree order, so
  // while both are visible Enter means the kick-off; building them the other way round would
  // change that.
  btSacar = &MakeButton(hud, "btSacar", GameButtonFunction::Sacar, {0, -300}, {240, 56}, "", "Enter");
  kickOffLabel = &MakeLabel(*btSacar, "lbSacar", {0, 0}, ui::theme::kFontName, {240, 56});
  kickOffLabel->SetKey("saque");
  pnBtAccion = &MakeGroup(hud, "pnBtAccion", {545, -200});
  btActions = &MakeButton(*pnBtAccion, "btAcciones", GameButtonFunction::Esperar, {0, 0}, {170, 60},
                           "acciones", "Enter");
  // Occupies the same corner as pnBtAccion and overlaps it: manual control uses the one group,
  // automatic control the other. It starts hidden because the screen starts out showing manual
  // control.
  pnBtAccionRapidas = &MakeGroup(hud, "pnBtAccionRapidas", {545, -160});
  quickPassButton = &MakeButton(*pnBtAccionRapidas, "btPaseRapido", GameButtonFunction::PaseRapido, {0, 35},
                             {170, 56}, "pase_rapido", "1");
  quickShotButton = &MakeButton(*pnBtAccionRapidas, "btChuteRapido", GameButtonFunction::ChuteRapido,
                              {0, -35}, {170, 56}, "chute_rapido", "3");
  pnBtAccionRapidas->SetActive(false);
  variableJoystick = &hud.Add<ui::Joystick>("variableJoystick");
  variableJoystick->localPosition = {-545, -250};
  variableJoystick->size = {150, 150};
  variableJoystick->radius = 60.0f;
  variableJoystick->inputEnabled = true;

  pnComentarista = &MakePanel(hud, "pnComentarista", {0, -235}, {820, 56});
  lbComentario = &MakeLabel(*pnComentarista, "lbComentario", {0, 0}, ui::theme::kFontText, {800, 50});
  pnComentarista->SetActive(false);

  lbKeys = &MakeLabel(hud, "lbTeclas", {0, -345}, ui::theme::kFontSmall, {1200, 24});
  lbKeys->SetKey("ayuda_teclas");
  lbKeys->color = ui::theme::kKeysText;

  BuildPlayerCard(hud);
  BuildActions(hud);
  BuildPass(hud);
  BuildHint(hud);
  // The pause and end panels go under canvasHUD, not pnHUD, so hiding the match controls does not
  // hide them too.
  BuildPause(*canvasHUD);
  BuildEnd(*canvasHUD, root);
}

void GUIIngameLogic::BuildPlayerCard(ui::Widget& hud) {
  cartaJugador = &MakeGroup(hud, "cartaJugador", {-545, 60});
  ui::Widget& c = *cartaJugador;
  spPlayerCardImage = &NewSprite(c, "spCartaJugador", {0, 0}, {176, 290}, atlasGame, kPlayerCardSprite);
  spPlayerCardImage->color = ui::theme::kCardPicture;
  // The face, badge and bar set up here are start values; RefreshDatosTarjetaJugador replaces them
  // when a player is shown. The card stays hidden until ShowPanelRadar turns it on.
  spFotoJugador = &NewSprite(c, "spFotoJugador", {0, 70}, {110, 110}, atlasCaras, "cara001_fron");
  lbNombreJugador = &MakeLabel(c, "lbNombreJugador", {0, 0}, ui::theme::kFontBody, {170, 30});
  spPosJugador = &NewSprite(c, "spPosJugador", {-45, -38}, {60, 30}, atlasGame, "gui_manage_card_base_player_mid");
  lbPosJugador = &MakeLabel(c, "lbPosJugador", {-45, -38}, ui::theme::kFontLabel, {60, 30});
  lbValorJugador = &MakeLabel(c, "lbValorJugador", {45, -38}, ui::theme::kFontText, {60, 30});
  auto& barBackground = MakePanel(c, "fondoBarraEnergia", {0, -66}, {150, 16}, ui::theme::kMatchEnergyBack);
  (void)barBackground;
  spBarraEnergia = &NewSprite(c, "spBarraEnergia", {0, -66}, {150, 16}, atlasGame, "barra_energia");
  // The bar is cut to fillAmount, a share from 0 to 1, so the dark panel of the same size behind
  // it shows the energy that is missing.
  spBarraEnergia->fillMethod = FillMethod::Horizontal;
  spBarraEnergia->color = ui::theme::kMatchEnergy;
  lbEnergiaJugador = &MakeLabel(c, "lbEnergiaJugador", {0, -88}, ui::theme::kFontBody, {150, 28});
  btRestoreEnergy = &MakeButton(c, "btRestoreEnergy", GameButtonFunction::RestoreEnergy, {0, -122},
                                {160, 36}, "restaurar_energia", "0");
  cartaJugador->SetActive(false);
}

void GUIIngameLogic::BuildActions(ui::Widget& hud) {
  pnAcciones = &MakeGroup(hud, "pnAcciones", {545, 40});
  // Both groups use the shortcuts "1" and "2". That works because ConfigurarPanelAcciones leaves
  // just one of them active, and hidden buttons are not offered to the keyboard.
  accionesJugador = &MakeGroup(*pnAcciones, "accionesJugador");
  accionesPortero = &MakeGroup(*pnAcciones, "accionesPortero");
  auto addButton = [&](ui::Widget& parent, std::string name, float y, std::string shortcut, ui::Label*& lb,
                   ui::Sprite** sp, ui::Label*& coste) -> GUIGameButton& {
    GUIGameButton& b = MakeButton(parent, name, GameButtonFunction::ShowCampoAcciones, {0, y}, {176, 70},
                                  "", std::move(shortcut));
    // substr(2) drops the "bt" prefix: "btDespejar" gives "lbDespejar", "spDespejar" and
    // "energyDespejar". A name without a two-letter prefix would lose real letters.
    lb = &MakeLabel(b, "lb" + name.substr(2), {16, 8}, ui::theme::kFontBody, {130, 30});
    // A null sp asks for no icon. btAtrapar uses this, because its icon stays the same and is
    // added once after the call.
    if (sp) *sp = &NewSprite(b, "sp" + name.substr(2), {-62, 0}, {40, 40}, atlasGame, SPRITE_ICONO_PASAR);
    coste = &MakeLabel(b, "energy" + name.substr(2), {16, -20}, ui::theme::kFontCaption, {130, 24});
    coste->color = ui::theme::kMatchGold;
    return b;
  };
  btRegatearContinuar = &addButton(*accionesJugador, "btRegatearContinuar", 90, "1", lbRegatearContinuar,
                               &spRegatearContinuar, energyRegatear);
  btPasarAguantar = &addButton(*accionesJugador, "btPasarAguantar", 0, "2", lbPasarAguantar, &spPasarAguantar,
                           energyPasar);
  btChutarEntrar = &addButton(*accionesJugador, "btChutarEntrar", -90, "3", lbChutarEntrar, &spChutarEntrar,
                          energyChutar);
  btDespejar = &addButton(*accionesPortero, "btDespejar", 45, "1", lbDespejar, &spDespejar, energyDespejar);
  btAtrapar = &addButton(*accionesPortero, "btAtrapar", -45, "2", lbAtrapar, nullptr, energyAtrapar);
  NewSprite(*btAtrapar, "spAtrapar", {-62, 0}, {40, 40}, atlasGame, SPRITE_ICONO_ATRAPAR);
  // This button's function, text and cost are set here for good; ConfiguraBoton2Atrapar later
  // changes no more than its visibility. Without this line it would keep the neutral
  // ShowCampoAcciones and do nothing.
  btAtrapar->SetFunction(GameButtonFunction::Atrapar);
  lbAtrapar->SetKey("Atrapar");
  energyAtrapar->SetText(COSTE_ENERGIA_NORMAL);
  pnAcciones->SetActive(false);
}

void GUIIngameLogic::BuildPass(ui::Widget& hud) {
  pnPasar = &MakePanel(hud, "pnPasar", {0, 10}, {760, 470});
  campoPasar = &pnPasar->Add<ui::Widget>("campoPasar");
  campoPasar->localPosition = {0, 25};
  // This size is the base of WorldToCanvasPosition, which maps the pitch onto it. Changing it
  // moves the markers as well, so the little pitch below has to be changed along with it.
  campoPasar->size = {620, 180};
  // The markers spread over 1.5 to 1.7 times the radar's height (the radar
  // camera's framing); the little pitch covers that spread.
  // Depth is global to the tree, so everything here stays at depth 0 and
  // draws in tree order: the modal panels above keep covering it.
  auto& radar = campoPasar->Add<RadarPitch>("radarCampo");
  // 180 * 1.7 + 12 gives 318. With a centred pivot a team-mate at the edge of the pitch is 90 from
  // the middle, which becomes 153 after the stretch, and half of 318 is 159, so his marker's
  // centre still lies on the grass.
  radar.size = {620, 180 * 1.7f + 12};
  // Sits at the same place as lbEtiquetaPasar, the prompt to choose a team-mate.
  // ShowSpecialButtons and ShowPasarInfo show one and hide the other.
  btSpecialButtons = &MakeGroup(*pnPasar, "btSpecialButtons", {0, -195});
  btEspecial1 = &MakeButton(*btSpecialButtons, "btEspecial1", GameButtonFunction::Accion, {-230, 0},
                            {190, 52}, "", "4");
  spEspecial1 = &NewSprite(*btEspecial1, "spEspecial1", {-60, 0}, {40, 40}, atlasGame, "");
  // All three confirm buttons have the function Accion; the behaviour attached to them tells them
  // apart. Dispatch finds BotonEspecial on the two power buttons and none on btPaseNormal, which
  // therefore confirms the plain action.
  auto& e1 = btEspecial1->AddBehaviour<BotonEspecial>();
  e1.guiLogic = this;
  e1.lbCosteEnergia = &MakeLabel(*btEspecial1, "lbCosteEspecial1", {20, 0}, ui::theme::kFontBody, {120, 40});
  btEspecial2 = &MakeButton(*btSpecialButtons, "btEspecial2", GameButtonFunction::Accion, {230, 0},
                            {190, 52}, "", "5");
  spEspecial2 = &NewSprite(*btEspecial2, "spEspecial2", {-60, 0}, {40, 40}, atlasGame, "");
  auto& e2 = btEspecial2->AddBehaviour<BotonEspecial>();
  e2.guiLogic = this;
  e2.lbCosteEnergia = &MakeLabel(*btEspecial2, "lbCosteEspecial2", {20, 0}, ui::theme::kFontBody, {120, 40});
  btPaseNormal = &MakeButton(*btSpecialButtons, "btPaseNormal", GameButtonFunction::Accion, {0, 0},
                             {220, 52}, "", "Enter");
  auto& normal = btPaseNormal->AddBehaviour<BotonAccion>();
  normal.guiLogic = this;
  lbPaseNormal = &MakeLabel(*btPaseNormal, "lbPaseNormal", {16, 8}, ui::theme::kFontBody, {150, 28});
  normal.lbNombreAccion = lbPaseNormal;
  normal.spIconoAccion = &NewSprite(*btPaseNormal, "spPaseNormal", {-80, 0}, {40, 40}, atlasGame, SPRITE_ICONO_PASAR);
  normal.lbCosteEnergia = &MakeLabel(*btPaseNormal, "lbCostePaseNormal", {16, -16}, ui::theme::kFontCaption, {150, 22});
  lbEtiquetaPasar = &MakeLabel(*pnPasar, "lbEtiquetaPasar", {0, -195}, ui::theme::kFontText, {600, 40});
  lbEtiquetaPasar->SetKey("elige_companero");
  btAtras = &MakeButton(*pnPasar, "btAtras", GameButtonFunction::Atras, {310, 205}, {120, 44}, "atras",
                        "Backspace");
  pnPasar->SetActive(false);
}

void GUIIngameLogic::BuildHint(ui::Widget& hud) {
  // Not modal: play is stopped at a decision anyway, and the hint must not
  // take the presses of the panel it explains.
  pnHint = &MakePanel(hud, "pnPista", {0, 262}, {760, 64}, ui::theme::kHintPanel);
  lbHint = &MakeLabel(*pnHint, "lbPista", {-40, 0}, ui::theme::kFontLabel, {640, 58});
  lbHint->wrap = true;
  lbHint->color = ui::theme::kHintText;
  // A plain ui::Button and not a GUIGameButton, so the keyboard search does not find it and it has
  // no entry in the dispatch table. It closes the hint through its own onClick.
  auto& closeButton = pnHint->Add<ui::Button>("btCerrarPista");
  closeButton.localPosition = {340, 0};
  closeButton.size = {64, 44};
  MakeLabel(closeButton, "lbCerrarPista", {0, 0}, ui::theme::kFontLabel, {64, 44}).SetKey("pista_ok");
  closeButton.onClick = [this](ui::Button&) { pnHint->SetActive(false); };
  pnHint->SetActive(false);
}

void GUIIngameLogic::ShowHint(std::string_view key) {
  // Once per career: the first time each kind of decision comes up.
  const std::string flag = "pista_vista_" + std::string(key);
  // The flag is derived from the key: "pista_pase" is remembered as "pista_vista_pista_pase". It
  // is stored before the hint appears, so a hint counts as seen even if the player never closes
  // it.
  if (!pnHint || Game().prefs().GetBool(flag, false)) return;
  Game().prefs().SetBool(flag, true);
  lbHint->SetKey(std::string(key));
  pnHint->SetActive(true);
}

void GUIIngameLogic::BuildPause(ui::Widget& root) {
  pnPausa = &MakePanel(root, "pnPausa", {0, 0}, ui::theme::kScreenSize, ui::theme::kShade);
  // The panel covers the whole screen and takes input, so a pointer press beside the box does not
  // reach the match below.
  pnPausa->inputEnabled = true;
  auto& box = MakePanel(*pnPausa, "cajaPausa", {0, 0}, {640, 420});
  MakeLabel(box, "lbPausaTitulo", {0, 170}, ui::theme::kFontWindowTitle, {400, 50}).SetKey("pausa");
  // Crests, names and scores stay empty here; ShowPanelPausa fills them when it opens the panel,
  // so they show the state at that moment.
  spPausaPlayerEscudo = &NewSprite(box, "spPausaPlayerEscudo", {-200, 70}, {90, 90}, atlasEscudos, "");
  spPausaOpponentEscudo = &NewSprite(box, "spPausaOpponentEscudo", {200, 70}, {90, 90}, atlasEscudos, "");
  lbPausaPlayerName = &MakeLabel(box, "lbPausaPlayerName", {-200, 0}, ui::theme::kFontBody, {240, 30});
  lbPausaOpponentName = &MakeLabel(box, "lbPausaOpponentName", {200, 0}, ui::theme::kFontBody, {240, 30});
  lbPausaPlayerScore = &MakeLabel(box, "lbPausaPlayerScore", {-60, 70}, ui::theme::kFontScore, {80, 60});
  lbPausaOpponentScore = &MakeLabel(box, "lbPausaOpponentScore", {60, 70}, ui::theme::kFontScore, {80, 60});
  MakeButton(box, "btHidePausa", GameButtonFunction::HidePausa, {0, -80}, {260, 56}, "continuar", "Esc");
  btSkipPause = &MakeButton(box, "btSkipPause", GameButtonFunction::SkipMatch, {-160, -160}, {220, 50},
                            "saltar_partido");
  MakeButton(box, "btPausaMenu", GameButtonFunction::GoToMenuFinish, {160, -160}, {220, 50}, "menu", "9");
  pnPausa->SetActive(false);
}

void GUIIngameLogic::BuildEnd(ui::Widget& hud, ui::Widget& root) {
  // Below the scoreboard, which stays readable over it.
  pnFinPartido = &MakePanel(hud, "pnFinPartido", {0, -25}, {820, 600});
  // Modal panels swallow the presses meant for the match below them.
  pnFinPartido->inputEnabled = true;
  ui::Widget& f = *pnFinPartido;
  lbTitleFinPartido = &MakeLabel(f, "lbFinPartido", {0, 270}, ui::theme::kFontValue, {600, 56});
  spEscudoPlayerFinal = &NewSprite(f, "spEscudoPlayerFinal", {-250, 150}, {110, 110}, atlasEscudos, "");
  spEscudoRivalFinal = &NewSprite(f, "spEscudoRivalFinal", {250, 150}, {110, 110}, atlasEscudos, "");
  lbPanelFinalPlayerDisplayName = &MakeLabel(f, "lbPanelFinalPlayerDisplayName", {-250, 70}, ui::theme::kFontBody, {260, 30});
  lbPanelFinalOpponentDisplayName = &MakeLabel(f, "lbPanelFinalOpponentDisplayName", {250, 70}, ui::theme::kFontBody, {260, 30});
  lbMyScore = &MakeLabel(f, "lbMyScore", {-80, 150}, ui::theme::kFontScreenTitle, {100, 80});
  lbRivalScore = &MakeLabel(f, "lbRivalScore", {80, 150}, ui::theme::kFontScreenTitle, {100, 80});
  MakeLabel(f, "lbGuion", {0, 150}, ui::theme::kFontScreenTitle, {40, 80}).SetText("-");

  objRewards = &MakeGroup(f, "objRewards");
  auto addPrize = [&](ui::Widget& parent, std::string name, Vec2 pos, ui::Sprite*& sp, ui::Label*& lb) {
    sp = &NewSprite(parent, name, pos, {60, 60}, atlasGame, "");
    // The amount is a child of the prize's picture, so hiding the picture hides the text with it.
    lb = &MakeLabel(*sp, "lb" + name.substr(2), {0, -45}, ui::theme::kFontText, {120, 30});
  };
  addPrize(*objRewards, "spRecompensaVictoriaPoder", {-130, -150}, spRecompensaVictoriaPoder, lbRecompensaVictoriaPoder);
  addPrize(*objRewards, "spRecompensaVictoriaMonedas", {130, -150}, spRecompensaVictoriaMonedas, lbRecompensaVictoriaMonedas);
  addPrize(*objRewards, "spRecompensaVictoriaExtra", {260, -150}, spRecompensaVictoriaExtra, lbRecompensaVictoriaExtra);
  // Stands at the same place as spRecompensaVictoriaExtra. Both start hidden, and showing the two
  // together would draw one over the other.
  recompensaPlayer = &MakeGroup(*objRewards, "recompensaPlayer", {260, -150});
  NewSprite(*recompensaPlayer, "cuerpo", {0, -10}, {60, 70}, atlasGame, "");
  NewSprite(*recompensaPlayer, "cara", {0, 25}, {44, 44}, atlasCaras, "");
  NewSprite(*recompensaPlayer, "estrella", {30, 30}, {24, 24}, atlasGame, "");
  MakeLabel(*recompensaPlayer, "posicion", {0, -55}, ui::theme::kFontLabel, {80, 24});
  recompensaPlayer->SetActive(false);
  spRecompensaVictoriaExtra->SetActive(false);
  objRewardsLost = &MakeGroup(f, "objRewardsLost");
  addPrize(*objRewardsLost, "spRecompensaDerrota", {0, -150}, spRecompensaDerrota, lbRecompensaDerrota);
  objRewardsLost->SetActive(false);

  // The victory group, the defeat group and the button for collecting rewards share one row and
  // the key "Enter", so they are meant to be shown one at a time. All three start hidden.
  pnVictoria = &MakeGroup(f, "pnVictoria", {0, -270});
  MakeButton(*pnVictoria, "btVictoriaContinue", GameButtonFunction::GoToMenu, {0, 0}, {260, 56}, "continuar", "Enter");
  pnDerrota = &MakeGroup(f, "pnDerrota", {0, -270});
  pnDerrotaNormal = &MakeGroup(*pnDerrota, "pnDerrotaNormal");
  btDerrotaContinue = &MakeButton(*pnDerrotaNormal, "btDerrotaContinue", GameButtonFunction::GoToMenu,
                                  {-150, 0}, {260, 56}, "continuar", "Enter");
  btDerrotaRepetir = &MakeButton(*pnDerrotaNormal, "btDerrotaRepetir", GameButtonFunction::RestartMatch,
                                 {150, 0}, {260, 56}, "repetir", "2");
  // Neither this group nor pnDerrotaNormal is switched off here; just their parent pnDerrota is.
  // Code that shows the parent has to choose between them, or their buttons overlap.
  pnDerrotaSaltado = &MakeGroup(*pnDerrota, "pnDerrotaSaltado");
  MakeButton(*pnDerrotaSaltado, "btDerrotaSaltadoContinue", GameButtonFunction::GoToMenu, {0, 0}, {260, 56},
             "continuar", "Enter");
  pnDerrota->SetActive(false);
  pnVictoria->SetActive(false);
  btObtenerRecompensas = &MakeButton(f, "btObtenerRecompensas", GameButtonFunction::ObtenerRecompnesas,
                                     {0, -270}, {300, 56}, "obtener_recompensas", "Enter");
  btObtenerRecompensas->SetActive(false);
  pnFinPartido->SetActive(false);

  pnFichaje = &MakePanel(hud, "pnFichaje", {0, 0}, {640, 300});
  MakeLabel(*pnFichaje, "lbFichaje", {0, 60}, ui::theme::kFontText, {600, 80}).SetKey("fichaje_equipo_lleno");
  MakeButton(*pnFichaje, "btFichajeMenu", GameButtonFunction::GoToMenuFinish, {0, -80}, {260, 56}, "continuar",
             "Enter");
  pnFichaje->SetActive(false);

  ventanaMensaje = &MakePanel(hud, "ventanaMensaje", {0, 0}, {560, 220});
  ventanaMensaje->inputEnabled = true;
  lbMessage = &MakeLabel(*ventanaMensaje, "lbMensaje", {0, 30}, ui::theme::kFontText, {520, 80});
  auto& closeButton = MakeButton(*ventanaMensaje, "btCerrarMensaje", GameButtonFunction::ShowCampoAcciones, {0, -60},
                            {200, 50}, "continuar", "Enter");
  // Replaces the click handler, so closing the window does not pass through Dispatch, where
  // ShowCampoAcciones would do nothing.
  closeButton.onClick = [this](ui::Button&) { ventanaMensaje->SetActive(false); };
  ventanaMensaje->SetActive(false);

  // The reward card, over everything.
  canvasReward = &MakeGroup(root, "canvasReward");
  // The backdrop and the card are siblings, not parent and child. That lets ShowCardPanel and
  // HideCard switch them separately.
  auto& darkColour = MakePanel(*canvasReward, "RewardPanel", {0, 0}, ui::theme::kScreenSize, ui::theme::kRewardBackdrop);
  darkColour.inputEnabled = true;
  auto& cardPanel = MakePanel(*canvasReward, "CanvasRewardPrefab", {0, 0}, {400, 460}, ui::theme::kMatchCard);
  cardPanel.outlined = true;
  cardPanel.outlineColor = ui::theme::kMatchGold;
  matchRewardCard.atlas = atlasGame;
  matchRewardCard.panelReward = &darkColour;
  matchRewardCard.card = &cardPanel;
  matchRewardCard.lbRewardTitle = &MakeLabel(cardPanel, "lbRewardTitle", {0, 180}, ui::theme::kFontButton, {380, 40});
  matchRewardCard.rewardImage = &NewSprite(cardPanel, "rewardImage", {0, 30}, {180, 180}, atlasGame, "");
  matchRewardCard.rewardCard = &NewSprite(cardPanel, "rewardCard", {0, 30}, {150, 200}, atlasGame, "");
  // ShowCard reaches the four children by index: body 0, face 1, star 2, position 3. A child added
  // before or between them would shift the rest.
  matchRewardCard.rewardPlayer = &MakeGroup(cardPanel, "rewardPlayer", {0, 30});
  NewSprite(*matchRewardCard.rewardPlayer, "cuerpo", {0, -30}, {140, 170}, atlasGame, "");
  NewSprite(*matchRewardCard.rewardPlayer, "cara", {0, 40}, {100, 100}, atlasCaras, "");
  NewSprite(*matchRewardCard.rewardPlayer, "estrella", {70, 80}, {50, 50}, atlasGame, "");
  MakeLabel(*matchRewardCard.rewardPlayer, "posicion", {-70, 80}, ui::theme::kFontText, {70, 30});
  matchRewardCard.lbRewardQuantity = &MakeLabel(cardPanel, "lbRewardQuantity", {0, -110}, ui::theme::kFontWindowTitle, {200, 46});
  btCloseReward = &MakeButton(cardPanel, "btCerrarRecompensa", GameButtonFunction::ShowCampoAcciones,
                                   {0, -185}, {220, 52}, "continuar", "Enter");
  // The card's close control is not a match function: it is bound directly.
  btCloseReward->onClick = [this](ui::Button&) { HideRewardCanvas(); };
  darkColour.SetActive(false);
  cardPanel.SetActive(false);
  // The queue keeps a pointer to the card, which is a member of this same screen. The card's
  // widgets are all assigned above, before the queue can use them.
  rewardQueue_.view = &matchRewardCard;
  rewardQueue_.sprites.rewardSpriteCoins = spRewardMonedas;
  rewardQueue_.sprites.rewardSpriteEnergy = spRewardEnergia;
  rewardQueue_.sprites.rewardSpriteBottlesBlue = spRewardBotellaAzul;
  rewardQueue_.sprites.rewardSpriteBottlesRed = spRewardBotellaRoja;
}

// ===========================================================================
// Reward card view
// ===========================================================================

void MatchRewardCard::ShowCard(const RewardCardContent& t) {
  // One test covers the whole view, because BuildEnd sets card together with the other widgets.
  // Before that a call does nothing.
  if (!card) return;
  lbRewardTitle->SetText(ui::LookupText(t.titleLocKey) + t.extraTitle);
  // The quantity and the three picture kinds are switched each time, so nothing of the previous
  // reward stays visible. A picture gets new art just when its kind is the one shown.
  lbRewardQuantity->SetActive(t.showQuantity);
  lbRewardQuantity->SetText(t.quantityLabel);
  rewardImage->SetActive(t.image == RewardCardContent::ImageKind::rewardImage);
  rewardCard->SetActive(t.image == RewardCardContent::ImageKind::rewardCard);
  rewardPlayer->SetActive(t.image == RewardCardContent::ImageKind::rewardPlayer);
  if (t.image == RewardCardContent::ImageKind::rewardImage) rewardImage->SetSprite(atlas, t.sprite);
  if (t.image == RewardCardContent::ImageKind::rewardCard) rewardCard->SetSprite(atlas, t.sprite);
  if (t.image == RewardCardContent::ImageKind::rewardPlayer) {
    // The index follows the order of creation in BuildEnd, and the cast skips a child of another
    // type instead of misusing it. Body and face switch to the footballer atlas; the star stays in
    // the card's own.
    if (auto* s = dynamic_cast<ui::Sprite*>(rewardPlayer->Child(0))) s->SetSprite(std::string(kFootballerAtlas), t.body);
    if (auto* s = dynamic_cast<ui::Sprite*>(rewardPlayer->Child(1))) s->SetSprite(std::string(kFootballerAtlas), t.face);
    if (auto* s = dynamic_cast<ui::Sprite*>(rewardPlayer->Child(2))) s->SetSprite(atlas, t.star);
    if (auto* l = dynamic_cast<ui::Label*>(rewardPlayer->Child(3))) l->SetText(t.position);
  }
  card->SetActive(true);
}

void MatchRewardCard::HideCard() {
  if (card) card->SetActive(false);
}

void MatchRewardCard::ShowCardPanel(bool visible) {
  if (panelReward) panelReward->SetActive(visible);
}

// ===========================================================================
// Engine callbacks and look-ups
// ===========================================================================

GameLogic* GUIIngameLogic::gl() const {
  // The bound match comes first; otherwise the running scene is searched anew at each call. The
  // result is null without an engine or a match, which is why callers test it.
  if (logic) return logic;
  Engine* e = Engine::CurrentOrNull();
  return e ? e->context().FindPart<GameLogic>() : nullptr;
}

Manager* GUIIngameLogic::manager() const { return Game().FindPart<Manager>(); }

bool GUIIngameLogic::esOnline() const {
  if (Manager* m = manager()) return m->esOnline;
  return isOnlineWithoutManager;
}

bool GUIIngameLogic::esEvento() const {
  if (Manager* m = manager()) return m->esEvento;
  return isEventWithoutManager;
}

bool GUIIngameLogic::partidoSaltado() const {
  // The Manager's flag decides when there is a Manager, even if the match's configuration says
  // otherwise. With neither Manager nor match the answer is false.
  if (Manager* m = manager()) return m->partidoSaltado;
  const GameLogic* g = gl();
  return g && g->config.partidoSaltado;
}

void GUIIngameLogic::Awake() {
  // Uses the canvas already on the object and adds one if there is none. ui_ has to be set before
  // BuildWidgets, which hangs everything on its root, and the back listener comes last because it
  // works on the finished panels.
  canvas_ = gameObject().GetComponent<ui::UiCanvas>();
  if (!canvas_) canvas_ = &gameObject().AddComponent<ui::UiCanvas>();
  ui_ = &canvas_->ui();
  BuildWidgets();
  backListener_ = ui_->AddBackListener([this] {
    BackKeyHint();
    return true;
  });
}

void GUIIngameLogic::OnDestroy() {
  // The listener captures this screen, so it has to be removed before the screen goes, or a later
  // back key would call into a destroyed object.
  if (backListener_ && ui_) ui_->RemoveBackListener(backListener_);
  backListener_ = 0;
  // The match may go in the same pass: only a live controller is told.
  GameLogic* g = engine().context().FindPart<GameLogic>();
  // The match is detached just when it still points to this screen. If another screen has been set
  // meanwhile, that link stays.
  if (g && &g->gui() == this) g->SetMatchUi(nullptr);
}

void GUIIngameLogic::Start() {
  canvasHUD->SetActive(true);
  canvasReward->SetActive(true);
  // A reward may already be on display when Start runs. Hiding the card then would leave the queue
  // believing it is still visible.
  if (!rewardQueue_.cardVisible()) {
    matchRewardCard.HideCard();
    matchRewardCard.ShowCardPanel(false);
  }
  GameLogic* g = gl();
  // For a skipped match, or without a match, the rest is left out: names, control mode and action
  // button are needed for play alone.
  if (partidoSaltado() || !g) return;

  spPlayerCardImage->SetSprite(atlasGame, kPlayerCardSprite);
  const std::string name = UserTeamName();
  lbPanelFinalPlayerDisplayName->SetText(name);
  lbPausaPlayerName->SetText(name);
  lbPlayerDisplayName->SetText(name);
  lbOpponentDisplayName->SetText(g->equipoCPU.nombre);
  // Overwrites the names set just above. The nickname is drawn once and kept, so the header and
  // the end panel show the same rival, and the pause panel copies it from the header. The user's
  // own name changes just when a Manager can supply it.
  if (esOnline()) {
    onlineOpponentName_ = RecuperarNombreAleatorio();
    lbOpponentDisplayName->SetText(onlineOpponentName_);
    lbPanelFinalOpponentDisplayName->SetText(onlineOpponentName_);
    if (Manager* m = manager()) {
      lbPlayerDisplayName->SetText(m->GPG_myName);
      lbPanelFinalPlayerDisplayName->SetText(m->GPG_myName);
    }
  }
  PlayerPrefs& p = Game().prefs();
  // 1 means automatic and other stored values mean manual. controlManual is set before the
  // matching method is called, because those methods adapt the buttons and the preference but not
  // the match.
  if (p.HasKey(pref::kAutomatic)) {
    if (p.GetInt(pref::kAutomatic) == 1) {
      g->controlManual = false;
      DesactivarBotonesManuales();
    } else {
      g->controlManual = true;
      ActivarBotonesManuales();
    }
  } else if (g->controlManual) {
    // Without the preference the controller's initial mode stands; only the
    // buttons follow it (nothing is stored).
    ShowControlMode(false);
  } else {
    ShowControlMode(true);
  }
  // Runs after the branches above and has the last word on the action button: manual control and a
  // clock past 0. Before the kick-off it therefore stays hidden in both modes.
  pnBtAccion->SetActive(g->controlManual && g->tiempoPartido > 0);
}

void GUIIngameLogic::Update() {
  GameLogic* g = gl();
  // The commentary line is the commentator's current text.
  if (g && g->aniManager) {
    AnimationManager& a = *g->aniManager;
    if (a.comentarista) lbComentario->SetText(a.comentarista->comentario());
    // An endless loop gives way to whatever is queued. The queue does that
    // when a clip is queued during the loop, but a loop that starts after
    // its successors were queued (a quick tackle choice while the defenders
    // are still running in) would otherwise hold the match for ever, with the
    // tackle's clips and notices waiting behind it.
    if (a.clipRunning() && a.playing()->loops && a.playing()->duracionBucle == 0.0f &&
        !a.colaAnimaciones.empty()) {
      // Stopping comes before taking the next clip from the queue, so the endless loop has ended
      // when its successor starts. A loop with a duration other than 0 is left to run its time.
      a.StopAnimation();
      a.DesencolarAnimation();
    }
  }
  if (currentPlayerNoEnergy) {
    const float t = static_cast<float>(engine().clock().time);
    // A triangle wave between 0 and 1. With t * alertAnimationTime at 0, 0.5, 1, 1.5 and 2, w is
    // 0, 0.5, 1, 0.5 and 0. At 0 the label has its normal colour and at 1 the alert colour, so the
    // blend runs there and back without a jump.
    const float w = 1.0f - std::fabs(std::fmod(t * alertAnimationTime, 2.0f) - 1.0f);
    const Color a = currentEnergyColor, b = energyAlertColor;
    lbEnergiaJugador->color = Color{a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w,
                                    a.a + (b.a - a.a) * w};
  }
}

std::string GUIIngameLogic::UserTeamName() const {
  // The order is the Manager's team name, then the configured one, then the name of the match's
  // team. An empty name counts as missing, and without a match the result may be empty.
  if (Manager* m = manager(); m && !m->nombreequipo.empty()) return m->nombreequipo;
  const GameLogic* g = gl();
  if (g && !g->config.userTeamName.empty()) return g->config.userTeamName;
  return g ? g->equipoJugador.nombre : std::string{};
}

int GUIIngameLogic::BotellasAzules() const {
  if (Manager* m = manager()) return m->objetoplayer().botellasazules;
  return bottlesWithoutManager;
}

void GUIIngameLogic::PlaySound(std::string_view name) {
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(name, false);
  // The name is recorded even when there is no AudioManager to play it, so playedSounds tells what
  // was asked for and not what was heard.
  playedSounds.emplace_back(name);
}

void GUIIngameLogic::PlaceSprite(ui::Sprite* s, const std::string& atlas, const std::string& name) {
  if (s) s->SetSprite(atlas, name);
}

std::string GUIIngameLogic::RecuperarNombreAleatorio() {
  // The list is built at the first call and then reused. An empty list gives an empty name instead
  // of an index into nothing.
  static const NickNames nickNames;
  if (nickNames.listaNombresFalsos.empty()) return {};
  const int n = static_cast<int>(nickNames.listaNombresFalsos.size());
  return nickNames.listaNombresFalsos[static_cast<size_t>(Game().random().Range(0, n))];
}

float GUIIngameLogic::GetEnergia01(int energiaActual, int energiaMaxima) {
  // A record with no maximum has no energy to show, rather than a division by zero.
  if (energiaMaxima <= 0) return 0.0f;
  // Converted before dividing, since 45 / 90 in integers would be 0 instead of 0.5. The result is
  // not clamped: an energy above the maximum gives more than 1.
  return static_cast<float>(energiaActual) / static_cast<float>(energiaMaxima);
}

// ===========================================================================
// Control mode
// ===========================================================================

void GUIIngameLogic::ShowControlMode(bool automatic) {
  // Changes the display alone. Neither the stored preference nor controlManual is touched, which
  // is why Start can use it when no preference exists.
  lbSwitchControl->SetKey(automatic ? "manual" : "auto");
  if (spAutoMode) {
    spAutoMode->color = automatic ? ui::theme::kLightOn : ui::theme::kLightOff;
  }
}

void GUIIngameLogic::ActivarBotonesManuales() {
  Game().prefs().SetInt(pref::kAutomatic, 0);
  ShowControlMode(false);
  Activo(variableJoystick, true);
  GameLogic* g = gl();
  // The action button waits for a running clock, so it does not appear beside the kick-off button.
  // This method does not change controlManual; the caller has to have done that.
  if (g && g->tiempoPartido > 0) pnBtAccion->SetActive(true);
  pnBtAccionRapidas->SetActive(false);
}

void GUIIngameLogic::DesactivarBotonesManuales() {
  Game().prefs().SetInt(pref::kAutomatic, 1);
  ShowControlMode(true);
  // Hiding the joystick also stops steering by keys, because GetAxis returns 0 while it is hidden.
  // The quick buttons replace the action button, again just once the clock has passed 0.
  Activo(variableJoystick, false);
  pnBtAccion->SetActive(false);
  GameLogic* g = gl();
  if (g && g->tiempoPartido > 0) pnBtAccionRapidas->SetActive(true);
}

void GUIIngameLogic::SwitchControl() {
  GameLogic* g = gl();
  if (!g) return;
  // Refused while the commentary line is active or a tackle decision is open, so the mode cannot
  // change in the middle of either. The mode itself stays as it was.
  if (pnComentarista->activeSelf() || g->isEntrada) return;
  g->controlManual = !g->controlManual;
  if (g->controlManual) {
    ActivarBotonesManuales();
  } else {
    DesactivarBotonesManuales();
  }
  // puedePensar is the opposite of controlManual: with manual control the computer's controller
  // must not decide, with automatic control it may.
  if (g->iaController) g->iaController->puedePensar = !g->controlManual;
}

// ===========================================================================
// Player card
// ===========================================================================

void GUIIngameLogic::RefreshDatosTarjetaJugador(JugadorCampo* player) {
  if (!player) return;
  // Showing a player also makes him jugadorTarjeta and jugadorPasar, the first candidates for a
  // bottle in RestoreEnergy. A caller that does not want him kept as jugadorPasar has to clear it
  // afterwards.
  if (GameLogic* g = gl()) g->jugadorTarjeta = player;
  jugadorPasar = player;
  const Jugador& d = *player->datos;
  lbNombreJugador->SetText(d.nombre);
  lbValorJugador->SetText(std::to_string(d.valorglobal));
  lbPosJugador->SetText(d.posicion);
  // Stays null for a position other than the four below, and the badge and its colour then remain
  // those of the player shown before.
  const char* badge = nullptr;
  Color c{};
  if (d.posicion == "GK") {
    badge = "gui_manage_card_base_player_gk";
    c = ui::theme::kPositionKeeper;
  } else if (d.posicion == "DEF") {
    badge = "gui_manage_card_base_player_def";
    c = ui::theme::kPositionDefender;
  } else if (d.posicion == "MF") {
    badge = "gui_manage_card_base_player_mid";
    c = ui::theme::kPositionMidfielder;
  } else if (d.posicion == "FWD") {
    badge = "gui_manage_card_base_player_fwd";
    c = ui::theme::kPositionForward;
  }
  if (badge) {
    spPosJugador->SetSprite(atlasGame, badge);
    lbPosJugador->color = c;
  }
  lbEnergiaJugador->SetText(std::to_string(d.valorenergiaactual) + "/" + std::to_string(d.valorenergiamaxima));
  spBarraEnergia->fillAmount = GetEnergia01(d.valorenergiaactual, d.valorenergiamaxima);
  {
    // His head in the kit his team wears on this pitch.
    const GameLogic* g = gl();
    const std::string kit = !g ? std::string() : player->isUsers() ? g->equipoJugador.camiseta : g->equipoCPU.camiseta;
    spFotoJugador->SetSprite(std::string(kFootballerAtlas), FootballerOf(LookOf(d, KitNumber(kit)), FootballerPart::Head));
  }
  // At 0 energy the flag starts the blinking in Update. Otherwise the colour is set back to white,
  // because Update stops wherever the blend happens to be and would leave the text tinted.
  if (spBarraEnergia->fillAmount <= 0.0f) {
    currentPlayerNoEnergy = true;
  } else {
    currentPlayerNoEnergy = false;
    lbEnergiaJugador->color = Color::White();
  }
}

void GUIIngameLogic::RestoreEnergy() {
  GameLogic* g = gl();
  if (!g) return;
  const int blueBottles = BotellasAzules();
  if (blueBottles <= 0) return;
  // Only ever one of the user's own players: the card may be showing a CPU
  // player (a CPU carrier's drain refreshes it), and a bottle must not fill him.
  JugadorCampo* player = nullptr;
  for (JugadorCampo* c : {jugadorPasar, g->jugadorTarjeta, g->jugadorPosesion()}) {
    if (c && c->isUsers()) {
      // The first match wins: the player chosen on the radar, then the one on the card, then the
      // carrier. Null entries and CPU players are passed over, and if nobody is left no bottle is
      // spent.
      player = c;
      break;
    }
  }
  if (!player) return;
  Jugador& d = *player->datos;
  if (Manager* m = manager()) {
    // The bottle and the energy it gives are one saved change; when it
    // cannot be saved the player keeps his energy and his bottle.
    const OperationResult r = m->UseBlueBottleInMatch(d.idjugador, d.valorenergiamaxima);
    // A failed save is shown to the player, while a refusal for another reason ends silently. In
    // both cases the energy and the card are left unchanged.
    if (!r.ok) {
      if (r.saveFailed) ShowMessageText(r.message);
      return;
    }
  } else {
    bottlesWithoutManager = blueBottles - 1;
  }
  // Reached after the bottle has been paid for, by the Manager or by the screen's own count.
  // Moving it earlier would give energy for a bottle that was never taken.
  d.valorenergiaactual = d.valorenergiamaxima;
  lbEnergiaJugador->SetText(std::to_string(d.valorenergiaactual) + "/" + std::to_string(d.valorenergiamaxima));
  spBarraEnergia->fillAmount = GetEnergia01(d.valorenergiaactual, d.valorenergiamaxima);
  if (header) header->RestarBotellasAzules();
  RefreshDatosTarjetaJugador(player);
  // The refresh above has just stored this player as jugadorPasar, so it must be cleared after
  // that call and not before.
  jugadorPasar = nullptr;
}

// ===========================================================================
// Panels
// ===========================================================================

void GUIIngameLogic::ShowPanelRadar() {
  // Back to open play: the decision the hint explained is over.
  if (pnHint) pnHint->SetActive(false);
  GameLogic* g = gl();
  const char* cardSprite = kRivalCardSprite;
  // With the user's team on the ball this gives back what the commentary took away: the switch
  // and, under manual control, the action button and joystick. With the CPU on the ball the card
  // gets the rival look and no bottle button.
  if (g && g->idEquipoPosesion() == ID_EQUIPO_JUGADOR) {
    SetSwitchControlInteractable(true);
    if (g->controlManual) ActivarBotonesManuales();
    cardSprite = kPlayerCardSprite;
    btRestoreEnergy->SetActive(true);
  } else {
    btRestoreEnergy->SetActive(false);
  }
  pnComentarista->SetActive(false);
  pnAcciones->SetActive(false);
  pnPasar->SetActive(false);
  jugadorPasar = nullptr;
  spPlayerCardImage->SetSprite(atlasGame, cardSprite);
  // ShowPanelComentarista hides the card, so a return to open play has to bring it back.
  if (!cartaJugador->activeSelf()) cartaJugador->SetActive(true);
}

void GUIIngameLogic::ShowPanelComentarista() {
  // SwitchControl tests whether this panel is active, so showing it blocks a change of control
  // even apart from the button being disabled below.
  pnComentarista->SetActive(true);
  pnPasar->SetActive(false);
  pnAcciones->SetActive(false);
  pnBtAccion->SetActive(false);
  cartaJugador->SetActive(false);
  jugadorPasar = nullptr;
  SetSwitchControlInteractable(false);
}

void GUIIngameLogic::ShowPanelAcciones(ModoPanelAcciones modo) {
  // Comes first because it also stores the mode and shows the button group. The rest of the method
  // adjusts the hint, the card and the neighbouring panels.
  ConfigurarPanelAcciones(modo);
  switch (modo) {
    case ModoPanelAcciones::ElegirAccion: ShowHint("pista_acciones"); break;
    case ModoPanelAcciones::EntradaDefensa: ShowHint("pista_entrada"); break;
    case ModoPanelAcciones::PorteroDefendiendo: ShowHint("pista_portero"); break;
    default: break;
  }
  pnComentarista->SetActive(false);
  if (modo == ModoPanelAcciones::EntradaDefensa) {
    spPlayerCardImage->SetSprite(atlasGame, kPlayerCardSprite);
    btRestoreEnergy->SetActive(true);
    // The tackle decision settles its neighbouring panels half a second later in the routine, so
    // this branch returns before the common ending. Something added to that ending does not reach
    // EntradaDefensa unless the routine gets it too.
    StartRoutine(WaitForActions());
    return;
  }
  pnBtAccion->SetActive(false);
  pnPasar->SetActive(false);
  SetSwitchControlInteractable(false);
  jugadorPasar = nullptr;
}

Routine GUIIngameLogic::WaitForActions() {
  co_await WaitSeconds{0.5f};
  // Switched on again although ConfigurarPanelAcciones did so already: another call may have
  // hidden the panel during the wait.
  pnAcciones->SetActive(true);
  SetSwitchControlInteractable(false);
  pnPasar->SetActive(false);
  jugadorPasar = nullptr;
}

void GUIIngameLogic::ConfigurarPanelAcciones(ModoPanelAcciones modo) {
  pnAcciones->SetActive(true);
  // Remembered so that Atras can reopen the panel with the choices the player left.
  modoPanelAcciones = modo;
  // The two keeper modes use accionesPortero, and all others the group for field players. Buttons
  // are set up before the group is switched, so that it does not appear with the texts of the
  // previous decision.
  if (modo != ModoPanelAcciones::PorteroDefendiendo && modo != ModoPanelAcciones::PorteroAtacando) {
    ConfigurarBoton1RegatearContinue(modo);
    ConfigurarBoton2PasarAguantar(modo);
    ConfiguraBoton3ChutarEntrar(modo);
    accionesJugador->SetActive(true);
    accionesPortero->SetActive(false);
  } else {
    ConfiguraBoton1SacarDespejar(modo);
    ConfiguraBoton2Atrapar(modo);
    accionesPortero->SetActive(true);
    accionesJugador->SetActive(false);
  }
}

void GUIIngameLogic::SetupButton(GUIGameButton* b, ui::Label* lb, ui::Sprite* sp, ui::Label* coste,
                              const char* key, const char* icon, const char* costText,
                              GameButtonFunction f) {
  // Look and function change together, so one button and its key serve several actions: "1"
  // continues the run in ElegirAccion and dribbles in EntradaAtaque. Null text, icon or cost
  // widgets are skipped, but the button itself must exist.
  b->SetActive(true);
  if (lb) lb->SetKey(key);
  if (sp) sp->SetSprite(atlasGame, icon);
  if (coste) coste->SetText(costText);
  b->SetFunction(f);
}

void GUIIngameLogic::ConfigurarBoton1RegatearContinue(ModoPanelAcciones modo) {
  switch (modo) {
    case ModoPanelAcciones::ElegirAccion:
      SetupButton(btRegatearContinuar, lbRegatearContinuar, spRegatearContinuar, energyRegatear, "Continue",
               SPRITE_ICONO_CONTINUAR, COSTE_ENERGIA_NULO, GameButtonFunction::Continuar);
      break;
    case ModoPanelAcciones::EntradaAtaque:
      SetupButton(btRegatearContinuar, lbRegatearContinuar, spRegatearContinuar, energyRegatear, "Dribble",
               SPRITE_ICONO_REGATEAR, COSTE_ENERGIA_NORMAL, GameButtonFunction::Regatear);
      break;
    // A defender has no first choice. Hiding the button also takes it from the keyboard, since
    // hidden buttons are not collected.
    case ModoPanelAcciones::EntradaDefensa: btRegatearContinuar->SetActive(false); break;
    default: break;
  }
}

void GUIIngameLogic::ConfigurarBoton2PasarAguantar(ModoPanelAcciones modo) {
  // Holding the position replaces the pass in EntradaDefensa; the other modes that reach this
  // method get the pass.
  if (modo == ModoPanelAcciones::EntradaDefensa) {
    SetupButton(btPasarAguantar, lbPasarAguantar, spPasarAguantar, energyPasar, "AguantarPos",
             SPRITE_ICONO_AGUANTAR, COSTE_ENERGIA_NULO, GameButtonFunction::Aguantar);
  } else {
    SetupButton(btPasarAguantar, lbPasarAguantar, spPasarAguantar, energyPasar, "Pass", SPRITE_ICONO_PASAR,
             COSTE_ENERGIA_NORMAL, GameButtonFunction::Pasar);
  }
}

void GUIIngameLogic::ConfiguraBoton3ChutarEntrar(ModoPanelAcciones modo) {
  // One button serves both sides: the tackle at normal cost when defending, the shot at high cost
  // in the other modes.
  if (modo == ModoPanelAcciones::EntradaDefensa) {
    SetupButton(btChutarEntrar, lbChutarEntrar, spChutarEntrar, energyChutar, "Entrada", SPRITE_ICONO_ENTRAR,
             COSTE_ENERGIA_NORMAL, GameButtonFunction::Entrar);
  } else {
    SetupButton(btChutarEntrar, lbChutarEntrar, spChutarEntrar, energyChutar, "Shoot", SPRITE_ICONO_CHUTAR,
             COSTE_ENERGIA_ALTO, GameButtonFunction::Chutar);
  }
}

void GUIIngameLogic::ConfigurarBoton5ChutarPorteroSolo(ModoPanelAcciones modo) {
  if (modo != ModoPanelAcciones::ElegirAccion) return;
  SetupButton(btChutarEntrar, lbChutarEntrar, spChutarEntrar, energyChutar, "Shoot", SPRITE_ICONO_CHUTAR,
           COSTE_ENERGIA_ALTO, GameButtonFunction::Chutar);
}

void GUIIngameLogic::ConfiguraBoton1SacarDespejar(ModoPanelAcciones modo) {
  // A defending keeper clears the ball, and one in possession puts it into play with Sacar, the
  // same function as the kick-off button. Other modes leave the button as it was.
  if (modo == ModoPanelAcciones::PorteroDefendiendo) {
    SetupButton(btDespejar, lbDespejar, spDespejar, energyDespejar, "Despejar", SPRITE_ICONO_DESPEJAR,
             COSTE_ENERGIA_NORMAL, GameButtonFunction::Despejar);
  } else if (modo == ModoPanelAcciones::PorteroAtacando) {
    SetupButton(btDespejar, lbDespejar, spDespejar, energyDespejar, "Sacar", SPRITE_ICONO_SACAR,
             COSTE_ENERGIA_NORMAL, GameButtonFunction::Sacar);
  }
}

void GUIIngameLogic::ConfiguraBoton2Atrapar(ModoPanelAcciones modo) {
  // Catching makes sense just while defending, so in PorteroAtacando the keeper is left with a
  // single button.
  btAtrapar->SetActive(modo == ModoPanelAcciones::PorteroDefendiendo);
}

void GUIIngameLogic::ShowBotonAcciones(bool visible) { pnBtAccion->SetActive(visible); }
void GUIIngameLogic::ShowBotonAccionesRapidas(bool visible) { pnBtAccionRapidas->SetActive(visible); }
void GUIIngameLogic::ShowBotonSacar(bool show) { btSacar->SetActive(show); }
void GUIIngameLogic::SetKickOffButtonLabel(const std::string& key) { kickOffLabel->SetKey(key); }
void GUIIngameLogic::ShowSwitchControlButton(bool visible) { btSwitchControl->SetActive(visible); }
void GUIIngameLogic::SetSwitchControlInteractable(bool interactable) {
  // The button stays visible. Key presses skip it in CollectButtons, and Dispatch tests the flag
  // again before switching.
  btSwitchControl->interactable = interactable;
}

void GUIIngameLogic::HideIdleJoystick() { variableJoystick->hideWhenIdle = true; }

float GUIIngameLogic::GetAxis(std::string_view eje) const {
  // A hidden joystick (automatic control) steers nothing, keys included.
  if (!variableJoystick->activeInHierarchy()) return 0.0f;
  return ui_->GetAxis(eje);
}

void GUIIngameLogic::ActualizarMarcador(int, int) {
  // The two arguments are ignored, because the header reads the goals from the match itself. The
  // match has to update its score before calling this.
  if (header) header->ActualizarMarcador();
}

void GUIIngameLogic::UpdateClock(int) {
  // The minute passed in is ignored too; the header takes tiempoPartido from the match.
  if (header) header->UpdateGUIHeader();
}

void GUIIngameLogic::ShowPopup() { ventanaMensaje->SetActive(true); }

void GUIIngameLogic::CampoMinimizado() {
  GameLogic* g = gl();
  if (g && g->campo && !g->campo->initialized) g->ReposicionaJugadores();
}

// ===========================================================================
// Pass panel and radar
// ===========================================================================

Vec2 GUIIngameLogic::WorldToCanvasPosition(Vec2 world) const {
  // The radar camera frames the whole pitch: the viewport point is the
  // position across the pitch rectangle, 0..1 each way.
  PitchRect pitchInWorld{-pitch_scene::DRAWN_LENGTH * 0.5f, -pitch_scene::DRAWN_WIDTH * 0.5f,
                       pitch_scene::DRAWN_LENGTH, pitch_scene::DRAWN_WIDTH};
  const GameLogic* g = gl();
  // The real pitch is used once it has a width above 0. Until then the drawn pitch centred on the
  // origin stands in, which also keeps the division below away from 0.
  if (g && g->campo && g->campo->ANCHO_CAMPO > 0.0f) pitchInWorld = g->campo->WorldRect();
  // With size 620 by 180 and a centred pivot, the middle of the pitch gives 0.5 and lands at 0, 0,
  // while the far corner gives 1 and lands at 310, 90. Nothing is clamped, so a player beyond the
  // line is placed beyond the radar's area.
  const Vec2 vp{(world.x - pitchInWorld.x) / pitchInWorld.width, (world.y - pitchInWorld.y) / pitchInWorld.height};
  const Vec2 size = campoPasar->size;
  const Vec2 pivot = campoPasar->pivot;
  return {vp.x * size.x - size.x * pivot.x, vp.y * size.y - size.y * pivot.y};
}

void GUIIngameLogic::BuildMarkers() {
  GameLogic* g = gl();
  if (!g) return;
  auto buildFn = [&](std::vector<GUIGameButton*>& markers, const std::vector<JugadorCampo*>& team,
                       bool isUser) {
    // Markers are rebuilt when the number of players differs and are otherwise kept with their
    // look and place. Marker i belongs to player i of the team list, a rule that MarkerOf and
    // ShowPanelPasar depend on.
    if (markers.size() == team.size()) return;
    for (GUIGameButton* b : markers) b->Destroy();
    markers.clear();
    for (JugadorCampo* jc : team) {
      auto& b = campoPasar->Add<RadarMarker>(std::to_string(jc->numerocampo()),
                                               GameButtonFunction::SeleccionJugadorPase);
      b.gui = this;
      b.size = {30, 30};
      b.localScale = isUser ? Vec2{1.0f, 1.0f} : Vec2{0.7f, 0.7f};
      b.SetSprite(atlasGame, isUser ? "jugadorPlayer" : "jugadorPlayer2");
      // Only the user's field players can be picked; rivals and the user's keeper are there to be
      // seen.
      b.inputEnabled = isUser && !jc->isKeeper();
      b.localPosition = WorldToCanvasPosition(jc->posicion());
      markers.push_back(&b);
    }
  };
  // The user's markers after the rivals', so they are drawn and picked on top.
  buildFn(cpuMarkers, g->jugadoresEquipoCPU, false);
  buildFn(userMarkers, g->jugadoresEquipoJugador, true);
}

GUIGameButton* GUIIngameLogic::MarkerOf(const JugadorCampo* jc) const {
  const GameLogic* g = gl();
  if (!g || !jc) return nullptr;
  const auto& team = jc->isUsers() ? g->jugadoresEquipoJugador : g->jugadoresEquipoCPU;
  const auto& ms = jc->isUsers() ? userMarkers : cpuMarkers;
  // Stops at the shorter list, so a player without a marker yet gives null and not a read past the
  // end.
  for (size_t i = 0; i < team.size() && i < ms.size(); ++i) {
    if (team[i] == jc) return ms[i];
  }
  return nullptr;
}

GameObject* GUIIngameLogic::MarkerObjectOf(const JugadorCampo* jc) const {
  const GameLogic* g = gl();
  if (!g || !jc) return nullptr;
  // The same search by index as in MarkerOf, but over the match's own marker objects.
  // SeleccionarJugadorPase needs this one for jugadorObjetivoPaseUI.
  const auto& team = jc->isUsers() ? g->jugadoresEquipoJugador : g->jugadoresEquipoCPU;
  const auto& objs = jc->isUsers() ? g->jugadoresEquipoJugadorUI : g->jugadoresEquipoCPUUI;
  for (size_t i = 0; i < team.size() && i < objs.size(); ++i) {
    if (team[i] == jc) return objs[i];
  }
  return nullptr;
}

void GUIIngameLogic::ShowPanelPasar(TiposAccion tipoAccion) {
  GameLogic* g = gl();
  if (!g) return;
  // Has to come first, since the loops below expect the marker lists to match the teams.
  BuildMarkers();
  for (GUIGameButton* m : cpuMarkers) m->color = ui::theme::kMarkerIdle;
  pnPasar->SetActive(true);
  if (tipoAccion == TiposAccion::Pasar) ShowHint("pista_pase");
  if (tipoAccion == TiposAccion::Pasar) {
    JugadorCampo* portador = g->jugadorPosesion();
    for (size_t i = 0; i < g->jugadoresEquipoCPU.size() && i < cpuMarkers.size(); ++i) {
      JugadorCampo* jc = g->jugadoresEquipoCPU[i];
      // Number 1 is the keeper. His marker keeps the place BuildMarkers gave it, without the
      // stretch.
      if (jc->numerocampo() == 1) continue;
      Vec2 p = WorldToCanvasPosition(jc->posicion());
      // The flat radar is stretched upwards and downwards from its middle: a rival at 60 goes to
      // 90. Team-mates use 1.7 below, so the same height gives 102 for them.
      p.y *= 1.5f;
      cpuMarkers[i]->localPosition = p;
      cpuMarkers[i]->SetSprite(atlasGame, "jugadorPlayer2");
      if (i < g->jugadoresEquipoCPUUI.size()) g->jugadoresEquipoCPUUI[i]->SetLocalPosition(p);
    }
    for (size_t i = 0; i < g->jugadoresEquipoJugador.size() && i < userMarkers.size(); ++i) {
      JugadorCampo* jc = g->jugadoresEquipoJugador[i];
      GUIGameButton* m = userMarkers[i];
      Vec2 p = WorldToCanvasPosition(jc->posicion());
      p.y *= 1.7f;
      m->localPosition = p;
      if (i < g->jugadoresEquipoJugadorUI.size()) g->jugadoresEquipoJugadorUI[i]->SetLocalPosition(p);
      const bool portero = m->name == "1";
      // Any running pulse is cancelled before the scale is reset, since it would go on changing
      // the scale, and before a new one starts, so that two never run on one marker.
      m->CancelTweens();
      m->localScale = {1.0f, 1.0f};
      if (!portero) m->inputEnabled = true;
      // The carrier is drawn as the ball and does not pulse, because a pass to himself is no
      // choice. The keeper does not pulse either.
      if (jc == portador) {
        m->SetSprite(atlasGame, "ball");
      } else {
        m->SetSprite(atlasGame, "jugadorPlayer");
        if (!portero) m->Pulse(kRadarPulsePeak, kRadarPulsePeriod, true);
      }
      // Comes after the normal sprite has been set, so a team-mate chosen earlier keeps his mark
      // when the panel is shown again.
      if (jc == g->jugadorObjetivoPase && jc != portador) m->SetSprite(atlasGame, "jugadorSeleccionado");
    }
  }
  pnComentarista->SetActive(false);
  pnBtAccion->SetActive(false);
  pnAcciones->SetActive(false);
  SetSwitchControlInteractable(false);

  // The power buttons stay as the user controller last set them
  // (ShowPowerOffer) or as a state hid them.
  if (g->playerController && g->playerController->tipoAccion == TiposAccion::Pasar) {
    // This choice goes by the controller's tipoAccion and not by the parameter, so the controller
    // has to set its action before it asks for the panel.
    campoPasar->SetActive(true);
    ConfiguraPanelPasar();
  } else {
    // Without a pass there is no team-mate to choose, so the radar disappears and the confirm
    // buttons are offered at once.
    campoPasar->SetActive(false);
    ShowSpecialButtons();
  }
}

void GUIIngameLogic::ShowPowerOffer() {
  const GameLogic* g = gl();
  if (!g || !g->playerController) return;
  const PowerOffer& o = g->playerController->powerOffer;
  btEspecial1->SetActive(o.visible1);
  btEspecial2->SetActive(o.visible2);
  // The power is stored before Refresh, which writes the cost from it. Switching the button on
  // above may already have refreshed the label with its earlier power, so the explicit calls at
  // the end are needed.
  btEspecial1->GetBehaviour<BotonEspecial>()->habilidad = o.special1;
  btEspecial2->GetBehaviour<BotonEspecial>()->habilidad = o.special2;
  spEspecial1->SetSprite(atlasGame, o.spEspecial1);
  spEspecial2->SetSprite(atlasGame, o.spEspecial2);
  btEspecial1->GetBehaviour<BotonEspecial>()->Refresh();
  btEspecial2->GetBehaviour<BotonEspecial>()->Refresh();
}

void GUIIngameLogic::SetSpecialButtonsVisible(bool visible) {
  btEspecial1->SetActive(visible);
  btEspecial2->SetActive(visible);
  if (!visible) {
    // A hidden button keeps no power a later panel could show again.
    btEspecial1->GetBehaviour<BotonEspecial>()->habilidad.reset();
    btEspecial2->GetBehaviour<BotonEspecial>()->habilidad.reset();
  }
}

void GUIIngameLogic::ShowBackButton(bool visible) { btAtras->SetActive(visible); }

void GUIIngameLogic::StartRadarPulse() {
  GameLogic* g = gl();
  if (!g) return;
  BuildMarkers();
  for (size_t i = 0; i < g->jugadoresEquipoJugador.size() && i < userMarkers.size(); ++i) {
    GUIGameButton* m = userMarkers[i];
    // The carrier's marker is the ball and keeps still.
    if (g->jugadoresEquipoJugador[i] == g->jugadorPosesion()) m->SetSprite(atlasGame, "ball");
    // Depends on the line before, which turns the carrier's marker into the ball. Markers that
    // already pulse are skipped, so repeated calls do not start the movement over.
    if (m->spriteName == "ball" || m->IsTweening()) continue;
    m->Pulse(kRadarPulsePeak, kRadarPulsePeriod, true);
  }
  for (GUIGameButton* m : cpuMarkers) m->color = ui::theme::kMarkerIdle;
}

void GUIIngameLogic::StopRadarPulse() {
  for (GUIGameButton* m : userMarkers) {
    m->CancelTweens();
    // A pulse cancelled halfway would leave the marker enlarged.
    m->localScale = {1.0f, 1.0f};
  }
}

void GUIIngameLogic::ConfiguraPanelPasar() {
  GameLogic* g = gl();
  // The confirm buttons need a target other than the carrier. Without one the panel shows the
  // prompt, so a pass cannot be confirmed before a team-mate is chosen.
  if (g && g->jugadorObjetivoPase && g->jugadorObjetivoPase != g->jugadorPosesion()) {
    ShowSpecialButtons();
    pnAcciones->SetActive(false);
  } else {
    ShowPasarInfo();
  }
}

void GUIIngameLogic::ShowPasarInfo() {
  btSpecialButtons->SetActive(false);
  lbEtiquetaPasar->SetActive(true);
}

void GUIIngameLogic::ShowSpecialButtons() {
  const bool wasShown = btSpecialButtons->activeSelf();
  btSpecialButtons->SetActive(true);
  lbEtiquetaPasar->SetActive(false);
  // Shown again without a change of activation: the plain button still has
  // to name the current action.
  if (wasShown) btPaseNormal->GetBehaviour<BotonAccion>()->Refresh();
}

void GUIIngameLogic::PonerSpriteJugadorPlayer(GUIGameButton* marker) {
  if (marker) marker->SetSprite(atlasGame, "jugadorPlayer");
}

void GUIIngameLogic::PonerSpriteJugadorSeleccionado(GUIGameButton* marker) {
  if (marker) marker->SetSprite(atlasGame, "jugadorSeleccionado");
}

void GUIIngameLogic::PonerSpriteJugadorRivalRadar(JugadorCampo* rival) {
  // Changes the figure on the pitch alone. The counterpart for the user's players below also
  // resets the marker on the radar.
  if (rival) rival->sprite = "jugadorPlayer2";
}

void GUIIngameLogic::PonerSpriteJugadorPlayerRadar(JugadorCampo* player) {
  if (!player) return;
  player->sprite = "jugadorPlayer";
  PonerSpriteJugadorPlayer(MarkerOf(player));
}

void GUIIngameLogic::LimpiarOponentesPanelPasar() {
  GameLogic* g = gl();
  if (!g) return;
  // The side without the ball is the one that gets marked as standing in the way, so that side is
  // cleaned, both its markers and its figures.
  if (g->idEquipoPosesion() == ID_EQUIPO_JUGADOR) {
    for (GUIGameButton* m : cpuMarkers) m->SetSprite(atlasGame, "jugadorPlayer2");
    for (JugadorCampo* jc : g->jugadoresEquipoCPU) jc->sprite = "jugadorPlayer2";
  } else {
    for (GUIGameButton* m : userMarkers) m->SetSprite(atlasGame, "jugadorPlayer");
    for (JugadorCampo* jc : g->jugadoresEquipoJugador) jc->sprite = "jugadorPlayer";
  }
}

void GUIIngameLogic::MarcarOponentesPanelPasar(const std::vector<JugadorCampo*>& opponents) {
  GameLogic* g = gl();
  if (!g) return;
  const bool userAttacks = g->idEquipoPosesion() == ID_EQUIPO_JUGADOR;
  const auto& markerList = userAttacks ? cpuMarkers : userMarkers;
  for (GUIGameButton* m : markerList) {
    for (JugadorCampo* o : opponents) {
      // Markers are matched by field number. Both teams use the same numbers, so the search must
      // stay within the one list chosen above. Null opponents are skipped.
      if (o && m->name == std::to_string(o->numerocampo())) m->SetSprite(atlasGame, "jugadorAmarillo");
    }
  }
  // The figures on the pitch show the same marks.
  for (JugadorCampo* o : opponents) {
    if (o) o->sprite = "jugadorAmarillo";
  }
}

void GUIIngameLogic::LimpiarOponentesRadar() {
  GameLogic* g = gl();
  if (!g) return;
  JugadorCampo* portador = g->jugadorPosesion();
  for (JugadorCampo* jc : g->jugadoresEquipoCPU) {
    // The carrier keeps his look in whichever team he plays. This touches the figures on the pitch
    // and leaves the markers of the pass panel alone.
    if (jc != portador) jc->sprite = "jugadorPlayer2";
  }
  for (JugadorCampo* jc : g->jugadoresEquipoJugador) {
    if (jc != portador) jc->sprite = "jugadorPlayer";
  }
}

void GUIIngameLogic::SeleccionarJugadorPase(GUIGameButton* jugadorPnPasar, JugadorCampo* seleccionado) {
  GameLogic* g = gl();
  if (!g) return;
  // Old marks are removed even when nobody is selected, since they belonged to the path of the
  // previous pass.
  LimpiarOponentesPanelPasar();
  if (!seleccionado) return;
  // The previous choice is reset before the new one is marked. Choosing the same team-mate twice
  // therefore still ends with him marked, which the opposite order would undo.
  if (markerTarget_) PonerSpriteJugadorPlayer(markerTarget_);
  if (g->jugadorObjetivoPase) g->jugadorObjetivoPase->sprite = "jugadorPlayer";
  JugadorCampo* portador = g->jugadorPosesion();
  // Choosing the carrier means choosing nobody: the target, its object and its marker are all
  // cleared, and the panel goes back to the prompt.
  if (seleccionado != portador) {
    PonerSpriteJugadorSeleccionado(jugadorPnPasar);
    g->jugadorObjetivoPase = seleccionado;
    g->jugadorObjetivoPaseUI = MarkerObjectOf(seleccionado);
    markerTarget_ = jugadorPnPasar;
    seleccionado->sprite = "jugadorSeleccionado";
  } else {
    g->jugadorObjetivoPase = nullptr;
    g->jugadorObjetivoPaseUI = nullptr;
    markerTarget_ = nullptr;
  }
  RefreshDatosTarjetaJugador(seleccionado);
  jugadorPasar = seleccionado;
  if (g->jugadorObjetivoPase && portador) {
    // The path needs both ends, so it is worked out just when a target and a carrier exist. The
    // opponents found on it are marked on the radar and on the pitch.
    const std::vector<JugadorCampo*> inMiddle = OpponentsOnPath(*portador, seleccionado);
    if (!inMiddle.empty()) MarcarOponentesPanelPasar(inMiddle);
  }
  // Stays last, because it reads the target set above to decide between the buttons and the
  // prompt.
  ConfiguraPanelPasar();
}

bool GUIIngameLogic::ChangePassTarget(int step) {
  GameLogic* g = gl();
  if (!g) return false;
  // The team-mates the radar offers now, in field-number order.
  std::vector<GUIGameButton*> markerList;
  // Going through the pressable buttons also tells whether the radar is in use: hidden or under
  // another layer it yields no markers. The method then returns false, and MatchKeys gives the key
  // its normal meaning.
  for (GUIGameButton* b : PressableButtons()) {
    if (b->function() != GameButtonFunction::SeleccionJugadorPase) continue;
    const JugadorCampo* portador = g->jugadorPosesion();
    // The carrier is left out, since stepping onto him would clear the target.
    if (portador && std::to_string(portador->numerocampo()) == b->name) continue;
    markerList.push_back(b);
  }
  if (markerList.empty()) return false;
  // Compared as numbers, because as text "10" would come before "2". stoi is fine here, as markers
  // are named with to_string of the field number.
  std::sort(markerList.begin(), markerList.end(),
            [](const GUIGameButton* a, const GUIGameButton* b) { return std::stoi(a->name) < std::stoi(b->name); });
  int current = -1;
  for (size_t i = 0; i < markerList.size(); ++i) {
    if (markerList[i] == markerTarget_) current = static_cast<int>(i);
  }
  const int n = static_cast<int>(markerList.size());
  // With 9 team-mates, a step forward from 8 gives 9 % 9 = 0. A step back from 0 gives -1 % 9 =
  // -1, and adding 9 makes it 8, which is why n is added before the second remainder. With no
  // current choice a step forward starts at 0 and a step back at 8.
  const int next = current < 0 ? (step > 0 ? 0 : n - 1) : ((current + step) % n + n) % n;
  GUIGameButton* b = markerList[static_cast<size_t>(next)];
  // Uses the marker's own click handler, so a choice made by key takes the same route as one made
  // by pointer.
  if (b->onClick) b->onClick(*b);
  return true;
}

std::vector<JugadorCampo*> GUIIngameLogic::OpponentsOnPath(JugadorCampo& passer,
                                                                  JugadorCampo* target) {
  // The running event machine's rules, so a test's rules are the ones used;
  // between halves (no machine) the screen's own, bound to the match.
  GameLogic* g = gl();
  if (g) {
    // The cast gives null when no machine runs or when it is of another type, and the code then
    // falls through to the screen's own rules.
    if (auto* npc = dynamic_cast<NPCPartido*>(g->eventMachine())) {
      return npc->rules().CalcularOponentesEnTrayectoria(passer, target);
    }
  }
  // Created at the first need and kept for later calls.
  if (!reglasPropias_) reglasPropias_ = std::make_unique<ContestRules>();
  return reglasPropias_->CalcularOponentesEnTrayectoria(passer, target);
}

void GUIIngameLogic::Atras() {
  GameLogic* g = gl();
  if (!g) return;
  for (GUIGameButton* m : userMarkers) {
    if (m->name == "1") continue;
    m->CancelTweens();
    m->localScale = {1.0f, 1.0f};
  }
  if (g->jugadorObjetivoPase) {
    // Needs the player to find his figure and marker, so it has to run before the target is
    // cleared.
    PonerSpriteJugadorPlayerRadar(g->jugadorObjetivoPase);
    g->jugadorObjetivoPase = nullptr;
    g->jugadorObjetivoPaseUI = nullptr;
    markerTarget_ = nullptr;
  }
  RefreshDatosTarjetaJugador(g->jugadorPosesion());
  JugadorCampo* portador = g->jugadorPosesion();
  // A keeper on the ball does not return to the action panel: the wait is ended and the match goes
  // on.
  if (portador && portador->numerocampo() == 1) {
    g->SetEsperando(false);
    return;
  }
  // Reopens the panel in the mode stored by ConfigurarPanelAcciones, so the player gets the same
  // choices as before he opened the pass panel.
  ShowPanelAcciones(modoPanelAcciones);
}

// ===========================================================================
// ManagerPausa
// ===========================================================================

namespace {
GUIIngameLogic* CurrentScreen() {
  // Looked up at each call instead of being stored, so the pause helpers below never hold on to a
  // screen that has gone. Null without an engine or a match screen.
  Engine* e = Engine::CurrentOrNull();
  return e ? e->context().FindPart<GUIIngameLogic>() : nullptr;
}
/// The screen's touchable controls: its buttons and the joystick. The radar
/// markers are left to the pass panel, which decides who may be picked.
void Colliders(ui::Widget& w, std::vector<ui::Widget*>& out) {
  auto* b = dynamic_cast<GUIGameButton*>(&w);
  const bool marker = b && b->function() == GameButtonFunction::SeleccionJugadorPase;
  // Unlike CollectButtons this walk also enters inactive branches, so a control that is hidden now
  // already has the right setting when it appears.
  if (!marker && (dynamic_cast<ui::Button*>(&w) || dynamic_cast<ui::Joystick*>(&w))) out.push_back(&w);
  for (const auto& c : w.children()) Colliders(*c, out);
}
}  // namespace

ui::Widget* ManagerPausa::FondoNegro() {
  GUIIngameLogic* g = CurrentScreen();
  return g ? g->fondoNegro : nullptr;
}

void ManagerPausa::PonerFondoNegro(bool Pausa) {
  if (ui::Widget* f = FondoNegro()) f->SetActive(Pausa);
}

void ManagerPausa::BloquearBotonesTodos(bool IsBloqueo) {
  GUIIngameLogic* g = CurrentScreen();
  if (!g) return;
  // IsBloqueo is written straight into inputEnabled: true lets the controls take input and false
  // blocks them, the reverse of what the method's name suggests.
  std::vector<ui::Widget*> all;
  Colliders(g->ui().root(), all);
  // The modal backdrops are not controls: they keep swallowing presses.
  for (ui::Widget* w : all) w->inputEnabled = IsBloqueo;
}

void ManagerPausa::BloquearBotonesExceptoVarios(const std::vector<ui::Widget*>& _ColliderBoton, bool IsBloqueo) {
  // First the opposite value goes to all controls, then IsBloqueo to the listed ones. With true,
  // just the listed widgets respond; with false, just they are blocked. The order matters, as the
  // first call would overwrite the exceptions.
  BloquearBotonesTodos(!IsBloqueo);
  for (ui::Widget* w : _ColliderBoton) {
    if (w) w->inputEnabled = IsBloqueo;
  }
}

}  // namespace cancha
