#include "infection_control/topic_search.h"

#include <algorithm>
#include <cstring>
#include <vector>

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
    struct Hit {
        std::int16_t nameOffset;
        std::int16_t topicId;
        const char* name;
    };
    std::vector<Hit> hits;
    for (const SynonymEntry& synonym : tables.synonyms) {
        if (FindNoCase(synonym.name, text) != nullptr) {
            hits.push_back({synonym.nameOffset, synonym.topicId, synonym.name});
        }
    }
    ReadTopicWhere(tables, walk, [&](const TopicView& topic) {
        bool hit = FindNoCase(topic.name, text) != nullptr;
        for (const char* t : topic.texts) {
            hit = hit || FindNoCase(t, text) != nullptr;
        }
        if (hit) {
            hits.push_back({topic.nameOffset, topic.topicId, topic.name});
        }
        return false; // every topic is looked at
    });
    // Sorted once by the names' bytes; of equal names the one found first
    // stays.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return std::strcmp(a.name, b.name) < 0; });
    SearchResult** tail = head;
    const char* previous = nullptr;
    for (const Hit& hit : hits) {
        if (previous != nullptr && std::strcmp(previous, hit.name) == 0) {
            continue;
        }
        auto* node = static_cast<SearchResult*>(SuiteAlloc(sizeof(SearchResult)));
        if (node == nullptr) {
            continue;
        }
        *node = SearchResult{hit.nameOffset, hit.topicId, nullptr};
        *tail = node;
        tail = &node->next;
        previous = hit.name;
    }
}

void RunSearch(bool reset) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    if (!reset || shell == nullptr || context == nullptr) {
        return;
    }
    char text[kSearchTextSize] = {};
    NarrowText({shell->search.text.data(), shell->search.text.size()}, text, kSearchTextSize);
    SearchTopics(text, context->tables, &context->currentTopic, &shell->search.results);
    shell->search.foundNothing = shell->search.results == nullptr ? text : "";
}

bool TakeSearchText(HWND box) {
    TopicShellGlobals* shell = Shell();
    char16_t text[kSearchTextMax + 1] = {};
    GetWindowText(box, text, kSearchTextMax + 1);
    if (shell != nullptr) {
        shell->search.text.fill(0);
        std::copy(std::begin(text), std::end(text), shell->search.text.begin());
    }
    return text[0] != 0;
}

std::string SearchFoundNothing() {
    const TopicShellGlobals* shell = Shell();
    return shell != nullptr ? shell->search.foundNothing : std::string();
}

const SearchResult* SearchResults() {
    const TopicShellGlobals* shell = Shell();
    return shell != nullptr ? shell->search.results : nullptr;
}
