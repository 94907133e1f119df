/*
 * Checks the rules that the main menu's structure must keep, whatever its wording: order and
 * grouping of popups, placing of separators, unique command numbers and mnemonics, and a hint for
 * each command. Popups gives the menu level by level, for tests about neighbours within a popup,
 * and Commands flattens it to the items that carry a number.
 */
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <set>
#include <string>

using resources::LoadMenu;
using resources::LoadString;
using resources::MenuItem;

namespace {

// Returns a reference to the loaded menu's own list, not a copy, since Commands hands out pointers
// to the items in it.
const std::vector<MenuItem> &Popups() { return LoadMenu(resources::MainMenu)->popups; }

std::vector<const MenuItem *> Commands()
{
    std::vector<const MenuItem *> commands;
    for (const MenuItem &popup : Popups())
        for (const MenuItem &item : popup.items)
            if (item.kind == MenuItem::Kind::Command)
                commands.push_back(&item);
    return commands;
}

TEST(MainMenu, UnknownNumbersHaveNoMenu)
{
    EXPECT_NE(LoadMenu(100), nullptr);
    EXPECT_EQ(LoadMenu(101), nullptr);
    EXPECT_EQ(LoadMenu(0), nullptr);
}

TEST(MainMenu, PopupTitlesInOrder)
{
    const std::vector<std::string> expected{"&File", "&Edit", "&Search", "&Window", "&Help"};
    std::vector<std::string> titles;
    for (const MenuItem &popup : Popups()) {
        EXPECT_EQ(popup.kind, MenuItem::Kind::Popup);
        titles.emplace_back(popup.text);
    }
    EXPECT_EQ(titles, expected);
}

TEST(MainMenu, GroupsCoverEveryPopupOnce)
{
    const auto &menu = *LoadMenu(resources::MainMenu);
    // Each count says how many popups fall into one group, so together they must come to the
    // number of popups; a popup added to the menu needs its group's count raised.
    const int sum = std::accumulate(std::begin(menu.groupCounts), std::end(menu.groupCounts), 0);
    EXPECT_EQ(sum, static_cast<int>(menu.popups.size()));
    // Merging relies on File alone in the first group and Help in the last.
    EXPECT_EQ(menu.groupCounts[0], 1);
    EXPECT_EQ(menu.groupCounts[5], 1);
}

TEST(MainMenu, EveryCommandHasAShortHint)
{
    for (const MenuItem *item : Commands()) {
        const auto hint = LoadString(item->id);
        ASSERT_TRUE(hint.has_value()) << item->id;
        EXPECT_FALSE(hint->empty()) << item->id;
        // The status bar shows at most 127 characters of a hint.
        EXPECT_LE(hint->size(), 127u) << item->id;
    }
}

TEST(MainMenu, EveryPopupTitleHasTheHintBelowItsFirstCommand)
{
    for (const MenuItem &popup : Popups()) {
        // front() below needs at least one item.
        ASSERT_FALSE(popup.items.empty());
        const MenuItem &first = popup.items.front();
        // A separator in first place has number 0, and the lookup below would then ask for string
        // -1.
        ASSERT_EQ(first.kind, MenuItem::Kind::Command) << popup.text;
        EXPECT_TRUE(LoadString(first.id - 1).has_value()) << popup.text;
    }
}

TEST(MainMenu, CommandNumbersAreUnique)
{
    std::set<int> seen;
    for (const MenuItem *item : Commands()) {
        // Zero is the number separators carry, so a command may not use it.
        EXPECT_GT(item->id, 0);
        EXPECT_TRUE(seen.insert(item->id).second) << item->id;
    }
}

TEST(MainMenu, SeparatorsOnlyBetweenCommands)
{
    for (const MenuItem &popup : Popups()) {
        const auto &items = popup.items;
        EXPECT_NE(items.front().kind, MenuItem::Kind::Separator) << popup.text;
        EXPECT_NE(items.back().kind, MenuItem::Kind::Separator) << popup.text;
        // Starts at 1 so that an item before it exists. Two separators in a row would leave an
        // empty group between them.
        for (std::size_t i = 1; i < items.size(); ++i)
            EXPECT_FALSE(items[i].kind == MenuItem::Kind::Separator && items[i - 1].kind == MenuItem::Kind::Separator)
                << popup.text << " item " << i;
        for (const MenuItem &item : items) {
            if (item.kind == MenuItem::Kind::Separator) {
                EXPECT_TRUE(item.text.empty() && item.id == 0 && !item.greyed);
            }
        }
    }
}

TEST(MainMenu, EveryTextHasOneMnemonicAndAtMostOneKeyText)
{
    for (const MenuItem *item : Commands()) {
        const std::string_view text = item->text;
        // Exactly one, so a text with a doubled ampersand, which Windows menus show as a plain
        // one, fails here as well.
        EXPECT_EQ(std::count(text.begin(), text.end(), '&'), 1) << text;
        EXPECT_LE(std::count(text.begin(), text.end(), '\t') + std::count(text.begin(), text.end(), '\b'), 1) << text;
    }
}

TEST(MainMenu, MnemonicsDifferWithinAPopup)
{
    for (const MenuItem &popup : Popups()) {
        std::set<char> letters;
        for (const MenuItem &item : popup.items) {
            const auto amp = item.text.find('&');
            // Separators have no text and so no mnemonic to compare.
            if (amp == std::string_view::npos)
                continue;
            // Menu letters work in either case, so they are compared in lower case: "&Paste and
            // View" gives p and "Paste and T&ranslate" gives r. tolower is undefined for negative
            // values other than EOF, hence the cast to unsigned char.
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(item.text[amp + 1])));
            EXPECT_TRUE(letters.insert(letter).second) << popup.text << ": " << item.text;
        }
    }
}

} // namespace
