#include "career/startup_notices.h"

#include <algorithm>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/prefs/player_prefs.h"

namespace cancha {
namespace {

StartupNotice Aviso(std::string_view clave, std::string parametro, std::string texto, bool detiene) {
  return StartupNotice{std::string(clave), {std::move(parametro)}, std::move(texto), detiene};
}

std::string WithReason(const std::string& motivo) { return motivo.empty() ? "" : " (" + motivo + ")"; }

}  // namespace

bool StartupReport::CanPlay() const {
  return std::none_of(avisos.begin(), avisos.end(), [](const StartupNotice& a) { return a.detiene; });
}

void PendingNotices::AddNotice(const StartupNotice& aviso) {
  const bool alreadyThere = std::any_of(cola.begin(), cola.end(), [&](const StartupNotice& a) {
    return a.clave == aviso.clave && a.parametros == aviso.parametros;
  });
  if (!alreadyThere) cola.push_back(aviso);
}

std::optional<StartupNotice> StoreNotice(const CargarBBDD& store) {
  using Estado = CargarBBDD::EstadoInicio;
  const std::string archivo = store.WorkingPath().string();
  const std::string carpeta = store.WorkingPath().parent_path().string();
  const std::string& motivo = store.LastReason();
  switch (store.LastState()) {
    case Estado::Abierta:
    case Estado::CopiadaNueva:
      return std::nullopt;
    case Estado::Recuperada:
      return Aviso(CargarBBDD::kNoticeDbRecovered, store.SetAsidePath().string(),
                   "your saved game " + archivo + " was damaged" + WithReason(motivo) + "; it was kept as " +
                       store.SetAsidePath().string() + " and a new career was started",
                   false);
    case Estado::VersionMasNueva:
      return Aviso(CargarBBDD::kNoticeDbNewer, archivo,
                   "your saved game " + archivo + " was made by a newer version of Cancha (database version " +
                       std::to_string(store.FoundVersion()) + "; this game knows up to " +
                       std::to_string(LATEST_DATABASE_VERSION) +
                       "); it was left untouched. Play it with the newer game, or start another career "
                       "with --data-dir DIR",
                   true);
    case Estado::SinEscritura:
      return Aviso(CargarBBDD::kNoticeFolderReadOnly, carpeta,
                   "the data folder " + carpeta + " cannot be written" + WithReason(motivo) +
                       ", so nothing could be saved; the game stops. Make it writable, or choose "
                       "another folder with --data-dir DIR",
                   true);
    case Estado::ErrorActualizacion:
      return Aviso(CargarBBDD::kNoticeDbUpgradeFailed, archivo,
                   "your saved game " + archivo + " could not be brought up to date" + WithReason(motivo) +
                       "; it was left at its last good version and the game stops",
                   true);
    case Estado::ErrorCopia:
      return Aviso(CargarBBDD::kNoticeDbCopyFailed, carpeta,
                   "the saved game could not be prepared in " + carpeta + WithReason(motivo) + "; the game stops",
                   true);
  }
  return std::nullopt;
}

StartupReport PrepareDataFiles(const std::filesystem::path& carpeta, const std::filesystem::path& enviada) {
  StartupReport informe;
  // Before anything opens a file: a temporary file is only ever half of a
  // write that never finished, and the file it was meant to replace is whole.
  informe.tempFilesRemoved = RemoveLeftoverTemps(carpeta);
  for (const auto& t : informe.tempFilesRemoved) Log("start-up: removed the leftover " + t.string());

  CargarBBDD store;
  store.Iniciar(carpeta / std::string(CargarBBDD::WORK_DB_NAME), enviada);
  if (auto aviso = StoreNotice(store)) informe.avisos.push_back(std::move(*aviso));
  store.Cerrar();
  if (!informe.CanPlay()) return informe;  // the preferences stay as found too

  const PlayerPrefs prefs(carpeta / std::string(PlayerPrefs::kFileName));
  if (!prefs.setAsideAs().empty()) {
    const std::string aparte = prefs.setAsideAs().string();
    informe.avisos.push_back(Aviso(kPrefsRecoveredNotice, aparte,
                                   "your settings file could not be read; it was kept as " + aparte +
                                       " and the default settings are used",
                                   false));
  }
  return informe;
}

StartupReport PrepareDataFiles() {
  return PrepareDataFiles(DataDir(), BuildAssetsDir() / std::string(CargarBBDD::NOMBRE_BBDD_ENVIADA));
}

}  // namespace cancha
