#include "match/watchdog.h"

#include <cstdio>

#include "match/animation_manager.h"
#include "match/game_logic.h"
#include "match/npc_partido.h"
#include "platform/anim/clip_player.h"

namespace cancha {

namespace {
std::string Segundos(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}
}  // namespace

std::string Watchdog::DescribirCola(const AnimationManager* ani) {
  if (!ani) return "no clip queue";
  std::string s = "playing ";
  const AnimacionBase* p = ani->playing();
  if (!p) {
    s += "nothing";
  } else {
    s += p->clipName.empty() ? p->gameObject().name() : p->clipName;
    if (p->aeAnimation) {
      const anim::ClipDef* def = p->aeAnimation->Current();
      s += " (" + Segundos(p->aeAnimation->Time()) + "/" + (def ? Segundos(def->length) : std::string("?")) + " s";
      s += p->terminado() ? ", finished)" : ")";
    } else if (p->terminado()) {
      s += " (finished)";
    }
  }
  s += "; queued: [";
  bool primero = true;
  for (const AnimacionConJugador& e : ani->colaAnimaciones) {
    if (!primero) s += ", ";
    primero = false;
    s += NombreAnimClip(e.clip);
  }
  s += "]";
  return s;
}

bool Watchdog::Comprobar(const GameLogic& gl, double ahora) {
  if (parado_) return false;
  auto* npc = dynamic_cast<NPCPartido*>(gl.maquinaEventos());
  if (npc && npc->isDestroyed()) npc = nullptr;
  std::string problema;
  if (npc) {
    sinMaquina_ = false;
    if (ahora - npc->stateStart() > limite_) {
      problema = "state " + std::string(NombreEstadoPartido(npc->CurrentStateID())) + " for " +
                 Segundos(ahora - npc->stateStart()) + " s";
    } else if (!npc->esperaActual().empty() && ahora - npc->waitStart() > limite_) {
      problema = "wait '" + npc->esperaActual() + "' in " +
                 std::string(NombreEstadoPartido(npc->CurrentStateID())) + " for " +
                 Segundos(ahora - npc->waitStart()) + " s";
    }
  } else if (!gl.esFinPartido) {
    if (!sinMaquina_) {
      sinMaquina_ = true;
      desdeSinMaquina_ = ahora;
    } else if (ahora - desdeSinMaquina_ > limite_) {
      problema = std::string("no event machine for ") + Segundos(ahora - desdeSinMaquina_) + " s" +
                 (gl.descansoEnCurso() ? " (half-time routine waiting)" : "");
    }
  }
  if (problema.empty()) return true;
  parado_ = true;
  informe_ = "watchdog: " + problema + " at t=" + Segundos(ahora) + " (minute " +
             std::to_string(gl.tiempoPartido) + ", half " + std::to_string(gl.numeroParte) + ", score " +
             std::to_string(gl.golesJugador) + "-" + std::to_string(gl.golesCPU) + ")";
  if (npc && !npc->esperaActual().empty()) informe_ += "; waiting for " + npc->esperaActual();
  informe_ += "; clips: " + DescribirCola(gl.aniManager);
  return false;
}

}  // namespace cancha
