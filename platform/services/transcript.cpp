#include "platform/services/transcript.h"

#include "platform/services/utf8.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Append(const std::string& text) {
    const char* path = std::getenv("CLINAXIS_TRANSCRIPT");
    if (path == nullptr || path[0] == '\0') {
        return;
    }
    std::FILE* file = std::fopen(path, "ab");
    if (file == nullptr) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
}

void AppendEscaped(std::string& out, std::string_view text, bool keepLineFeeds) {
    for (char c : text) {
        if (c == '\n' && !keepLineFeeds) {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out.push_back(c);
        }
    }
}

} // namespace

void AppendTranscriptLine(std::string_view line) {
    std::string text;
    text.reserve(line.size() + 1);
    AppendEscaped(text, line, false);
    text.push_back('\n');
    Append(text);
}

void AppendTranscriptBlock(std::string_view head, std::string_view body) {
    std::string text;
    text.reserve(head.size() + body.size() + 2);
    AppendEscaped(text, head, false);
    text.push_back('\n');
    while (!body.empty()) {
        const std::size_t end = body.find('\n');
        const std::string_view line = body.substr(0, end);
        AppendEscaped(text, line, false);
        text.push_back('\n');
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    }
    Append(text);
}

std::string TranscriptText(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        AppendUtf8(out, unit);
    }
    return out;
}
