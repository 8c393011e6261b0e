#pragma once
// Shared pieces of the data tests: a scratch folder per test, where the
// shipped database and the content tables are, and a full dump of a
// database file for comparing two of them.

#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "temp_dir.h"

namespace cancha::test {


inline std::filesystem::path BuildAssets() {
  if (const char* env = std::getenv("CANCHA_BUILD_ASSETS_DIR"); env && *env) return env;
  return CANCHA_TEST_BUILD_ASSETS;
}
inline std::filesystem::path SourceAssets() {
  if (const char* env = std::getenv("CANCHA_ASSETS_DIR"); env && *env) return env;
  return CANCHA_TEST_SOURCE_ASSETS;
}
inline std::filesystem::path ShippedDb() { return BuildAssets() / "SoccerGamedatabase.db"; }
inline std::filesystem::path ContentDir() { return SourceAssets() / "content"; }

/// Every table of a database: its column names and its rows as text, rows in
/// rowid order. Comparing two dumps compares schema and content.
struct TableDump {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  bool operator==(const TableDump&) const = default;
};
using DbDump = std::map<std::string, TableDump>;

inline DbDump Dump(const std::filesystem::path& file) {
  DbDump out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return out;
  }
  std::vector<std::string> tables;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1,
                     &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW)
    tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  for (const auto& t : tables) {
    TableDump d;
    sqlite3_prepare_v2(db, ("SELECT * FROM " + t + " ORDER BY rowid").c_str(), -1, &st, nullptr);
    int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) d.columns.emplace_back(sqlite3_column_name(st, i));
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < n; ++i) {
        const unsigned char* v = sqlite3_column_text(st, i);
        // Keep the storage class in the dump: 0 and '0' must not compare equal.
        row.push_back(std::to_string(sqlite3_column_type(st, i)) + ":" +
                      (v ? reinterpret_cast<const char*>(v) : "NULL"));
      }
      d.rows.push_back(std::move(row));
    }
    sqlite3_finalize(st);
    out[t] = std::move(d);
  }
  sqlite3_close(db);
  return out;
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::string s;
  FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return s;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

}  // namespace cancha::test
