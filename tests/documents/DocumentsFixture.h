#pragma once
// A main frame with the document area in it, the dialogs and boxes answered
// by the test hooks, and a folder for the files the test opens and saves.

#include "documents/mailtoMDIClient.h"
#include "editor/AppFields.h"
#include "editor/mailtoEditFile.h"
#include "framework/CommandIds.h"
#include "framework/CommandRouting.h"
#include "framework/TFrameWindow.h"
#include "framework/TMDIChild.h"
#include "framework/TOpenSaveDialog.h"
#include "platform/MessageBox.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace documentstest {

using platform::Answer;
using platform::Beep;
using platform::Icon;
using platform::testhook::Shown;

inline const std::string Crlf2 = "\r\n\r\n";
inline const std::string Changed = "\r\n\r\nThis file has changed.\r\n\r\nDo you want to save the changes?";

class Documents : public ::testing::Test {
protected:
    Documents() : Documents(new mailtoMDIClient) { }
    explicit Documents(mailtoMDIClient *documentArea) : client(*documentArea), frame("Varnolt", documentArea)
    {
        QCoreApplication::setApplicationName("Varnolt");
        AppFields().FileDialogSettings = {};
        dialogs.answer = [this](const framework::testhook::FileDialogRequest &) {
            std::optional<std::string> next;
            if (!chosen.empty()) {
                next = chosen.front();
                chosen.pop_front();
            }
            return next;
        };
        frame.resize(800, 600);
        frame.Create();
        frame.show();
        // Commands sent to the frame start at the window with the focus.
        frame.activateWindow();
        QApplication::setActiveWindow(&frame);
        QCoreApplication::processEvents();
    }

    // Runs a command as the menu would: sent to the frame.
    bool Run(int command) { return frame.SendCommand(command); }
    bool Enabled(int command) { return RouteCommandEnable(frame.GetCommandTarget(), command).IsEnabled(); }

    // Opens `path` through the Open dialog, answered with it.
    void Open(int command, const std::string &path)
    {
        chosen.push_back(path);
        Run(command);
    }

    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (TMDIChild *child : client.GetChildren())
            titles.push_back(child->GetWindowTitle());
        return titles;
    }

    mailtoEditFile *ActiveEditor() const
    {
        TMDIChild *child = client.GetActiveMDIChild();
        return child ? dynamic_cast<mailtoEditFile *>(child->GetClientWindow()) : nullptr;
    }

    std::string ActiveText() const { return ActiveEditor() ? ActiveEditor()->GetText() : "<none>"; }

    // Each box and beep as one line: "beep:<kind>" or "box:<caption>|<text>|<icon>".
    std::vector<std::string> Reports() const
    {
        std::vector<std::string> lines;
        for (const platform::testhook::Shown &s : recorder.shown)
            lines.push_back(s.kind == Shown::Kind::Beep
                                ? "beep:" + std::to_string(int(s.beep))
                                : "box:" + s.caption + "|" + s.text + "|" + std::to_string(int(s.icon)));
        return lines;
    }
    static std::string BeepLine(Beep beep) { return "beep:" + std::to_string(int(beep)); }
    static std::string BoxLine(std::string_view caption, std::string_view text, Icon icon)
    {
        return "box:" + std::string(caption) + "|" + std::string(text) + "|" + std::to_string(int(icon));
    }

    platform::testhook::Recorder recorder;
    framework::testhook::FileDialogAnswerer dialogs;
    // The message boxes' answers; then Cancel, or Ok where a box offers only Ok.
    std::deque<Answer> &answers = recorder.answers;
    std::deque<std::string> chosen; // the Open and Save dialogs' answers; Cancel when none is left
    testsupport::TempDir dir;
    mailtoMDIClient &client;
    TFrameWindow frame;
};

} // namespace documentstest
