// The process entry of every program: starts the platform, hands the command
// line (the one argument a program is started with) to WinMain, and ends
// through ExitProcess so that the exit code reaches the transcript.
#include <csignal>
#include <string>

#include "platform/driving/platform_start.h"
#include "platform/services/process.h"
#include "platform/windows.h"

int main(int argc, char** argv) {
    // A write beyond the file-size limit must fail as on a full disk (EFBIG),
    // which every writer handles, rather than end the program mid-case.
    std::signal(SIGXFSZ, SIG_IGN);
    winsys::StartPlatform();
    std::u16string commandLine;
    if (argc > 1)
        for (const char* p = argv[1]; *p != '\0'; ++p)
            commandLine.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x400000));
    const int code = WinMain(instance, nullptr, commandLine.data(), SW_SHOW);
    ExitProcess(static_cast<UINT>(code));
    return code;
}
