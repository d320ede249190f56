// Host file names and transcript lines are UTF-8.
#pragma once

#include <string>

void AppendUtf8(std::string& out, char32_t point);
