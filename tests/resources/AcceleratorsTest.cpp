/*
 * Holds the main accelerator table against the key texts written in the main menu. MenuKeyTexts
 * collects the menu's side by command number, and Describe spells a table entry the way the menu
 * does. The tests then compare both ways: an entry must read as its menu item shows it, and the
 * menu keys left without an entry must be exactly two known ones. The rest checks the table's own
 * form, such as the range of character entries and that no key is bound twice.
 */
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <Qt>
#include <algorithm>
#include <map>
#include <set>
#include <string>

using resources::Accelerator;
using resources::MenuItem;

namespace {

// The key text after "\t" or "\b" in a menu item.
std::map<int, std::string> MenuKeyTexts()
{
    std::map<int, std::string> keys;
    for (const MenuItem &popup : resources::LoadMenu(resources::MainMenu)->popups)
        for (const MenuItem &item : popup.items) {
            const auto at = item.text.find_first_of("\t\b");
            // Items without either character show no key and get no map entry, separators among
            // them.
            if (at != std::string_view::npos)
                keys[item.id] = std::string(item.text.substr(at + 1));
        }
    return keys;
}

std::string Describe(const Accelerator &accelerator)
{
    // A character entry holds a control code, where 1 is Ctrl+A, so key 26 gives 'A' + 25 and
    // reads "Ctrl+Z".
    if (accelerator.kind == Accelerator::Kind::Character)
        return "Ctrl+" + std::string(1, static_cast<char>('A' + accelerator.key - 1));
    std::string text;
    if (accelerator.control)
        text += "Ctrl+";
    if (accelerator.alt)
        text += "Alt+";
    switch (accelerator.key) {
    case Qt::Key_Delete:
        return text + "Del";
    case Qt::Key_Insert:
        return text + "Ins";
    case Qt::Key_F3:
        return text + "F3";
    // No key text in the menu is "?", so a table entry with a new key fails the comparison until
    // it gets a case here.
    default:
        return text + "?";
    }
}

TEST(MainAccelerators, UnknownTableIsEmpty)
{
    EXPECT_FALSE(resources::LoadAccelerators(100).empty());
    EXPECT_TRUE(resources::LoadAccelerators(101).empty());
}

// Character entries must not ask for Ctrl or Alt: the control character
// itself carries Ctrl, and leaving Shift unasked lets Ctrl+Shift+X fire too.
TEST(MainAccelerators, ControlCharactersCarryNoModifiers)
{
    for (const Accelerator &accelerator : resources::LoadAccelerators(resources::MainAccelerators)) {
        if (accelerator.kind != Accelerator::Kind::Character)
            continue;
        EXPECT_GE(accelerator.key, 1) << accelerator.command;
        EXPECT_LE(accelerator.key, 26) << accelerator.command;
        EXPECT_FALSE(accelerator.control || accelerator.alt) << accelerator.command;
    }
}

TEST(MainAccelerators, EveryEntryIsTheKeyItsMenuItemShows)
{
    const auto keys = MenuKeyTexts();
    for (const Accelerator &accelerator : resources::LoadAccelerators(resources::MainAccelerators)) {
        const auto shown = keys.find(accelerator.command);
        // Must stop the test, since the next line dereferences the iterator.
        ASSERT_NE(shown, keys.end()) << accelerator.command;
        EXPECT_EQ(Describe(accelerator), shown->second) << accelerator.command;
    }
}

// Keys the menu shows that the table must not hold: Alt+F4 is the system's
// close key and Delete belongs to the edit control.
TEST(MainAccelerators, MenuKeysWithoutEntriesAreTheSystemsOwn)
{
    std::map<int, std::string> unmatched = MenuKeyTexts();
    for (const Accelerator &accelerator : resources::LoadAccelerators(resources::MainAccelerators))
        unmatched.erase(accelerator.command);
    std::vector<std::string> rest;
    for (const auto &[command, key] : unmatched)
        rest.push_back(key);
    // The map yields the keys by command number; sorting by text keeps the result independent of
    // how commands are numbered.
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"Alt+F4", "Del"}));
}

TEST(MainAccelerators, NoKeyIsBoundTwice)
{
    std::set<std::string> seen;
    for (const Accelerator &accelerator : resources::LoadAccelerators(resources::MainAccelerators))
        EXPECT_TRUE(seen.insert(Describe(accelerator)).second) << Describe(accelerator);
}

} // namespace
