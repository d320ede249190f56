// The classification's pages as the case walks them: where the page to
// compose starts, the starts of the pages before it, and whether an empty
// second score page leads back to it. The one place that changes them; the
// classification screen, the score pages and a cleared case ask it.
#pragma once

#include <cstdint>

// The classification item the next page composed starts at.
void SetClassificationPageStart(std::int32_t start);
// Next on a page: its start goes on top of the earlier pages' starts.
void PushClassificationPage();
// Back: the top start comes off (nothing happens when there is none).
void PopClassificationPage();
// Every earlier page forgotten, so that the first page shows next.
void ClearClassificationPages();
// Set by a first score page whose score the classification then shows;
// cleared each time the classification is composed.
void SetScoreReturnsToClassification(bool returns);
