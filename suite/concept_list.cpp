/*
 * Maintains singly linked lists of two node kinds: TextNode, which holds its own name and data
 * texts plus a kind and keys, and ConceptNode, which holds three keys and three value slots. Nodes
 * come from SuiteAlloc and go back through SuiteFree, and texts are duplicated with CopyText, so
 * freeing a list releases every node and its texts. The anonymous-namespace helpers count, free,
 * append, search and stable-merge-sort chains by relinking nodes, never copying them. Concept
 * lists behave as sets keyed on key1/key2 or key1/key2/key3 for add, remove, merge and intersect,
 * and as a stack through PushConcept and PopConcept.
 */
#include "suite/concept_list.h"

#include "suite/allocation.h"
#include "suite/conversion.h"

#include <cstring>
#include <new>

namespace {

// A null on either side is never equal, not even two nulls; ExactTextMatch is the helper that lets
// null match null.
bool SameText(const char* a, const char* b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

// Only ASCII 'a'..'z' are folded to upper case, so bytes outside that range must match exactly; a
// null on either side never matches.
bool SameTextNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(*a);
        unsigned char cb = static_cast<unsigned char>(*b);
        if (ca >= 'a' && ca <= 'z') {
            ca = static_cast<unsigned char>(ca - 'a' + 'A');
        }
        if (cb >= 'a' && cb <= 'z') {
            cb = static_cast<unsigned char>(cb - 'a' + 'A');
        }
        if (ca != cb) {
            return false;
        }
        // This is reached only when both bytes are equal, so one terminator means both strings
        // ended at the same length.
        if (ca == 0) {
            return true;
        }
    }
}

// A text criterion: null matches only null, a text only an equal text.
bool ExactTextMatch(const char* wanted, const char* actual) {
    return wanted == nullptr ? actual == nullptr : SameText(wanted, actual);
}

// Byte-wise ordering in which a missing text comes before every text.
int CompareTexts(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) {
        // Gives -1 when only a is null, 1 when only b is null and 0 when both are; e.g. a=null,
        // b="x" gives 0 - 1 = -1.
        return (a != nullptr) - (b != nullptr);
    }
    return std::strcmp(a, b);
}

template <typename Node> int CountChain(const Node* head) {
    int count = 0;
    for (; head != nullptr; head = head->next) {
        ++count;
    }
    return count;
}

template <typename Node, typename FreeNode> void FreeChain(Node** head, FreeNode freeNode) {
    if (head == nullptr) {
        return;
    }
    Node* node = *head;
    while (node != nullptr) {
        // The successor is read before freeNode runs, because the node's memory cannot be touched
        // after it is freed.
        Node* next = node->next;
        freeNode(node);
        node = next;
    }
    *head = nullptr;
}

template <typename Node> Node* LastNode(Node* head) {
    if (head == nullptr) {
        return nullptr;
    }
    while (head->next != nullptr) {
        head = head->next;
    }
    return head;
}

// Links a chain after the last node, or as the head of an empty list.
template <typename Node> void AppendChain(Node** head, Node* chain) {
    if (head == nullptr) {
        return;
    }
    if (*head == nullptr) {
        *head = chain;
    } else {
        // Finding the tail walks the whole target list, so each append costs linear time; the
        // chain is linked, not copied, and now belongs to the target list.
        LastNode(*head)->next = chain;
    }
}

// Bottom-up merge sort on the links. `before(a, b)` is true when a must come
// strictly before b; ties keep their order, so the sort is stable.
template <typename Node, typename Before> void MergeSortList(Node** head, Before before) {
    if (head == nullptr || *head == nullptr) {
        return;
    }
    Node* list = *head;
    // Each pass merges neighbouring runs of runLength sorted nodes into runs of twice that length.
    // With 5 nodes, runLength 1 does 3 merges, 2 does 2, and 4 does 1 and ends the sort.
    for (int runLength = 1;; runLength *= 2) {
        Node* first = list;
        Node* chainHead = nullptr;
        Node* chainTail = nullptr;
        int merges = 0;
        auto takeOnto = [&](Node* node) {
            if (chainTail == nullptr) {
                chainHead = node;
            } else {
                chainTail->next = node;
            }
            chainTail = node;
        };
        while (first != nullptr) {
            ++merges;
            Node* second = first;
            int firstSize = 0;
            // Steps second past up to runLength nodes; firstSize ends below runLength when the
            // list runs out first.
            while (firstSize < runLength && second != nullptr) {
                ++firstSize;
                second = second->next;
            }
            int secondSize = runLength;
            while (firstSize > 0 || (secondSize > 0 && second != nullptr)) {
                Node* taken;
                if (firstSize == 0) {
                    taken = second;
                    second = second->next;
                    --secondSize;
                } else if (secondSize == 0 || second == nullptr || !before(second, first)) {
                    taken = first;
                    first = first->next;
                    --firstSize;
                } else {
                    taken = second;
                    second = second->next;
                    --secondSize;
                }
                takeOnto(taken);
            }
            first = second;
        }
        // chainTail cannot be null here: the list is non-empty, so every pass takes at least one
        // node.
        chainTail->next = nullptr;
        list = chainHead;
        // A pass with only one merge has produced a single sorted run covering the whole list.
        if (merges <= 1) {
            break;
        }
    }
    *head = list;
}

// Any direction other than the two constants makes every pair unordered, so a sort with it leaves
// the list exactly as it was.
template <typename T> bool Ordered(const T& a, const T& b, int direction) {
    if (direction == kSortAscending) {
        return a < b;
    }
    if (direction == kSortDescending) {
        return b < a;
    }
    return false;
}

// Placement-new value-initializes the node, so next and every field other than the keys start at
// their defaults; returns null when allocation fails.
ConceptNode* NewConceptNode(std::uint64_t key1, std::uint64_t key2, std::uint64_t key3) {
    void* memory = SuiteAlloc(sizeof(ConceptNode));
    if (memory == nullptr) {
        return nullptr;
    }
    auto* node = new (memory) ConceptNode{};
    node->key1 = key1;
    node->key2 = key2;
    node->key3 = key3;
    return node;
}

void FreeTextNode(TextNode* node) {
    SuiteFree(node->name);
    SuiteFree(node->data);
    SuiteFree(node);
}

// Returns 1 at the first match only. On a miss outNode becomes null and outPredecessor the last
// node (null for an empty list), which callers use as the point to append after.
template <typename Match>
int FindConceptWhere(ConceptNode* head, Match matches, ConceptNode** outNode,
                     ConceptNode** outPredecessor) {
    ConceptNode* previous = nullptr;
    for (ConceptNode* node = head; node != nullptr; previous = node, node = node->next) {
        if (matches(*node)) {
            if (outNode != nullptr) {
                *outNode = node;
            }
            if (outPredecessor != nullptr) {
                *outPredecessor = previous;
            }
            return 1;
        }
    }
    if (outNode != nullptr) {
        *outNode = nullptr;
    }
    if (outPredecessor != nullptr) {
        *outPredecessor = previous;
    }
    return 0;
}

// Links a new node first or last; an empty list gets it as head.
void LinkConcept(ConceptNode** head, ConceptNode* node, ConceptNode* last, bool atFront) {
    // When the list is empty, last is not read and may be null.
    if (atFront || *head == nullptr) {
        node->next = *head;
        *head = node;
    } else {
        last->next = node;
    }
}

// Only the first matching node is unlinked and freed; later nodes with the same keys stay in the
// list.
template <typename Match> void RemoveFirstConceptWhere(ConceptNode** head, Match matches) {
    if (head == nullptr) {
        return;
    }
    ConceptNode* node = nullptr;
    ConceptNode* previous = nullptr;
    if (!FindConceptWhere(*head, matches, &node, &previous)) {
        return;
    }
    if (previous == nullptr) {
        *head = node->next;
    } else {
        previous->next = node->next;
    }
    SuiteFree(node);
}

// Slots are equal when their AsFloat results compare equal, so slots holding different
// representations of one number count as duplicates.
bool SameFloat(ValueSlot a, ValueSlot b) {
    return a.AsFloat() == b.AsFloat();
}

// Each set flag names a field that must be equal and unset flags are ignored, so flags 0 makes
// every pair duplicates. With kDedupeKey1|kDedupeValue2, two nodes are duplicates when key1 and
// value2 both match.
bool DuplicatesUnder(const ConceptNode& a, const ConceptNode& b, int flags) {
    return ((flags & kDedupeKey1) == 0 || a.key1 == b.key1) &&
           ((flags & kDedupeKey2) == 0 || a.key2 == b.key2) &&
           ((flags & kDedupeKey3) == 0 || a.key3 == b.key3) &&
           ((flags & kDedupeValue1) == 0 || SameFloat(a.value1, b.value1)) &&
           ((flags & kDedupeValue2) == 0 || SameFloat(a.value2, b.value2)) &&
           ((flags & kDedupeValue3) == 0 || SameFloat(a.value3, b.value3));
}

} // namespace

// ---- TextNode lists ----

int CountTextNodes(const TextNode* head) {
    return CountChain(head);
}

// Names are compared case-sensitively, and a null text never matches.
int TextListHasName(const TextNode* head, const char* text) {
    for (; head != nullptr; head = head->next) {
        if (SameText(head->name, text)) {
            return 1;
        }
    }
    return 0;
}

// Unlike names, data texts are compared with ASCII case ignored.
int TextListHasData(const TextNode* head, const char* text) {
    for (; head != nullptr; head = head->next) {
        if (SameTextNoCase(head->data, text)) {
            return 1;
        }
    }
    return 0;
}

void FreeTextList(TextNode** head) {
    FreeChain(head, FreeTextNode);
}

TextNode* FindTextNodeByKey(TextNode* head, std::uint64_t key) {
    for (; head != nullptr; head = head->next) {
        if (head->key == key) {
            return head;
        }
    }
    return nullptr;
}

// Every criterion must hold, and a null name or data asks for a node whose text is also null.
TextNode* FindTextNode(TextNode* head, const char* name, const char* data, std::int8_t kind,
                       std::uint64_t key) {
    for (; head != nullptr; head = head->next) {
        if (head->key == key && head->kind == kind && ExactTextMatch(name, head->name) &&
            ExactTextMatch(data, head->data)) {
            return head;
        }
    }
    return nullptr;
}

// Here a null criterion is a wildcard, unlike FindTextNode; a given text still never matches a
// node whose text is null.
TextNode* FindTextNodeMatch(TextNode* head, const char* name, const char* data,
                            const std::int8_t* kind, const std::uint64_t* key,
                            const std::uint64_t* key2) {
    for (; head != nullptr; head = head->next) {
        if ((name == nullptr || SameText(name, head->name)) &&
            (data == nullptr || SameText(data, head->data)) &&
            (kind == nullptr || *kind == head->kind) && (key == nullptr || *key == head->key) &&
            (key2 == nullptr || *key2 == head->key2)) {
            return head;
        }
    }
    return nullptr;
}

int SetTextNodeName(TextNode* node, const char* text) {
    if (node == nullptr || text == nullptr) {
        return 0;
    }
    // The old name is released first, so if the copy fails the node keeps a null name and 0 is
    // returned.
    SuiteFree(node->name);
    node->name = CopyText(text);
    return node->name != nullptr ? 1 : 0;
}

void RemoveTextNode(TextNode** head, TextNode* node) {
    if (head == nullptr || node == nullptr) {
        return;
    }
    // Walking the link pointers lets the head and interior nodes be unlinked the same way; a node
    // that is not in the list is neither unlinked nor freed.
    for (TextNode** link = head; *link != nullptr; link = &(*link)->next) {
        if (*link == node) {
            *link = node->next;
            FreeTextNode(node);
            return;
        }
    }
}

TextNode* AddTextNode(TextNode** head, const char* name, const char* data, std::int8_t kind,
                      std::uint64_t key, bool atFront) {
    if (head == nullptr) {
        return nullptr;
    }
    void* memory = SuiteAlloc(sizeof(TextNode));
    if (memory == nullptr) {
        return nullptr;
    }
    auto* node = new (memory) TextNode{};
    node->key = key;
    node->kind = kind;
    // The node is linked before its texts are copied, so it is already reachable from the list
    // when those copies are made; appending walks to the tail.
    if (atFront || *head == nullptr) {
        node->next = *head;
        *head = node;
    } else {
        LastNode(*head)->next = node;
    }
    // A text that cannot be copied stays null on the linked node.
    node->name = CopyText(name);
    node->data = CopyText(data);
    return node;
}

TextNode* AddStringToList(const char* text, TextNode** head) {
    // Appends at the tail with empty data, kind 0 and key 0; an existing equal name is not checked
    // for.
    return AddTextNode(head, text, "", 0, 0, false);
}

// The node and any chain already hanging from its next are linked as they are and become part of
// the list.
void AppendTextNode(TextNode** head, TextNode* node) {
    AppendChain(head, node);
}

// An unknown sortKey leaves the list untouched; text orders put null texts first when ascending,
// through CompareTexts.
void SortTextList(TextNode** head, int sortKey, int direction) {
    auto by = [direction](auto field) {
        return [direction, field](const TextNode* a, const TextNode* b) {
            return Ordered(field(a), field(b), direction);
        };
    };
    auto byText = [direction](auto compare) {
        return [direction, compare](const TextNode* a, const TextNode* b) {
            // Turns a three-way comparison into a before test: ascending means compare(a, b) < 0,
            // descending means compare(a, b) > 0.
            return Ordered(compare(a, b), 0, direction);
        };
    };
    switch (sortKey) {
    case kSortTextByKey:
        MergeSortList(head, by([](const TextNode* n) { return n->key; }));
        break;
    case kSortTextByKey2:
        MergeSortList(head, by([](const TextNode* n) { return n->key2; }));
        break;
    case kSortTextByName:
        MergeSortList(head, byText([](const TextNode* a, const TextNode* b) {
                          return CompareTexts(a->name, b->name);
                      }));
        break;
    case kSortTextByData:
        MergeSortList(head, byText([](const TextNode* a, const TextNode* b) {
                          return CompareTexts(a->data, b->data);
                      }));
        break;
    case kSortTextByKind:
        MergeSortList(head, by([](const TextNode* n) { return static_cast<int>(n->kind); }));
        break;
    case kSortTextByNameThenData:
        MergeSortList(head, byText([](const TextNode* a, const TextNode* b) {
                          int order = CompareTexts(a->name, b->name);
                          return order != 0 ? order : CompareTexts(a->data, b->data);
                      }));
        break;
    default:
        break;
    }
}

// Each piece becomes a node's name with null data, in order. "a,,b" split on "," gives "a", "" and
// "b", and a trailing separator adds a final empty piece.
TextNode* SplitToTextList(const char* text, const char* separator) {
    TextNode* list = nullptr;
    if (text == nullptr) {
        return list;
    }
    if (separator == nullptr || *separator == '\0') {
        // An empty separator would be found at every position without moving on.
        AddTextNode(&list, text, nullptr, 0, 0, false);
        return list;
    }
    std::size_t separatorLength = std::strlen(separator);
    const char* start = text;
    for (;;) {
        const char* found = std::strstr(start, separator);
        std::size_t length =
            found != nullptr ? static_cast<std::size_t>(found - start) : std::strlen(start);
        // A piece whose buffer cannot be allocated is skipped and splitting carries on with the
        // next one.
        auto* piece = static_cast<char*>(SuiteAlloc(length + 1));
        if (piece != nullptr) {
            std::memcpy(piece, start, length);
            piece[length] = '\0';
            AddTextNode(&list, piece, nullptr, 0, 0, false);
            // AddTextNode stores its own copy of the text, so the temporary piece can be freed
            // straight away.
            SuiteFree(piece);
        }
        if (found == nullptr) {
            return list;
        }
        // Jumping past the whole separator lets multi-character separators split correctly.
        start = found + separatorLength;
    }
}

// ---- ConceptNode lists ----

int CountNodes(const ConceptNode* head) {
    return CountChain(head);
}

// Returns 1 or 0; the predecessor lets a caller unlink the found node without another walk.
int FindConcept(ConceptNode* head, std::uint64_t key1, ConceptNode** outNode,
                ConceptNode** outPredecessor) {
    return FindConceptWhere(
        head, [key1](const ConceptNode& n) { return n.key1 == key1; }, outNode, outPredecessor);
}

int FindConceptByKey2(ConceptNode* head, std::uint64_t key2, ConceptNode** outNode) {
    return FindConceptWhere(
        head, [key2](const ConceptNode& n) { return n.key2 == key2; }, outNode, nullptr);
}

int FindConceptByKey3(ConceptNode* head, std::uint64_t key3, ConceptNode** outNode) {
    return FindConceptWhere(
        head, [key3](const ConceptNode& n) { return n.key3 == key3; }, outNode, nullptr);
}

int FindConceptPair(ConceptNode* head, std::uint64_t key1, std::uint64_t key2,
                    ConceptNode** outNode, ConceptNode** outPredecessor) {
    return FindConceptWhere(
        head, [key1, key2](const ConceptNode& n) { return n.key1 == key1 && n.key2 == key2; },
        outNode, outPredecessor);
}

int FindConceptTriple(ConceptNode* head, std::uint64_t key1, std::uint64_t key2, std::uint64_t key3,
                      ConceptNode** outNode, ConceptNode** outPredecessor) {
    return FindConceptWhere(
        head,
        [key1, key2, key3](const ConceptNode& n) {
            return n.key1 == key1 && n.key2 == key2 && n.key3 == key3;
        },
        outNode, outPredecessor);
}

// Works as a set insert: a node already holding this key1 and key2 is returned unchanged, and new
// nodes get key3 0. On a miss the search leaves last at the tail, so appending needs no second
// walk.
ConceptNode* AddConceptPair(ConceptNode** head, std::uint64_t key1, std::uint64_t key2,
                            bool atFront) {
    if (head == nullptr) {
        return nullptr;
    }
    ConceptNode* found = nullptr;
    ConceptNode* last = nullptr;
    if (FindConceptPair(*head, key1, key2, &found, &last)) {
        return found;
    }
    ConceptNode* node = NewConceptNode(key1, key2, 0);
    if (node != nullptr) {
        LinkConcept(head, node, last, atFront);
    }
    return node;
}

ConceptNode* AddConceptTriple(ConceptNode** head, std::uint64_t key1, std::uint64_t key2,
                              std::uint64_t key3, bool atFront) {
    if (head == nullptr) {
        return nullptr;
    }
    ConceptNode* found = nullptr;
    ConceptNode* last = nullptr;
    // The same set rule as for pairs, with key3 also part of the identity.
    if (FindConceptTriple(*head, key1, key2, key3, &found, &last)) {
        return found;
    }
    ConceptNode* node = NewConceptNode(key1, key2, key3);
    if (node != nullptr) {
        LinkConcept(head, node, last, atFront);
    }
    return node;
}

void RemoveConceptPair(ConceptNode** head, std::uint64_t key1, std::uint64_t key2) {
    RemoveFirstConceptWhere(
        head, [key1, key2](const ConceptNode& n) { return n.key1 == key1 && n.key2 == key2; });
}

void RemoveConceptTriple(ConceptNode** head, std::uint64_t key1, std::uint64_t key2,
                         std::uint64_t key3) {
    RemoveFirstConceptWhere(head, [key1, key2, key3](const ConceptNode& n) {
        return n.key1 == key1 && n.key2 == key2 && n.key3 == key3;
    });
}

void FreeConceptList(ConceptNode** head) {
    FreeChain(head, [](ConceptNode* node) { SuiteFree(node); });
}

int PushConcept(ConceptNode** head, const ConceptRecord& record) {
    if (head == nullptr) {
        return 0;
    }
    // Copying the record over the ConceptRecord part replaces the keys just set; next is assigned
    // afterwards, and no check is made for an existing node with the same keys.
    ConceptNode* node = NewConceptNode(record.key1, record.key2, record.key3);
    if (node == nullptr) {
        return 0;
    }
    static_cast<ConceptRecord&>(*node) = record;
    node->next = *head;
    *head = node;
    return 1;
}

int PopConcept(ConceptNode** head, ConceptRecord* record) {
    if (record == nullptr) {
        return 0;
    }
    if (head == nullptr || *head == nullptr) {
        *record = ConceptRecord{};
        return 0;
    }
    // Assigning the node to the record copies only its ConceptRecord part before the node is
    // unlinked and freed; an empty list resets the record and returns 0.
    ConceptNode* node = *head;
    *record = *node;
    *head = node->next;
    SuiteFree(node);
    return 1;
}

// Value orders compare AsFloat results, kSortByKey1ThenKey2 applies the direction to both keys,
// and an unknown sortKey leaves the list untouched.
void SortConceptList(ConceptNode** head, int sortKey, int direction) {
    auto by = [direction](auto field) {
        return [direction, field](const ConceptNode* a, const ConceptNode* b) {
            return Ordered(field(a), field(b), direction);
        };
    };
    switch (sortKey) {
    case kSortByKey1:
        MergeSortList(head, by([](const ConceptNode* n) { return n->key1; }));
        break;
    case kSortByKey2:
        MergeSortList(head, by([](const ConceptNode* n) { return n->key2; }));
        break;
    case kSortByKey3:
        MergeSortList(head, by([](const ConceptNode* n) { return n->key3; }));
        break;
    case kSortByValue1:
        MergeSortList(head, by([](const ConceptNode* n) { return n->value1.AsFloat(); }));
        break;
    case kSortByValue2:
        MergeSortList(head, by([](const ConceptNode* n) { return n->value2.AsFloat(); }));
        break;
    case kSortByValue3:
        MergeSortList(head, by([](const ConceptNode* n) { return n->value3.AsFloat(); }));
        break;
    case kSortByKey1ThenKey2:
        MergeSortList(head, [direction](const ConceptNode* a, const ConceptNode* b) {
            if (a->key1 != b->key1) {
                return Ordered(a->key1, b->key1, direction);
            }
            return Ordered(a->key2, b->key2, direction);
        });
        break;
    default:
        break;
    }
}

void AppendConcept(ConceptNode** head, ConceptNode* list) {
    AppendChain(head, list);
}

// For each target node, at most one donor node with the same key1 and key2 is freed, then the
// remaining donor nodes are appended and owned by the target. The caller's donor pointer is not
// updated, so it must not be used afterwards.
void MergeConceptLists(ConceptNode** target, ConceptNode* donor) {
    if (target == nullptr) {
        return;
    }
    for (ConceptNode* node = *target; node != nullptr && donor != nullptr; node = node->next) {
        RemoveConceptPair(&donor, node->key1, node->key2);
    }
    AppendConcept(target, donor);
}

// Builds a new list, owned by the caller, with one node for each distinct key1/key2 pair of listA
// that also occurs in listB, in listA order. New nodes carry key3 0 and default values, and both
// inputs are left unchanged.
ConceptNode* IntersectConceptLists(const ConceptNode* listA, const ConceptNode* listB) {
    ConceptNode* result = nullptr;
    for (const ConceptNode* a = listA; a != nullptr; a = a->next) {
        bool inB = false;
        for (const ConceptNode* b = listB; b != nullptr && !inB; b = b->next) {
            inB = a->key1 == b->key1 && a->key2 == b->key2;
        }
        if (inB && AddConceptPair(&result, a->key1, a->key2, false) == nullptr) {
            // A partial intersection would pass for a complete one.
            FreeConceptList(&result);
            return nullptr;
        }
    }
    return result;
}

// Keeps the first node of each duplicate group in order and frees the later ones; the head is
// always kept, so the caller's head pointer stays valid. With flags 0 every node after the head is
// freed.
void DedupeConceptList(ConceptNode* head, int flags) {
    if (head == nullptr) {
        return;
    }
    ConceptNode* detached = head->next;
    // Cutting the head off makes the kept list start as the head alone, and each later node is
    // compared only with the nodes kept so far.
    head->next = nullptr;
    ConceptNode* lastKept = head;
    while (detached != nullptr) {
        ConceptNode* node = detached;
        detached = node->next;
        bool duplicate = false;
        for (const ConceptNode* kept = head; kept != nullptr && !duplicate; kept = kept->next) {
            duplicate = DuplicatesUnder(*node, *kept, flags);
        }
        if (duplicate) {
            SuiteFree(node);
        } else {
            node->next = nullptr;
            lastKept->next = node;
            lastKept = node;
        }
    }
}
