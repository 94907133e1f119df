// Varnolt: a multi-document editor that makes URL-encoded form data readable.

#include "platform/MessageBox.h"
#include "shell/StartupNotices.h"
#include "shell/mailtoApp.h"

#include <QApplication>

#include <exception>

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    try {
        mailtoApp app;
        return app.Run();
    } catch (const std::exception &e) {
        platform::MessageBeep(platform::Beep::Exclamation);
        platform::MessageBox(nullptr, e.what(), shell::StartUpExceptionCaption, platform::Icon::None);
        return -1;
    }
}
