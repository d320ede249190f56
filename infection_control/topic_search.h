// Search over every topic: the topics whose name, synonym or text holds the
// search text, whatever its letter case, kept sorted by name without
// repeated names.
#pragma once

#include <cstdint>

#include "infection_control/topic_file.h"

struct SearchResult {
    std::int16_t nameOffset; // the name shown and the sort key
    std::int16_t topicId;    // the topic it opens
    SearchResult* next;
};

void FreeSearchResults(SearchResult** head);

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
