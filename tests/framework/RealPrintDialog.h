#pragma once
// Working the real print dialog and reading the real printout: buttons found
// by the text a user reads, the page choices the dialog shows, message boxes
// that Qt's own dialogs raise answered and noted, and a PDF's text as
// pdftotext reads it.

#include "tests/support/RunTool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

namespace printtest {

// The button of `dialog` that reads `text` (with its '&'), or null.
inline QAbstractButton *ButtonReading(QWidget &dialog, const QString &text)
{
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        if (button->text() == text && button->isVisibleTo(&dialog))
            return button;
    return nullptr;
}

// What the dialog shows of a choice of pages: every visible group, button
// or label that speaks of pages, a range or a selection.
inline std::vector<std::string> PageChoicesShown(QWidget &dialog)
{
    std::vector<std::string> shown;
    const auto speaksOfPages = [](const QString &text) {
        return text.contains(QStringLiteral("Page"), Qt::CaseInsensitive)
               || text.contains(QStringLiteral("range"), Qt::CaseInsensitive)
               || text.contains(QStringLiteral("Selection"), Qt::CaseInsensitive);
    };
    for (QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(&dialog))
            continue;
        QString text;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        if (speaksOfPages(text))
            shown.push_back(text.toStdString());
    }
    return shown;
}

// While one lives, a message box that Qt's own dialogs open modally is
// noted and closed, so a test never waits on it.
class QtBoxCloser {
public:
    QtBoxCloser()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                plainText.push_back(box->textFormat() == Qt::PlainText);
                box->reject();
            }
        });
        timer_.start();
    }

    std::vector<std::string> texts;
    std::vector<bool> plainText; // each box's text shown as written, not read as markup

private:
    QTimer timer_;
};

// The text of a PDF file, its pages ended by form feeds.
inline std::string PdfText(const std::filesystem::path &pdf)
{
    return testsupport::RunTool("/usr/bin/pdftotext", {"-layout", pdf.string(), "-"}).out;
}

// The text of each page of a PDF file.
inline std::vector<std::string> PdfPages(const std::filesystem::path &pdf)
{
    std::vector<std::string> pages;
    std::string text = PdfText(pdf);
    for (std::string::size_type at; (at = text.find('\f')) != std::string::npos; text.erase(0, at + 1))
        pages.push_back(text.substr(0, at));
    return pages;
}

} // namespace printtest
