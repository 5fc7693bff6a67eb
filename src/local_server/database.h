#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace local_server {

/// One result row, read by column number. NULL reads as 0 or as empty text.
class Row {
 public:
  explicit Row(std::vector<std::string> columns) : _columns(std::move(columns)) {}

  const std::string& Text(size_t column) const { return _columns.at(column); }
  int64_t Int(size_t column) const;

 private:
  std::vector<std::string> _columns;
};

/// SQLite refused a statement, or the file.
class DatabaseError : public std::runtime_error {
 public:
  DatabaseError(int code, const std::string& message) : std::runtime_error(message), code(code) {}

  /// The file is not a database, or a damaged one: no retry will read it.
  bool IsUnreadable() const;
  /// The disk refused to write: it is full, or failing.
  bool IsDiskRefusal() const;

  /// SQLite's result code.
  int code;
};

/// The text of a statement. Only a literal converts to it, so that no input can be written into a statement: values are
/// bound to its `?`s.
class Sql {
 public:
  consteval Sql(const char* text) : _text(text) {}

  const char* Text() const { return _text; }

 private:
  const char* _text;
};

/// The server's SQLite file. A commit has reached the disk when it returns.
class Database {
 public:
  using Value = std::variant<int64_t, std::string>;
  using Values = std::initializer_list<Value>;

  explicit Database(const std::filesystem::path& file);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  /// Runs any number of statements that take no values.
  void ExecuteScript(Sql sql);
  void Execute(Sql sql, Values values = {}) { Query(sql, values); }
  std::vector<Row> Query(Sql sql, Values values = {});
  std::optional<Row> QueryOne(Sql sql, Values values = {});
  /// How many rows the statements have changed since the file was opened.
  int64_t TotalChanges() const;

 private:
  friend class Transaction;

  /// Throws a `DatabaseError` that is unreadable where a page of the file is damaged.
  void CheckWhole();
  void Check(int status) const;

  sqlite3* _connection = nullptr;
};

/// Rolls back everything done in its scope, unless committed.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Database& _database;
};

}  // namespace local_server
