/*
 * Holds the table of pitch places per formation and walks the starter slots to them one at a time.
 * Setup picks the squad player whose card is shown, restores or writes the formation preferences,
 * and ends by calling Animar. Animar turns the formation name into a table id, rewinds the counter
 * i and starts a repeating timer that runs AnimarTween. Each tick deals with one entry of
 * JugadoresIniciales, an array that the slots' drop handling also rewrites when players swap.
 */
#include "management/animar_jugadores_inicial.h"

#include "career/audio_manager.h"
#include "career/manager.h"
#include "career/pref_keys.h"
#include "management/campo_drag_drop_item.h"
#include "management/gui_gestion_logic.h"
#include "platform/core/game_context.h"

namespace cancha {

std::vector<AnimarJugadoresInicial::Positions> AnimarJugadoresInicial::DefaultPositions() {
  // Our pitch picture is drawn upright, 460 wide and 520 tall, with its own
  // goal at the bottom: x runs across it, y from the keeper up to the forwards.
  constexpr float kKeeperY = -215, kDefenceY = -110, kMidfieldY = 10, kAttackY = 150, kTopY = 185;
  std::vector<Positions> t(kFormationCount);
  // k runs on from row to row, so the order of the row calls fixes the field numbers: in _442 the
  // keeper takes index 0, the defence 1 to 4, the midfield 5 to 8 and the attack 9 and 10. The
  // rows of one formation must add up to eleven, the size of x and y.
  auto row = [](float y, std::initializer_list<float> xs, Positions& p, int& k) {
    for (float x : xs) {
      p.x[static_cast<size_t>(k)] = x;
      p.y[static_cast<size_t>(k)] = y;
      ++k;
    }
  };
  for (int f = 0; f < kFormationCount; ++f) {
    Positions& p = t[static_cast<size_t>(f)];
    // Index, id and enum value are the same number, which lets AnimarTween use id directly as an
    // index.
    p.id = f;
    p.idPos = static_cast<Posiciones>(f);
    int k = 0;
    row(kKeeperY, {0}, p, k);
    switch (p.idPos) {
      case Posiciones::_442:
        row(kDefenceY, {-165, -55, 55, 165}, p, k);
        row(kMidfieldY, {-165, -55, 55, 165}, p, k);
        row(kAttackY, {-70, 70}, p, k);
        break;
      case Posiciones::_433:
        row(kDefenceY, {-165, -55, 55, 165}, p, k);
        row(kMidfieldY, {-120, 0, 120}, p, k);
        row(kAttackY, {-150, 0, 150}, p, k);
        break;
      case Posiciones::_343:
        row(kDefenceY, {-120, 0, 120}, p, k);
        row(kMidfieldY, {-165, -55, 55, 165}, p, k);
        row(kAttackY, {-150, 0, 150}, p, k);
        break;
      case Posiciones::_334:
        row(kDefenceY, {-120, 0, 120}, p, k);
        row(kMidfieldY, {-120, 0, 120}, p, k);
        row(kAttackY, {-165, -55, 55, 165}, p, k);
        break;
      case Posiciones::_424:
        row(kDefenceY, {-165, -55, 55, 165}, p, k);
        row(kMidfieldY, {-70, 70}, p, k);
        row(kTopY - 35, {-165, -55, 55, 165}, p, k);
        break;
    }
  }
  return t;
}

void AnimarJugadoresInicial::Setup(GUIGestionLogic& logic) {
  logic_ = &logic;
  Manager* m = Game().FindPart<Manager>();
  if (m) {
    for (const Jugador& player : m->jugadores) {
      if (player.idEquipo == ID_EQUIPO_JUGADOR) {
        jugadorEquipo = player;
        break;
      }
    }
  }
  if (Game().prefs().HasKey(pref::kFormation)) {
    idPos = pref::Formation();
    id = pref::FormationLayout();
  } else {
    idPos = pref::kDefaultFormation;
    id = pref::kDefaultFormationLayout;
    pref::SetFormation(idPos);
    pref::SetFormationLayout(id);
  }
  if (jugadorEquipo.idjugador != 0) {
    for (CampoDragDropItem* s : logic.slots) {
      if (s->NumeroCampo() == jugadorEquipo.numerocampo) {
        FilledEnergiaCampo = s->spEnergia;
        lbValorGlobalAUx = s->lbGlobal;
      }
    }
    logic.FillCard(jugadorEquipo.numerocampo, FilledEnergiaCampo, lbValorGlobalAUx);
  }
  // Animar takes a view and assigns it to idPos, so it gets a copy instead of a view of the member
  // being overwritten.
  const std::string before = idPos;
  Animar(before, false);
}

void AnimarJugadoresInicial::Animar(std::string_view posId, bool /*formacion*/) {
  // Stops a layout still under way, so that two timers never advance i together.
  CancelInvoke(ANIMATE_DELAY);
  for (const Positions& p : positions) {
    if (FormationName(p.idPos) == posId) {
      id = p.id;
      break;
    }
  }
  i = 0;
  pref::SetFormationLayout(id);
  pref::SetFormation(posId);
  idPos = posId;
  InvokeRepeating(std::string(ANIMATE_DELAY), vel1, vel2, [this] { AnimarTween(); });
}

void AnimarJugadoresInicial::AnimarTween() {
  Manager* m = Game().FindPart<Manager>();
  // An index outside the table (the default 5 with an unknown name) has no
  // places to walk to: the layout ends as if it were done.
  if (i >= JugadoresIniciales.size() || id < 0 || static_cast<size_t>(id) >= positions.size()) {
    if (m) m->isCambiandoFormacion = false;
    CancelInvoke(ANIMATE_DELAY);
    return;
  }
  CampoDragDropItem* slot = JugadoresIniciales[i];
  const Positions& p = positions[static_cast<size_t>(id)];
  if (slot) {
    slot->PosicionTweenFinal = {p.x[i], p.y[i]};
    if (m && !m->isCambiandoFormacion) {
      if (AudioManager* a = Game().FindPart<AudioManager>()) a->PlaySound(AudioManager::CLIP_CARTA_PASAR);
    }
    ui::TweenOptions o;
    o.ease = ui::Ease::InOutSine;
    slot->TweenMove(slot->PosicionTweenFinal, 0.2f, std::move(o));
  }
  // Counted even for a null entry, so a missing slot costs one tick and does not stall the rest.
  i += 1;
}

}  // namespace cancha
