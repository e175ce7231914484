/*
 * Wraps one SQLite connection and its prepared statements, turning failed opens, prepares, binds
 * and steps into exceptions. A statement is compiled, given its values by start, then stepped row
 * by row, and columns are read between steps. The one-shot helpers build a temporary statement on
 * the shared connection and finalise it on return, even when something throws.
 */
#include "tools/gameservice/Database.h"

#include <sqlite3.h>

#include <stdexcept>

#include "tools/gameservice/Utf8.h"

namespace gameservice {

namespace {
// SQLite keeps only the connection's latest error, so call this before any other call on db.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}
}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : _db(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_stmt, nullptr) != SQLITE_OK)
    fail(db, "prepare");
}

Statement::~Statement() {
  sqlite3_finalize(_stmt);
}

bool Statement::start(const std::vector<SqlValue>& values) {
  // SQLite refuses to bind to a statement that is mid-run, so the reset comes first. It keeps old
  // bindings, hence the clear: a shorter list leaves the remaining parameters NULL.
  sqlite3_reset(_stmt);
  sqlite3_clear_bindings(_stmt);
  int i = 1;
  for (const auto& v : values) {
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(v)) {
      rc = sqlite3_bind_null(_stmt, i);
    } else if (auto n = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(_stmt, i, *n);
    } else if (auto d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(_stmt, i, *d);
    } else {
      const auto& s = std::get<std::string>(v);
      // SQLITE_TRANSIENT makes SQLite copy the bytes, since values may be gone before next is
      // called.
      rc = sqlite3_bind_text(_stmt, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(_db, "bind");
    ++i;
  }
  return step();
}

// Not to be called again after false: SQLite would run the statement afresh.
bool Statement::next() {
  return step();
}

bool Statement::step() {
  int rc = sqlite3_step(_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(_db, "step");
}

std::int64_t Statement::integer(int column) const {
  return sqlite3_column_int64(_stmt, column);
}

std::string Statement::text(int column) const {
  auto p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
  if (!p) return std::string();
  // Rows stored before uploads were checked may hold bytes that no JSON reply can carry.
  return Utf8::repaired(std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(_stmt, column))));
}

// Ask before text or integer, whose conversions can make the column's type undefined.
bool Statement::isNull(int column) const {
  return sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

Database::Database(const std::filesystem::path& file) {
  if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string msg = _db ? sqlite3_errmsg(_db) : "out of memory";
    // A throwing constructor gets no destructor call, so the handle is closed here, after its
    // message is copied.
    sqlite3_close(_db);
    throw std::runtime_error("open " + file.string() + ": " + msg);
  }
  sqlite3_busy_timeout(_db, 2000);
}

Database::~Database() {
  sqlite3_close(_db);
}

void Database::exec(std::string_view sql) {
  char* err = nullptr;
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  std::string copy(sql);
  if (sqlite3_exec(_db, copy.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown";
    sqlite3_free(err);
    throw std::runtime_error("exec: " + msg);
  }
}

void Database::run(std::string_view sql, const std::vector<SqlValue>& values) {
  Statement s(_db, sql);
  s.start(values);
}

std::optional<std::int64_t> Database::integer(std::string_view sql, const std::vector<SqlValue>& values) {
  Statement s(_db, sql);
  if (!s.start(values) || s.isNull(0)) return std::nullopt;
  return s.integer(0);
}

std::int64_t Database::lastInsertId() const {
  return sqlite3_last_insert_rowid(_db);
}

}  // namespace gameservice
