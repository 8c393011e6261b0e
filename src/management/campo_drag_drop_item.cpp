/*
 * Shows one player in a lineup slot and carries out presses, drags and swaps on it. Setup looks
 * the player up by the slot's number and either fills the slot or empties it. A drag records the
 * starting position, and the release either sends the slot home or stores the swap through Manager
 * and only then exchanges parents, starter entries and names. Tweens bring starters to their
 * places, while the grid's Reposition arranges the bench. inputEnabled is off during a drag and
 * has to be restored on each way out of it.
 */
#include "management/campo_drag_drop_item.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "career/audio_manager.h"
#include "career/manager.h"
#include "career/team_art.h"
#include "management/animar_jugadores_inicial.h"
#include "management/gestion_button.h"
#include "management/gui_gestion_logic.h"
#include "platform/core/error_boundary.h"
#include "platform/core/game_context.h"
#include "platform/core/log.h"

namespace cancha {
namespace {

constexpr float kMoveDuration = 0.2f;
constexpr int kLastStarter = 11;

void PlayClip(std::string_view clip) {
  if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(clip);
}

void Activar(ui::Widget* w, bool activo) {
  if (w) w->SetActive(activo);
}

// Both tags are removed before one is added, so a slot carries exactly one of the two and its
// other tags survive.
void SetTagOn(ui::Widget& w, std::string_view tag) {
  std::erase(w.tags, std::string(CampoDragDropItem::WITH_DATA_TAG));
  std::erase(w.tags, std::string(CampoDragDropItem::EMPTY_TAG));
  w.tags.emplace_back(tag);
}

}  // namespace

CampoDragDropItem::CampoDragDropItem(int numeroCampo, GUIGestionLogic* logic)
    : ui::DragDropItem(std::to_string(numeroCampo)), logic_(logic) {
  // Number 11 is still a starter and 12 is a substitute. This is only the starting value: later
  // swaps change it through SetTitular and SetSuplente.
  tipoJugador = numeroCampo <= kLastStarter ? TipoJugador::Titular : TipoJugador::Suplente;
  posicionJugador = numeroCampo == 1 ? PosicionJugador::Portero : PosicionJugador::Otro;
}

// The whole name has to be a number: "12" gives 12, while "12a" or an empty name gives 0.
int CampoDragDropItem::NumeroCampo() const {
  int n = 0;
  auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
  return ec == std::errc() && p == name.data() + name.size() ? n : 0;
}

// ---------------------------------------------------------------- showing

void CampoDragDropItem::Setup() {
  Manager* m = Game().FindPart<Manager>();
  j = m ? m->RecuperarJugador(NumeroCampo(), true) : nullptr;
  if (!j) {
    DejarVacioJugadorCampo();
    return;
  }
  // m can be used unchecked here, because a non-null j can only have come from it.
  if (j->numerocampo == m->objetoFinPartido.numeroCampo) {
    RellenarHuecoJugador(*j);
    // The badge is shown once: the next visit finds nobody pending.
    m->objetoFinPartido.numeroCampo = ObjetoFinPartido::kNoFieldNumber;
  } else {
    ShowPlayer(*j);
    if (spEnergia) {
      // A maximum of zero shows an empty bar instead of dividing by it; 45 of 60 fills 0.75.
      spEnergia->fillAmount = j->valorenergiamaxima > 0
                                  ? static_cast<float>(j->valorenergiaactual) / static_cast<float>(j->valorenergiamaxima)
                                  : 0.0f;
    }
  }
  if (lbGlobal) lbGlobal->SetText(std::to_string(j->valorglobal));
}

void CampoDragDropItem::ShowPlayer(Jugador& player) {
  j = &player;
  SetTagOn(*this, WITH_DATA_TAG);
  Activar(Child(0), true);
  if (FotoCara) {
    FotoCara->SetActive(true);
    FotoCara->SetSprite(std::string(kFootballerAtlas), OurHead(player));
    FotoCara->color = Color::White();
  }
  Activar(lbGlobal, true);
  Activar(spEnergia, true);
  Activar(spPortrait, true);
  Activar(spNegro, true);
  Activar(lbEnergy, true);
}

void CampoDragDropItem::DejarVacioJugadorCampo() {
  j = nullptr;
  Activar(Child(0), false);
  Activar(lbNew, false);
  Activar(FotoCara, false);
  Activar(lbGlobal, false);
  Activar(spEnergia, false);
  Activar(spPortrait, false);
  Activar(spNegro, false);
  Activar(lbEnergy, false);
  SetTagOn(*this, EMPTY_TAG);
}

void CampoDragDropItem::RellenarHuecoJugador(Jugador& _jugadorHueco) {
  ShowPlayer(_jugadorHueco);
  Activar(lbNew, true);
  if (lbGlobal) lbGlobal->SetText(std::to_string(_jugadorHueco.valorglobal));
  // The bar is shown full whatever the player's stored energy, unlike the ratio used in Setup.
  if (spEnergia) spEnergia->fillAmount = 1.0f;
}

void CampoDragDropItem::SetTitular() {
  tipoJugador = TipoJugador::Titular;
  if (campoTransform) SetParent(*campoTransform, true);
}

void CampoDragDropItem::SetSuplente() {
  tipoJugador = TipoJugador::Suplente;
  if (gridJugadores) SetParent(*gridJugadores, true);
}

void CampoDragDropItem::TerminarTween() { inputEnabled = true; }

// ---------------------------------------------------------------- pressing

void CampoDragDropItem::RaiseDepth(int delta) {
  std::vector<ui::Widget*> widgetStack{this};
  while (!widgetStack.empty()) {
    ui::Widget* w = widgetStack.back();
    widgetStack.pop_back();
    for (const auto& c : w->children()) {
      c->depth += delta;
      widgetStack.push_back(c.get());
    }
  }
}

void CampoDragDropItem::OnPointerDown(Vec2 p) {
  ui::DragDropItem::OnPointerDown(p);
  if (HasTag(EMPTY_TAG) || !logic_) return;
  // Marks that the children were raised. An empty slot returns before this, so its release neither
  // lowers depths nor reports to logic_.
  isPressed_ = true;
  Guarded("CampoDragDropItem", [this] { logic_->PressSlot(*this); });
  RaiseDepth(10);
}

void CampoDragDropItem::OnPointerUp(Vec2 p, bool stillOver) {
  ui::DragDropItem::OnPointerUp(p, stillOver);
  if (!isPressed_) return;
  isPressed_ = false;
  RaiseDepth(-10);
  if (logic_) logic_->ReleaseSlot(*this);
}

// ---------------------------------------------------------------- dragging

void CampoDragDropItem::OnDragDropStart() {
  // Taken before the drag moves the slot. GoHome returns a starter here, and after an accepted
  // swap a target that is now a starter travels here.
  initialPosition = WorldPosition();
  DragStart();
  // Off, so the drop test sees the slot underneath rather than this one.
  inputEnabled = false;
}

// Puts the slot back under the container of its role. Only a starter is tweened, and its input
// returns when the tween ends; a substitute is placed by the Rearrange call that follows.
void CampoDragDropItem::GoHome() {
  ui::Widget* homeContainer = tipoJugador == TipoJugador::Titular ? campoTransform : gridJugadores;
  if (homeContainer && parent() != homeContainer) SetParent(*homeContainer, true);
  if (tipoJugador == TipoJugador::Titular) {
    ui::TweenOptions o;
    o.ease = ui::Ease::InOutSine;
    o.onComplete = [this] { TerminarTween(); };
    TweenMoveWorld(initialPosition, kMoveDuration, std::move(o));
  }
}

void CampoDragDropItem::Rearrange() {
  if (gridJugadores) gridJugadores->Reposition();
}

void CampoDragDropItem::OnDragDropRelease(ui::Widget* targetPlayer) {
  // The kit's own drop first, as a refusal: it ends the drag and puts the
  // depth back; the placement below is ours.
  FinishDrop(nullptr);
  CancelTweens();
  // A substitute that goes home gets no tween that would switch its input back on, so it is done
  // here.
  if (tipoJugador == TipoJugador::Suplente) inputEnabled = true;

  containerItem = nullptr;
  if (targetPlayer) {
    containerItem = dynamic_cast<CampoDragDropItem*>(targetPlayer);
    // The drop may hit a child of a slot, such as its portrait, so the search climbs to the slot
    // that owns it.
    if (!containerItem) containerItem = targetPlayer->FindAncestor<CampoDragDropItem>();
  }
  // Dropping a slot on itself counts as having no target and is refused below.
  if (containerItem == this) containerItem = nullptr;

  Manager* m = Game().FindPart<Manager>();
  const bool dropRefused = !m || !containerItem ||
                         (tipoJugador == TipoJugador::Suplente && containerItem->tipoJugador == TipoJugador::Suplente);
  if (dropRefused) {
    PlayClip(AudioManager::CLIP_CANCELAR);
    GoHome();
    Rearrange();
    return;
  }

  CampoDragDropItem& destino = *containerItem;
  const int A = NumeroCampo();
  const int B = destino.NumeroCampo();
  // Either lookup may give null for an empty slot. That is no refusal: the null results become the
  // two flags that tell ActualizarNumeroCampo which side has no player.
  jOriginal = m->RecuperarJugador(B, true);
  jDestino = m->RecuperarJugador(A, true);
  // Written first: if the swap cannot be stored, nothing on screen moves
  // and the slot goes home as from a refused drop.
  const OperationResult r = m->ActualizarNumeroCampo(A, B, jOriginal == nullptr, jDestino == nullptr);
  if (r.saveFailed) {
    if (logic_) logic_->ShowResult(r);
    PlayClip(AudioManager::CLIP_CANCELAR);
    GoHome();
    Rearrange();
    return;
  }

  // Read before the slots change parents and the grid is rearranged, since either may move the
  // target.
  const Vec2 P = destino.WorldPosition();
  AnimarJugadoresInicial* anim = logic_ ? logic_->animator : nullptr;
  const bool wasStarter = tipoJugador == TipoJugador::Titular;
  const bool starterTarget = destino.tipoJugador == TipoJugador::Titular;
  if (wasStarter && !starterTarget) {
    SetSuplente();
    destino.SetTitular();
    // The target is about to take over number A, so entry A - 1 must point to it. Dragging starter
    // 4 onto bench slot 13 puts the target in entry 3, and the dragged slot becomes 13.
    if (anim && A >= 1 && A <= kLastStarter) anim->JugadoresIniciales[A - 1] = &destino;
  } else if (!wasStarter && starterTarget) {
    SetTitular();
    destino.SetSuplente();
    if (anim && B >= 1 && B <= kLastStarter) anim->JugadoresIniciales[B - 1] = this;
  } else {
    // Both are starters here, as bench onto bench was refused above. With A = 4 and B = 9, entries
    // 3 and 8 trade slots.
    if (anim && A >= 1 && A <= kLastStarter) anim->JugadoresIniciales[A - 1] = &destino;
    if (anim && B >= 1 && B <= kLastStarter) anim->JugadoresIniciales[B - 1] = this;
  }
  // The names change last and from the saved A and B, because NumeroCampo reads the name. From
  // here on each slot answers to its new number.
  name = std::to_string(B);
  destino.name = std::to_string(A);
  Rearrange();
  ui::TweenOptions o;
  o.ease = ui::Ease::InOutSine;
  if (tipoJugador == TipoJugador::Titular) {
    o.onComplete = [this] { TerminarTween(); };
    TweenMoveWorld(P, kMoveDuration, o);
  }
  if (destino.tipoJugador == TipoJugador::Titular) {
    // The callback restores the dragged slot, not the target, whose input this drag never switched
    // off. When a starter has gone to the bench it has no tween of its own, so this one gives it
    // its input back.
    o.onComplete = [this] { TerminarTween(); };
    destino.TweenMoveWorld(initialPosition, kMoveDuration, o);
  }
  PlayClip(AudioManager::CLIP_CARTA_PASAR);
}

}  // namespace cancha
