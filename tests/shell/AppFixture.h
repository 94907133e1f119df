#pragma once
// A running Varnolt in the test process: its frame, documents and help,
// with every box, dialog and help request answered by hooks, and the user's
// folders pointed at a temporary one.

#include "documents/mailtoMDIClient.h"
#include "editor/mailtoEditFile.h"
#include "framework/TDecoratedMDIFrame.h"
#include "framework/TMDIChild.h"
#include "framework/TOpenSaveDialog.h"
#include "platform/Directories.h"
#include "platform/MessageBox.h"
#include "platform/WinHelp.h"
#include "shell/mailtoApp.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QMenu>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

class TestApp : public mailtoApp {
public:
    using mailtoApp::InitInstance;
    using mailtoApp::mailtoApp;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No other copy of the program is found in a folder of our own.
        std::filesystem::create_directory(dir / "run");
        std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (dir / "run").c_str(), 1);
    }
    void TearDown() override
    {
        app.reset();
        QCoreApplication::processEvents();
    }

    void Start(int show = TApplication::SW_SHOWNORMAL, std::vector<std::string> files = {})
    {
        app = std::make_unique<TestApp>(std::move(files));
        app->nCmdShow = show;
        app->InitInstance();
        Settle();
    }
    static void Settle()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    TDecoratedMDIFrame &Frame() { return *app->GetFrame(); }
    mailtoMDIClient &Client() { return *app->MDIClientWindow; }
    std::vector<TMDIChild *> Documents() { return Client().GetChildren(); }
    mailtoEditFile &Editor(TMDIChild *doc) { return *dynamic_cast<mailtoEditFile *>(doc->GetClientWindow()); }

    // Puts the keyboard focus in the active document, as a user's click would.
    void FocusActiveDocument()
    {
        QApplication::setActiveWindow(&Frame());
        Editor(Client().GetActiveMDIChild()).setFocus();
        Settle();
    }

    // The menu that has opened, once it has; null if none opens in time.
    static QMenu *OpenedMenu()
    {
        (void)QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, 5000);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    // Presses `key` with `modifiers` where the keyboard focus is.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::activePopupWidget();
        if (!target)
            target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        Settle();
    }
    // Opens a menu by its key (Alt+W, Alt+Space) and chooses an item by its
    // underlined letter, as a user at the keyboard does.
    static void ChooseByKeys(Qt::Key menuKey, Qt::Key itemLetter)
    {
        Press(menuKey, Qt::AltModifier);
        QMenu *menu = OpenedMenu();
        ASSERT_NE(menu, nullptr);
        QTest::keyClick(menu, itemLetter);
        (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 5000);
        Settle();
    }

    testsupport::TempDir dir;
    platform::testhook::DirectoryOverride config{platform::Directory::Configuration, dir / "config"};
    platform::testhook::Recorder boxes;
    platform::testhook::HelpRecorder help;
    framework::testhook::FileDialogAnswerer dialogs;
    std::unique_ptr<TestApp> app;
};
