#include "platform/ui/Image.h"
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
        EXPECT_EQ(image->FillAmount(), c.kept) << "given " << c.given;
    }
}

TEST(Image, ContentSetsSpriteColourAndAClampedFill) {
    TestWorld w;
    w.File("assets/sprites/Wood.json", R"({"type": "Sprite", "image": "images/wood.png"})");
    w.File("assets/sprites/Blank.json", R"({"type": "Sprite", "color": [0.2, 0.4, 0.6]})");
    w.File("scenes/S.json", R"({"objects": [
        {"name": "Icon", "components": [{"type": "Image", "_sprite": "Wood", "_color": [1, 0, 0, 0.5]}]},
        {"name": "Bar", "components": [{"type": "Image", "_sprite": "Blank", "_fillMethod": "Radial", "_fillAmount": 3}]},
        {"name": "Label", "components": [{"type": "Text", "_text": "12/30", "_fontSize": 0, "_alignment": "UpperRight"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* icon = w.Find<Image>("Icon");
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetSprite()->ImageFile(), "images/wood.png");
    EXPECT_EQ(icon->Color(), glm::vec4(1, 0, 0, 0.5f));
    auto* bar = w.Find<Image>("Bar");
    EXPECT_FALSE(bar->GetSprite()->HasImage());
    EXPECT_EQ(bar->GetSprite()->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(bar->FillMethod(), ImageFill::Radial);
    EXPECT_EQ(bar->FillAmount(), 1.0f);
    auto* label = w.Find<Text>("Label");
    EXPECT_EQ(label->String(), "12/30");
    EXPECT_EQ(label->FontSize(), 1.0f);
    EXPECT_EQ(label->Alignment(), TextAlignment::UpperRight);
}

TEST(Image, NamingAMissingSpriteIsAContentError) {
    TestWorld w;
    w.File(
        "scenes/S.json",
        R"({"objects": [{"name": "Icon", "components": [{"type": "Image", "_sprite": "Nope"}]}]})");
    EXPECT_FALSE(w.LoadContent());
    EXPECT_NE(w.ContentError().find("no Sprite named 'Nope'"), std::string::npos)
        << w.ContentError();
}

}  // namespace
}  // namespace islands
