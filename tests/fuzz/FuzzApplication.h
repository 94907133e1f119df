#pragma once
// The application that a target of the editor's widgets or fonts needs,
// made once from LLVMFuzzerInitialize, on the offscreen platform.

#include <QApplication>

namespace fuzzinput {

inline void StartApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzzer";
    static char *argv[] = {name, nullptr};
    // Never destroyed: what Qt and the font libraries hold stays reachable
    // until the process ends, as in the program.
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
}

} // namespace fuzzinput
