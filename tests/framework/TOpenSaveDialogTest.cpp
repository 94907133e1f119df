#include "framework/TOpenSaveDialog.h"

#include <gtest/gtest.h>

TEST(OpenSaveDialog, FilterListBecomesQtsForm)
{
    EXPECT_EQ(TOpenSaveDialog::QtFilter("E-form Files (*.att)|*.att|E-form Files (*.dat)|*.dat|"
                                        "Text Files (*.txt)|*.txt|All Files (*.*)|*.*"),
              "E-form Files (*.att);;E-form Files (*.dat);;Text Files (*.txt);;All Files (*)")
        << "all files, with a dot in their name or not";
    EXPECT_EQ(TOpenSaveDialog::QtFilter("Forms|*.att;*.dat"), "Forms (*.att *.dat)");
    EXPECT_EQ(TOpenSaveDialog::QtFilter(""), "");
}

TEST(OpenSaveDialog, HookRecordsTheRequestAndAnswers)
{
    framework::testhook::FileDialogAnswerer answerer;
    TOpenSaveDialog::TData data;
    data.Filter = "Text|*.txt";
    answerer.answer = [](const framework::testhook::FileDialogRequest &r) -> std::optional<std::string> {
        if (r.title == "Cancel me")
            return std::nullopt;
        return "/tmp/chosen.txt";
    };
    EXPECT_FALSE(TOpenSaveDialog::Execute(TOpenSaveDialog::Kind::Open, nullptr, "Cancel me", data));
    EXPECT_EQ(data.FileName, "");
    EXPECT_TRUE(TOpenSaveDialog::Execute(TOpenSaveDialog::Kind::Save, nullptr, "", data));
    EXPECT_EQ(data.FileName, "/tmp/chosen.txt");
    ASSERT_EQ(answerer.requests.size(), 2u);
    EXPECT_EQ(answerer.requests[1].kind, TOpenSaveDialog::Kind::Save);
    EXPECT_EQ(answerer.requests[1].data.Filter, "Text|*.txt");
}
