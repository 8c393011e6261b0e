#include "data/content.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/sqlite_db.h"

namespace cancha {

namespace {

enum class Tipo { Entero, Texto };

struct Columna {
  const char* nombre;
  Tipo tipo;
};

struct TablaV1 {
  const char* nombre;
  std::vector<Columna> columnas;  // physical order
};

// The version-1 schema. Text columns are declared TEXT so that numbers
// written into them come back as text; every column is NOT NULL because the
// store's readers refuse NULLs anyway.
const std::vector<TablaV1>& SchemaV1() {
  static const std::vector<TablaV1> kTables = {
      {"jugadores",
       {{"habilidad1", Tipo::Entero},        {"habilidad2", Tipo::Entero},
        {"habilidad3", Tipo::Entero},        {"piel", Tipo::Texto},
        {"preciopoder", Tipo::Entero},       {"numerocampo", Tipo::Entero},
        {"estrellas", Tipo::Entero},         {"nivelmaximo", Tipo::Entero},
        {"experienciaactual", Tipo::Entero}, {"experienciamaxima", Tipo::Entero},
        {"energiaactual", Tipo::Entero},     {"energiamaxima", Tipo::Entero},
        {"nivelactual", Tipo::Entero},       {"idjugador", Tipo::Entero},
        {"idequipo", Tipo::Entero},          {"nombre", Tipo::Texto},
        {"foto", Tipo::Texto},               {"posicion", Tipo::Texto},
        {"estitular", Tipo::Texto},          {"preciomoneda", Tipo::Entero},
        {"valor", Tipo::Entero},             {"velocidad", Tipo::Entero},
        {"defensa", Tipo::Entero},           {"pase", Tipo::Entero},
        {"regate", Tipo::Entero},            {"disparo", Tipo::Entero}}},
      {"equipos",
       {{"poder", Tipo::Entero},
        {"dificultad", Tipo::Texto},
        {"camiseta", Tipo::Texto},
        {"cantidadpremio", Tipo::Entero},
        {"premio", Tipo::Texto},
        {"ganado", Tipo::Entero},
        {"idequipo", Tipo::Entero},
        {"nombre", Tipo::Texto},
        {"idtorneo", Tipo::Entero},
        {"escudo", Tipo::Texto}}},
      {"torneos",
       {{"preciodesbloqueo", Tipo::Entero},
        {"mercadobloqueado", Tipo::Entero},
        {"activo", Tipo::Entero},
        {"minutos", Tipo::Texto},
        {"bloqueado", Tipo::Entero},
        {"idtorneo", Tipo::Entero},
        {"nombre", Tipo::Texto},
        {"premios", Tipo::Entero}}},
      {"habilidades",
       {{"poder", Tipo::Texto},
        {"energia", Tipo::Entero},
        {"idhabilidad", Tipo::Entero},
        {"nombre", Tipo::Texto},
        {"bonificacion", Tipo::Entero},
        {"atributo", Tipo::Texto}}},
      {"playerpref",
       {{"poder", Tipo::Entero},
        {"monedas", Tipo::Entero},
        {"botellasazules", Tipo::Entero},
        {"botellasrojas", Tipo::Entero},
        {"fichajetorneo", Tipo::Entero},
        {"iddaily", Tipo::Entero},
        {"database_version", Tipo::Entero}}},
      {"dailyreward",
       {{"iddaily", Tipo::Entero}, {"tiporeward", Tipo::Texto}, {"cantidadreward", Tipo::Entero}}},
  };
  return kTables;
}

// Table and column names come from the fixed schema above, never from the
// content files, so composing the DDL and INSERT texts from them is safe.
std::string Ddl(const TablaV1& t) {
  std::string sql = "CREATE TABLE ";
  sql += t.nombre;
  sql += "(";
  for (size_t i = 0; i < t.columnas.size(); ++i) {
    if (i) sql += ", ";
    sql += t.columnas[i].nombre;
    sql += t.columnas[i].tipo == Tipo::Entero ? " INTEGER NOT NULL" : " TEXT NOT NULL";
  }
  sql += ");";
  return sql;
}

std::string Insert(const TablaV1& t) {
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

void LoadContentVersion1(Database& db, const std::filesystem::path& carpeta) {
  Transaction tx(db);
  for (const auto& t : SchemaV1()) {
    const auto file = carpeta / (std::string(t.nombre) + ".json");
    std::ifstream in(file);
    if (!in) throw DbError("content table missing: " + file.string());
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
      throw DbError("content table " + file.string() + " is not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("columnas") || !doc.contains("filas") ||
        !doc["columnas"].is_array() || !doc["filas"].is_array())
      throw DbError(file.string() + ": needs the arrays \"columnas\" and \"filas\"");
    const auto& cols = doc["columnas"];
    const auto& filas = doc["filas"];
    // Map the file's column order onto the schema's; every schema column
    // must be present exactly once.
    std::vector<int> indice(t.columnas.size(), -1);
    for (size_t c = 0; c < cols.size(); ++c) {
      if (!cols[c].is_string()) throw DbError(file.string() + ": column names must be text");
      std::string name = cols[c].get<std::string>();
      bool found = false;
      for (size_t s = 0; s < t.columnas.size(); ++s) {
        if (name == t.columnas[s].nombre) {
          if (indice[s] != -1) throw DbError(file.string() + ": column '" + name + "' twice");
          indice[s] = static_cast<int>(c);
          found = true;
        }
      }
      if (!found) throw DbError(file.string() + ": unknown column '" + name + "'");
    }
    for (size_t s = 0; s < t.columnas.size(); ++s)
      if (indice[s] == -1)
        throw DbError(file.string() + ": column '" + t.columnas[s].nombre + "' missing");

    Statement st(db, Insert(t));
    int n = 0;
    for (const auto& fila : filas) {
      ++n;
      if (!fila.is_array() || fila.size() != cols.size())
        throw DbError(file.string() + ": row " + std::to_string(n) + " has the wrong length");
      st.Reset();
      for (size_t s = 0; s < t.columnas.size(); ++s) {
        const auto& v = fila[static_cast<size_t>(indice[s])];
        if (t.columnas[s].tipo == Tipo::Entero) {
          if (!v.is_number_integer())
            throw DbError(file.string() + ": row " + std::to_string(n) + " column '" +
                          t.columnas[s].nombre + "' must be an integer");
          st.Bind(static_cast<int>(s + 1), v.get<int64_t>());
        } else {
          if (!v.is_string())
            throw DbError(file.string() + ": row " + std::to_string(n) + " column '" +
                          t.columnas[s].nombre + "' must be text");
          st.Bind(static_cast<int>(s + 1), std::string_view(v.get_ref<const std::string&>()));
        }
      }
      st.Run();
    }
  }
  tx.Commit();
}

void WriteBaseVersion1(const std::filesystem::path& carpeta,
                          const std::filesystem::path& destino) {
  std::error_code ec;
  std::filesystem::remove(destino, ec);
  Database db;
  db.Open(destino, /*crear=*/true);
  CreateSchemaVersion1(db);
  LoadContentVersion1(db, carpeta);
}

}  // namespace cancha
