// Singly linked concept and text lists: the selections of a case, the
// engine's candidate and id lists, and keyed texts. Every node comes from
// SuiteAlloc and belongs to the list that holds it until it is unlinked.
#pragma once

#include <bit>
#include <cstdint>

// A 32-bit value slot that the owning list reads either as a float or as an
// integer; the bits are kept as they are, nothing converts between readings.
struct ValueSlot {
    std::uint32_t bits = 0;

    float AsFloat() const { return std::bit_cast<float>(bits); }
    std::int32_t AsInt() const { return std::bit_cast<std::int32_t>(bits); }
    void SetFloat(float value) { bits = std::bit_cast<std::uint32_t>(value); }
    void SetInt(std::int32_t value) { bits = std::bit_cast<std::uint32_t>(value); }
    static ValueSlot FromFloat(float value) { return {std::bit_cast<std::uint32_t>(value)}; }
    static ValueSlot FromInt(std::int32_t value) { return {std::bit_cast<std::uint32_t>(value)}; }
};

// The data fields of a ConceptNode, without its link.
struct ConceptRecord {
    std::uint64_t key1 = 0;
    std::uint64_t key2 = 0;
    std::uint64_t key3 = 0;
    ValueSlot value1;
    ValueSlot value2;
    ValueSlot value3;
};

struct ConceptNode : ConceptRecord {
    ConceptNode* next = nullptr;
};

struct TextNode {
    std::uint64_t key = 0;
    std::uint64_t key2 = 0;
    char* name = nullptr; // owned; null differs from an empty text
    char* data = nullptr; // owned
    TextNode* next = nullptr;
    std::int8_t kind = 0;
};

// Sort directions.
constexpr int kSortAscending = 0;
constexpr int kSortDescending = 1;

// ConceptNode sort keys.
constexpr int kSortByKey1 = 0;
constexpr int kSortByKey2 = 1;
constexpr int kSortByKey3 = 2;
constexpr int kSortByValue1 = 3;
constexpr int kSortByValue2 = 4;
constexpr int kSortByValue3 = 5;
constexpr int kSortByKey1ThenKey2 = 6;

// TextNode sort keys.
constexpr int kSortTextByKey = 0;
constexpr int kSortTextByKey2 = 1;
constexpr int kSortTextByName = 100;
constexpr int kSortTextByData = 101;
constexpr int kSortTextByKind = 102;
constexpr int kSortTextByNameThenData = 103;

// DedupeConceptList flags: the fields that must be equal.
constexpr int kDedupeKey1 = 1;
constexpr int kDedupeKey2 = 2;
constexpr int kDedupeKey3 = 4;
constexpr int kDedupeValue1 = 8;
constexpr int kDedupeValue2 = 16;
constexpr int kDedupeValue3 = 32;

// ---- TextNode lists (narrow texts) ----

int CountTextNodes(const TextNode* head);
int TextListHasName(const TextNode* head, const char* text);
int TextListHasData(const TextNode* head, const char* text);
void FreeTextList(TextNode** head);
TextNode* FindTextNodeByKey(TextNode* head, std::uint64_t key);
TextNode* FindTextNode(TextNode* head, const char* name, const char* data, std::int8_t kind,
                       std::uint64_t key);
// Null kind, key or key2 match any node; a null name or data matches any text.
TextNode* FindTextNodeMatch(TextNode* head, const char* name, const char* data,
                            const std::int8_t* kind, const std::uint64_t* key,
                            const std::uint64_t* key2);
int SetTextNodeName(TextNode* node, const char* text);
void RemoveTextNode(TextNode** head, TextNode* node);
TextNode* AddTextNode(TextNode** head, const char* name, const char* data, std::int8_t kind,
                      std::uint64_t key, bool atFront);
TextNode* AddStringToList(const char* text, TextNode** head);
void AppendTextNode(TextNode** head, TextNode* node);
void SortTextList(TextNode** head, int sortKey, int direction);
TextNode* SplitToTextList(const char* text, const char* separator);

// ---- ConceptNode lists ----

int CountNodes(const ConceptNode* head);
int FindConcept(ConceptNode* head, std::uint64_t key1, ConceptNode** outNode = nullptr,
                ConceptNode** outPredecessor = nullptr);
int FindConceptByKey2(ConceptNode* head, std::uint64_t key2, ConceptNode** outNode = nullptr);
int FindConceptByKey3(ConceptNode* head, std::uint64_t key3, ConceptNode** outNode = nullptr);
int FindConceptPair(ConceptNode* head, std::uint64_t key1, std::uint64_t key2,
                    ConceptNode** outNode = nullptr, ConceptNode** outPredecessor = nullptr);
int FindConceptTriple(ConceptNode* head, std::uint64_t key1, std::uint64_t key2, std::uint64_t key3,
                      ConceptNode** outNode = nullptr, ConceptNode** outPredecessor = nullptr);
ConceptNode* AddConceptPair(ConceptNode** head, std::uint64_t key1, std::uint64_t key2,
                            bool atFront);
ConceptNode* AddConceptTriple(ConceptNode** head, std::uint64_t key1, std::uint64_t key2,
                              std::uint64_t key3, bool atFront);
void RemoveConceptPair(ConceptNode** head, std::uint64_t key1, std::uint64_t key2);
void RemoveConceptTriple(ConceptNode** head, std::uint64_t key1, std::uint64_t key2,
                         std::uint64_t key3);
void FreeConceptList(ConceptNode** head);
int PushConcept(ConceptNode** head, const ConceptRecord& record);
int PopConcept(ConceptNode** head, ConceptRecord* record);
void SortConceptList(ConceptNode** head, int sortKey, int direction);
void AppendConcept(ConceptNode** head, ConceptNode* list);
// The donor's nodes pass to the target; the caller keeps no other reference.
void MergeConceptLists(ConceptNode** target, ConceptNode* donor);
// New list owned by the caller; null when empty or when a node cannot be allocated.
ConceptNode* IntersectConceptLists(const ConceptNode* listA, const ConceptNode* listB);
void DedupeConceptList(ConceptNode* head, int flags);

// The one owner of a temporary ConceptNode list: whatever it holds when it
// goes out of scope is freed.
class ScopedConceptList {
  public:
    ScopedConceptList() = default;
    explicit ScopedConceptList(ConceptNode* head) : head_(head) {}
    ~ScopedConceptList() { FreeConceptList(&head_); }
    ScopedConceptList(const ScopedConceptList&) = delete;
    ScopedConceptList& operator=(const ScopedConceptList&) = delete;

    ConceptNode* get() const { return head_; }
    ConceptNode** address() { return &head_; }
    // Hands the list over; the owner is left empty.
    ConceptNode* Release() {
        ConceptNode* head = head_;
        head_ = nullptr;
        return head;
    }

  private:
    ConceptNode* head_ = nullptr;
};
