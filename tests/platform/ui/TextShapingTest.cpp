#include "platform/core/Utf8.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaping.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace islands {
namespace {

bool InPresentationFormsB(char32_t c) {
    return c >= 0xFE70 && c <= 0xFEFF;
}

TEST(TextShaping, TextWithoutRightToLeftLettersIsUnchanged) {
    for (const char* text : {"", "Level 3", "Магазин", "İlk yardım çantası", "a\nb"})
        EXPECT_EQ(ShapeForDisplay(text), text);
}

TEST(TextShaping, ArabicIsJoinedIntoPresentationFormsAndReversed) {
    // "إغلاق" (close): five letters, shaped into joined forms drawn right to left.
    const std::u32string shaped = DecodeUtf8(ShapeForDisplay("إغلاق"));
    ASSERT_FALSE(shaped.empty());
    for (char32_t c : shaped)
        EXPECT_TRUE(InPresentationFormsB(c)) << std::hex << static_cast<std::uint32_t>(c);
    // Visual order: the first letter (alef with hamza below, isolated or final form U+FE87/8)
    // is drawn last, at the right.
    EXPECT_TRUE(shaped.back() == 0xFE87 || shaped.back() == 0xFE88)
        << std::hex << static_cast<std::uint32_t>(shaped.back());
    // Alef joins nothing after it, so the last letter, qaf, stands alone (U+FED5) and is
    // drawn first; lam and alef merge into one ligature that joins the ghain (U+FEFC).
    EXPECT_EQ(shaped, (std::u32string{0xFED5, 0xFEFC, 0xFECF, 0xFE87}));
}

// A mark has no width and is drawn to the right of where the pen stands: just before its
// letter in drawing order, it lands over that letter.
TEST(TextShaping, VowelMarksGoJustBeforeTheirLettersToBeDrawnOverThem) {
    // "تحرّك" (move): the shadda is on the ra, the third letter.
    const std::u32string shaped = DecodeUtf8(ShapeForDisplay("تحرّك"));
    const std::u32string bare = DecodeUtf8(ShapeForDisplay("تحرك"));
    ASSERT_EQ(shaped.size(), bare.size() + 1);
    const std::size_t mark = shaped.find(U'\u0651');
    ASSERT_NE(mark, std::u32string::npos);
    // Drawn from the left: kaf, ra, ha, ta; the ra is the second glyph.
    EXPECT_EQ(mark, 1u);
    EXPECT_EQ(shaped.substr(0, mark) + shaped.substr(mark + 1), bare) << "joining unchanged";
    // "كافٍ": the kasratan of the last letter, drawn first, comes first.
    const std::u32string tanween = DecodeUtf8(ShapeForDisplay("كافٍ"));
    EXPECT_EQ(tanween.front(), U'\u064D');
}

TEST(TextShaping, NumbersStayInReadingOrderInsideArabicAndEachLineIsShapedAlone) {
    const std::u32string shaped = DecodeUtf8(ShapeForDisplay("إعلان خلال 12...\nLevel"));
    const std::size_t newline = shaped.find(U'\n');
    ASSERT_NE(newline, std::u32string::npos);
    EXPECT_EQ(shaped.substr(newline + 1), U"Level");
    const std::u32string first = shaped.substr(0, newline);
    // An Arabic paragraph: the number and its dots stand at the left, digits in order.
    EXPECT_NE(first.find(U"12"), std::u32string::npos);
    EXPECT_LT(first.find(U"12"), first.find_first_of(U"\uFE8D\uFE8E\uFEDF\uFEE0"));
}

// Each letter one unit wide, a space too.
float Letters(std::string_view display) {
    return static_cast<float>(DecodeUtf8(display).size());
}

TEST(TextShaping, WrappedArabicReadsItsFirstWordsOnTheTopLine) {
    // "لا يوجد مال كافٍ": four words; a line holds two of them.
    const std::string text = "لا يوجد مال كافٍ";
    const std::vector<std::string> lines = WrapForDisplay(text, 8.0f, Letters);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], ShapeForDisplay("لا يوجد"));
    EXPECT_EQ(lines[1], ShapeForDisplay("مال كافٍ"));
    for (const std::string& line : lines) EXPECT_LE(Letters(line), 8.0f);
}

TEST(TextShaping, WrappingKeepsParagraphsAndCutsAWordWiderThanALine) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Level 3", 20.0f, {"Level 3"}},
        {"one two three", 8.0f, {"one two", "three"}},
        {"abcdefghij", 4.0f, {"abcd", "efgh", "ij"}},
        {"a b\nc", 10.0f, {"a b", "c"}},
        {"", 5.0f, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapForDisplay(c.text, c.width, Letters), c.lines) << c.text;
}

TEST(TextShaping, TheTextWidgetKeepsTheLogicalStringAndGivesTheShapedOneForDrawing) {
    test::TestWorld w;
    Text* text = w.Create("Label")->AddComponent<Text>();
    text->SetString("E: تفاعل");
    EXPECT_EQ(text->String(), "E: تفاعل");
    const std::u32string shown = DecodeUtf8(text->DisplayString());
    // A paragraph that starts with a Latin letter stays left to right: the key comes first.
    EXPECT_EQ(shown.substr(0, 3), U"E: ");
    for (char32_t c : shown.substr(3))
        EXPECT_TRUE(InPresentationFormsB(c)) << std::hex << static_cast<std::uint32_t>(c);
    text->SetString("Level");
    EXPECT_EQ(text->DisplayString(), "Level");
}

}  // namespace
}  // namespace islands
