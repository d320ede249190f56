// Scripted driving of a program (see script.cpp for the actions).
#pragma once

#include <string>

namespace winsys {

// Makes the script the idle handler of the message queue; false with a
// reason when it cannot be read or parsed.
bool LoadScriptText(const std::string& text, std::string* error);
bool LoadScriptFile(const std::string& path, std::string* error);

} // namespace winsys
