/*
 * Checks that HudFont adds a font to an ImGui atlas from a file, or falls back to the built-in one
 * when the file is missing. Glyphs are looked up only once the atlas is built.
 */
#include "platform/window/HudFont.h"

#include "platform/base/Log.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>

namespace islands {
namespace {

// Owns an ImGui context of its own for one test. It is made current because GetIO, and so Fonts(),
// reads the current context.
struct Atlas {
    Atlas() {
        context = ImGui::CreateContext();
        ImGui::SetCurrentContext(context);
    }
    ~Atlas() { ImGui::DestroyContext(context); }
    ImFontAtlas& Fonts() { return *ImGui::GetIO().Fonts; }
    ImGuiContext* context;
};

TEST(HudFont, TheSystemFontHoldsTheLettersOfEveryLanguageTheGameShows) {
    if (!std::filesystem::exists(HudFont::DefaultPath)) GTEST_SKIP() << "fonts-dejavu-core";
    Atlas atlas;
    bool fromFile = false;
    ImFont* font = HudFont::Add(atlas.Fonts(), HudFont::DefaultPath, 32.0f, fromFile);
    ASSERT_TRUE(fromFile);
    ASSERT_TRUE(atlas.Fonts().Build());
    // A, Turkish ğ and İ, Cyrillic Ж, Arabic sheen in its initial form, lam-alef, the ellipsis.
    for (const ImWchar c : {0x41, 0x11F, 0x130, 0x416, 0xFEB7, 0xFEFB, 0x2026}) {
        SCOPED_TRACE(c);
        // The plain lookup would return the fallback glyph and hide a missing letter.
        const ImFontGlyph* glyph = font->FindGlyphNoFallback(c);
        ASSERT_NE(glyph, nullptr);
        EXPECT_GT(glyph->X1 - glyph->X0, 1.0f);
    }
    // Drawn at 32 pixels, a line is about that tall.
    EXPECT_NEAR(font->CalcTextSizeA(32.0f, 1e9f, 0.0f, "Hg").y, 38.0f, 6.0f);
}

TEST(HudFont, AMissingFileFallsBackToTheBuiltInFontWithOneLine) {
    // Clears earlier lines, so the warning found below comes from this test.
    Log::Clear();
    Atlas atlas;
    bool fromFile = true;
    ImFont* font = HudFont::Add(atlas.Fonts(), "/nonexistent/Font.ttf", 24.0f, fromFile);
    EXPECT_FALSE(fromFile);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(atlas.Fonts().Build());
    EXPECT_NE(font->FindGlyphNoFallback('A'), nullptr);
    EXPECT_TRUE(Log::Contains("/nonexistent/Font.ttf", LogLevel::Warning));
}

}  // namespace
}  // namespace islands
