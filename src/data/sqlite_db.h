#pragma once
// A thin, strict layer over the sqlite3 C API: one connection, prepared
// statements with bound values, columns read by name.
//
// What it is for: every statement of the store and of the upgrade chain goes
// through it, so no SQL text is ever built from values and every statement is
// finalized on every path (RAII). What it is not: an ORM or a cache.
//
// Strictness is the point: reading a column the statement does not return, or
// a value of the wrong storage class (NULL included), throws DbError instead
// of handing a zero or an empty text to the game.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace cancha {

/// A failed statement, a failed open, or a column read that does not fit.
class DbError : public std::runtime_error {
 public:
  explicit DbError(const std::string& what, int code = 0)
      : std::runtime_error(what), code_(code) {}
  /// The sqlite result code when there was one (0 otherwise).
  int code() const { return code_; }

 private:
  int code_;
};

class Database;

/// One prepared statement; finalized by the destructor.
class Statement {
 public:
  Statement(Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&&) = delete;

  /// Binds `?` placeholders, 1-based. Returns *this so binds can be chained.
  Statement& Bind(int index, int value);
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, std::string_view value);
  Statement& BindNull(int index);
  /// Binds several values to ?1, ?2, ... in order.
  template <class... Ts>
  Statement& BindAll(const Ts&... values) {
    int i = 1;
    (BindOne(i++, values), ...);
    return *this;
  }

  /// True while a row is available; false when done. A failing step throws.
  bool Step();
  /// Steps until done (for statements that return no rows).
  void Run();
  /// Rewinds for another run with new binds.
  void Reset();

  /// Reads a column of the current row by name. Throws DbError for an unknown
  /// name or a value of another storage class.
  int GetInt(std::string_view column) const;
  int64_t GetInt64(std::string_view column) const;
  std::string GetText(std::string_view column) const;
  bool IsNull(std::string_view column) const;

  const std::string& Sql() const { return sql_; }

 private:
  void BindOne(int i, int v) { Bind(i, v); }
  void BindOne(int i, int64_t v) { Bind(i, v); }
  void BindOne(int i, std::string_view v) { Bind(i, v); }
  void BindOne(int i, const std::string& v) { Bind(i, std::string_view(v)); }
  void BindOne(int i, const char* v) { Bind(i, std::string_view(v)); }
  int ColumnIndex(std::string_view column) const;
  void CheckBind(int rc, int index);

  Database* db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string sql_;
  std::vector<std::string> names_;
  bool hasRow_ = false;
};

/// One open connection; closed by the destructor.
class Database {
 public:
  Database() = default;
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Opens an existing file read-write (never creates one unless `create`).
  void Open(const std::filesystem::path& file, bool create = false);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::filesystem::path& Path() const { return path_; }

  /// Runs a statement with no values and no rows (DDL, BEGIN, COMMIT).
  void Exec(std::string_view sql);
  /// The last error text of the connection.
  std::string LastError() const;
  /// Rows changed by the last statement.
  int Changes() const;

  sqlite3* Handle() const;

  /// Test hook for fault injection: called before every step of a statement
  /// that writes (not for reads or transaction control), with the count of
  /// such steps so far (1 for the first). It may throw DbError to play a
  /// failed write. Unset by passing an empty function.
  using WriteHook = std::function<void(int writeNumber)>;
  void SetWriteHook(WriteHook hook) {
    writeHook_ = std::move(hook);
    writes_ = 0;
  }
  /// Runs the hook for one more write step; used by Statement.
  void BeforeWrite() {
    if (writeHook_) writeHook_(++writes_);
  }

 private:
  sqlite3* db_ = nullptr;
  WriteHook writeHook_;
  int writes_ = 0;
  std::filesystem::path path_;
};

/// A transaction that rolls back unless committed; nests inside another one.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool done_ = false;
};

}  // namespace cancha
