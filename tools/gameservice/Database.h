#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gameservice {

/// A value bound to or read from a statement. Every outside value reaches SQL only as one of these.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

/// One prepared statement; finalised when destroyed. Not shared between threads.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  /// Binds the values to ?1, ?2, ... in order and runs to the first row. Returns false when no row.
  bool start(const std::vector<SqlValue>& values);
  /// Advances to the next row; false at the end.
  bool next();

  std::int64_t integer(int column) const;
  /// The column as text, ill-formed UTF-8 replaced (see Utf8::repaired): what is read can always be
  /// sent.
  std::string text(int column) const;
  bool isNull(int column) const;

 private:
  bool step();
  sqlite3* _db;
  sqlite3_stmt* _stmt = nullptr;
};

/// An open SQLite file. Throws std::runtime_error with SQLite's message on any failure.
/// Not thread-safe: the owner serialises access.
class Database {
 public:
  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs one or more statements without parameters (schema, transactions).
  void exec(std::string_view sql);
  /// Runs a statement with bound values and ignores its rows.
  void run(std::string_view sql, const std::vector<SqlValue>& values = {});
  /// The first column of the first row, or nothing when there is no row or it is NULL.
  std::optional<std::int64_t> integer(std::string_view sql, const std::vector<SqlValue>& values = {});
  Statement prepare(std::string_view sql) { return Statement(_db, sql); }
  std::int64_t lastInsertId() const;

 private:
  sqlite3* _db = nullptr;
};

}  // namespace gameservice
