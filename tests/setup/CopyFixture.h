#pragma once
// A run of the copy on real files: an installation disk, a destination,
// system and Windows directories, each a folder of its own, and a copy
// dialog that records what the copy shows on it.

#include "platform/DosFileTime.h"
#include "platform/MessageBox.h"
#include "setup/CopyDialog.h"
#include "setup/SetupRun.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace copyfixture {

class FakeCopyDialog : public setup::CopyDialog {
public:
    std::map<int, std::string> texts;
    std::vector<int> drawn;
    // What the waiting message does, such as a Cancel that the user confirms.
    std::function<void()> onDispatch;
    QWidget widget;

    void setItemText(int id, const std::string &text) override { texts[id] = text; }
    void drawProgress(int percent) override { drawn.push_back(percent); }
    void dispatchOneMessage() override
    {
        if (onDispatch)
            onDispatch();
    }
    QWidget *window() override { return &widget; }
};

// Dates of files: an older and a newer one, and times on the same day.
inline constexpr platform::DosDateTime march1995 = {(15 << 9) | (3 << 5) | 14, (10 << 11) | (20 << 5) | 15};
inline constexpr platform::DosDateTime march1995Later = {march1995.date, (11 << 11)};
inline constexpr platform::DosDateTime june1996 = {(16 << 9) | (6 << 5) | 2, (9 << 11)};

class CopyFixture : public ::testing::Test {
protected:
    CopyFixture()
    {
        std::filesystem::create_directories(root / "disk");
        std::filesystem::create_directories(root / "installed");
        run.paths.sourceDirectory = (root / "disk").string() + "/";
        run.paths.systemDirectory = system.path().string();
        run.paths.windowsDirectory = windows.path().string();
        run.settings.productName = "Varnolt";
        run.settings.destinationDirectory = (root / "installed").string();
        run.settings.spaceRequired = 1000000;
        // A box nobody expected ends the copy rather than the test run.
        recorder.answer = [](const platform::testhook::Shown &) { return platform::Answer::Cancel; };
    }

    static setup::FileEntry entry(const std::string &sourceName, setup::CopyRule rule = setup::CopyRule::None,
                                  int destination = 0)
    {
        setup::FileEntry file;
        file.sourceName = sourceName;
        file.description = "Varnolt file";
        file.copyRule = rule;
        file.disk = 1;
        file.destination = static_cast<setup::DestinationKind>(destination);
        return file;
    }

    std::filesystem::path disk(const std::string &name) const { return root / "disk" / name; }
    std::filesystem::path installed(const std::string &name) const { return root / "installed" / name; }

    // A file of `name` on the disk, dated `date`.
    std::filesystem::path onDisk(const std::string &name, const std::string &bytes,
                                 platform::DosDateTime date = march1995) const
    {
        const auto file = root.write("disk/" + name, bytes);
        platform::SetFileDosDateTime(file, date);
        return file;
    }
    std::filesystem::path alreadyInstalled(const std::string &name, const std::string &bytes,
                                           platform::DosDateTime date = march1995) const
    {
        const auto file = root.write("installed/" + name, bytes);
        platform::SetFileDosDateTime(file, date);
        return file;
    }

    std::vector<platform::testhook::Shown> boxes() const { return recorder.boxes(); }

    testsupport::TempDir root, system, windows;
    setup::SetupRun run;
    FakeCopyDialog dialog;
    platform::testhook::Recorder recorder;
};

} // namespace copyfixture
