#include "platform/transcript.h"

#include "platform/utf8.h"

#include <cstdio>
#include <cstdlib>

void AppendTranscriptLine(std::string_view line) {
    const char* path = std::getenv("CLINAXIS_TRANSCRIPT");
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    std::string text;
    text.reserve(line.size() + 1);
    for (char c : line) {
        if (c == '\n') {
            text += "\\n";
        } else if (c == '\r') {
            text += "\\r";
        } else {
            text.push_back(c);
        }
    }
    text.push_back('\n');
    std::FILE* file = std::fopen(path, "ab");
    if (file == nullptr) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

std::string TranscriptText(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        AppendUtf8(out, unit);
    }
    return out;
}
