/*
 * Checks how captions are looked up by name and how the table behind them is read and written. All
 * tests but the last load content into a TestWorld and then ask LocalizationManager's static
 * functions, so the text they see comes from the content loaded last. The first four work on the
 * built-in content, while those on OwnTable load a tiny table of their own to provoke missing,
 * doubled and broken items. Where a test picks a language, it does so before the content is
 * loaded. The last test needs no world and checks LocalizationData's JSON in both directions.
 */
#include "localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/core/Platform.h"
#include "platform/core/Utf8.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/PadBindings.h"
#include "platform/ui/TextShaping.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace islands {
namespace {

using test::TestWorld;

// Turns a locale such as "de_DE.UTF-8" into the platform's language name through a made-up
// environment in which LANG is set and any other variable asked for is unset. The settings of the
// machine running the tests therefore do not decide the answer.
std::string LanguageOf(const std::string& lang) {
    return Platform::LanguageFromEnvironment([&](const char* name) -> std::optional<std::string> {
        // The name arrives as a char pointer, so it is made a string first; comparing it with the
        // literal directly would compare addresses.
        if (std::string(name) == "LANG") return lang;
        return std::nullopt;
    });
}

// The shop's captions as the shop panel looks them up, on four systems.
TEST(LocalizationManager, ShopCaptionsComeInTheSystemLanguageWithPortugueseInEnglish) {
    struct Case {
        const char* lang;
        // Maps the looked-up name to the caption expected for it. Both kinds of name occur:
        // English captions used as names, such as "Buy", and keys such as "shopBuy".
        std::map<std::string, std::string> captions;
    };
    // German, Arabic and Russian have a column in the table. Portuguese has none, so its case
    // expects the English texts.
    const Case cases[] = {
        {"de_DE.UTF-8",
         {{"Buy", "Kaufen"},
          {"Upgrade", "Verbessern"},
          {"Level", "Stufe"},
          {"Not enough money", "Nicht genug Geld"},
          {"shopBuy", "Kaufen"},
          {"shopUpgrade", "Verbessern"},
          {"shopLock", "Freigeschaltet ab Stufe"},
          {"shopNoMoney", "Nicht genug Geld"},
          {"shopTitle", "Laden"}}},
        {"ar_EG.UTF-8",
         {{"Buy", "شراء"},
          {"Upgrade", "ترقية"},
          {"Level", "المستوى"},
          {"Not enough money", "لا يوجد مال كافٍ"},
          {"shopBuy", "شراء"},
          {"shopUpgrade", "ترقية"},
          {"shopLock", "يُفتح في المستوى"},
          {"shopNoMoney", "لا يوجد مال كافٍ"},
          {"shopTitle", "المتجر"}}},
        {"pt_BR.UTF-8",
         {{"Buy", "Buy"},
          {"Upgrade", "Upgrade"},
          {"Level", "Level"},
          {"Not enough money", "Not enough money"},
          {"shopBuy", "Buy"},
          {"shopUpgrade", "Upgrade"},
          {"shopLock", "Unlocks at level"},
          {"shopNoMoney", "Not enough money"},
          {"shopTitle", "Shop"}}},
        {"ru_RU.UTF-8",
         {{"Buy", "Купить"},
          {"Upgrade", "Улучшить"},
          {"Level", "Уровень"},
          {"Not enough money", "Недостаточно денег"},
          {"shopBuy", "Купить"},
          {"shopUpgrade", "Улучшить"},
          {"shopLock", "Откроется на уровне"},
          {"shopNoMoney", "Недостаточно денег"},
          {"shopTitle", "Магазин"}}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that the language is set before that case's content is
        // loaded and nothing carries over from the case before.
        TestWorld w;
        w.GetEngine().GetPlatform().SetSystemLanguage(LanguageOf(c.lang));
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        for (const auto& [name, text] : c.captions)
            EXPECT_EQ(LocalizationManager::GetText(name), text) << c.lang << " " << name;
        // Must hold for the Russian case and fail for the other three, the English fallback
        // included.
        EXPECT_EQ(LocalizationManager::IsRussian(), std::string(c.lang) == "ru_RU.UTF-8");
    }
}

// A new caption must come with all seven translations and a name not yet taken, or this test fails
// and prints the name.
TEST(LocalizationManager, EveryItemOfTheBuiltInTableHasAllSevenTexts) {
    TestWorld w;
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    const LocalizationData& data = LocalizationManager::Data();
    // Keeps the loop below from passing on an empty or nearly empty table.
    ASSERT_GT(data.LocalizationItems.size(), 50u);
    std::set<std::string> names;
    for (const TextItem& item : data.LocalizationItems) {
        // insert reports false in second when the name was already there. A doubled name matters
        // because lookup takes the first item, which would leave the later one unreachable.
        EXPECT_TRUE(names.insert(item.Name).second) << "twice: " << item.Name;
        for (const std::string* text :
             {&item.EnText, &item.RuText, &item.FrenchText, &item.GermanText, &item.SpanishText,
              &item.ArabText, &item.TurkishText})
            EXPECT_FALSE(text->empty()) << item.Name;
    }
}

// What the HUD's font atlas loads: Latin with its supplement and Extended-A (French,
// German, Spanish, Turkish), Cyrillic, the Arabic vowel marks and the presentation forms
// that shaping makes.
TEST(LocalizationManager, EveryTextAsDrawnNeedsOnlyTheFontAtlassGlyphRanges) {
    // A text with a character outside these ranges, such as a curly quote (U+2019) or a line break
    // (U+000A), fails here. Either reword the text or widen both the atlas and the ranges below.
    TestWorld w;
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    for (const TextItem& item : LocalizationManager::Data().LocalizationItems) {
        for (const std::string* text :
             {&item.EnText, &item.RuText, &item.FrenchText, &item.GermanText, &item.SpanishText,
              &item.ArabText, &item.TurkishText}) {
            // The text is shaped before its characters are checked, because shaping replaces
            // Arabic letters by presentation forms. The plain letter beh, U+0628, lies in none of
            // the ranges, but its forms from U+FE8F on do.
            for (char32_t c : DecodeUtf8(ShapeForDisplay(*text))) {
                const bool covered = (c >= 0x20 && c <= 0x17F) || (c >= 0x400 && c <= 0x4FF) ||
                                     (c >= 0x64B && c <= 0x652) || c == 0x670 ||
                                     (c >= 0xFE70 && c <= 0xFEFF);
                // The cast makes the stream print the code point as a hexadecimal number.
                EXPECT_TRUE(covered)
                    << item.Name << ": U+" << std::hex << static_cast<std::uint32_t>(c);
            }
        }
    }
}

// Collects every string field that names a table item anywhere in the content.
void CollectKeys(const nlohmann::json& j, std::set<std::string>& keys) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Static, so the set is built once and shared by all the recursive calls. A new
            // content field that holds a table name has to be added here to be checked.
            static const std::set<std::string> keyFields = {"_itemName", "_tooltipNameKey",
                                                            "_tooltipActionKey", "_nameKey"};
            // A listed field whose value is not a string adds no key, but the next line still
            // searches inside it.
            if (keyFields.count(it.key()) && it->is_string()) keys.insert(it->get<std::string>());
            // Goes down into every value whatever its key. Strings, numbers and null match neither
            // branch, which ends the recursion.
            CollectKeys(*it, keys);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectKeys(e, keys);
    }
}

// Gathers names from three sources, the fixed key, the content files and the rebindable actions,
// and then looks each one up in the loaded table.
TEST(LocalizationManager, EveryNameTheContentAndCodeLookUpIsInTheTable) {
    TestWorld w;
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    std::set<std::string> keys = {"adNotification"};  // the ad countdown's fixed key
    // Walks the content directory with its subfolders. The table's own file is left out, since it
    // is what the keys are checked against.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ISLANDS_CONTENT_DIR)) {
        if (entry.path().extension() != ".json" ||
            entry.path().filename() == "LocalizationData.json")
            continue;
        std::ifstream in(entry.path());
        // With the last argument false, malformed JSON gives a discarded value instead of an
        // exception. That value is neither object nor array, so it adds no keys.
        CollectKeys(nlohmann::json::parse(in, nullptr, false), keys);
    }
    // The window's settings name each rebindable action "action<Action>".
    for (const std::string& action : w.GetEngine().Service<InputBindings>().Actions())
        keys.insert("action" + action);
    for (const std::string& action : w.GetEngine().Service<PadBindings>().Actions())
        keys.insert("action" + action);
    // Shows that the gathering found something; with an almost empty set the loop below would
    // prove little.
    EXPECT_GT(keys.size(), 10u);
    for (const std::string& key : keys)
        EXPECT_NE(LocalizationManager::Data().GetLocalizationItem(key), nullptr) << key;
}

// Runs a test on a table given as JSON text, in a chosen language. Load has to come first in the
// test body, before any lookup.
struct OwnTable : ::testing::Test {
    TestWorld w;
    void Load(const std::string& table, const std::string& language) {
        Log::SetSink({});
        // Empties the log so that a test counting lines sees those of its own run.
        Log::Clear();
        w.File("scenes/Default.json", R"({"objects": []})");
        w.File("LocalizationData.json", table);
        w.GetEngine().GetPlatform().SetSystemLanguage(language);
        // ASSERT macros return from the function they stand in, so Load has to return void.
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    }
};

TEST_F(OwnTable, AMissingNameGivesTheNameItselfAndIsLoggedOnce) {
    Load(R"({"LocalizationItems": [{"Name": "a", "EnText": "A"}]})", "English");
    EXPECT_EQ(LocalizationManager::GetText("a"), "A");
    EXPECT_EQ(LocalizationManager::GetText("nowhere"), "nowhere");
    // The second lookup of the same name is what puts "logged once" to the test.
    EXPECT_EQ(LocalizationManager::GetText("nowhere"), "nowhere");
    int lines = 0;
    // Each line that contains the quoted name adds 1 and any other adds 0.
    for (const Log::Line& line : Log::Lines())
        lines += line.text.find("'nowhere'") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(OwnTable, TheFirstOfTwoItemsWithOneNameWinsAndNamesAreCaseSensitive) {
    Load(R"({"LocalizationItems": [
        {"Name": "k", "EnText": "first", "ArabText": "أول"},
        {"Name": "k", "EnText": "second", "ArabText": "ثان"},
        {"Name": "K", "EnText": "capital"}]})",
         "Arabic");
    EXPECT_EQ(LocalizationManager::GetText("k"), "أول");
    // "K" is found as an item of its own, so the result is its empty cell. The name stands in for
    // a missing item, not for a missing translation.
    EXPECT_EQ(LocalizationManager::GetText("K"), "");  // its Arabic cell is empty
}

TEST_F(OwnTable, ABrokenTableIsReportedWithTheFileAndEveryLookupGivesItsName) {
    // The number 3 stands where a string belongs. Loading the content still succeeds, and the
    // fault goes to the log with the item's index and field.
    Load(R"({"LocalizationItems": [{"Name": "a", "EnText": 3}]})", "English");
    EXPECT_EQ(LocalizationManager::GetText("a"), "a");
    EXPECT_TRUE(
        Log::Contains("LocalizationData.json: LocalizationItems[0].EnText is not a string"));
}

TEST_F(OwnTable, TheTableIsReadOnceSoAFileWrittenDuringTheRunChangesNothing) {
    Load(R"({"LocalizationItems": [{"Name": "a", "EnText": "old"}]})", "English");
    EXPECT_EQ(LocalizationManager::GetText("a"), "old");
    LocalizationData fresh;
    // The arguments are the name and then English, Russian, French, German, Spanish, Arabic and
    // Turkish, as the last test spells out.
    fresh.LocalizationItems.push_back(TextItem("a", "new", "", "", "", "", "", ""));
    // Writes the new table over the file the running one came from. The lookup after it must still
    // give "old", since the table in memory is left as it was.
    ASSERT_TRUE(
        LocalizationManager::UpdateLocalizationData(fresh, LocalizationManager::TablePath()));
    EXPECT_EQ(LocalizationManager::GetText("a"), "old");
    std::string error;
    std::ifstream in(LocalizationManager::TablePath());
    // The extra parentheses around the first iterator are needed; without them the line would
    // declare a function instead of reading the file.
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_EQ(LocalizationData::FromJson(written, error)->LocalizationItems,
              fresh.LocalizationItems);
}

TEST(LocalizationData, WritesTheIndentedDocumentInFieldOrderAndReadsAnyLayout) {
    LocalizationData data;
    data.LocalizationItems.push_back(TextItem("n", "en", "ru", "fr", "de", "es", "ar", "tr"));
    const std::string json = data.ToJson();
    // Compared character by character, so the field order, the four-space indent and the final
    // line break are all part of the format.
    EXPECT_EQ(json,
              "{\n    \"LocalizationItems\": [\n        {\n            \"Name\": \"n\",\n"
              "            \"EnText\": \"en\",\n            \"RuText\": \"ru\",\n"
              "            \"FrenchText\": \"fr\",\n            \"GermanText\": \"de\",\n"
              "            \"SpanishText\": \"es\",\n            \"ArabText\": \"ar\",\n"
              "            \"TurkishText\": \"tr\"\n        }\n    ]\n}\n");
    std::string error;
    // The same item on one line with TurkishText first: reading goes by field name and depends on
    // neither order nor white space.
    const auto compact = LocalizationData::FromJson(
        R"({"LocalizationItems":[{"TurkishText":"tr","Name":"n","EnText":"en","RuText":"ru","FrenchText":"fr","GermanText":"de","SpanishText":"es","ArabText":"ar"}]})",
        error);
    ASSERT_TRUE(compact) << error;
    EXPECT_EQ(compact->LocalizationItems, data.LocalizationItems);
    // In turn: an array at the top, no item list, an object in place of the list, text that is not
    // JSON, and an item that is not an object.
    for (const char* bad :
         {"[]", "{}", "{\"LocalizationItems\": {}}", "not json", "{\"LocalizationItems\": [1]}"})
        EXPECT_FALSE(LocalizationData::FromJson(bad, error)) << bad;
}

}  // namespace
}  // namespace islands
