/*
 * Wraps one SQLite connection: run() prepares a statement, binds its values, steps through the
 * rows and copies them out, so a result stays good after the statement is gone. SQLite's failures
 * come back as SqlError values built by errorOf(), not as exceptions. After a write, run() counts
 * the changed rows and may call afterWrite_. unreadableDatabase() uses the same class on a
 * read-only connection of its own to look for damage in a file.
 */
#include "platform/core/sql_database.hpp"

#include <sqlite3.h>

namespace vh {

namespace {
constexpr int kBusyTimeoutMs = 1000;

// Call it before anything else touches db, because SQLite keeps only the latest error of a
// connection. With no connection the code's general text has to do.
SqlError errorOf(sqlite3* db, int code, const std::string& what) {
  SqlError e;
  e.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  const int extended = db != nullptr ? sqlite3_extended_errcode(db) : code;
  e.details = what + " failed with code " + std::to_string(extended) + " (" + sqlite3_errstr(extended) + ")";
  return e;
}

// Finalizes on each way out of run(); a null stmt, left by a failed prepare, is harmless.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};
}  // namespace

std::optional<std::string> SqlRow::text(const std::string& column) const {
  auto it = columns.find(column);
  if (it == columns.end() || std::holds_alternative<std::monostate>(it->second)) return std::nullopt;
  return toText(it->second);
}

std::optional<std::int64_t> SqlRow::integer(const std::string& column) const {
  auto it = columns.find(column);
  if (it == columns.end()) return std::nullopt;
  if (const auto* i = std::get_if<std::int64_t>(&it->second)) return *i;
  if (const auto* d = std::get_if<double>(&it->second)) {
    // 2^63 is exact as a double; anything from there on (or NaN) has no
    // 64-bit whole part, and turning it into one is undefined.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(*d >= -kLimit && *d < kLimit)) return std::nullopt;
    // Drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<std::int64_t>(*d);
  }
  return std::nullopt;
}

std::string toText(const SqlValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) {
    std::string s = std::to_string(*d);
    // std::to_string writes six decimals: 2.500000 is cut to 2.5, and 3.000000 to a 3 with a bare
    // point, removed next. Smaller fractions are lost, so 0.0000001 gives 0.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return "";
}

SqlDatabase::~SqlDatabase() { close(); }

std::optional<SqlError> SqlDatabase::open(const std::filesystem::path& file, bool readOnly) {
  // The old connection goes first, so after a failed open there is none and run() answers with an
  // error.
  close();
  const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    SqlError e = errorOf(db, rc, "opening the database file");
    // SQLite usually hands out a handle even when opening fails; it must be closed, but only after
    // errorOf() has read the message.
    sqlite3_close(db);
    return e;
  }
  // Another program holding the file for a moment must not cost a score:
  // wait up to a second for its lock before giving up.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  db_ = db;
  return std::nullopt;
}

void SqlDatabase::close() {
  if (db_ != nullptr) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

SqlResult SqlDatabase::run(const std::string& sql, const std::vector<SqlValue>& params) {
  SqlResult result;
  if (db_ == nullptr) {
    result.error = SqlError{"no database connection", "the database file could not be opened"};
    return result;
  }
  Statement s;
  // Only the first statement in sql is compiled; SQLite leaves the rest unread.
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &s.stmt, nullptr);
  if (rc != SQLITE_OK) {
    result.error = errorOf(db_, rc, "preparing a statement");
    return result;
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    const SqlValue& v = params[i];
    if (const auto* n = std::get_if<std::int64_t>(&v)) rc = sqlite3_bind_int64(s.stmt, index, *n);
    else if (const auto* d = std::get_if<double>(&v)) rc = sqlite3_bind_double(s.stmt, index, *d);
    else if (const auto* t = std::get_if<std::string>(&v))
      rc = sqlite3_bind_text(s.stmt, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
    else rc = sqlite3_bind_null(s.stmt, index);
    if (rc != SQLITE_OK) {
      result.error = errorOf(db_, rc, "binding a value");
      return result;
    }
  }
  for (;;) {
    rc = sqlite3_step(s.stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      result.error = errorOf(db_, rc, "running a statement");
      // No partial answer: rows read before the failure are dropped.
      result.rows.clear();
      return result;
    }
    SqlRow row;
    const int n = sqlite3_column_count(s.stmt);
    for (int c = 0; c < n; ++c) {
      const std::string name = sqlite3_column_name(s.stmt, c);
      SqlValue v;
      switch (sqlite3_column_type(s.stmt, c)) {
        case SQLITE_INTEGER: v = static_cast<std::int64_t>(sqlite3_column_int64(s.stmt, c)); break;
        case SQLITE_FLOAT: v = sqlite3_column_double(s.stmt, c); break;
        case SQLITE_NULL: break;
        default: {
          const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, c));
          // The length is asked for after the text, as SQLite wants, and keeps zero bytes inside
          // the value. Blobs come this way too.
          v = std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s.stmt, c)));
        }
      }
      // Of two columns with one name the map keeps the last; order and values keep both.
      row.columns[name] = v;
      row.order.push_back(name);
      row.values.push_back(v);
    }
    result.rows.push_back(std::move(row));
  }
  if (sqlite3_stmt_readonly(s.stmt) == 0) {
    result.changes = sqlite3_changes64(db_);
    // Autocommit is off inside an open transaction, when the change isn't final, and afterWrite_
    // is then not called.
    if (afterWrite_ && sqlite3_get_autocommit(db_) != 0) afterWrite_();
  }
  return result;
}

std::optional<SqlError> unreadableDatabase(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing file is no damage, and a read-only open would fail on it.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  SqlDatabase db;
  if (std::optional<SqlError> error = db.open(file, true)) return error;
  // SQLite reads little on opening, so a file that is no database may show only here. A sound one
  // gives a single row, ok.
  SqlResult check = db.run("PRAGMA quick_check");
  if (!check.ok()) return check.error;
  const std::optional<std::string> verdict =
      check.rows.empty() || check.rows.front().order.empty() ? std::nullopt
                                                             : check.rows.front().text(check.rows.front().order.front());
  if (verdict != "ok") {
    return SqlError{"database disk image is malformed", "checking the file found: " + verdict.value_or("nothing")};
  }
  // A file cut inside its last page reads as whole (SQLite fills the rest
  // with zeros): it is shorter than the pages it says it has.
  SqlResult pages = db.run("PRAGMA page_count"), size = db.run("PRAGMA page_size");
  const auto first = [](const SqlResult& r, const char* column) {
    return r.ok() && !r.rows.empty() ? r.rows.front().integer(column) : std::nullopt;
  };
  const std::optional<std::int64_t> count = first(pages, "page_count"), bytes = first(size, "page_size");
  const auto length = std::filesystem::file_size(file, ec);
  // With 10 pages of 4096 bytes the file must hold 40960; one of 39000 is reported. A longer file
  // passes, and so does one whose size can't be read.
  if (count && bytes && !ec && static_cast<std::uintmax_t>(*count * *bytes) > length) {
    return SqlError{"database disk image is malformed", "the file is cut short: " + std::to_string(length) + " of " +
                                                            std::to_string(*count * *bytes) + " bytes"};
  }
  return std::nullopt;
}

}  // namespace vh
