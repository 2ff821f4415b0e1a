#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "city/SqlDataBaseDelegate.h"
#include "city/SqlRows.h"

struct sqlite3;

// A thin wrapper over one SQLite connection. Failures come back as answers
// (false, an empty list); the wrapper never logs and never throws.
class SqlDataBase {
 public:
  // Column name -> cell text. A NULL cell, or a cell or column name that is
  // not valid UTF-8, has no entry. The rows are views into their list.
  using Rows = SqlRows;
  using Row = SqlRows::Row;

  // The error handed to a failure callback: empty (no domain, no code) for
  // every failure this class reports.
  struct Error {
    std::string domain;
    long code = 0;
  };
  using SuccessCallback = std::function<void(const nlohmann::json&)>;
  using FailureCallback = std::function<void(const Error&)>;

  SqlDataBase() = default;
  // A connection still held is closed here, so dropping a wrapper leaks nothing.
  ~SqlDataBase();
  SqlDataBase(const SqlDataBase&) = delete;
  SqlDataBase& operator=(const SqlDataBase&) = delete;

  // Opens (or creates) the database file. On failure no connection is held.
  bool open(const std::string& path);
  // True when no connection is held afterwards; false keeps the connection.
  bool close();
  // Runs the statements in order; a failure closes the connection.
  bool execSql(const std::string& sql);
  // The rows of a query, in SQLite's order. A failing query answers an empty
  // list and keeps the connection; a query with no rows closes the connection
  // and answers std::nullopt.
  std::optional<Rows> get_table(const std::string& sql);
  // 0 when no connection is held.
  std::int64_t getLast_insert_rowid() const;

  bool isOpen() const { return db_ != nullptr; }

  std::weak_ptr<SqlDataBaseDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<SqlDataBaseDelegate> delegate) { delegate_ = std::move(delegate); }

  // The settings database: "systemSet.sqlite" in the documents folder.
  static std::string settingsDataBasePath();

  // Inserts one row into "systemSet" for "setType" 2 (name, projectorCmd) or
  // 1 (name, computerIpaddress, computerMac, is_video). Values are bound as
  // statement parameters. Success gets {"success":"yes"}, failure an empty
  // Error; any other "setType" inserts nothing and calls neither.
  static void writeDataToDataBaseSuccessFailure(const nlohmann::json& data,
                                                const SuccessCallback& success,
                                                const FailureCallback& failure);
  static void deleteSelectMessage(long selectId);
  static void getDataFromSQLDataThis_user_IDStartDataOverDataSuccessFailure(
      long sqlData, long thisUserId, long startData, long overData, const SuccessCallback& success,
      const FailureCallback& failure);
  static bool deleteDataBase();
  // Creates the "systemSet" table in the settings database if it is missing.
  static bool creartDataBase();

 private:
  void forgetConnection();
  bool insertRow(const std::string& table, const std::vector<std::string>& columns,
                 const std::vector<nlohmann::json>& values);

  sqlite3* db_ = nullptr;
  std::weak_ptr<SqlDataBaseDelegate> delegate_;
};
