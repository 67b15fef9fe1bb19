/*
 * Checks the three kinds of text a key has: the name KeyName gives, the spellings ParseKey takes,
 * and the label KeyLabel shows a player. Names and parsing are tested as inverses over the whole
 * key range, then ParseKey alone on what it must take and refuse, then the labels. The tests share
 * no state, so their order does not matter.
 */
#include "platform/input/Key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace islands {

TEST(Key, EveryNameReadsBackAsItsKey) {
    // A name held by two keys could read back as only one of them, so a second insertion fails the
    // test.
    std::set<std::string> names;
    for (std::size_t i = 0; i < KeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = KeyName(key);
        ASSERT_FALSE(name.empty()) << "key " << i;
        EXPECT_EQ(ParseKey(name), key) << name;
        EXPECT_TRUE(names.emplace(name).second) << "duplicate name " << name;
    }
    // Count is the end of the range, not a key, and its name is empty.
    EXPECT_EQ(KeyName(Key::Count), "");
}

TEST(Key, ParsesAliasesInAnyCase) {
    const struct {
        const char* name;
        Key key;
    } cases[] = {
        {"a", Key::A},
        {"z", Key::Z},
        {"0", Key::Alpha0},
        {"9", Key::Alpha9},
        {"SPACE", Key::Space},
        {"shift", Key::LeftShift},
        {"LeftShift", Key::LeftShift},
        {"rightshift", Key::RightShift},
        {"Ctrl", Key::LeftControl},
        {"escape", Key::Escape},
        {"Enter", Key::Return},
        {"tab", Key::Tab},
        {"BackSpace", Key::Backspace},
        {"up", Key::Up},
        {"Down", Key::Down},
        {"left", Key::Left},
        {"RIGHT", Key::Right},
        {"f1", Key::F1},
        {"F10", Key::F10},
        {"F12", Key::F12},
        {"Mouse0", Key::Mouse0},
        {"mouseleft", Key::Mouse0},
        {"MouseRight", Key::Mouse1},
        {"mouse1", Key::Mouse1},
        {"Mouse2", Key::Mouse2},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseKey(c.name), c.key) << c.name;
}

TEST(Key, RejectsNamesThatAreNotKeys) {
    // Near misses: F0 and F13 lie just outside F1 to F12, Mouse3 just past Mouse2. Spaces are not
    // trimmed, and a chord is not a key.
    for (const char* name : {"", "Q1", "AA", "10", "F0", "F13", "Mouse3", " A", "W ", "Shift+W"}) {
        EXPECT_EQ(ParseKey(name), std::nullopt) << "'" << name << "'";
    }
}

// What the window's settings show: the names a player writes, not the script's.
TEST(Key, LabelsReadAsAPlayerNamesTheKeys) {
    // The left modifier drops its side and the right one keeps it, so the two Shift labels stay
    // distinct.
    const std::pair<Key, std::string_view> cases[] = {
        {Key::W, "W"},
        {Key::Alpha1, "1"},
        {Key::LeftShift, "Shift"},
        {Key::RightShift, "Right Shift"},
        {Key::LeftControl, "Ctrl"},
        {Key::Space, "Space"},
        {Key::Escape, "Esc"},
        {Key::Return, "Enter"},
        {Key::Up, "Up arrow"},
        {Key::F10, "F10"},
        {Key::Mouse0, "Left mouse"},
        {Key::Mouse1, "Right mouse"},
        {Key::Mouse2, "Middle mouse"},
        {Key::Count, ""},
    };
    for (const auto& [key, label] : cases) EXPECT_EQ(KeyLabel(key), label) << KeyName(key);
}

}  // namespace islands
