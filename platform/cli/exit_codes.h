// Exit codes shared by both programs' commands, and the text --help gives for them.
#pragma once

namespace platform::cli {

inline constexpr int kExitOk = 0;      // the command did its work
inline constexpr int kExitFailed = 1;  // it could not: input missing or undecodable, nothing processed,
                                       // input cut by the reader's limits, a file that cannot be created
inline constexpr int kExitUsage = 2;   // bad arguments, a value the dialog's field exchange refuses included
inline constexpr int kExitInterrupted = 130;  // stopped by SIGINT or SIGTERM at a file boundary (128 + SIGINT)

inline constexpr const char* kExitStatusHelp =
    "Exit status: 0 the command did its work, 1 it could not (input missing or undecodable, nothing "
    "processed, input cut by the reader's limits, a file that cannot be created), 2 bad arguments "
    "(a value the dialog refuses included; the command then does not run).";

}  // namespace platform::cli
