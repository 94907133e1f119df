/*
 * Checks the help pages, stored as Qt resources, against the menu whose commands they explain.
 * Read fetches a page's HTML, MenuCommands lists the items that need a topic, and PlainItemText
 * and Title bring item and page to the same wording. The tests look up pages by command number,
 * compare titles and key names, follow the links from the contents page, and search for phrases a
 * page must or must not hold.
 */
#include "resources/Resources.h"

#include "framework/CommandIds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QUrl>

using resources::MenuItem;

namespace {

// Qt opens a resource by a file name of ':' and the URL's path. A page that cannot be opened gives
// an empty string, just as an empty page would, so tests check for emptiness to catch a missing
// one.
QString Read(const QUrl &page)
{
    QFile file(QLatin1Char(':') + page.path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Returns pointers into the loaded menu, not copies, so they are good only while that menu lives.
std::vector<const MenuItem *> MenuCommands()
{
    std::vector<const MenuItem *> commands;
    for (const MenuItem &popup : resources::LoadMenu(resources::MainMenu)->popups)
        for (const MenuItem &item : popup.items)
            if (item.kind == MenuItem::Kind::Command)
                commands.push_back(&item);
    return commands;
}

// "Open and &Translate " -> "Open and Translate"; "&About..." -> "About".
QString PlainItemText(std::string_view text)
{
    QString plain = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The key text goes first, because the dots are looked for at the end: "E&xit\tAlt+F4" becomes
    // "E&xit" here and "Exit" in the next step. The pattern holds the actual tab and backspace
    // characters, not regular expression escapes.
    plain = plain.section(QRegularExpression(QStringLiteral("[\t\b]")), 0, 0);
    plain.remove(QLatin1Char('&'));
    if (plain.endsWith(QLatin1String("...")))
        plain.chop(3);
    return plain.trimmed();
}

QString Title(const QString &html)
{
    // A dot does not match a line break, so the title must stand on one line of the page; without
    // a match the result is empty.
    const auto match = QRegularExpression(QStringLiteral("<title>(.*)</title>")).match(html);
    return match.captured(1);
}

TEST(HelpBook, EveryMenuCommandHasATopicTitledLikeItsItem)
{
    for (const MenuItem *item : MenuCommands()) {
        const auto page = resources::HelpTopicPage(item->id);
        // Must stop the test, since the page is dereferenced next.
        ASSERT_TRUE(page.has_value()) << item->id;
        const QString html = Read(*page);
        ASSERT_FALSE(html.isEmpty()) << page->toString().toStdString();
        EXPECT_EQ(Title(html), PlainItemText(item->text)) << item->id;
    }
}

TEST(HelpBook, TopicsNameTheKeyTheMenuShows)
{
    for (const MenuItem *item : MenuCommands()) {
        const auto at = item->text.find_first_of("\t\b");
        if (at == std::string_view::npos)
            continue;
        QString key =
            QString::fromUtf8(item->text.substr(at + 1).data(), static_cast<qsizetype>(item->text.size() - at - 1));
        // Pages spell these keys out: "Alt+Ins" is looked for as "Alt+Insert" and "Ctrl+Del" as
        // "Ctrl+Delete", while a plain "Del" stays as it is.
        key.replace(QLatin1String("Ins"), QLatin1String("Insert"))
            .replace(QLatin1String("Ctrl+Del"), QLatin1String("Ctrl+Delete"));
        const QString html = Read(*resources::HelpTopicPage(item->id));
        EXPECT_TRUE(html.contains(QStringLiteral("Key: <b>%1</b>").arg(key))) << item->id;
    }
}

TEST(HelpBook, SystemMenuOnlyCommandsHaveTopicsToo)
{
    // This command is in no popup of the main menu, so the loops over MenuCommands do not cover
    // it.
    const auto page = resources::HelpTopicPage(SC_SCREENSAVE);
    ASSERT_TRUE(page.has_value());
    EXPECT_FALSE(Read(*page).isEmpty());
}

TEST(HelpBook, NumbersWithoutCommandsHaveNoTopic)
{
    // 2000 and 24330 are the numbers of menu title hints: having a status-bar string does not give
    // a number a topic.
    for (int id : {0, 1, 100, 2000, 24330, 32001, 99999})
        EXPECT_FALSE(resources::HelpTopicPage(id).has_value()) << id;
}

// Every page can be reached from the contents, and no link leads nowhere.
TEST(HelpBook, LinksResolveAndReachEveryTopic)
{
    const QUrl contents = resources::HelpContentsPage();
    // Pages are marked when queued, not when read, so each is queued once and the walk ends
    // although pages link back to one another.
    QSet<QString> reached{contents.toString()};
    QList<QUrl> queue{contents};
    // The capture stops at a '#', so links to places within one page count as that page. A link of
    // only "#name" captures nothing and resolves to the page it stands on.
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)"));
    while (!queue.isEmpty()) {
        const QUrl page = queue.takeFirst();
        const QString html = Read(page);
        // An unreadable target gives empty text, so a dead link stops the walk here and names the
        // page that was not found.
        ASSERT_FALSE(html.isEmpty()) << page.toString().toStdString();
        for (const auto &match : link.globalMatch(html)) {
            const QUrl target = page.resolved(QUrl(match.captured(1)));
            if (!reached.contains(target.toString())) {
                reached.insert(target.toString());
                queue.append(target);
            }
        }
    }
    EXPECT_TRUE(reached.contains(resources::HelpOnHelpPage().toString()));
    for (const MenuItem *item : MenuCommands())
        EXPECT_TRUE(reached.contains(resources::HelpTopicPage(item->id)->toString())) << item->id;
    EXPECT_TRUE(reached.contains(resources::HelpTopicPage(SC_SCREENSAVE)->toString()));
}

// What a reader learns from a page must be what the command does: words
// each page must hold, and promises none may make.
TEST(HelpBook, PagesSayWhatTheirCommandsDo)
{
    const QUrl usingHelp = resources::HelpOnHelpPage();
    // Phrases are matched with their exact case, so rewording a page means changing its row here
    // as well.
    const struct {
        QUrl page;
        const char *holds;
        const char *never; // empty: no such promise to watch for
    } cases[] = {
        {*resources::HelpTopicPage(CM_EDITPASTEMAILTO), "The text that was in the document is replaced",
         "into the active document"},
        {*resources::HelpTopicPage(CM_EDITPASTEMAILTO), "30,000 characters or longer", ""},
        {*resources::HelpTopicPage(CM_EDITPASTE), "30,000 characters or more", ""},
        {usingHelp, "never types over text", "overtype"},
        {usingHelp, "Back", ""},
        {*resources::HelpTopicPage(CM_FILECLOSE), "Yes saves it and leaves the window open",
         "closes it only if the save succeeds"},
        {*resources::HelpTopicPage(CM_FILEOPENTRANSLATE), "from the file manager", ""},
        {*resources::HelpTopicPage(SC_SCREENSAVE), "Alt+Minus", ""},
        {*resources::HelpTopicPage(CM_EDITFINDNEXT), "until you have searched the active document with Find or Replace",
         ""},
        {resources::HelpContentsPage(), "Ctrl+F6", ""},
        {resources::HelpContentsPage(), "Ctrl+F4", ""},
        {resources::HelpContentsPage(), "Ctrl+Y", ""},
        {*resources::HelpTopicPage(CM_EDITUNDO), "what you typed since you last moved the cursor counts as one change",
         ""},
    };
    // Only the bold tags are taken out. A phrase interrupted by other markup in the page, such as
    // a link, is not found.
    for (const auto &c : cases) {
        // Words of a sentence may break over lines of the page's source.
        const QString text = Read(c.page).simplified().remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
        EXPECT_TRUE(text.contains(QLatin1String(c.holds))) << c.page.toString().toStdString() << ": " << c.holds;
        // An empty string is contained in every text, so the check below would fail for rows
        // without a forbidden phrase. Case is ignored there, to catch the phrase at the start of a
        // sentence too.
        if (*c.never) {
            EXPECT_FALSE(text.contains(QLatin1String(c.never), Qt::CaseInsensitive))
                << c.page.toString().toStdString() << ": " << c.never;
        }
    }
}

} // namespace
