#include "infection_control/topic_search.h"

#include <cstring>

#include "infection_control/topic_shell.h"
#include "platform/window_narrow.h"
#include "suite/allocation.h"
#include "suite/conversion.h"

void FreeSearchResults(SearchResult** head) {
    if (head == nullptr) {
        return;
    }
    while (*head != nullptr) {
        SearchResult* next = (*head)->next;
        SuiteFree(*head);
        *head = next;
    }
}

int InsertSearchResult(SearchResult** head, const TopicNames& names, std::int16_t nameOffset,
                       std::int16_t topicId) {
    const char* name = names.At(nameOffset);
    if (head == nullptr || name == nullptr) {
        return 0;
    }
    SearchResult** link = head;
    for (; *link != nullptr; link = &(*link)->next) {
        const char* other = names.At((*link)->nameOffset);
        const int order = std::strcmp(name, other != nullptr ? other : "");
        if (order == 0) {
            return 0;
        }
        if (order < 0) {
            break;
        }
    }
    auto* node = static_cast<SearchResult*>(SuiteAlloc(sizeof(SearchResult)));
    if (node == nullptr) {
        return 0;
    }
    *node = SearchResult{nameOffset, topicId, *link};
    *link = node;
    return 1;
}

void SearchTopics(const char* text, const TopicTables& tables, TopicDbRecord** walk,
                  SearchResult** head) {
    FreeSearchResults(head);
    for (const SynonymEntry& synonym : tables.synonyms) {
        if (FindNoCase(synonym.name, text) != nullptr) {
            InsertSearchResult(head, tables.names, synonym.nameOffset, synonym.topicId);
        }
    }
    ReadTopicWhere(tables.names, walk, [&](const TopicView& topic) {
        bool hit = FindNoCase(topic.name, text) != nullptr;
        for (const char* t : topic.texts) {
            hit = hit || FindNoCase(t, text) != nullptr;
        }
        if (hit) {
            InsertSearchResult(head, tables.names, topic.nameOffset, topic.topicId);
        }
        return false; // every topic is looked at
    });
}

void RunSearch(bool reset) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    if (!reset || shell == nullptr || context == nullptr) {
        return;
    }
    char text[kSearchTextSize] = {};
    NarrowText({shell->searchText.data(), shell->searchText.size()}, text, kSearchTextSize);
    SearchTopics(text, context->tables, &context->currentTopic, &shell->searchResults);
}
