// Varnolt: a multi-document editor that makes URL-encoded form data readable.

#include "shell/GuardedRun.h"
#include "shell/mailtoApp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    return GuardedRun([] {
        mailtoApp app;
        return app.Run();
    });
}
