// The input a backend or a script feeds to the window system, queued as the
// pen or keyboard would deliver it.
#pragma once

#include <string>

#include "platform/window/window_types.h"

void QueuePenDown(int x, int y);
void QueuePenMove(int x, int y);
void QueuePenUp(int x, int y);
void QueueTap(int x, int y);
// A tap delivered to one window (at its centre), whatever lies above it.
void QueueTapOn(HWND hwnd);
void QueueKey(int virtualKey, bool ctrl = false, bool shift = false, bool alt = false);
void QueueChars(const std::u16string& text);
