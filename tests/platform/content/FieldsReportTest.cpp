/*
 * Reads a small JSON list through Fields and checks that a mistake found inside a record is filed
 * under that record's path, while a report made outside reading is dropped.
 */
#include "platform/content/AssetDatabase.h"
#include "platform/content/Fields.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace islands {
namespace {

struct Part {
    std::string name;
    void Describe(Fields& f) {
        f.Field("name", name);
        if (name == "bad") f.Report("name", "not a usable name");
    }
};

TEST(Fields, ReportsAMistakeAtThePathOfTheRecordBeingRead) {
    const nlohmann::json j =
        nlohmann::json::parse(R"({"parts": [{"name": "ok"}, {"name": "bad"}]})");
    AssetDatabase assets;
    Fields f(&j, &assets);
    std::vector<Part> parts;
    f.Field("parts", parts);
    // The list is finished by now, so the path is back at the root and the empty name leaves an
    // empty field.
    f.Report("", "whole record");
    EXPECT_EQ(f.Assets(), &assets);
    ASSERT_EQ(f.Errors().size(), 2u);
    EXPECT_EQ(f.Errors()[0].field, "parts[1].name");
    EXPECT_EQ(f.Errors()[0].message, "not a usable name");
    EXPECT_EQ(f.Errors()[1].field, "");

    Fields operations("Play");
    operations.Report("x", "ignored outside reading");
    EXPECT_TRUE(operations.Errors().empty());
    EXPECT_EQ(operations.Assets(), nullptr);
}

}  // namespace
}  // namespace islands
