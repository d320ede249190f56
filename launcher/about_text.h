// The text of the launcher's About box.
#pragma once

#include <string>

std::u16string BuildAboutText();
