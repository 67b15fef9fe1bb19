#include "ScratchFolder.h"
#include "localization/LoaderCSV.h"
#include "localization/LocalizationData.h"
#include "platform/settings/SettingsStore.h"
#include "support/LocalHttpServer.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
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
                          Case{R"({"values": "a"})", 200, "Response is broken."},
                          // An error page shaped like a sheet is still an error page.
                          Case{ThreeRows, 500, "the sheet answered HTTP 500"},
                          Case{ThreeRows, 404, "the sheet answered HTTP 404"},
                          Case{ThreeRows, 203, "the sheet answered HTTP 203"},
                          // Without a named row every text of the game would be its name.
                          Case{R"({"values": []})", 200, "no named row"},
                          Case{R"({"values": [[]]})", 200, "no named row"},
                          Case{R"({"values": [["", "Buy"]]})", 200, "no named row"}}) {
        ScratchFolder dir;
        const auto table = dir / "LocalizationData.json";
        std::ofstream(table) << "{\"LocalizationItems\": []}";
        LocalHttpServer server = Sheet(c.body, c.status);
        EXPECT_FALSE(LoaderCSV::LoadSpreadsheet(SettingsFor(server), table)) << c.body;
        EXPECT_TRUE(Log::Contains("Response is broken.", LogLevel::Error)) << c.body;
        EXPECT_TRUE(Log::Contains(c.line) || Log::Contains(c.line, LogLevel::Warning)) << c.body;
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
    // A key too short to be one is not cut out of words ("networ[key] error" for "k"); a
    // key of the letters of a word is cut out only where it stands whole.
    for (const char* shortKey : {"k", "e", "error"}) {
        const auto tiny = test::RunIslands(
            "localization pull --content " + (dir / "content").string(),
            "ISLANDS_SHEET_BASE_URL=http://127.0.0.1:" + std::to_string(test::ClosedPort()) +
                "/v4/spreadsheets/ ISLANDS_SHEET_ID=" + SheetId +
                " ISLANDS_SHEET_API_KEY=" + shortKey);
        EXPECT_EQ(tiny.exitCode, 1);
        EXPECT_NE(tiny.err.find("error: network error\n"), std::string::npos) << tiny.err;
    }
    // A key with a line break would add headers of its own: refused before anything is sent.
    const auto injected = test::RunIslands(
        "localization pull --content " + (dir / "content").string(),
        "ISLANDS_SHEET_BASE_URL=" + server.Url("/v4/spreadsheets/") +
            " ISLANDS_SHEET_ID=" + SheetId +
            " ISLANDS_SHEET_API_KEY=\"$(printf 'AIzaKey0123456789\\r\\nX-Injected: 1')\"");
    EXPECT_EQ(injected.exitCode, 1);
    EXPECT_NE(injected.err.find("control character"), std::string::npos) << injected.err;
    EXPECT_EQ(server.Requests().size(), 1u);
    const auto unset = test::RunIslands("localization pull --save " + (dir / "s.db").string(),
                                        "env -u ISLANDS_SHEET_API_KEY ISLANDS_SHEET_ID=x "
                                        "ISLANDS_SHEET_BASE_URL=https://x/v4/spreadsheets/");
    EXPECT_EQ(unset.exitCode, 1);
    EXPECT_NE(unset.err.find("no API key"), std::string::npos) << unset.err;
}

TEST(LoaderCSV, AHostileSheetServerEndsThePullWithinItsBoundsAndTheTableStays) {
    test::LocalHttpServer server([](const httplib::Request& req, httplib::Response& res) {
        if (req.path.find("/bomb/") == 0) {
            // Gzip's magic and more: inflated it would be far past any table.
            res.set_content(std::string("\x1f\x8b\x08\x00", 4) + std::string(1 << 16, '\0'),
                            "application/json");
            res.set_header("Content-Encoding", "gzip");
        } else {
            // 2 GB of a sheet that never ends, streamed as long as it is read.
            res.set_chunked_content_provider("application/json",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 static const std::string rows = [] {
                                                     std::string r;
                                                     while (r.size() < 64 * 1024)
                                                         r += R"(["name", "text"],)";
                                                     return r;
                                                 }();
                                                 if (offset == 0)
                                                     return sink.write("{\"values\": [", 12);
                                                 if (offset >= (std::size_t(2) << 30)) return false;
                                                 return sink.write(rows.data(), rows.size());
                                             });
        }
    });
    test::TrickleServer trickle(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"values\": [[\"a\", ",
        "\"b\", ", std::chrono::milliseconds(250));
    struct Case {
        std::string base;
        const char* says;
    };
    for (const Case& c : {Case{server.Url("/bomb/"), "encoding that was not asked for"},
                          Case{server.Url("/huge/"), "longer than 4194304 bytes"},
                          Case{trickle.Url("/v4/spreadsheets/"), "no whole answer within 2 s"}}) {
        ScratchFolder dir;
        const auto table = dir / "LocalizationData.json";
        std::ofstream(table) << "old";
        Log::Clear();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(LoaderCSV::LoadSpreadsheet({c.base, SheetId, Key, 2.0}, table));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  2.0 + 1.5)
            << c.base;
        EXPECT_TRUE(Log::Contains("network error", LogLevel::Error)) << c.base;
        EXPECT_TRUE(Log::Contains(c.says, LogLevel::Warning)) << c.base;
        EXPECT_EQ(Read(table), "old");
    }
}

TEST(LocalizationPull, ASheetOfTwoGigabytesIsReadNoFurtherThanTheLimit) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir / "content");
    std::ofstream(dir / "content/LocalizationData.json") << "old";
    LocalHttpServer server([](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(std::size_t(2) << 30, "application/json",
                                 [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     static const std::string rows(64 * 1024, ' ');
                                     if (offset == 0) return sink.write("{\"values\": [", 12);
                                     return sink.write(rows.data(), rows.size());
                                 });
    });
    // The peak memory of the pull, where the machine can tell it.
    const bool measured = std::system("test -x /usr/bin/time") == 0;
    const auto r =
        test::RunIslands("localization pull --content " + (dir / "content").string(),
                         std::string(measured ? "/usr/bin/time -f 'peak %M kB'" : "") +
                             " env ISLANDS_SHEET_BASE_URL=" + server.Url("/v4/spreadsheets/") +
                             " ISLANDS_SHEET_ID=" + SheetId + " ISLANDS_SHEET_API_KEY=" + Key);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("error: network error"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("the answer is longer than 4194304 bytes"), std::string::npos) << r.err;
    EXPECT_EQ(Read(dir / "content/LocalizationData.json"), "old");
    if (const std::size_t at = r.err.rfind("peak "); measured && at != std::string::npos) {
        // A sanitized build starts near 100 MB; the body itself is 2 GB.
        EXPECT_LT(std::stol(r.err.substr(at + 5)), 512 * 1024) << r.err;
    }
}

TEST(LocalizationPull, NeverMovesNorMakesASaveAndAnswersHelp) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir / "content");
    const std::string env =
        "ISLANDS_SHEET_BASE_URL=http://127.0.0.1:" + std::to_string(test::ClosedPort()) +
        "/v4/spreadsheets/ ISLANDS_SHEET_ID=" + SheetId + " ISLANDS_SHEET_API_KEY=" + Key;
    const std::string pull = "localization pull --content " + (dir / "content").string();
    std::ofstream(dir / "junk.db") << "not a save";
    const auto junk = test::RunIslands(pull + " --save " + (dir / "junk.db").string(), env);
    EXPECT_EQ(junk.exitCode, 2) << junk.err;
    EXPECT_EQ(Read(dir / "junk.db"), "not a save");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);
    const auto missing = test::RunIslands(pull + " --save " + (dir / "none.db").string(), env);
    EXPECT_EQ(missing.exitCode, 1) << missing.err;
    EXPECT_NE(missing.err.find("network error"), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));

    for (const char* help :
         {"localization --help", "localization pull --help", "analytics --help",
          "analytics list --help", "settings --help", "settings list --help", "settings -h"}) {
        const auto r = test::RunIslands(help);
        EXPECT_EQ(r.exitCode, 0) << help;
        EXPECT_NE(r.out.find("usage: islands "), std::string::npos) << help;
    }
}

}  // namespace
}  // namespace islands
