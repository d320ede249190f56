// Sanivor's entry.
#include "infection_control/sanivor_frame.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    return SanivorMain(instance, commandLine);
}
