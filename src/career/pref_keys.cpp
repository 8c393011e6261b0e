#include "career/pref_keys.h"

namespace cancha::pref {

std::string KitKey(int numEquipacion) {
  return std::string(KIT_PREFIX) + std::to_string(numEquipacion);
}

std::string EventMatchWonKey(int dia) {
  return std::string(PARTIDO_EVENTO_GANADO_PREFIJO) + std::to_string(dia);
}

void EnsureDefaults(PlayerPrefs& p) {
  if (!p.HasKey(SONIDO)) p.SetInt(SONIDO, DEFAULT_SOUND);
  if (!p.HasKey(ID_POS)) p.SetString(ID_POS, DEFAULT_ID_POS);
  if (!p.HasKey(EQUIPADA)) p.SetInt(EQUIPADA, DEFAULT_EQUIPPED);
  const std::string kit1 = KitKey(1);
  if (!p.HasKey(kit1)) p.SetString(kit1, KIT_BOUGHT_VALUE);
}

std::string NombreEquipo(const PlayerPrefs& p) { return p.GetString(NOMBRE_EQUIPO, ""); }
void SetNombreEquipo(std::string_view nombre, PlayerPrefs& p) { p.SetString(NOMBRE_EQUIPO, nombre); }

bool AbrePrimeraVez(const PlayerPrefs& p) { return p.HasKey(ABRE_PRIMERA_VEZ); }
void MarcarAbrePrimeraVez(PlayerPrefs& p) { p.SetInt(ABRE_PRIMERA_VEZ, 1); }

bool Sonido(const PlayerPrefs& p) { return p.GetInt(SONIDO, DEFAULT_SOUND) != 0; }
void SetSonido(bool activo, PlayerPrefs& p) { p.SetInt(SONIDO, activo ? 1 : 0); }

bool Auto(const PlayerPrefs& p) { return p.GetInt(AUTO, AUTO_DEFAULT) != 0; }
void SetAuto(bool automatico, PlayerPrefs& p) { p.SetInt(AUTO, automatico ? 1 : 0); }

std::string IdPos(const PlayerPrefs& p) {
  if (!p.HasKey(ID_POS)) return std::string(DEFAULT_ID_POS);
  return p.GetString(ID_POS, "");
}
void SetIdPos(std::string_view formacion, PlayerPrefs& p) { p.SetString(ID_POS, formacion); }

int Id(const PlayerPrefs& p) { return p.GetInt(ID, DEFAULT_ID); }
void SetId(int id, PlayerPrefs& p) { p.SetInt(ID, id); }

int Equipada(const PlayerPrefs& p) { return p.GetInt(EQUIPADA, DEFAULT_EQUIPPED); }
void SetEquipada(int numEquipacion, PlayerPrefs& p) { p.SetInt(EQUIPADA, numEquipacion); }

bool EquipacionComprada(int numEquipacion, const PlayerPrefs& p) {
  // Kit 1 is the one every team starts with, written or not.
  if (numEquipacion == 1 && !p.HasKey(KitKey(1))) return true;
  return p.GetString(KitKey(numEquipacion), "") == KIT_BOUGHT_VALUE;
}
void MarcarEquipacionComprada(int numEquipacion, PlayerPrefs& p) {
  p.SetString(KitKey(numEquipacion), KIT_BOUGHT_VALUE);
}

int IdJugadorRecompensa(const PlayerPrefs& p) { return p.GetInt(ID_JUGADOR_RECOMPENSA, 0); }
void SetIdJugadorRecompensa(int idJugador, PlayerPrefs& p) {
  p.SetInt(ID_JUGADOR_RECOMPENSA, idJugador);
}

bool VentanaSubirNivel(const PlayerPrefs& p) { return p.HasKey(VENTANA_SUBIR_NIVEL); }
void MarcarVentanaSubirNivel(PlayerPrefs& p) { p.SetInt(VENTANA_SUBIR_NIVEL, 1); }

std::string TiempoRestante(const PlayerPrefs& p) {
  return p.GetString(TIEMPO_RESTANTE, DEFAULT_TIME_LEFT);
}
void SetTiempoRestante(std::string_view hhmmss, PlayerPrefs& p) {
  p.SetString(TIEMPO_RESTANTE, hhmmss);
}

std::string UltimoTiempoGuardado(const PlayerPrefs& p) {
  return p.GetString(ULTIMO_TIEMPO_GUARDADO, "");
}
void SetUltimoTiempoGuardado(std::string_view hms, PlayerPrefs& p) {
  p.SetString(ULTIMO_TIEMPO_GUARDADO, hms);
}

std::string UltimoTiempoGuardadoDaily(const PlayerPrefs& p) {
  return p.GetString(ULTIMO_TIEMPO_GUARDADO_DAILY, "");
}
void SetUltimoTiempoGuardadoDaily(std::string_view fecha, PlayerPrefs& p) {
  p.SetString(ULTIMO_TIEMPO_GUARDADO_DAILY, fecha);
}

std::string UltimoTiempoGuardadoDailyReward(const PlayerPrefs& p) {
  return p.GetString(ULTIMO_TIEMPO_GUARDADO_DAILY_REWARD, "");
}
void SetUltimoTiempoGuardadoDailyReward(std::string_view fecha, PlayerPrefs& p) {
  p.SetString(ULTIMO_TIEMPO_GUARDADO_DAILY_REWARD, fecha);
}

std::vector<std::string> PartidosFinalizados(const PlayerPrefs& p) {
  std::vector<std::string> v = p.GetStringArray(PARTIDOS_FINALIZADOS);
  v.resize(FINISHED_MATCHES_KEPT);
  return v;
}
void SetPartidosFinalizados(const std::vector<std::string>& entradas, PlayerPrefs& p) {
  std::vector<std::string> v = entradas;
  v.resize(FINISHED_MATCHES_KEPT);
  p.SetStringArray(PARTIDOS_FINALIZADOS, v);
}

std::string EventName(const PlayerPrefs& p) { return p.GetString(EVENT_NAME, ""); }
void SetEventName(std::string_view nombre, PlayerPrefs& p) { p.SetString(EVENT_NAME, nombre); }

bool PartidoEventoGanado(int dia, const PlayerPrefs& p) {
  if (dia < 0 || dia >= EVENT_DAYS) return false;
  return p.GetBool(EventMatchWonKey(dia), false);
}
void SetPartidoEventoGanado(int dia, bool ganado, PlayerPrefs& p) {
  if (dia < 0 || dia >= EVENT_DAYS) return;
  p.SetBool(EventMatchWonKey(dia), ganado);
}

bool EventPrizeReceived(const PlayerPrefs& p) { return p.GetBool(EVENT_PRIZE_RECEIVED, false); }
void SetEventPrizeReceived(bool pendiente, PlayerPrefs& p) {
  p.SetBool(EVENT_PRIZE_RECEIVED, pendiente);
}

void MarkFirstTime(PlayerPrefs& p) { p.SetInt(PRIMERA_VEZ, 1); }

}  // namespace cancha::pref
