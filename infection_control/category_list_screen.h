// The category list (state 0): the groups of "Infections and Organisms", the
// topics of "Guidelines" and "Isolation Precautions", or the search box with
// the search results.
#pragma once

#include <string>

#include "infection_control/topic_rows.h"
#include "infection_control/topic_search.h"

// The search box's key and the text it is made with.
inline constexpr std::uint64_t kSearchBoxKey = 5;
inline constexpr int kSearchBoxValue = 4;
inline constexpr char kSearchBoxText[] = "Enter your Search Here   ";
inline constexpr char kSearchButtonText[] = " Search ";

// The rows of a category: each group once, in the order the groups first
// occur; the topics of the category in file order (read into *walk, which
// holds none after); or the search box, its button and the results, or the
// line that says that the search for `foundNothing` found nothing.
TopicRows CategoryRows(int category, const TopicTables& tables, const SearchResult* results,
                       TopicDbRecord** walk, const std::string& foundNothing = {});
// The line of a search that found nothing.
std::string NothingFoundText(const std::string& searched);
