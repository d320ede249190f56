// The transcript: one line per event that tests and the demo assert on
// (process starts, message boxes, exits), and a block of lines per screen
// dump (the windows, children indented under their parents, then the shell's
// state), appended to the file named by CLINAXIS_TRANSCRIPT. Without that
// variable nothing is written.
#pragma once

#include <string>
#include <string_view>

// Appends one event line. Line feeds and carriage returns inside it are
// written as \n and \r, so that one event always stays one line.
void AppendTranscriptLine(std::string_view line);

// Appends an event with a body of several lines (a screen dump): `head` on a
// line of its own, then the lines of `body` as they are. Carriage returns in
// the body are written as \r.
void AppendTranscriptBlock(std::string_view head, std::string_view body);

// A wide text as transcript text: ASCII as it is, anything else as UTF-8.
std::string TranscriptText(std::u16string_view text);
