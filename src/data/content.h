#pragma once
// Building the first version of the game database from the readable content
// tables under assets/content/. The build's generator calls this and then
// runs the upgrade chain; tests call it to get files at older versions.

#include <filesystem>

namespace cancha {

class Database;

/// Creates the version-1 tables (no rows).
void CreateSchemaVersion1(Database& db);

/// Fills the version-1 tables from `contentFolder`/<table>.json, one file
/// per table ("columnas" + "filas"). Every value is checked against the
/// column's kind; a missing file, an unknown column or a value of the wrong
/// kind throws DbError naming the file and row. Runs in one transaction.
void LoadContentVersion1(Database& db, const std::filesystem::path& contentFolder);

/// Writes a complete version-1 database to `destino` (replacing it).
void WriteBaseVersion1(const std::filesystem::path& contentFolder,
                          const std::filesystem::path& destino);

}  // namespace cancha
