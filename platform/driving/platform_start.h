// Start-up of a program on the platform (called by the program entry).
#pragma once

namespace winsys {

void StartPlatform();

} // namespace winsys
