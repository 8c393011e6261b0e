/*
 * Wraps one SQLite connection, its prepared statements and nested savepoints, turning failures
 * into DbError with the SQL text attached. A Statement is prepared from an open Database, takes
 * its binds, is stepped, and has its columns read by name while a row is current. Database::Exec
 * and Transaction::Commit go through that same path, while the rollback calls SQLite directly so
 * that it cannot throw. Statements and transactions keep a pointer or reference to their Database,
 * so it must outlive them.
 */
#include "data/sqlite_db.h"

#include <sqlite3.h>

#include <climits>

namespace cancha {

namespace {
std::string Describe(sqlite3* db, std::string_view what, std::string_view sql) {
  std::string msg(what);
  if (db) {
    msg += ": ";
    msg += sqlite3_errmsg(db);
  }
  if (!sql.empty()) {
    msg += " [";
    msg += sql;
    msg += "]";
  }
  return msg;
}
}  // namespace

// ----------------------------------------------------------------- Database

Database::~Database() { Close(); }

void Database::Open(const std::filesystem::path& file, bool create) {
  Close();
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails. The message is read from it first,
    // then the handle is closed. db_ is assigned only on success, so a failed open leaves the
    // object closed.
    std::string msg = Describe(handle, "cannot open database " + file.string(), {});
    sqlite3_close(handle);
    throw DbError(msg, rc);
  }
  db_ = handle;
  path_ = file;
  // A busy file (another process) should wait a little rather than fail at once.
  sqlite3_busy_timeout(db_, 2000);
}

void Database::Close() {
  if (db_) {
    // Unlike sqlite3_close, the v2 call accepts unfinalized statements and delays freeing the
    // connection until they are gone.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void Database::Exec(std::string_view sql) {
  Statement st(*this, sql);
  st.Run();
}

std::string Database::LastError() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

int Database::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

sqlite3* Database::Handle() const { return db_; }

// ---------------------------------------------------------------- Statement

Statement::Statement(Database& db, std::string_view sql) : db_(&db), sql_(sql) {
  if (!db.IsOpen()) throw DbError("database not open [" + sql_ + "]");
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v2(db.Handle(), sql_.c_str(), static_cast<int>(sql_.size()), &stmt_,
                              &tail);
  // Empty or comment-only SQL prepares with SQLITE_OK but yields no statement, hence the second
  // test. The destructor does not run when a constructor throws, so cleanup happens here.
  if (rc != SQLITE_OK || stmt_ == nullptr) {
    std::string msg = Describe(db.Handle(), "cannot prepare", sql_);
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw DbError(msg, rc);
  }
  int n = sqlite3_column_count(stmt_);
  names_.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const char* name = sqlite3_column_name(stmt_, i);
    names_.emplace_back(name ? name : "");
  }
}

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_),
      stmt_(other.stmt_),
      sql_(std::move(other.sql_)),
      names_(std::move(other.names_)),
      hasRow_(other.hasRow_) {
  other.stmt_ = nullptr;
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::CheckBind(int rc, int index) {
  if (rc != SQLITE_OK)
    throw DbError(Describe(db_->Handle(), "cannot bind value " + std::to_string(index), sql_), rc);
}

Statement& Statement::Bind(int index, int value) {
  CheckBind(sqlite3_bind_int(stmt_, index, value), index);
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  CheckBind(sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)), index);
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the viewed text may be a
// temporary.
Statement& Statement::Bind(int index, std::string_view value) {
  CheckBind(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                              SQLITE_TRANSIENT),
            index);
  return *this;
}

Statement& Statement::BindNull(int index) {
  CheckBind(sqlite3_bind_null(stmt_, index), index);
  return *this;
}

bool Statement::Step() {
  // With no current row this is the first step of a run, so a writing statement that returns
  // several rows reaches the hook once. SQLite reports savepoint commands as read-only, which
  // keeps them out of the count.
  if (!hasRow_ && !sqlite3_stmt_readonly(stmt_)) db_->BeforeWrite();
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) {
    hasRow_ = true;
    return true;
  }
  hasRow_ = false;
  if (rc == SQLITE_DONE) return false;
  throw DbError(Describe(db_->Handle(), "statement failed", sql_), rc);
}

void Statement::Run() {
  while (Step()) {
  }
}

// sqlite3_reset keeps old bindings, so they are cleared separately; a placeholder not bound again
// is NULL.
void Statement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  hasRow_ = false;
}

int Statement::ColumnIndex(std::string_view column) const {
  if (!hasRow_) throw DbError("no current row to read '" + std::string(column) + "' [" + sql_ + "]");
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i] == column) return static_cast<int>(i);
  }
  throw DbError("no column '" + std::string(column) + "' [" + sql_ + "]");
}

int64_t Statement::GetInt64(std::string_view column) const {
  int i = ColumnIndex(column);
  // The type is tested first because sqlite3_column_int64 would silently convert NULL or text to a
  // number.
  if (sqlite3_column_type(stmt_, i) != SQLITE_INTEGER)
    throw DbError("column '" + std::string(column) + "' is not an integer [" + sql_ + "]");
  return sqlite3_column_int64(stmt_, i);
}

int Statement::GetInt(std::string_view column) const {
  int64_t v = GetInt64(column);
  if (v < INT_MIN || v > INT_MAX)
    throw DbError("column '" + std::string(column) + "' does not fit 32 bits [" + sql_ + "]");
  return static_cast<int>(v);
}

std::string Statement::GetText(std::string_view column) const {
  int i = ColumnIndex(column);
  if (sqlite3_column_type(stmt_, i) != SQLITE_TEXT)
    throw DbError("column '" + std::string(column) + "' is not text [" + sql_ + "]");
  const unsigned char* p = sqlite3_column_text(stmt_, i);
  int n = sqlite3_column_bytes(stmt_, i);
  return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
}

bool Statement::IsNull(std::string_view column) const {
  return sqlite3_column_type(stmt_, ColumnIndex(column)) == SQLITE_NULL;
}

// -------------------------------------------------------------- Transaction

// Savepoints rather than BEGIN: a savepoint at top level opens a transaction
// just like BEGIN, and inside one it nests, so a store operation that groups
// its statements can itself run inside a caller's larger unit.
Transaction::Transaction(Database& db) : db_(db) { db_.Exec("SAVEPOINT cancha_tx"); }

Transaction::~Transaction() {
  // ROLLBACK TO undoes the work but leaves the savepoint on the stack; RELEASE then removes it.
  if (!done_) {
    // Never throw from here: the rollback runs while another error unwinds.
    sqlite3_exec(db_.Handle(), "ROLLBACK TO cancha_tx; RELEASE cancha_tx;", nullptr, nullptr,
                 nullptr);
  }
}

void Transaction::Commit() {
  db_.Exec("RELEASE cancha_tx");
  // Set only after RELEASE succeeds, so a failed commit still rolls back in the destructor.
  done_ = true;
}

}  // namespace cancha
