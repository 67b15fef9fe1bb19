#include "ScratchFolder.h"
#include "localization/LoaderCSV.h"
#include "localization/LocalizationData.h"
#include "platform/settings/SettingsStore.h"
#include "support/LocalHttpServer.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace islands {
namespace {

using test::LocalHttpServer;

constexpr const char* Key = "AIzaTestKey-0123456789abcdefghijklmnopq";  // 39 characters
constexpr const char* SheetId = "1AbCdEfGhIjKlMnOpQrStUvWxYz0123456789_-abcd";

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A sheet service that answers every values request with this body.
LocalHttpServer Sheet(std::string body, int status = 200) {
    return LocalHttpServer([body, status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    });
}

LoaderCSV::Settings SettingsFor(const LocalHttpServer& server) {
    return {server.Url("/v4/spreadsheets/"), SheetId, Key};
}

// Three rows after the header; the service leaves out the empty cells at a row's end.
constexpr const char* ThreeRows = R"({"range": "Sheet1!A2:H4", "majorDimension": "ROWS", "values": [
    ["shopBuy", "Buy", "Купить", "Acheter", "Kaufen", "Comprar", "شراء", "Satın al"],
    ["close", "Close", "Закрыть"],
    ["shopBuy", "Second", "", "", "", "", "", "", "extra"]]})";

TEST(LoaderCSV, FetchesTheValuesWithTheKeyHeaderAndWritesTheTableInSheetOrder) {
    ScratchFolder dir;
    LocalHttpServer server = Sheet(ThreeRows);
    const auto table = dir / "LocalizationData.json";
    ASSERT_TRUE(LoaderCSV::LoadSpreadsheet(SettingsFor(server), table));
    EXPECT_TRUE(Log::Contains("Localization data updated!", LogLevel::Info));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, std::string("/v4/spreadsheets/") + SheetId + "/values/A2:H");
    EXPECT_TRUE(requests[0].body.empty());
    auto header = requests[0].headers.find("X-Goog-Api-Key");
    ASSERT_NE(header, requests[0].headers.end());
    EXPECT_EQ(header->second, Key);

    std::string error;
    const auto data = LocalizationData::FromJson(Read(table), error);
    ASSERT_TRUE(data) << error;
    ASSERT_EQ(data->LocalizationItems.size(), 3u);
    EXPECT_EQ(data->LocalizationItems[0], TextItem("shopBuy", "Buy", "Купить", "Acheter", "Kaufen",
                                                   "Comprar", "شراء", "Satın al"));
    // The short row is completed with empty texts; cells past H are not read.
    EXPECT_EQ(data->LocalizationItems[1],
              TextItem("close", "Close", "Закрыть", "", "", "", "", ""));
    EXPECT_EQ(data->LocalizationItems[2].EnText, "Second");
    EXPECT_EQ(data->GetLocalizationItem("shopBuy")->EnText, "Buy");
    EXPECT_EQ(Read(table), data->ToJson());
}

TEST(LoaderCSV, AnAnswerWithoutRowsOrNoAnswerLeavesTheTableUntouched) {
    struct Case {
        const char* body;
        int status;
        const char* line;
    };
    for (const Case& c : {Case{"<html>quota</html>", 200, "Response is broken."},
                          Case{R"({"error": {"code": 403, "message": "API key not valid"}})", 403,
                               "Response is broken."},
                          Case{R"({"range": "A2:H"})", 200, "Response is broken."},
                          Case{R"({"values": [["a", 1]]})", 200, "Response is broken."},
                          Case{R"({"values": "a"})", 200, "Response is broken."}}) {
        ScratchFolder dir;
        const auto table = dir / "LocalizationData.json";
        std::ofstream(table) << "{\"LocalizationItems\": []}";
        LocalHttpServer server = Sheet(c.body, c.status);
        EXPECT_FALSE(LoaderCSV::LoadSpreadsheet(SettingsFor(server), table)) << c.body;
        EXPECT_TRUE(Log::Contains(c.line)) << c.body;
        EXPECT_FALSE(Log::Contains("Localization data updated!", LogLevel::Info));
        EXPECT_EQ(Read(table), "{\"LocalizationItems\": []}");
    }
    ScratchFolder dir;
    const auto table = dir / "LocalizationData.json";
    std::ofstream(table) << "old";
    const LoaderCSV::Settings nobody{
        "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/v4/spreadsheets/", SheetId,
        Key};
    EXPECT_FALSE(LoaderCSV::LoadSpreadsheet(nobody, table));
    EXPECT_TRUE(Log::Contains("network error"));
    EXPECT_EQ(Read(table), "old");
}

TEST(LoaderCSV, SettingsComeFromTheEnvironmentOrTheStoreAndUnsafeOnesAreRefused) {
    std::map<std::string, std::string> env = {{"ISLANDS_SHEET_API_KEY", Key}};
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    auto store = SettingsStore::InMemory();
    store->SetString("LocalizationSheetBaseUrl", "https://sheets.example.org/v4/spreadsheets/");
    store->SetString("LocalizationSheetId", SheetId);
    std::string error;
    auto settings = LoaderCSV::ReadSettings(store.get(), lookup, error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(
        LoaderCSV::RequestUrl(*settings),
        std::string("https://sheets.example.org/v4/spreadsheets/") + SheetId + "/values/A2:H");
    env["ISLANDS_SHEET_ID"] = "fromEnvironment";
    EXPECT_EQ(LoaderCSV::ReadSettings(store.get(), lookup, error)->SheetId, "fromEnvironment");

    struct Bad {
        const char* variable;
        const char* value;
        const char* says;
    };
    for (const Bad& bad :
         {Bad{"ISLANDS_SHEET_BASE_URL", "http://sheets.example.org/v4/spreadsheets/", "https"},
          Bad{"ISLANDS_SHEET_BASE_URL", "ftp://x/v4/spreadsheets/", "not an http"},
          Bad{"ISLANDS_SHEET_ID", "../../other", "sheet id"},
          Bad{"ISLANDS_SHEET_ID", "a?b=c", "sheet id"},
          Bad{"ISLANDS_SHEET_API_KEY", "", "no API key"}}) {
        auto saved = env;
        env[bad.variable] = bad.value;
        if (std::string(bad.value).empty()) env.erase(bad.variable);
        EXPECT_FALSE(LoaderCSV::ReadSettings(store.get(), lookup, error)) << bad.value;
        EXPECT_NE(error.find(bad.says), std::string::npos) << error;
        EXPECT_EQ(error.find(Key), std::string::npos);
        env = saved;
    }
    // Plain http is fine to this machine (a local test service).
    env["ISLANDS_SHEET_BASE_URL"] = "http://127.0.0.1:9/v4/spreadsheets/";
    EXPECT_TRUE(LoaderCSV::ReadSettings(store.get(), lookup, error)) << error;
}

TEST(LocalizationPull, WritesTheTableAndNoOutputEverHoldsTheKey) {
    ScratchFolder dir;
    LocalHttpServer server = Sheet(ThreeRows);
    std::filesystem::create_directories(dir / "content");
    const std::string env = "ISLANDS_SHEET_BASE_URL=" + server.Url("/v4/spreadsheets/") +
                            " ISLANDS_SHEET_ID=" + SheetId + " ISLANDS_SHEET_API_KEY=" + Key;
    const auto r =
        test::RunIslands("localization pull --verbose --content " + (dir / "content").string() +
                             " --save " + (dir / "s.db").string(),
                         env);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Localization data updated!"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("/values/A2:H"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 items"), std::string::npos) << r.out;
    EXPECT_EQ((r.out + r.err).find(Key), std::string::npos);
    std::string error;
    EXPECT_EQ(LocalizationData::FromJson(Read(dir / "content/LocalizationData.json"), error)
                  ->LocalizationItems.size(),
              3u);

    // Failures name what is wrong, never the key.
    const auto down = test::RunIslands(
        "localization pull --verbose --content " + (dir / "content").string(),
        "ISLANDS_SHEET_BASE_URL=http://127.0.0.1:" + std::to_string(test::ClosedPort()) +
            "/v4/spreadsheets/ ISLANDS_SHEET_ID=" + SheetId + " ISLANDS_SHEET_API_KEY=" + Key);
    EXPECT_EQ(down.exitCode, 1);
    EXPECT_NE(down.err.find("network error"), std::string::npos) << down.err;
    EXPECT_EQ((down.out + down.err).find(Key), std::string::npos);
    // A key that is part of the redaction mark itself still ends the scrubbing.
    const auto tiny = test::RunIslands(
        "localization pull --content " + (dir / "content").string(),
        "ISLANDS_SHEET_BASE_URL=http://127.0.0.1:" + std::to_string(test::ClosedPort()) +
            "/v4/spreadsheets/ ISLANDS_SHEET_ID=" + SheetId + " ISLANDS_SHEET_API_KEY=e");
    EXPECT_EQ(tiny.exitCode, 1);
    EXPECT_NE(tiny.err.find("n[key]twork"), std::string::npos) << tiny.err;
    const auto unset = test::RunIslands("localization pull --save " + (dir / "s.db").string(),
                                        "env -u ISLANDS_SHEET_API_KEY ISLANDS_SHEET_ID=x "
                                        "ISLANDS_SHEET_BASE_URL=https://x/v4/spreadsheets/");
    EXPECT_EQ(unset.exitCode, 1);
    EXPECT_NE(unset.err.find("no API key"), std::string::npos) << unset.err;
}

}  // namespace
}  // namespace islands
