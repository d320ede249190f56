// The program's resources: the frame's dialog templates, those of every
// registered screen, and the bitmaps.
#pragma once

// Registers them with the platform; call after the screens registered.
void RegisterGermivexResources();
