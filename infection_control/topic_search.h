// Search over every topic: the topics whose name, synonym or text holds the
// search text, whatever its letter case, kept sorted by name without
// repeated names.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "infection_control/topic_file.h"
#include "platform/windows.h"
#include "suite_controls/form_list.h"

// The search text: a search box takes at most kSearchTextMax characters.
inline constexpr int kSearchTextSize = 23;
inline constexpr int kSearchTextMax = kSearchBoxMaxChars;
inline constexpr char16_t kSearchPrompt[] = u"Enter your search here";

struct SearchResult {
    std::int16_t nameOffset; // the name shown and the sort key
    std::int16_t topicId;    // the topic it opens
    SearchResult* next;
};

void FreeSearchResults(SearchResult** head);

// The program's search: its text (the prompt until a search box gives one)
// and the results of its last run. Only the functions below write it.
struct TopicSearch {
    std::array<char16_t, kSearchTextSize> text = [] {
        std::array<char16_t, kSearchTextSize> prompt{};
        std::copy(std::begin(kSearchPrompt), std::end(kSearchPrompt), prompt.begin());
        return prompt;
    }();
    SearchResult* results = nullptr;
    // The text of the last search when it found nothing; empty otherwise.
    std::string foundNothing;

    TopicSearch() = default;
    TopicSearch(const TopicSearch&) = delete;
    TopicSearch& operator=(const TopicSearch&) = delete;
    ~TopicSearch() { FreeSearchResults(&results); }
};

// Inserts a result in byte order of the names unless its name is in the list
// already: 1 when inserted, 0 when not (a repeated or unreadable name, or no
// memory for the node).
int InsertSearchResult(SearchResult** head, const TopicNames& names, std::int16_t nameOffset,
                       std::int16_t topicId);

// Replaces *head by the hits for the text: first the synonyms in table order,
// then the topics in file order (read into *walk, which holds none after).
void SearchTopics(const char* text, const TopicTables& tables, TopicDbRecord** walk,
                  SearchResult** head);

// With reset, replaces the program's results by the hits for its search
// text; without, does nothing.
void RunSearch(bool reset);
// Makes the text of a search box (at most kSearchTextMax characters) the
// program's search text: true when it is not empty.
bool TakeSearchText(HWND box);
// The results of the program's last search, in name order; null when none.
const SearchResult* SearchResults();
// The text of the program's last search when it found nothing, so that the
// screen can say so; empty when it found something or none ran.
std::string SearchFoundNothing();
