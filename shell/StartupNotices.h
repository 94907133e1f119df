/*
 * Constant notices for the three allocations start-up cannot do without, and the exit code that
 * follows. InitMainWindow turns a std::bad_alloc into a throw that carries one of them;
 * InitInstance catches it, shows the notice and posts FatalExitCode to end the run.
 */
#pragma once
// The messages of a start-up that cannot go on; the program then ends with
// exit code 1.

#include "platform/Notice.h"

namespace shell {

inline constexpr int FatalExitCode = 1;

// The exception thrown for a failed start-up holds only a reference to its notice, so a notice
// must outlive the unwinding, as these namespace-scope constants do.
inline constexpr platform::Notice NoMemoryForClient{
    "Could not allocate memory for new MDIClient.\r\nYou may be running low on system resources.\r\n"
    "Try closing some applications, and then try again.\r\nProgram will now exit.",
    "Varnolt Memory Allocation Error Notice", platform::Icon::Exclamation};
inline constexpr platform::Notice NoMemoryForFrame{
    "Could not allocate memory for new frame.\r\nYou may be running low on system resources.\r\n"
    "Try closing some applications, and then try again.\r\nProgram will now exit.",
    "Varnolt Memory Allocation Error Notice", platform::Icon::Exclamation};
inline constexpr platform::Notice NoMemoryForToolbar{
    "Could not allocate memory for toolbar.\r\nYou may be running low on system resources.\r\n"
    "Try closing some applications, and then try again.\r\nProgram will now exit.",
    "Varnolt Memory Allocation Error Notice", platform::Icon::Exclamation};

inline constexpr std::string_view StartUpExceptionCaption = "Varnolt Start-Up Exception";

} // namespace shell
