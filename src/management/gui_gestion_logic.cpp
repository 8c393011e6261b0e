/*
 * Runs the team-management scene: it shows the chosen player's card, spends power, bottles and
 * coins on the squad, and counts down to the next energy refill. BuildInto takes the scene's
 * parts, then Start launches the opening sequence. FillCard sets the current player j, on whom
 * levelling and the blue bottle act. Working copies of level, experience and energy feed the bars
 * while the Manager does the saving, and ShowResult reports a failed save. Update drives both the
 * held level-up and the countdown, and GoToMatch and GoToMenu store the time left before they
 * change scene.
 */
#include "management/gui_gestion_logic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "career/audio_manager.h"
#include "career/game_store.h"
#include "career/manager.h"
#include "career/team_art.h"
#include "career/energy_countdown.h"
#include "career/pref_keys.h"
#include "data/posiciones.h"
#include "management/animar_jugadores_inicial.h"
#include "management/campo_drag_drop_item.h"
#include "management/datos_carta.h"
#include "management/gestion_button.h"
#include "career/gui_header_logic.h"
#include "platform/core/engine.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

// 7 gives "07" and 12 stays "12". The number must not be negative; FormatearTiempoRestante cuts
// its time at zero before it calls.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void GUIGestionLogic::SetClockSource(ClockFn clock) { energy_countdown::SetClock(std::move(clock)); }
std::int64_t GUIGestionLogic::Now() { return energy_countdown::Now(); }

std::int64_t GUIGestionLogic::SecondsSinceSave(std::string_view saved, std::int64_t now) {
  return energy_countdown::SecondsSinceSaved(saved, now);
}

std::string_view GUIGestionLogic::BottleHint(int tiredPlayers) {
  // The higher limit is tested first because eight tired players would also pass the lower one. So
  // 8 or more get the red bottle hint, 3 to 7 the blue one, and 0 to 2 an empty key, which
  // StartSequence takes as nothing to say.
  if (tiredPlayers >= 8) return "windowredbottle";
  if (tiredPlayers >= 3) return "windowbluebottle";
  return {};
}

// ================================================================ set-up

void GUIGestionLogic::BuildInto(ui::UiCanvas& canvas, GUIHeaderLogic* header,
                                AnimarJugadoresInicial* anim) {
  // Found once and kept. It may be null, which is why the methods below test it before use.
  m_ = Game().FindPart<Manager>();
  header_ = header;
  guiHeaderLogic = header;
  ui_ = &canvas.ui();
  animator = anim;
  if (m_) m_->habilidades();  // the power records, loaded once for every card
  // Both names now mean one widget: the level-up panel slides it and VoltearCartaGestion2 squeezes
  // it.
  spCard = spCardGestion;
  for (CampoDragDropItem* s : slots) s->Setup();
  backListener_ = ui_->AddBackListener([this] { return BackKey(); });
}

void GUIGestionLogic::Start() { StartRoutine(StartSequence()); }

bool GUIGestionLogic::AwaitingDrawOrDefeat() const { return m_ && m_->esEmpateDerrota; }

// A routine rather than a plain method because the bottle hint may have to wait. The countdown is
// settled before the tired players are counted, so a refill that fell due while the player was
// away is dealt with first.
Routine GUIGestionLogic::StartSequence() {
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlayMusic(AudioManager::AUDIO_TRAINER);
  if (loadingCollider) loadingCollider->SetActive(false);
  InicializarObjetos();
  CalcularTiempoRestanteParaLlenarEnergia();
  if (btPlay && m_) {
    // Online and event matches skip the preview. Both ways still check for eleven starters, in
    // GoToMatchOnline and in ShowPanelVersus.
    btPlay->SetFunction(m_->esOnline || m_->esEvento ? GestionButton::MenuButtonFunction::GoToOnlineMatch
                                                     : GestionButton::MenuButtonFunction::ShowVersus);
  }
  // The stored mark makes this advice appear once, not after each defeat.
  if (m_ && m_->esEmpateDerrota && !pref::DefeatAdviceShown()) {
    pref::MarkDefeatAdviceShown();
    ShowMessage("windowloser");
  }
  int tiredPlayers = 0;
  if (m_) {
    // Only the user's squad: the list also holds the computer teams and the
    // market, whose energy says nothing about the user's players.
    for (const Jugador& player : m_->jugadores) {
      if (player.idEquipo == ID_EQUIPO_JUGADOR && player.valorenergiaactual < TIRED_ENERGY) ++tiredPlayers;
    }
  }
  // While the draw-or-defeat flag is up, the hint is held back and the flag checked ten times a
  // second, so the hint does not land on top of the defeat message.
  if (std::string_view hintKey = BottleHint(tiredPlayers); !hintKey.empty()) {
    while (AwaitingDrawOrDefeat()) co_await WaitSeconds{0.1f};
    ShowMessage(hintKey);
  }
  ComprobarFormacion();
  // Remembered so that DelayPanel can put the card back after HidePanelSubirNivel has slid it
  // away.
  if (spCard) spCardOriginalPos = spCard->WorldPosition();
}

void GUIGestionLogic::InicializarObjetos() {
  if (header_) {
    lbPoder = header_->lbPower;
    coinsLabel = header_->lbCoins;
  }
  RefreshTotals();
  if (objNewMarket && Game().prefs().HasKey(pref::kRewardPlayerId)) objNewMarket->SetActive(false);
  if (m_ && lbBotellasAzules) {
    if (m_->objetoplayer().botellasazules <= 0) {
      // This text is also read back as state: FillBlueBottle compares the label with it to learn
      // that there are no bottles, so both places must use the same constant.
      lbBotellasAzules->SetText(std::string(NO_BOTTLES_TEXT));
    } else {
      lbBotellasAzules->SetKey(std::string(KEY_WITH_BOTTLES));
    }
  }
}

// Copies the totals in memory to the labels and has the header redraw its own. Call it after an
// operation that changes power or coins.
void GUIGestionLogic::RefreshTotals() {
  if (!m_) return;
  if (lbPoder) lbPoder->SetText(std::to_string(m_->objetoplayer().poder));
  if (coinsLabel) coinsLabel->SetText(std::to_string(m_->objetoplayer().monedas));
  if (header_) header_->UpdateGUI();
}

void GUIGestionLogic::Sonido(std::string_view clip) {
  if (clip.empty()) return;
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(clip);
}

void GUIGestionLogic::ShowMessage(std::string_view key) {
  // This scene's own header first: the manager's pointer is only as fresh
  // as its last scene-loaded notice.
  HeaderWindows* h = guiHeaderLogic ? guiHeaderLogic : (m_ ? m_->guiHeader : nullptr);
  if (h) h->MostrarVentanaMensaje(key);
}

bool GUIGestionLogic::HeaderWindowOpen() const { return header_ && header_->windowOpen(); }

// Passes the outcome of a saving operation on to its caller. Only a failed save is announced here;
// an operation refused for another reason returns false without a message, so the caller must
// speak up if the player should know.
bool GUIGestionLogic::ShowResult(const OperationResult& r) {
  if (r.saveFailed) {
    // The career is as it was before: the screen shows the file's figures.
    RefreshTotals();
    ShowMessage(r.message);
  }
  return r.ok;
}

CampoDragDropItem* GUIGestionLogic::FieldSlotOf(int numeroCampo) const {
  for (CampoDragDropItem* s : slots) {
    if (s->NumeroCampo() == numeroCampo) return s;
  }
  return nullptr;
}

// ================================================================ the card

void GUIGestionLogic::FillCard(int JugadorRecibido, ui::Sprite* filledJugadorActual,
                               ui::Label* lbValorGlobalAux) {
  if (!m_) return;
  // PressSlot and SubirAtributo pass a field number here, not a player id. When no player is
  // found, the method returns before it changes anything, and the previous player stays current.
  Jugador* chosen = m_->RecuperarJugador(JugadorRecibido, true);
  if (!chosen) return;
  // The screen does not own this player. StopUpLevel and SubirAtributo fetch it again after they
  // have handed changes to the Manager.
  j = chosen;
  // A newly chosen player opens on the attribute side. The two panels must stay opposite, as
  // VoltearCartaGestion works out both from this one.
  if (cnAtributos) cnAtributos->SetActive(true);
  if (infoHabilidades) infoHabilidades->SetActive(false);
  lbValorGlobal = lbValorGlobalAux;
  if (datos) {
    // The maximum is first raised to at least zero because std::clamp needs an upper bound that is
    // not below the lower one. Energy 120 of 100 is shown as 100.
    const float energia = static_cast<float>(std::clamp(j->valorenergiaactual, 0, std::max(j->valorenergiamaxima, 0)));
    datos->RellenarCamposCarta(j->nombre, j->valorvelocidad, j->valordefensa, j->valorpase, j->valorregate,
                               j->valordisparo, j->valorglobal, static_cast<float>(j->valorexperienciaactual),
                               static_cast<float>(j->valorexperienciamaxima), energia,
                               static_cast<float>(j->valorenergiamaxima), j->valornivelactual,
                               j->valornivelmaximo, j->posicion, j->valorfoto, j->valorEstrellas, nullptr,
                               j->valorPiel);
  }
  // A power id the table lacks (a broken row) shows as no power at all.
  auto findPower = [&](int id) -> const Habilidad* {
    if (id == 0) return nullptr;
    auto& powers = m_->habilidades();
    auto it = powers.find(id);
    return it == powers.end() ? nullptr : &it->second;
  };
  auto show = [](ui::Sprite* icon, ui::Label* text, const Habilidad* h) {
    if (icon) {
      if (icon->parent()) icon->parent()->SetActive(h != nullptr);
      icon->SetActive(h != nullptr);
      if (h) icon->SetSprite("Gestion", h->poder);
    }
    if (text) {
      text->SetActive(h != nullptr);
      if (h) text->SetText(SkillText(*h));
    }
  };
  const Habilidad* h1 = findPower(j->idHabilidad1);
  const Habilidad* h2 = findPower(j->idHabilidad2);
  if (h1) {
    show(spHabilidad1, lbHabilidad1, h1);
    show(spHabilidad2, lbHabilidad2, nullptr);
  }
  if (h2) show(spHabilidad2, lbHabilidad2, h2);
  // The turn button is offered only if the back has at least one power to show.
  if (btReverse) btReverse->SetActive(h1 || h2);
  if (!h1 && !h2) {
    show(spHabilidad1, lbHabilidad1, nullptr);
    show(spHabilidad2, lbHabilidad2, nullptr);
  }
  // Kept because LlenarBotellaCarta raises the slot's bar together with the one on the card.
  flEnergiaCampo = filledJugadorActual;
}

void GUIGestionLogic::VoltearCartaGestion() {
  if (!cnAtributos || !infoHabilidades) return;
  // Read before either panel changes: both new states follow from this one value, so exactly one
  // side is active afterwards.
  const bool attributesOpen = cnAtributos->activeSelf();
  cnAtributos->SetActive(!attributesOpen);
  infoHabilidades->SetActive(attributesOpen);
}

void GUIGestionLogic::VoltearCartaGestion2() {
  if (!spCardGestion) return;
  // A flat widget cannot turn about its vertical axis; squeezing it to no
  // width and opening it again reads the same on screen.
  spCardGestion->localScale = {0.0f, 1.0f};
  // The sides swap while the card has no width, so the change itself is not seen. Only the
  // opening, over 0.3 seconds, is animated.
  VoltearCartaGestion();
  ui::TweenOptions o;
  o.ease = ui::Ease::InOutSine;
  spCardGestion->TweenScale({1.0f, 1.0f}, 0.3f, std::move(o));
}

void GUIGestionLogic::PressSlot(CampoDragDropItem& slot) {
  // All frames are reset before the pressed one is marked, so no record of the previous selection
  // is needed.
  for (CampoDragDropItem* s : slots) {
    if (s->spPortrait) s->spPortrait->spriteName = "gui_manage_mini_portrait_base";
  }
  if (slot.spPortrait) slot.spPortrait->spriteName = "gui_manage_mini_portrait_selected_base";
  Sonido(AudioManager::CLIP_BOTON);
  FillCard(slot.NumeroCampo(), slot.spEnergia, slot.lbGlobal);
}

void GUIGestionLogic::ReleaseSlot(CampoDragDropItem&) {}

// ============================================================ formations

namespace {

// Text for the button only; the preference and the animator get FormationName instead. An unlisted
// value reads as 4-4-2, the formation that ComprobarFormacion also falls back on.
std::string_view FormationLabel(Posiciones p) {
  switch (p) {
    case Posiciones::_442: return "4-4-2";
    case Posiciones::_433: return "4-3-3";
    case Posiciones::_343: return "3-4-3";
    case Posiciones::_334: return "3-3-4";
    case Posiciones::_424: return "4-2-4";
  }
  return "4-4-2";
}

void LabelButton(GestionButton& b) {
  // Relies on the label being the first child. A widget of another kind there is left alone,
  // because the cast gives null.
  if (auto* l = dynamic_cast<ui::Label*>(b.Child(0))) l->SetText(std::string(FormationLabel(b.idPos)));
}

}  // namespace

void GUIGestionLogic::ComprobarFormacion() {
  if (!formationButton) return;
  // With no stored formation, 4-4-2 is applied but not stored; the preference appears only once
  // NextFormation writes it.
  formationButton->idPos = Game().prefs().HasKey(pref::kFormation) ? FormationFromName(pref::Formation()) : Posiciones::_442;
  LabelButton(*formationButton);
  if (animator) animator->Animar(FormationName(formationButton->idPos), false);
}

void GUIGestionLogic::NextFormation(GestionButton& button) {
  if (m_) m_->isCambiandoFormacion = true;
  const Posiciones current = Game().prefs().HasKey(pref::kFormation) ? FormationFromName(pref::Formation()) : button.idPos;
  // Steps to the next enumeration value and wraps from the last to the first. This needs the
  // values to run from 0 to kFormationCount - 1 without gaps.
  const Posiciones next = static_cast<Posiciones>((static_cast<int>(current) + 1) % kFormationCount);
  Sonido(AudioManager::CLIP_BOTON);
  button.idPos = next;
  LabelButton(button);
  if (animator) animator->Animar(FormationName(next), false);
  pref::SetFormation(FormationName(next));
}

bool GUIGestionLogic::HasElevenStarters() {
  // Without a Manager the team counts as incomplete, so the message appears and the match is not
  // started.
  if (m_ && m_->RecuperarJugadoresCampo() > 10) return true;
  ShowMessage("ventana11");
  return false;
}

// =========================================================== progression

void GUIGestionLogic::PressLevelUp(GestionButton& button) {
  button.interactable = false;
  // Raised before UpLevel, which lowers it again when the hold cannot start. In the other order
  // Update would go on stepping without fresh working values.
  botonSubirExperienciaPulsado = true;
  UpLevel();
}

// The flag goes down before the save, so Update adds no further step. StopUpLevel does nothing if
// the hold never started, if its progress is already saved, or if a level was just gained.
void GUIGestionLogic::ReleaseLevelUp(GestionButton& button) {
  botonSubirExperienciaPulsado = false;
  StopUpLevel();
  button.interactable = true;
}

// Begins a hold by copying the player's level, experience and energy. The steps then work on these
// copies, and holdActive_ tells StopUpLevel that they are fresh and may be saved.
void GUIGestionLogic::UpLevel() {
  holdActive_ = false;
  if (!j || llenandobotella) {
    // The hold does not start: with no working values taken, a held button
    // must not spend power on stale copies of another player.
    botonSubirExperienciaPulsado = false;
    return;
  }
  holdActive_ = true;
  experienciaActual = j->valorexperienciaactual;
  nivelActual = j->valornivelactual;
  energiaActual = j->valorenergiaactual;
  EnergiaMaxima = static_cast<float>(j->valorenergiamaxima);
  // One point as a share of the bar: a maximum of 200 gives 0.005. Without a positive maximum one
  // step is the whole bar, which avoids a division by zero.
  experienciafilledvalue = j->valorexperienciamaxima > 0 ? 1.0f / static_cast<float>(j->valorexperienciamaxima) : 1.0f;
  energiafilledvalue = j->valorenergiamaxima > 0 ? 1.0f / static_cast<float>(j->valorenergiamaxima) : 1.0f;
  Sonido(AudioManager::CLIP_LEVELING_UP);
}

Routine GUIGestionLogic::IncrementoVelocidadSubidaExperiencia() {
  while (botonSubirExperienciaPulsado) {
    co_await WaitSeconds{1.0f};
    // Tested again after the wait, since the button may have been released during that second.
    if (!botonSubirExperienciaPulsado) break;
    incrementoExperiencia += 0.1f;
  }
  incrementoExperiencia = 1.0f;
}

void GUIGestionLogic::SubirExperiencia() {
  StartRoutine(IncrementoVelocidadSubidaExperiencia());
  // After a level is gained, further steps are blocked until its points have been spent.
  if (NivelSubido || !j || !m_) return;
  ObjetoPlayerPref& totales = m_->objetoplayer();
  if (totales.poder >= 1 && nivelActual < j->valornivelmaximo) {
    const float fill = flExperiencia ? flExperiencia->fillAmount : 1.0f;
    // Rounded to four decimals, so a sum of many small float steps that ends a hair short still
    // counts as full: 0.99996 rounds to 1, while 0.9999 does not.
    if (std::round(fill * 10000.0f) / 10000.0f < 1.0f) {
      if (flExperiencia) flExperiencia->fillAmount = fill + experienciafilledvalue * incrementoExperiencia;
      if (lbCounterExperiencia) {
        lbCounterExperiencia->SetText(std::to_string(experienciaActual) + " / " +
                                      std::to_string(j->valorexperienciamaxima));
      }
      experienciaActual += 1;
      // Taken from the totals in memory at once. The save follows in StopUpLevel or, after a
      // gained level, when SubirAtributo spends the last point.
      totales.poder -= 1;
      if (lbPoder) lbPoder->SetText(std::to_string(totales.poder));
    } else {
      nivelActual += 1;
      if (flExperiencia) flExperiencia->fillAmount = 0.0f;
      experienciaActual = 0;
      if (lbCounterExperiencia) lbCounterExperiencia->SetText("0 / " + std::to_string(j->valorexperienciamaxima));
      // From here StopUpLevel saves nothing and SubirExperiencia takes no step until SubirAtributo
      // clears this flag.
      NivelSubido = true;
      // The level, the power paid for it and the points it gives are saved
      // together once the points are spent (SubirAtributo): a level is never
      // kept without its points.
      m_->ActualizarJugadorAlSubirNivel(j->idjugador, 0, energiaActual, nivelActual);
      if (lbNivelActual) {
        if (nivelActual == j->valornivelmaximo) {
          lbNivelActual->SetText(" MAX ");
          lbNivelActual->color = MAX_LEVEL_COLOUR;
        } else {
          lbNivelActual->SetText(std::to_string(nivelActual) + " / " + std::to_string(j->valornivelmaximo));
          lbNivelActual->color = Color::White();
        }
      }
      Sonido(AudioManager::CLIP_APARECE_CARTA);
      // A level gives as many points as the player has stars: three stars mean three successful
      // calls of SubirAtributo.
      totalEstrellas = j->valorEstrellas;
      ShowPanelSubirNivel();
    }
  } else {
    // The button may still be held while a message is open. Returning here keeps Update from
    // repeating the sound and the message in each frame.
    if (HeaderWindowOpen()) return;
    // Saves what was gained before the power or the levels ran out, without waiting for the
    // release.
    StopUpLevel();
    Sonido(AudioManager::CLIP_CANCELAR);
    if (totales.poder <= 0) ShowMessage("windowpower");
    if (nivelActual == j->valornivelmaximo) ShowMessage("windowlevel");
  }
}

void GUIGestionLogic::StopUpLevel() {
  if (NivelSubido || !holdActive_ || !j || !m_) return;
  // Lowered before the save, so one hold is saved once even if the release comes after
  // SubirExperiencia has already stopped it.
  holdActive_ = false;
  const int id = j->idjugador;
  const int exp = experienciaActual;
  const int energia = energiaActual;
  const int level = nivelActual;
  const int power = m_->objetoplayer().poder;
  ShowResult(m_->SaveExperience(id, exp, energia, level, power));
  // Looked up by id after the save, because the old pointer may no longer match the player the
  // Manager holds.
  j = m_->RecuperarJugadorActual(id);
}

void GUIGestionLogic::ShowPanelSubirNivel() {
  if (PanelSubirNivel) PanelSubirNivel->SetActive(true);
  if (lbPuntosNivel) lbPuntosNivel->SetText(std::to_string(totalEstrellas));
  if (lbLevelAtributo && j) {
    // Opened by its button with no level just gained, the working level
    // is not the player's yet.
    DatosCarta::WriteLevel(*lbLevelAtributo, NivelSubido ? nivelActual : j->valornivelactual,
                              j->valornivelmaximo);
  }
  if (spCard) {
    ui::TweenOptions o;
    o.ease = ui::Ease::OutBack;
    spCard->TweenMove({0.0f, -39.89685f}, 0.5f, std::move(o));
  }
}

void GUIGestionLogic::HidePanelSubirNivel() {
  // Keeps the sound to one play when hiding is asked for again during the slide; QuitarPanel
  // clears the flag.
  if (!levelUpPanelHiding) {
    levelUpPanelHiding = true;
    Sonido(AudioManager::CLIP_APARECE_CARTA);
  }
  if (!spCard) {
    QuitarPanel();
    return;
  }
  ui::TweenOptions o;
  o.ease = ui::Ease::OutBack;
  // The panel must outlast the slide. Only when it ends does QuitarPanel start DelayPanel, which
  // 0.1 seconds later puts the card back and deactivates the panel.
  o.onComplete = [this] { QuitarPanel(); };
  spCard->TweenMove({-1000.0f, spCard->localPosition.y}, 0.5f, std::move(o));
}

void GUIGestionLogic::QuitarPanel() {
  levelUpPanelHiding = false;
  StartRoutine(DelayPanel());
}

Routine GUIGestionLogic::DelayPanel() {
  co_await WaitSeconds{0.1f};
  if (spCard) spCard->SetWorldPosition(spCardOriginalPos);
  if (PanelSubirNivel) PanelSubirNivel->SetActive(false);
}

// Spends one point on one attribute. The new value goes to the Manager at once, but saving waits
// for the last point, when LevelUpPlayer stores the whole level-up.
void GUIGestionLogic::SubirAtributo(std::string_view textoatributo) {
  if (totalEstrellas <= 0 || !j || !m_) return;
  int value = 0;
  if (textoatributo == "velocidad") value = j->valorvelocidad;
  else if (textoatributo == "defensa") value = j->valordefensa;
  else if (textoatributo == "pase") value = j->valorpase;
  else if (textoatributo == "regate") value = j->valorregate;
  else if (textoatributo == "disparo") value = j->valordisparo;
  // A full attribute refuses the point without using it up, so it can still go to another one.
  if (value == MAX_ATTRIBUTE) {
    Sonido(AudioManager::CLIP_CANCELAR);
    return;
  }
  Sonido(AudioManager::CLIP_CONTINUAR);
  // The clamp matters near the top: a step that would pass MAX_ATTRIBUTE ends exactly on it, which
  // the equality test above relies on.
  const int nuevo = std::clamp(value + CANTIDAD_AUMENTO_ATRIBUTO, 0, MAX_ATTRIBUTE);
  const int id = j->idjugador;
  const int global = m_->ActualizarAtributoJugador(id, textoatributo, nuevo);
  if (lbValorGlobal) lbValorGlobal->SetText(std::to_string(global));
  const int fieldNumber = j->numerocampo;
  if (Jugador* otherPlayer = m_->RecuperarJugador(fieldNumber, true)) j = otherPlayer;
  totalEstrellas -= 1;
  if (lbPuntosNivel) lbPuntosNivel->SetText(std::to_string(totalEstrellas));
  // Redraws the card with the new values. The slot's bar and label are handed back in because
  // FillCard overwrites both pointers with what it is given.
  FillCard(fieldNumber, flEnergiaCampo, lbValorGlobal);
  if (totalEstrellas == 0) {
    // Cleared before the save because the level is no longer pending after it: it is either stored
    // with its points or given up, so OnDestroy has nothing left to discard.
    NivelSubido = false;
    if (!ShowResult(m_->LevelUpPlayer(id, global, m_->objetoplayer().poder))) {
      // Back to the saved player: the card shows what the file holds.
      j = m_->RecuperarJugadorActual(id);
      if (lbValorGlobal && j) lbValorGlobal->SetText(std::to_string(j->valorglobal));
    }
    // The panel closes half a second later, after a failed save as well.
    Invoke("HidePanelSubirNivel", 0.5f, [this] { HidePanelSubirNivel(); });
  }
}

void GUIGestionLogic::FillBlueBottle() {
  if (!j || !m_) return;
  const bool withoutBottles = lbBotellasAzules && lbBotellasAzules->text() == NO_BOTTLES_TEXT;
  // Full energy refuses the bottle, but having no bottles comes first: then the message below is
  // shown even for a rested player.
  if (j->valorenergiaactual == j->valorenergiamaxima && !withoutBottles) {
    Sonido(AudioManager::CLIP_CANCELAR);
    return;
  }
  if (withoutBottles) {
    ShowMessage("no_botellas");
    return;
  }
  ObjetoPlayerPref& totales = m_->objetoplayer();
  // A second click while the bar is still rising must not use another bottle.
  if (totales.botellasazules >= 1 && !llenandobotella) {
    comprandoBotella = true;
    // UpLevel also refuses to start while this is set, because the fill and the hold share the
    // working energy value. A failed save has to lower it again, as no animation will run to do
    // so.
    llenandobotella = true;
    Sonido(AudioManager::CLIP_USAR_BOTELLA);
    EnergiaMaxima = static_cast<float>(j->valorenergiamaxima);
    energiafilledvalue = j->valorenergiamaxima > 0 ? 1.0f / static_cast<float>(j->valorenergiamaxima) : 1.0f;
    // Taken before the bottle is used, so the working values hold the energy from before the
    // refill.
    energiaActual = j->valorenergiaactual;
    nivelActual = j->valornivelactual;
    experienciaActual = j->valorexperienciaactual;
    if (!ShowResult(m_->UseBlueBottle(j->idjugador))) {
      comprandoBotella = false;
      llenandobotella = false;
      return;
    }
    if (header_) header_->ShowBlueBottles(totales.botellasazules);
    // The bottle is already saved at this point; the repeated call only moves the bars.
    InvokeRepeating("LlenarBotellaCarta", 0.0f, BOTTLE_STEP, [this] { LlenarBotellaCarta(); });
  }
  if (totales.botellasazules <= 0 && lbBotellasAzules) lbBotellasAzules->SetText(std::string(NO_BOTTLES_TEXT));
}

// One step of the fill animation, repeated every BOTTLE_STEP. With a maximum of 50 a step is 0.02,
// so a bar at 0.4 needs about 30 of them. Once the bar is full, or if there is none, it lowers
// both flags and cancels its own repetition.
void GUIGestionLogic::LlenarBotellaCarta() {
  ui::Sprite* barra = datos ? datos->FilledEnergia : flEnergia;
  if (barra && barra->fillAmount < 1.0f) {
    energiaActual = static_cast<int>(std::min(static_cast<float>(energiaActual + 1), EnergiaMaxima));
    barra->fillAmount = std::min(1.0f, barra->fillAmount + energiafilledvalue);
    if (flEnergiaCampo) flEnergiaCampo->fillAmount = std::min(1.0f, flEnergiaCampo->fillAmount + energiafilledvalue);
    return;
  }
  comprandoBotella = false;
  llenandobotella = false;
  CancelInvoke("LlenarBotellaCarta");
}

void GUIGestionLogic::FillRedBottle() {
  if (!m_) return;
  ObjetoPlayerPref& totales = m_->objetoplayer();
  if (totales.botellasrojas <= 0) {
    ShowMessage("no_botellas");
    return;
  }
  Sonido(AudioManager::CLIP_USAR_BOTELLA);
  // The refill and the bottle it costs are one change.
  if (!ShowResult(m_->UseRedBottle())) return;
  if (header_) header_->ShowRedBottles(totales.botellasrojas);
  // Lowered by LlenarBotellaCarta at the end of the animation, or at once by the call below when
  // no player is chosen.
  llenandobotella = true;
  LlenarEnergiaTodosLosJugadores(false);
}

void GUIGestionLogic::BuyRedBottle(int precioPoderRecibido) {
  // A negative price is refused because subtracting it would add power.
  if (!m_ || precioPoderRecibido < 0) return;
  ObjetoPlayerPref& totales = m_->objetoplayer();
  if (totales.poder - precioPoderRecibido < 0) return;
  Sonido(AudioManager::CLIP_USAR_BOTELLA);
  if (!ShowResult(m_->BuyRedBottleWithPower(precioPoderRecibido))) return;
  RefreshTotals();
  if (lbPoder) lbPoder->SetText(std::to_string(m_->objetoplayer().poder));
}

void GUIGestionLogic::LlenarEnergiaTodosLosJugadores(bool save) {
  if (!m_) return;
  // The countdown's refill is saved here; a red bottle saved its own with
  // the bottle it cost.
  if (save && !ShowResult(m_->SaveTeamFill())) {
    llenandobotella = false;
    return;
  }
  for (CampoDragDropItem* s : slots) {
    if (s->spEnergia) StartRoutine(LlenarBotellaCampo(ui::WidgetRef(s->spEnergia)));
  }
  // The card's bar needs working values of its own. With no player chosen LlenarBotellaCarta is
  // not started, so the flag must come down here or bottles and levelling would stay blocked.
  if (j) {
    EnergiaMaxima = static_cast<float>(j->valorenergiamaxima);
    energiafilledvalue = j->valorenergiamaxima > 0 ? 1.0f / static_cast<float>(j->valorenergiamaxima) : 1.0f;
    energiaActual = j->valorenergiaactual;
    InvokeRepeating("LlenarBotellaCarta", 0.0f, BOTTLE_STEP, [this] { LlenarBotellaCarta(); });
  } else {
    llenandobotella = false;
  }
}

Routine GUIGestionLogic::LlenarBotellaCampo(ui::WidgetRef spEnergiaJugador) {
  // The reference is resolved again after each wait, and the loop ends if the widget is gone by
  // then. A bar at 0.35 takes seven steps of 0.1, the last one cut to end at 1.
  while (auto* barra = spEnergiaJugador.as<ui::Sprite>()) {
    if (barra->fillAmount >= 1.0f) break;
    barra->fillAmount = std::min(1.0f, barra->fillAmount + 0.1f);
    co_await WaitSeconds{BOTTLE_STEP};
  }
}

// Replaces the no-bottles text once there are bottles again, which also lets FillBlueBottle past
// its label test.
void GUIGestionLogic::ActualizarBotonBotellasAzules() {
  if (m_ && lbBotellasAzules && m_->objetoplayer().botellasazules > 0) {
    lbBotellasAzules->SetKey(std::string(KEY_WITH_BOTTLES));
  }
}

// ============================================================ countdown

std::string GUIGestionLogic::FormatearTiempoRestante(float tiempoEnSegundos) {
  // Fractions are cut and negative time reads as zero: 3725.9 becomes 3725 and is shown as
  // 01:02:05.
  long long total = static_cast<long long>(std::floor(std::max(tiempoEnSegundos, 0.0f)));
  // Hours wrap at a full day, so 90000 seconds would read 01:00:00.
  const int hoursLeft = static_cast<int>((total / 3600) % 24);
  const int minutos = static_cast<int>((total / 60) % 60);
  const int seconds = static_cast<int>(total % 60);
  return TwoDigits(hoursLeft) + ":" + TwoDigits(minutos) + ":" + TwoDigits(seconds);
}

// Settles the countdown when the screen opens and when the application resumes. With no saved time
// a full period starts and is stored; with time left the count goes on from there; when overdue,
// the team is refilled and a new period begins.
void GUIGestionLogic::CalcularTiempoRestanteParaLlenarEnergia() {
  int remaining = REFILL_SECONDS;
  const std::optional<std::int64_t> left = energy_countdown::SecondsLeft(Now());
  if (left) {
    // Any overdue amount becomes -1 before the value is narrowed to int, so a very long absence
    // cannot overflow it. It also means one refill, however many periods were missed. Zero is not
    // yet overdue; Update handles it once the time drops below zero.
    remaining = static_cast<int>(std::max<std::int64_t>(-1, *left));
    if (remaining < 0) {
      remaining = REFILL_SECONDS;
      LlenarEnergiaTodosLosJugadores();
    }
  } else {
    timeLeft = static_cast<float>(REFILL_SECONDS);
    SaveTimeLeft();
  }
  _horasRestantes = (remaining / 3600) % 24;
  _minutosRestantes = (remaining / 60) % 60;
  _segundosRestantes = remaining % 60;
  // Below one day this gives back the same seconds: 5000 splits into 1, 23 and 20 and adds up to
  // 5000 again.
  timeLeft = static_cast<float>(_horasRestantes * 3600 + _minutosRestantes * 60 + _segundosRestantes);
  tiempoParaLabel = FormatearTiempoRestante(timeLeft);
  if (lbCuentaAtrasEnergia) lbCuentaAtrasEnergia->SetText(tiempoParaLabel);
}

// Both preferences describe the same moment and must be written together. A new time left beside
// an old moment would subtract the same stretch twice.
void GUIGestionLogic::SaveTimeLeft() {
  // A full moment (epoch seconds), so time away counts across days.
  pref::SetLastSavedTime(std::to_string(Now()));
  pref::SetTimeLeft(FormatearTiempoRestante(timeLeft));
}

// ================================================== panels and ways out

void GUIGestionLogic::ShowPanelVersus() {
  if (!HasElevenStarters()) return;
  // BackKey reads this to know which panel to close. It is set only after the eleven-starter
  // check, so a refused preview leaves the back key as it was.
  tipoPanel = panelActual::esVersus;
  if (panelVersus) panelVersus->SetActive(true);
  if (PanelGestionEquipo) PanelGestionEquipo->SetActive(false);
  if (m_) {
    if (escudoRivalVS) escudoRivalVS->SetSprite(std::string(kCrestAtlas), CrestOf(m_->equipoActual));
    // Our own crest in the kit we wear, the same one the match and its end screen show.
    if (versusCrest) versusCrest->SetSprite(std::string(kCrestAtlas), OurCrest(Game().Part<GameStore>().store().RecuperarEscudo(ID_EQUIPO_JUGADOR)));
    if (namePlayerVS) namePlayerVS->SetText(m_->nombreequipo);
    if (nameRivalVS) nameRivalVS->SetText(m_->equipoActual.nombre);
  }
}

void GUIGestionLogic::HidePanelVersus() {
  if (panelVersus) panelVersus->SetActive(false);
  if (PanelGestionEquipo) PanelGestionEquipo->SetActive(true);
}

void GUIGestionLogic::EnableLoadingCollider() {
  if (loadingCollider) loadingCollider->SetActive(true);
}

void GUIGestionLogic::GoToMatch() {
  EnableLoadingCollider();
  // Stored before the scene change, since this screen's own count ends with the scene.
  SaveTimeLeft();
  if (m_) m_->CargarEscena(Manager::SCENE_PARTIDO);
}

// GoToMatch does not count the starters itself, so the check is made here; on the way through the
// preview ShowPanelVersus has already made it.
void GUIGestionLogic::GoToMatchOnline() {
  if (!HasElevenStarters()) return;
  GoToMatch();
}

void GUIGestionLogic::GoToMenu() {
  SaveTimeLeft();
  if (m_) m_->CargarEscena(Manager::SCENE_MAIN_MENU);
}

void GUIGestionLogic::HideMessageWindowPanel() {
  if (PanelMessageWindow) PanelMessageWindow->SetActive(false);
}
void GUIGestionLogic::ShowPanelBottle() {
  tipoPanel = panelActual::esPanelBotella;
  if (PanelBottle) PanelBottle->SetActive(true);
}
void GUIGestionLogic::HidePanelBottle() {
  if (PanelBottle) PanelBottle->SetActive(false);
}
void GUIGestionLogic::ShowVideoReward() {
  if (PanelVideoReward) PanelVideoReward->SetActive(true);
}
void GUIGestionLogic::HideVideoReward() {
  if (PanelVideoReward) PanelVideoReward->SetActive(false);
}
void GUIGestionLogic::showEquipaciones() {
  if (PanelEquipaciones) PanelEquipaciones->SetActive(true);
}
void GUIGestionLogic::hidePanelEquipaciones() {
  if (PanelEquipaciones) PanelEquipaciones->SetActive(false);
}

void GUIGestionLogic::CheckEquipaciones() {
  // Stores the default kit when none was ever chosen, so the comparison below has a number to
  // match.
  if (!Game().prefs().HasKey(pref::kWornKit)) pref::SetWornKit(pref::kDefaultWornKit);
  const int equipada = pref::WornKit();
  for (size_t k = 0; k < kits.size(); ++k) {
    const KitTile& kit = kits[k];
    // Kits are numbered from 1 and tiles from 0, so tile 0 is kit 1. An owned kit shows its mark
    // and state, any other its price and coin.
    const int n = static_cast<int>(k) + 1;
    const bool comprada = pref::KitOwned(n);
    if (kit.owned) kit.owned->SetActive(comprada);
    if (kit.price) kit.price->SetActive(!comprada);
    if (kit.coin) kit.coin->SetActive(!comprada);
    if (kit.state) {
      kit.state->SetActive(comprada);
      if (comprada) kit.state->SetKey(n == equipada ? "Equipada" : "Comprado");
    }
  }
}

void GUIGestionLogic::comprarEquipacion(int precioequipacion, int numEquipacion) {
  if (!m_ || numEquipacion < 1) return;
  // Kit 1 is marked as owned whichever kit was pressed, so it can be worn but is never charged
  // for.
  if (!pref::KitOwned(1)) pref::MarkKitOwned(1);
  const int coins = m_->objetoplayer().monedas;
  // A kit not yet owned is bought if the coins suffice: 300 coins pay a price of 300 but not 301.
  // An owned kit is put on instead. A kit that is neither owned nor affordable passes through both
  // tests, and nothing happens.
  if (!pref::KitOwned(numEquipacion) && precioequipacion >= 0 && coins >= precioequipacion) {
    if (!ShowResult(m_->ComprarEquipacion(numEquipacion, precioequipacion))) return;
    RefreshTotals();
    ShowMessage("compra_realizada");
  } else if (pref::KitOwned(numEquipacion)) {
    if (!ShowResult(m_->WearKit(numEquipacion))) return;
    ShowMessage("Equipacion_cambiada");
  }
}

// Returns true when the key was dealt with here and false to leave it to others. The tests go from
// what lies on top down to the base screen, where the key leads to the main menu.
bool GUIGestionLogic::BackKey() {
  // The header's panels and its message window take the back key first.
  if (m_ && (m_->esTienda || m_->esProfile)) return false;
  if (HeaderWindowOpen()) return false;
  if (panelMercadoCard && panelMercadoCard->activeInHierarchy()) {
    HidePlayerDetails();
    return true;
  }
  // The kits panel names no panel of its own: without this the back key
  // would leave for the main menu from under it.
  if (PanelEquipaciones && PanelEquipaciones->activeInHierarchy()) {
    hidePanelEquipaciones();
    return true;
  }
  switch (tipoPanel) {
    case panelActual::esGestionInicial:
      // The key is swallowed while the level-up panel is open, so the player does not leave in the
      // middle of spending points.
      if (PanelSubirNivel && PanelSubirNivel->activeSelf()) return true;
      GoToMenu();
      return true;
    case panelActual::esMercadoFichaje: HidePanelMercado(); break;
    case panelActual::esPanelBotella: HidePanelBottle(); break;
    case panelActual::esVersus: HidePanelVersus(); break;
    case panelActual::nothing: return false;
  }
  // Reached only after a panel was closed above; the next press then acts on the base screen.
  tipoPanel = panelActual::esGestionInicial;
  return true;
}

// ============================================================ frame

void GUIGestionLogic::Update() {
  // One levelling step per frame for as long as the button is held.
  if (botonSubirExperienciaPulsado) SubirExperiencia();
  timeLeft -= engine().clock().deltaTime;
  if (timeLeft < 0.0f) {
    LlenarEnergiaTodosLosJugadores();
    // Set anew at once, or the next frame would refill the team again.
    timeLeft = static_cast<float>(REFILL_SECONDS);
  }
  tiempoParaLabel = FormatearTiempoRestante(timeLeft);
  if (lbCuentaAtrasEnergia) lbCuentaAtrasEnergia->SetText(tiempoParaLabel);
}

// The count does not rely on frames running during a pause: the time left is stored on the way out
// and worked out from the clock on the way back, including a refill that fell due meanwhile.
void GUIGestionLogic::OnApplicationPause(bool paused) {
  if (paused) {
    SaveTimeLeft();
  } else {
    CalcularTiempoRestanteParaLlenarEnergia();
  }
}

void GUIGestionLogic::OnDestroy() {
  // A level whose points were never spent was never saved; the power paid
  // for it lived in memory only. Leaving the screen gives both up, so the
  // next operation (a match settlement) cannot save one without the other.
  if (NivelSubido && m_) m_->DiscardUnsavedChanges();
  // The canvas (and its back listeners) goes with the same scene; only the
  // pointers into it must not outlive this frame.
  ui_ = nullptr;
  backListener_ = 0;
}

}  // namespace cancha
