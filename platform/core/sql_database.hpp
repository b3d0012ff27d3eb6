#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace vh {

using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// One result row, read by column name.
struct SqlRow {
  std::map<std::string, SqlValue> columns;
  std::vector<std::string> order;  // column names as the statement returned them
  std::vector<SqlValue> values;    // values in the same order
  std::optional<std::string> text(const std::string& column) const;
  // A whole number; a real number is cut to its whole part when it fits in
  // 64 bits, and is nothing when it does not (1e300, infinity, NaN).
  std::optional<std::int64_t> integer(const std::string& column) const;
};

struct SqlError {
  std::string message;  // the engine's short message
  std::string details;  // the extended code and what was being done
};

struct SqlResult {
  std::vector<SqlRow> rows;
  std::optional<SqlError> error;
  std::int64_t changes = 0;  // rows an INSERT, UPDATE or DELETE changed
  bool ok() const { return !error.has_value(); }
};

// A thin wrapper over one SQLite connection. Every value reaches the engine as
// a bound parameter; the statement text itself is always a fixed string.
class SqlDatabase {
 public:
  SqlDatabase() = default;
  ~SqlDatabase();
  SqlDatabase(const SqlDatabase&) = delete;
  SqlDatabase& operator=(const SqlDatabase&) = delete;

  // Opens the file, creating it when absent (or read-only, never creating).
  std::optional<SqlError> open(const std::filesystem::path& file, bool readOnly = false);
  void close();
  bool isOpen() const { return db_ != nullptr; }

  SqlResult run(const std::string& sql, const std::vector<SqlValue>& params = {});

  // Called after each statement that may have changed the file, once its
  // change is committed (no transaction left open): the file is whole then.
  void setAfterWrite(std::function<void()> hook) { afterWrite_ = std::move(hook); }

 private:
  sqlite3* db_ = nullptr;
  std::function<void()> afterWrite_;
};

// Why SQLite cannot read the database file (garbage, cut short, damaged
// pages), or nothing when it can or the file is not there. Read only: the
// file is never changed.
std::optional<SqlError> unreadableDatabase(const std::filesystem::path& file);

// Renders a value as the scenario runner and logs show it.
std::string toText(const SqlValue& value);

}  // namespace vh
