/*
 * Checks the frame's toolbar, status bar and menu hints as a user sees them, in a running program
 * with real widgets. Enabled states are read after IdleAction. Hints are provoked by moving the
 * mouse, by emitting the menus' own signals or by pressing keys, and are then read back from the
 * status bar. The drawing tests grab widgets into images and compare pixels with the palette, and
 * the last test measures the indicator boxes in frame coordinates.
 */
#include "tests/shell/AppFixture.h"

#include "framework/CommandIds.h"
#include "framework/TControlBar.h"
#include "framework/TGadget.h"
#include "framework/TStatusBar.h"
#include "platform/KeyState.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <set>

namespace {

// Collects the command ids of the enabled gadgets. Gadgets with id 0 carry no command and are
// passed over, and a set makes the comparison independent of their order.
std::set<int> EnabledButtons(TControlBar &bar)
{
    std::set<int> enabled;
    for (TGadget *gadget : bar.GetGadgets())
        if (gadget->GetId() && gadget->GetWidget().isEnabled())
            enabled.insert(gadget->GetId());
    return enabled;
}

// Positions count from 1, so position 7 is index 6, the Cut button. A position past the end, or 0,
// makes at() throw instead of reading outside the list.
QWidget &Gadget(TControlBar &bar, std::size_t position) { return bar.GetGadgets().at(position - 1)->GetWidget(); }

} // namespace

TEST_F(AppTest, ToolbarHasItsTwentyFiveGadgetsInOrder)
{
    Start();
    TControlBar &bar = *Frame().GetControlBar();
    std::vector<int> ids;
    for (TGadget *gadget : bar.GetGadgets())
        ids.push_back(gadget->GetId());
    // The zeros are gadgets without a command. They count as positions like the buttons do, so
    // adding or removing one shifts every later number passed to Gadget.
    EXPECT_EQ(ids, (std::vector<int>{CM_FILENEW,
                                     CM_FILEOPENTRANSLATE,
                                     CM_FILEOPENVIEW,
                                     CM_FILESAVE,
                                     0,
                                     0,
                                     CM_EDITCUT,
                                     CM_EDITCOPY,
                                     CM_EDITPASTE,
                                     CM_EDITPASTEMAILTO,
                                     CM_EDITTRANSLATEALL,
                                     CM_EDITUNDO,
                                     0,
                                     0,
                                     CM_EDITFIND,
                                     CM_EDITFINDNEXT,
                                     0,
                                     0,
                                     CM_FILEPRINT,
                                     0,
                                     0,
                                     CM_HELPCONTENTS,
                                     0,
                                     0,
                                     CM_HELPABOUT}));
    EXPECT_EQ(Gadget(bar, 1).findChild<QWidget *>(), nullptr);
    EXPECT_GT(Gadget(bar, 25).sizeHint().width(), 2 * Gadget(bar, 1).sizeHint().width()) << "About is wide";
}

TEST_F(AppTest, WithNoDocumentOnlyTheDocumentFreeButtonsAreEnabled)
{
    Start();
    // Text on the clipboard leaves the missing document as the reason why the paste buttons are
    // off. Once a document exists, the same text lets both of them be enabled.
    QApplication::clipboard()->setText(QStringLiteral("a=b"));
    Client().CloseChildren();
    Settle();
    ASSERT_TRUE(Documents().empty());
    app->IdleAction();
    EXPECT_EQ(EnabledButtons(*Frame().GetControlBar()),
              (std::set<int>{CM_FILENEW, CM_FILEOPENTRANSLATE, CM_FILEOPENVIEW, CM_HELPCONTENTS, CM_HELPABOUT}));

    Frame().SendCommand(CM_FILENEW);
    FocusActiveDocument();
    app->IdleAction();
    const std::set<int> withDocument = EnabledButtons(*Frame().GetControlBar());
    EXPECT_TRUE(withDocument.count(CM_EDITPASTE) && withDocument.count(CM_EDITPASTEMAILTO));
    EXPECT_FALSE(withDocument.count(CM_EDITCUT)) << "nothing is selected";
}

TEST_F(AppTest, HintsFollowTheMouseOverTheToolbar)
{
    Start();
    TControlBar &bar = *Frame().GetControlBar();
    app->IdleAction();
    TStatusBar &status = *Frame().GetStatusBar();
    QWidget &cut = Gadget(bar, 7);
    ASSERT_FALSE(cut.isEnabled());
    QTest::mouseMove(&cut);
    Settle();
    EXPECT_EQ(status.GetHintText(), "Cuts the selected text and puts it on the Clipboard") << "greyed still hints";
    // Position 6 is one of the gadgets with id 0, directly before Cut. Moving there must replace
    // the old hint with an empty line, not leave it standing.
    QTest::mouseMove(&Gadget(bar, 6));
    Settle();
    EXPECT_EQ(status.GetHintText(), "") << "the gap next to it clears the line";
}

TEST_F(AppTest, MenuHintsForTitlesItemsAndTheDocumentList)
{
    Start();
    TStatusBar &status = *Frame().GetStatusBar();
    const QList<QAction *> titles = Frame().menuBar()->actions();
    ASSERT_EQ(titles.size(), 5);
    QMenu *file = titles[0]->menu();
    QMenu *window = titles[3]->menu();

    // Emitting the signals runs the handlers connected to them without opening a popup, so the
    // test depends on neither focus nor timing. The order copies a real visit: about to show, an
    // item hovered, about to hide.
    emit file->aboutToShow();
    EXPECT_EQ(status.GetHintText(), "File/document operations");
    emit file->hovered(Frame().FindMenuItem(CM_FILENEW));
    EXPECT_EQ(status.GetHintText(), "Creates a new document");
    emit file->aboutToHide();
    EXPECT_EQ(status.GetHintText(), "");

    emit window->aboutToShow();
    EXPECT_EQ(status.GetHintText(), "Window arrangement and selection");
    // The last entry is fetched after aboutToShow was emitted, and its text is checked first, so
    // that the empty hint below is known to belong to a document entry and not to some other item.
    QAction *entry = window->actions().constLast();
    ASSERT_TRUE(entry->text().contains(QStringLiteral("1 - Document"))) << entry->text().toStdString();
    emit window->hovered(entry);
    EXPECT_EQ(status.GetHintText(), "") << "an open-document entry has no hint";
}

TEST_F(AppTest, CapsLockTwiceReturnsItsIndicatorAndOnlyAPlainInsertFlipsOvertype)
{
    platform::testhook::KeyToggleStates unknown; // the presses alone decide
    Start();
    FocusActiveDocument();
    TStatusBar &status = *Frame().GetStatusBar();
    // The starting state is recorded, not assumed: one press must give the opposite and a second
    // press must give this value again.
    const bool caps = status.GetModeIndicator(TStatusBar::CapsLock);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_CapsLock);
    EXPECT_NE(status.GetModeIndicator(TStatusBar::CapsLock), caps);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_CapsLock);
    EXPECT_EQ(status.GetModeIndicator(TStatusBar::CapsLock), caps);

    EXPECT_FALSE(status.GetModeIndicator(TStatusBar::Overtype));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_FALSE(status.GetModeIndicator(TStatusBar::Overtype));
    // Alt+Insert is Paste and Translate's key, not a change of the insert mode.
    QApplication::clipboard()->setText(QStringLiteral("a=b"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::AltModifier);
    Settle();
    EXPECT_FALSE(status.GetModeIndicator(TStatusBar::Overtype));
    // Translating "a=b" gives a line break and a blank line after the a and again after the b.
    // Seeing that text proves that Alt+Insert reached its command, so the unchanged indicator is
    // not due to a lost key.
    EXPECT_EQ(Editor(Documents()[0]).GetText(), "a\r\n\r\nb\r\n\r\n") << "the key did its command";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    EXPECT_TRUE(status.GetModeIndicator(TStatusBar::Overtype));
    EXPECT_EQ(status.GetIndicatorText(TStatusBar::Overtype), "OVR");
}

TEST_F(AppTest, MenuHintsGoWhenTheMenusAreLeftByKeyboard)
{
    Start();
    TStatusBar &status = *Frame().GetStatusBar();
    // Each way out: the keys that open a menu or highlight a title, then the ones that leave.
    const struct {
        const char *name;
        // The keys are sent one by one through Press, which aims at the open popup if there is one
        // and otherwise at the focused widget. That is why Down and Escape reach the menu that the
        // key before them opened.
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> in;
        std::vector<Qt::Key> out;
    } ways[] = {
        {"Alt+W, Esc, Esc", {{Qt::Key_W, Qt::AltModifier}}, {Qt::Key_Escape, Qt::Key_Escape}},
        {"Alt+F, Down, Esc, Esc", {{Qt::Key_F, Qt::AltModifier}, {Qt::Key_Down, {}}}, {Qt::Key_Escape, Qt::Key_Escape}},
        {"Alt, Alt", {{Qt::Key_Alt, Qt::AltModifier}}, {Qt::Key_Alt}},
    };
    for (const auto &way : ways) {
        FocusActiveDocument();
        for (const auto &[key, modifiers] : way.in)
            Press(key, modifiers);
        // Without this check a way in that opened nothing would pass, because the hint would be
        // empty at the end as well.
        EXPECT_NE(status.GetHintText().toStdString(), "") << way.name << ": a hint shows on the way in";
        for (const Qt::Key key : way.out)
            Press(key, key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << way.name;
        EXPECT_FALSE(Frame().menuBar()->hasFocus()) << way.name << ": the menu bar is left";
        EXPECT_EQ(status.GetHintText().toStdString(), "") << way.name;
    }
}

namespace {

// Reduces a colour to one brightness, so that "lighter" and "darker" than the button face can be
// tested with plain comparisons.
int Grey(QRgb pixel) { return qGray(pixel); }

} // namespace

TEST_F(AppTest, ToolbarButtonsAreRaisedSunkenWhilePressedAndGreyedPicturesAreEmbossed)
{
    Start();
    FocusActiveDocument();
    app->IdleAction();
    TControlBar &bar = *Frame().GetControlBar();
    auto &newButton = static_cast<QToolButton &>(Gadget(bar, 1));
    QWidget &copy = Gadget(bar, 8);
    ASSERT_TRUE(newButton.isEnabled());
    ASSERT_FALSE(copy.isEnabled()) << "nothing is selected";
    // The button's own face is the yardstick for each brightness test below, so the test holds for
    // other palettes as long as their edges are lighter and darker than the face.
    const int face = Grey(newButton.palette().color(QPalette::Button).rgb());

    // Raised, with the mouse elsewhere: light top-left edge, dark bottom-right.
    for (QWidget *button : {static_cast<QWidget *>(&newButton), &copy}) {
        const QImage up = button->grab().toImage();
        // At half height the first and last columns cross the left and right edges alone, away
        // from the corners where a light and a dark edge meet.
        const int middle = up.height() / 2;
        EXPECT_GT(Grey(up.pixel(0, middle)), face) << "lit left edge";
        EXPECT_LT(Grey(up.pixel(up.width() - 1, middle)), face) << "shaded right edge";
    }
    // Pressed: the edges change places.
    QTest::mousePress(&newButton, Qt::LeftButton);
    const QImage down = newButton.grab().toImage();
    EXPECT_LT(Grey(down.pixel(0, down.height() / 2)), face) << "shaded left edge while pressed";
    QTest::mouseRelease(&newButton, Qt::LeftButton, {}, QPoint(-5, -5)); // let go elsewhere: no command
    Settle();

    // A greyed picture is drawn in the two greys of the 3-D edges only:
    // shadow where the picture has ink, highlight beside it.
    const QImage greyed = copy.grab().toImage();
    const QColor light = copy.palette().color(QPalette::Active, QPalette::Light);
    const QColor dark = copy.palette().color(QPalette::Active, QPalette::Dark);
    // Three pixels are cut off on each side to keep the raised edges out of the count, since they
    // use the same light and dark colours as the embossed picture.
    const QRect picture = QRect(QPoint(0, 0), greyed.size()).adjusted(3, 3, -3, -3);
    int shadow = 0;
    int highlight = 0;
    int other = 0;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x) {
            const QRgb pixel = greyed.pixel(x, y);
            // The two edge colours must match exactly. Of the remaining pixels, those as bright as
            // the face pass as background, and anything else counts as a leftover of the coloured
            // picture.
            if (pixel == dark.rgb())
                ++shadow;
            else if (pixel == light.rgb())
                ++highlight;
            else if (Grey(pixel) != face)
                ++other;
        }
    // The lower limits make sure that a picture was drawn at all: an empty button face would also
    // give zero for the other colours.
    EXPECT_GT(shadow, 20);
    EXPECT_GT(highlight, 20);
    EXPECT_EQ(other, 0) << "no colour or black is left of the picture";
}

TEST_F(AppTest, EveryKeyIndicatorShowsWholeInsideTheFrame)
{
    platform::testhook::KeyToggleStates unknown;
    Start();
    FocusActiveDocument();
    TStatusBar &status = *Frame().GetStatusBar();
    // With the real toggle states hidden by the hook, one press of each key switches its indicator
    // on. An indicator without text could be neither found nor measured below.
    for (const Qt::Key key : {Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_ScrollLock, Qt::Key_Insert})
        Press(key); // every indicator shows its text
    Settle();
    std::vector<QRect> boxes;
    for (const auto mode : {TStatusBar::CapsLock, TStatusBar::NumLock, TStatusBar::ScrollLock, TStatusBar::Overtype}) {
        ASSERT_NE(status.GetIndicatorText(mode).trimmed(), "");
        QLabel *indicator = nullptr;
        // The label is found by the text it shows, which works as long as the four texts differ.
        // The check for blank text above keeps an empty label from matching.
        for (QLabel *label : status.findChildren<QLabel *>())
            if (label->text() == status.GetIndicatorText(mode))
                indicator = label;
        ASSERT_NE(indicator, nullptr);
        EXPECT_LE(indicator->fontMetrics().horizontalAdvance(indicator->text()), indicator->contentsRect().width())
            << mode;
        // Each box is mapped from its own coordinates to those of the frame, so that the boxes can
        // be compared with each other and with the frame's edge.
        boxes.emplace_back(indicator->mapTo(&Frame(), QPoint(0, 0)), indicator->size());
    }
    // The last box keeps from the frame's edge the room the boxes keep from each other.
    const int gap = boxes[1].left() - boxes[0].right() - 1; // pixels between two boxes
    EXPECT_GT(gap, 1);
    // No - 1 is needed here, because the frame's last column is itself free space. With the frame
    // ending at 99 and the box at 97, columns 98 and 99 are free and 99 - 97 = 2.
    EXPECT_GE(Frame().rect().right() - boxes.back().right(), gap);
}
