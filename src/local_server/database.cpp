/*
 * Wraps one SQLite connection, turning its status codes into exceptions and its results into rows
 * of text. Statements with values go through Query, which prepares, binds, steps and finalises in
 * one call, so no statement outlives it. Check guards nearly all the calls that return a status,
 * and Transaction brackets a group of statements on the same connection.
 */
#include "local_server/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace local_server {
namespace {

// How long SQLite keeps trying for a lock that another connection holds before the statement fails
// as busy.
constexpr int kBusyTimeoutMilliseconds = 2000;
/// SQLite's extended result codes keep the primary one in their low byte.
constexpr int kPrimaryCode = 0xff;

int Bind(sqlite3_stmt* statement, int index, const Database::Value& value) {
  if (const auto* number = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, index, *number);
  const auto& text = std::get<std::string>(value);
  // SQLITE_STATIC means that SQLite makes no copy, so the text must stay alive until the statement
  // is finalised. Query sees to that by finalising before it returns.
  return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Row ReadRow(sqlite3_stmt* statement) {
  std::vector<std::string> columns(sqlite3_column_count(statement));
  for (int i = 0; i < std::ssize(columns); ++i) {
    // The text is asked for before its length, since reading a number as text converts it and the
    // byte count must be that of the converted form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
    if (text) columns[i].assign(text, sqlite3_column_bytes(statement, i));
  }
  return Row(std::move(columns));
}

}  // namespace

bool DatabaseError::IsUnreadable() const {
  return (code & kPrimaryCode) == SQLITE_NOTADB || (code & kPrimaryCode) == SQLITE_CORRUPT;
}

// The mask lets extended codes match too: 778, a failed write, is 0x30a, and its low byte is 10,
// SQLITE_IOERR.
bool DatabaseError::IsDiskRefusal() const {
  return (code & kPrimaryCode) == SQLITE_FULL || (code & kPrimaryCode) == SQLITE_IOERR;
}

int64_t Row::Int(size_t column) const {
  const std::string& text = Text(column);
  int64_t value = 0;
  // Reading stops at the first character that does not fit, so "12.5" gives 12. Empty text, or a
  // number too large for 64 bits, leaves the 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

Database::Database(const std::filesystem::path& file) {
  try {
    Check(sqlite3_open(file.c_str(), &_connection));
    // It holds the signing key and every account's secret id. SQLite gives its journal the same permissions.
    using std::filesystem::perms;
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    Check(sqlite3_busy_timeout(_connection, kBusyTimeoutMilliseconds));
    // In WAL mode it takes FULL to sync the log at each commit; a lower setting could lose the
    // latest ones in a power cut.
    ExecuteScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
    CheckWhole();
  } catch (const std::exception& error) {
    // The destructor does not run for a constructor that throws, so the connection is closed here.
    sqlite3_close(_connection);
    const std::string message = fmt::format("Cannot open {}: {}", file.string(), error.what());
    // The code is carried over so that IsUnreadable and IsDiskRefusal still work for the caller.
    if (const auto* refusal = dynamic_cast<const DatabaseError*>(&error)) throw DatabaseError(refusal->code, message);
    throw std::runtime_error(message);
  }
}

Database::~Database() { sqlite3_close(_connection); }

int64_t Database::TotalChanges() const { return sqlite3_total_changes64(_connection); }

void Database::ExecuteScript(Sql sql) { Check(sqlite3_exec(_connection, sql.Text(), nullptr, nullptr, nullptr)); }

std::vector<Row> Database::Query(Sql sql, Values values) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(_connection, sql.Text(), -1, &statement, nullptr));
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(statement, sqlite3_finalize);

  int index = 0;
  for (const Value& value : values) Check(Bind(statement, ++index, value));

  std::vector<Row> rows;
  int status = SQLITE_OK;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ReadRow(statement));
  // The loop ends on the last row or on an error. An error throws here, and the rows read so far
  // are dropped.
  Check(status);
  return rows;
}

std::optional<Row> Database::QueryOne(Sql sql, Values values) {
  // All rows are read before the first is picked, so a statement that may match many should limit
  // itself.
  std::vector<Row> rows = Query(sql, values);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

void Database::CheckWhole() {
  // Opening reads only the first page. Damage in any other is met by each statement that reaches it, for as long as
  // the file is used, so the whole of it is read once now.
  const std::optional<Row> verdict = QueryOne("PRAGMA quick_check(1)");
  if (!verdict || verdict->Text(0) == "ok") return;
  std::string damage = verdict->Text(0);
  std::ranges::replace(damage, '\n', ' ');
  // The check itself succeeds and reports damage as an ordinary row, so the error code has to be
  // supplied here.
  throw DatabaseError(SQLITE_CORRUPT, damage);
}

void Database::Check(int status) const {
  if (status != SQLITE_OK && status != SQLITE_DONE) throw DatabaseError(status, sqlite3_errmsg(_connection));
}

// IMMEDIATE takes the write lock at once, so a wait for another writer happens here and not
// halfway through the work. SQLite refuses a BEGIN inside an open transaction, so these cannot be
// nested.
Transaction::Transaction(Database& database) : _database(database) { _database.ExecuteScript("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  // Autocommit is back on after a commit, or after an error on which SQLite rolled back by itself;
  // then nothing is left to undo. The result of the rollback is ignored, because a destructor must
  // not throw.
  if (!sqlite3_get_autocommit(_database._connection)) {
    sqlite3_exec(_database._connection, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

// If this throws with the transaction still open, the destructor rolls it back.
void Transaction::Commit() { _database.ExecuteScript("COMMIT"); }

}  // namespace local_server
