/*
 * Builds the version-1 database from JSON content files, with one in-code schema driving every
 * step. The same column lists produce the CREATE TABLE texts, the INSERT texts and the checks on
 * the files, so a column changed there changes all three. WriteBaseVersion1 clears the
 * destination, opens it, creates the tables and then loads them; loading needs the tables to exist
 * already. A file may list its columns in another order, because each one is matched by name and
 * bound at its schema position. Problems found in a file's content are reported as DbError.
 */
#include "data/content.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/sqlite_db.h"

namespace cancha {

namespace {

// Decides both the declared SQL type of a column and which JSON kind its values must have.
enum class Tipo { Integer, Text };

struct ContentColumn {
  const char* nombre;
  Tipo tipo;
};

struct TableV1 {
  const char* nombre;
  std::vector<ContentColumn> columnas;  // physical order
};

// The version-1 schema. Text columns are declared TEXT so that numbers
// written into them come back as text; every column is NOT NULL because the
// store's readers refuse NULLs anyway.
const std::vector<TableV1>& SchemaV1() {
  // Built once, on the first call, then shared by reference. The order of the entries is the order
  // in which tables are created and loaded, and each name is also the stem of its content file.
  static const std::vector<TableV1> kTables = {
      {"jugadores",
       {{"habilidad1", Tipo::Integer},        {"habilidad2", Tipo::Integer},
        {"habilidad3", Tipo::Integer},        {"piel", Tipo::Text},
        {"preciopoder", Tipo::Integer},       {"numerocampo", Tipo::Integer},
        {"estrellas", Tipo::Integer},         {"nivelmaximo", Tipo::Integer},
        {"experienciaactual", Tipo::Integer}, {"experienciamaxima", Tipo::Integer},
        {"energiaactual", Tipo::Integer},     {"energiamaxima", Tipo::Integer},
        {"nivelactual", Tipo::Integer},       {"idjugador", Tipo::Integer},
        {"idequipo", Tipo::Integer},          {"nombre", Tipo::Text},
        {"foto", Tipo::Text},               {"posicion", Tipo::Text},
        {"estitular", Tipo::Text},          {"preciomoneda", Tipo::Integer},
        {"valor", Tipo::Integer},             {"velocidad", Tipo::Integer},
        {"defensa", Tipo::Integer},           {"pase", Tipo::Integer},
        {"regate", Tipo::Integer},            {"disparo", Tipo::Integer}}},
      {"equipos",
       {{"poder", Tipo::Integer},
        {"dificultad", Tipo::Text},
        {"camiseta", Tipo::Text},
        {"cantidadpremio", Tipo::Integer},
        {"premio", Tipo::Text},
        {"ganado", Tipo::Integer},
        {"idequipo", Tipo::Integer},
        {"nombre", Tipo::Text},
        {"idtorneo", Tipo::Integer},
        {"escudo", Tipo::Text}}},
      {"torneos",
       {{"preciodesbloqueo", Tipo::Integer},
        {"mercadobloqueado", Tipo::Integer},
        {"activo", Tipo::Integer},
        {"minutos", Tipo::Text},
        {"bloqueado", Tipo::Integer},
        {"idtorneo", Tipo::Integer},
        {"nombre", Tipo::Text},
        {"premios", Tipo::Integer}}},
      {"habilidades",
       {{"poder", Tipo::Text},
        {"energia", Tipo::Integer},
        {"idhabilidad", Tipo::Integer},
        {"nombre", Tipo::Text},
        {"bonificacion", Tipo::Integer},
        {"atributo", Tipo::Text}}},
      {"playerpref",
       {{"poder", Tipo::Integer},
        {"monedas", Tipo::Integer},
        {"botellasazules", Tipo::Integer},
        {"botellasrojas", Tipo::Integer},
        {"fichajetorneo", Tipo::Integer},
        {"iddaily", Tipo::Integer},
        {"database_version", Tipo::Integer}}},
      {"dailyreward",
       {{"iddaily", Tipo::Integer}, {"tiporeward", Tipo::Text}, {"cantidadreward", Tipo::Integer}}},
  };
  return kTables;
}

// Table and column names come from the fixed schema above, never from the
// content files, so composing the DDL and INSERT texts from them is safe.
std::string Ddl(const TableV1& t) {
  std::string sql = "CREATE TABLE ";
  sql += t.nombre;
  sql += "(";
  for (size_t i = 0; i < t.columnas.size(); ++i) {
    if (i) sql += ", ";
    sql += t.columnas[i].nombre;
    // For `dailyreward` the finished text is "CREATE TABLE dailyreward(iddaily INTEGER NOT NULL,
    // tiporeward TEXT NOT NULL, cantidadreward INTEGER NOT NULL);".
    sql += t.columnas[i].tipo == Tipo::Integer ? " INTEGER NOT NULL" : " TEXT NOT NULL";
  }
  sql += ");";
  return sql;
}

// Names the columns in schema order with one placeholder each, so parameter s + 1 belongs to
// t.columnas[s]. The binding loop in LoadContentVersion1 relies on that. For `dailyreward` this
// ends in "(iddaily, tiporeward, cantidadreward) VALUES (?, ?, ?);".
std::string Insert(const TableV1& t) {
  std::string cols, marks;
  for (size_t i = 0; i < t.columnas.size(); ++i) {
    if (i) {
      cols += ", ";
      marks += ", ";
    }
    cols += t.columnas[i].nombre;
    marks += "?";
  }
  return std::string("INSERT INTO ") + t.nombre + " (" + cols + ") VALUES (" + marks + ");";
}

}  // namespace

void CreateSchemaVersion1(Database& db) {
  for (const auto& t : SchemaV1()) db.Exec(Ddl(t));
}

void LoadContentVersion1(Database& db, const std::filesystem::path& folder) {
  // Spans all the tables, not one each: Commit is reached only after the last file has loaded, and
  // any throw before that skips it.
  Transaction tx(db);
  for (const auto& t : SchemaV1()) {
    const auto file = folder / (std::string(t.nombre) + ".json");
    std::ifstream in(file);
    if (!in) throw DbError("content table missing: " + file.string());
    nlohmann::json doc;
    try {
      // An empty or malformed file makes the parser throw; rethrowing as DbError adds the file
      // name and gives callers one error type.
      doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
      throw DbError("content table " + file.string() + " is not valid JSON: " + e.what());
    }
    // The order of these tests matters: `contains` must succeed before the [] look-ups, since []
    // on this non-const object would insert a null for a missing key.
    if (!doc.is_object() || !doc.contains("columnas") || !doc.contains("filas") ||
        !doc["columnas"].is_array() || !doc["filas"].is_array())
      throw DbError(file.string() + ": needs the arrays \"columnas\" and \"filas\"");
    const auto& cols = doc["columnas"];
    const auto& rows = doc["filas"];
    // Map the file's column order onto the schema's; every schema column
    // must be present exactly once.
    std::vector<int> columnIndex(t.columnas.size(), -1);
    // Afterwards columnIndex[s] is the position in the file of schema column s. If a `dailyreward`
    // file lists cantidadreward, iddaily, tiporeward, the result is {1, 2, 0}.
    for (size_t c = 0; c < cols.size(); ++c) {
      if (!cols[c].is_string()) throw DbError(file.string() + ": column names must be text");
      std::string name = cols[c].get<std::string>();
      bool found = false;
      for (size_t s = 0; s < t.columnas.size(); ++s) {
        if (name == t.columnas[s].nombre) {
          // -1 doubles as "not seen yet", so any other value means an earlier entry already
          // claimed this schema column.
          if (columnIndex[s] != -1) throw DbError(file.string() + ": column '" + name + "' twice");
          columnIndex[s] = static_cast<int>(c);
          found = true;
        }
      }
      if (!found) throw DbError(file.string() + ": unknown column '" + name + "'");
    }
    // With unknown and repeated names already refused, passing this loop proves that the file has
    // exactly the schema's columns.
    for (size_t s = 0; s < t.columnas.size(); ++s)
      if (columnIndex[s] == -1)
        throw DbError(file.string() + ": column '" + t.columnas[s].nombre + "' missing");

    Statement st(db, Insert(t));
    // Counts from 1, so error messages call the first entry of "filas" row 1.
    int n = 0;
    for (const auto& row : rows) {
      ++n;
      // The length must be checked before the row is indexed: columnIndex holds positions up to
      // cols.size() - 1, and a const JSON array does no bounds check of its own.
      if (!row.is_array() || row.size() != cols.size())
        throw DbError(file.string() + ": row " + std::to_string(n) + " has the wrong length");
      // SQLite refuses new bindings on a statement that has been stepped and not reset, so this
      // comes before the binds of each row.
      st.Reset();
      for (size_t s = 0; s < t.columnas.size(); ++s) {
        const auto& v = row[static_cast<size_t>(columnIndex[s])];
        if (t.columnas[s].tipo == Tipo::Integer) {
          // No conversion takes place: 3.0, true, null and "3" are all refused for an integer
          // column.
          if (!v.is_number_integer())
            throw DbError(file.string() + ": row " + std::to_string(n) + " column '" +
                          t.columnas[s].nombre + "' must be an integer");
          // SQLite numbers its parameters from 1, while s counts from 0.
          st.Bind(static_cast<int>(s + 1), v.get<int64_t>());
        } else {
          if (!v.is_string())
            throw DbError(file.string() + ": row " + std::to_string(n) + " column '" +
                          t.columnas[s].nombre + "' must be text");
          // get_ref avoids copying the text. The view points into `doc`, which is left unchanged
          // and stays alive until after this row has run.
          st.Bind(static_cast<int>(s + 1), std::string_view(v.get_ref<const std::string&>()));
        }
      }
      st.Run();
    }
  }
  tx.Commit();
}

void WriteBaseVersion1(const std::filesystem::path& folder,
                          const std::filesystem::path& destino) {
  std::error_code ec;
  // The error_code overload does not throw, and a destination that does not exist counts as no
  // error. Tables left from an old file would clash with the CREATE TABLE texts, which have no IF
  // NOT EXISTS.
  std::filesystem::remove(destino, ec);
  Database db;
  db.Open(destino, /*crear=*/true);
  CreateSchemaVersion1(db);
  LoadContentVersion1(db, folder);
}

}  // namespace cancha
