// The process entry of every program: starts the platform, hands the command
// line (the one argument a program is started with) to WinMain, and ends
// through ExitProcess so that the exit code reaches the transcript.
#include <string>

#include "platform/driving/platform_start.h"
#include "platform/services/process.h"
#include "platform/windows.h"

int main(int argc, char** argv) {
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
