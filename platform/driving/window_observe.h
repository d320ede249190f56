// What is on the screen, as scripts and tests ask it: the windows, the texts
// they show, the dialog or message box on top.
#pragma once

#include <string>

#include "platform/window/window_types.h"

// One line per visible window, top-level windows from the top.
std::string DumpWindows();
// Whether the text is visible: a window text, a list line or a message box text.
bool TextVisibleOnScreen(const std::u16string& text);
// A visible control showing the text (its window text, or the list box or
// combo box holding such a line, with the line's index).
HWND FindVisibleText(const std::u16string& text, int* lineIndex);
// The characters that a repaint of the window draws whole within it on the
// screen, in the order drawn; blanks draw nothing and are left out.
std::u16string PaintedText(HWND hwnd);

// The topmost dialog or message box (the target of scripted clicks).
HWND TopDialog();
// The open message box on top, if any, and its answer buttons by text.
HWND TopMessageBox();
bool AnswerMessageBox(const std::u16string& button);
