/*
 * Opens the store, prints its path and any notice, then its version and one row count per table,
 * and turns the outcome into an exit code. The state returned by Open is kept to the end because
 * it affects both the error text and that code.
 */
#include "data/db_info.h"

#include "data/cargar_bbdd.h"

#include <utility>

namespace cancha {

namespace {
// A table name cannot be bound, so each count is its own fixed statement.
constexpr std::pair<const char*, const char*> kCounts[] = {
    {"jugadores", "SELECT count(*) AS n FROM jugadores;"},
    {"equipos", "SELECT count(*) AS n FROM equipos;"},
    {"torneos", "SELECT count(*) AS n FROM torneos;"},
    {"habilidades", "SELECT count(*) AS n FROM habilidades;"},
    {"playerpref", "SELECT count(*) AS n FROM playerpref;"},
    {"dailyreward", "SELECT count(*) AS n FROM dailyreward;"},
    {"estadisticas", "SELECT count(*) AS n FROM estadisticas;"},
};
}  // namespace

int PrintDbInfo(std::ostream& out) {
  CargarBBDD store;
  CargarBBDD::OpenState estado = store.Open();
  out << "database: " << store.WorkingPath().string() << "\n";
  if (!store.LastNotice().empty()) out << "notice: " << store.LastNotice() << "\n";
  // Failure is decided by IsOpen alone; `estado` only adds the explanation.
  if (!store.IsOpen()) {
    out << "error: the database could not be opened"
        << (estado == CargarBBDD::OpenState::NewerVersion
                ? " (it was written by a newer version of the game and is left untouched)"
                : "")
        << "\n";
    return 1;
  }
  try {
    out << "version: " << store.GetVersionActualBD() << "\n";
    for (const auto& [table, sql] : kCounts) {
      Statement st(store.Db(), sql);
      // The statement must be stepped onto its row before `n` can be read; count(*) yields one row
      // even for an empty table.
      st.Step();
      out << "  " << table << ": " << st.GetInt("n") << " rows\n";
    }
  } catch (const std::exception& e) {
    out << "error: " << e.what() << "\n";
    return 1;
  }
  // After a failed upgrade the store may still be open, so the report is printed in full but the
  // exit code is 1.
  return estado == CargarBBDD::OpenState::UpgradeFailed ? 1 : 0;
}

}  // namespace cancha
