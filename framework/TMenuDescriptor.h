#pragma once
// A menu bar as its resource describes it: popups in six groups, each item
// with its command number, text and whether it starts greyed. Builds the Qt
// menus for it; every command item becomes an action whose data is its
// command number.

#include "resources/Resources.h"

#include <string_view>

class QAction;
class QMenu;
class QMenuBar;
class QString;

class TMenuDescriptor {
public:
    enum Group {
        FileGroup,
        EditGroup,
        ContainerGroup,
        ObjectGroup,
        WindowGroup,
        HelpGroup
    };

    // The descriptor must outlive this object.
    explicit TMenuDescriptor(const resources::MenuDescriptor &descriptor) : descriptor_(&descriptor) { }

    const resources::MenuDescriptor &Descriptor() const { return *descriptor_; }
    int GetGroupCount(Group group) const { return descriptor_->groupCounts[group]; }

    // Replaces the bar's menus with the descriptor's.
    void Build(QMenuBar &bar) const;

    // The text an item shows: the key text after "\t" or "\b" right-aligned.
    static QString ItemText(std::string_view text);
    // The command number of an action made by Build; 0 for separators and popups.
    static int CommandOf(const QAction *action);

private:
    static void Fill(QMenu &menu, const resources::MenuItem &popup);

    const resources::MenuDescriptor *descriptor_;
};
