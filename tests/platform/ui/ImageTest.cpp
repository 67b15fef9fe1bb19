/*
 * Checks how an Image takes its fill amount from code and from scene files, and how names in
 * content tie images to sprites and sprites to pictures. The content tests write their files into
 * a TestWorld first, then load the content and, where that succeeds, the scene, whose widgets are
 * looked up by object name.
 */
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace islands {
namespace {

using test::TestWorld;

TEST(Image, FillAmountIsClampedToZeroToOne) {
    const struct {
        float given, kept;
    } cases[] = {{0.4f, 0.4f},
                 {-0.5f, 0.0f},
                 {1.5f, 1.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f},
                 {std::nanf(""), 0.0f}};
    TestWorld w;
    auto* image = w.Create("Bar")->AddComponent<Image>();
    for (const auto& c : cases) {
        image->SetFillAmount(c.given);
        // The comparison is exact, so clamping has to give the bounds themselves. NaN equals
        // nothing, not even itself, so it must be replaced by 0 for its case to pass.
        EXPECT_EQ(image->FillAmount(), c.kept) << "given " << c.given;
    }
}

TEST(Image, ContentSetsSpriteColourAndAClampedFill) {
    TestWorld w;
    // A picture is any .png of the content, named by its file; only its place is kept.
    w.File("images/icons/Wood.png", "not decoded without a window");
    w.File("assets/sprites/Wood.json", R"({"type": "Sprite", "picture": "Wood"})");
    w.File("assets/sprites/Blank.json", R"({"type": "Sprite", "color": [0.2, 0.4, 0.6]})");
    w.File("scenes/S.json", R"({"objects": [
        {"name": "Icon", "components": [{"type": "Image", "_sprite": "Wood", "_color": [1, 0, 0, 0.5]}]},
        {"name": "Bar", "components": [{"type": "Image", "_sprite": "Blank", "_fillMethod": "Radial", "_fillAmount": 3}]},
        {"name": "Label", "components": [{"type": "Text", "_text": "12/30", "_fontSize": 0, "_alignment": "UpperRight"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* icon = w.Find<Image>("Icon");
    ASSERT_NE(icon->GetSprite(), nullptr);
    ASSERT_NE(icon->GetSprite()->GetPicture(), nullptr);
    EXPECT_EQ(icon->GetSprite()->GetPicture()->File().filename(), "Wood.png");
    EXPECT_EQ(icon->GetSprite()->Color(), glm::vec4(1.0f)) << "a picture is drawn untinted";
    EXPECT_EQ(icon->Color(), glm::vec4(1, 0, 0, 0.5f));
    auto* bar = w.Find<Image>("Bar");
    EXPECT_EQ(bar->GetSprite()->GetPicture(), nullptr);
    // The file gives three components; the alpha is filled in as 1.
    EXPECT_EQ(bar->GetSprite()->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(bar->FillMethod(), ImageFill::Radial);
    // The scene asks for 3, so a fill read from a file is clamped just as one set from code.
    EXPECT_EQ(bar->FillAmount(), 1.0f);
    auto* label = w.Find<Text>("Label");
    EXPECT_EQ(label->String(), "12/30");
    // The scene asks for a size of 0, which is raised to 1.
    EXPECT_EQ(label->FontSize(), 1.0f);
    EXPECT_EQ(label->Alignment(), TextAlignment::UpperRight);
}

TEST(Image, NamingAMissingSpriteOrPictureIsAContentError) {
    const struct {
        const char *file, *text, *message;
    } cases[] = {
        {"scenes/S.json",
         R"({"objects": [{"name": "Icon", "components": [{"type": "Image", "_sprite": "Nope"}]}]})",
         "no Sprite named 'Nope'"},
        {"assets/sprites/Wood.json", R"({"type": "Sprite", "picture": "Nope"})",
         "no Picture named 'Nope'"},
    };
    for (const auto& c : cases) {
        // Each case has a world of its own, so the first case's broken scene cannot cause the
        // second one's error.
        TestWorld w;
        w.File("images/Wood.png", "another picture");
        w.File(c.file, c.text);
        // Loading the content already fails, even when the bad name stands in a scene that was not
        // loaded.
        EXPECT_FALSE(w.LoadContent()) << c.file;
        EXPECT_NE(w.ContentError().find(c.message), std::string::npos) << w.ContentError();
    }
}

}  // namespace
}  // namespace islands
