#include "platform/core/Utf8.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaping.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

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

TEST(TextShaping, VowelMarksAreLeftOutSoNoGlyphFallsBetweenLetters) {
    // "تحرّك" (move) with a shadda, "إعلانًا" (an ad) with a tanween.
    for (const char* text : {"تحرّك", "إعلانًا", "لا يوجد مال كافٍ"}) {
        for (char32_t c : DecodeUtf8(ShapeForDisplay(text)))
            EXPECT_TRUE(InPresentationFormsB(c) || c == U' ')
                << text << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(DecodeUtf8(ShapeForDisplay("تحرّك")).size(), 4u);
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
