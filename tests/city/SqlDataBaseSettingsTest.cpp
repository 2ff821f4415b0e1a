/*
 * Tests the class methods of SqlDataBase that keep the settings table systemSet in a documents
 * folder. Each test points XDG_DOCUMENTS_DIR at a temporary folder, creates the table with
 * creartDataBase, writes through writeDataToDataBaseSuccessFailure and reads the file back with
 * selectRows. The write helper counts how often each callback runs, so a test can assert that
 * exactly one, or neither, was called.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CityFixtures.h"
#include "ScopedEnvironmentVariable.h"
#include "TempDir.h"
#include "city/SqlDataBase.h"

using cityfixtures::Cell;
using cityfixtures::selectRows;
using nlohmann::json;

namespace {

struct Outcome {
  int successes = 0;
  int failures = 0;
  json successValue;
  // Starts as a domain and code that the failing write is not expected to produce, so a test can
  // see that the failure callback set it.
  SqlDataBase::Error error{"unset", -1};
};

// Each callback records what it received, so one Outcome shows both how many calls came and what
// the last one carried.
Outcome write(const json& data) {
  Outcome outcome;
  SqlDataBase::writeDataToDataBaseSuccessFailure(
      data,
      [&](const json& value) {
        ++outcome.successes;
        outcome.successValue = value;
      },
      [&](const SqlDataBase::Error& error) {
        ++outcome.failures;
        outcome.error = error;
      });
  return outcome;
}

// The settings database goes to a documents folder of the test's own, which
// does not exist yet.
class SettingsDataBaseTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir / "Documents" / "systemSet.sqlite"; }

  TempDir dir;
  // Points the documents folder into dir. Members are destroyed in reverse order, so the variable
  // is restored before the folder is removed.
  ScopedEnvironmentVariable documents{"XDG_DOCUMENTS_DIR", (dir / "Documents").c_str()};
};

struct WriteCase {
  const char* what;
  json data;
  const char* columns;
  std::vector<std::vector<Cell>> expectedRows;
};

}  // namespace

TEST_F(SettingsDataBaseTest, LivesInTheDocumentsFolder) {
  EXPECT_EQ(SqlDataBase::settingsDataBasePath(), file().string());
  EXPECT_TRUE(SqlDataBase::creartDataBase());
  // A second call on an existing table must still answer true.
  EXPECT_TRUE(SqlDataBase::creartDataBase());
  EXPECT_EQ(selectRows(file(),
                       "SELECT name FROM sqlite_master WHERE type = 'table' AND name = "
                       "'systemSet'"),
            (std::vector<std::vector<Cell>>{{"systemSet"}}));
}

TEST_F(SettingsDataBaseTest, WritesOneRowWithBoundValues) {
  // The quote and semicolon would end the statement if the value were spliced into the SQL text,
  // so finding it stored verbatim shows that it was bound.
  const std::string hostile = "x'); DROP TABLE systemSet; --";
  // setType 2 stores name and projectorCmd but leaves computerMac NULL. setType 1 stores the
  // computer fields, is_video given as the text 1 is stored as integer 1, and a computer row
  // without entries reads is_video as 0.
  const std::vector<WriteCase> cases = {
      {"projector",
       {{"setType", 2}, {"name", "投影仪 '1'"}, {"projectorCmd", hostile}, {"computerMac", "m"}},
       "name, projectorCmd, computerMac",
       {{"投影仪 '1'", hostile, std::nullopt}}},
      {"computer, set type and is_video as texts",
       {{"setType", "1"},
        {"name", "pc"},
        {"computerIpaddress", "127.0.0.1"},
        {"computerMac", hostile},
        {"is_video", "1"}},
       "name, computerIpaddress, computerMac, typeof(is_video), is_video",
       {{"pc", "127.0.0.1", hostile, "integer", "1"}}},
      {"whole numbers read from JSON text keep every digit",
       json::parse(R"({"setType": 2, "name": 12345678901234567, "projectorCmd": 7})"),
       "name, projectorCmd",
       {{"12345678901234567", "7"}}},
      {"whole numbers at and past the 64-bit range",
       json::parse(R"({"setType": 2, "name": 18446744073709551615,
                       "projectorCmd": -9223372036854775808})"),
       "name, projectorCmd",
       {{"18446744073709551615", "-9223372036854775808"}}},
      {"reals stay reals",
       json::parse(R"({"setType": 2, "name": 2.5, "projectorCmd": 7.0})"),
       "name, projectorCmd",
       {{"2.5", "7.0"}}},
      {"computer with entries missing",
       {{"setType", 1}},
       "name, computerMac, is_video",
       {{std::nullopt, std::nullopt, "0"}}},
  };
  for (const auto& testCase : cases) {
    ASSERT_TRUE(SqlDataBase::creartDataBase());
    const Outcome outcome = write(testCase.data);
    EXPECT_EQ(outcome.successes, 1) << testCase.what;
    EXPECT_EQ(outcome.failures, 0) << testCase.what;
    EXPECT_EQ(outcome.successValue, (json{{"success", "yes"}})) << testCase.what;
    EXPECT_EQ(selectRows(file(), std::string("SELECT ") + testCase.columns + " FROM systemSet"),
              testCase.expectedRows)
        << testCase.what;
    // The file is removed after each case, so the next creartDataBase starts an empty table and
    // the select sees only one row.
    std::filesystem::remove(file());
  }
}

TEST_F(SettingsDataBaseTest, OtherSetTypesWriteNothingAndCallNeither) {
  ASSERT_TRUE(SqlDataBase::creartDataBase());
  // Set type 3, a missing set type, a non-numeric one and a JSON array each lead to no write and
  // no callback.
  for (const json& data : {json{{"setType", 3}, {"name", "x"}}, json{{"name", "x"}},
                           json{{"setType", "abc"}}, json::array({2})}) {
    const Outcome outcome = write(data);
    EXPECT_EQ(outcome.successes + outcome.failures, 0) << data;
  }
  EXPECT_TRUE(selectRows(file(), "SELECT * FROM systemSet").empty());
}

TEST_F(SettingsDataBaseTest, FailedInsertGivesAnEmptyError) {
  // No table yet: the insert fails.
  const Outcome outcome = write({{"setType", 2}, {"name", "x"}});
  EXPECT_EQ(outcome.successes, 0);
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.error.domain, "");
  EXPECT_EQ(outcome.error.code, 0);
}

TEST_F(SettingsDataBaseTest, RemainingClassMethodsChangeNothing) {
  ASSERT_TRUE(SqlDataBase::creartDataBase());
  ASSERT_EQ(write({{"setType", 2}, {"name", "kept"}}).successes, 1);
  // Neither call below may change the stored row or run a callback.
  SqlDataBase::deleteSelectMessage(1);
  int calls = 0;
  SqlDataBase::getDataFromSQLDataThis_user_IDStartDataOverDataSuccessFailure(
      1, 1, 0, 10, [&](const json&) { ++calls; }, [&](const SqlDataBase::Error&) { ++calls; });
  EXPECT_EQ(calls, 0);
  // deleteDataBase answers true, yet the row written earlier remains in the file.
  EXPECT_TRUE(SqlDataBase::deleteDataBase());
  EXPECT_EQ(selectRows(file(), "SELECT name FROM systemSet"),
            (std::vector<std::vector<Cell>>{{"kept"}}));
}
