// The topic screen: one section of the current topic at a time, chosen in
// the section drop-down, with the precaution and topic markers of its texts
// replaced by names.
#pragma once

#include <array>
#include <cstdint>

#include "infection_control/topic_rows.h"
#include "infection_control/topic_shell.h"

// Section kinds, in drop-down order.
enum SectionKind : std::int16_t {
    kSectionNone = -1,
    kSectionDescription = 0,
    kSectionOccurrence = 1,
    kSectionReservoir = 3,
    kSectionTransmission = 4,
    kSectionIncubation = 5,
    kSectionInfectionControl = 6,
    kSectionIsolation = 7,
    kSectionExposure = 8,
    kSectionRelatedItems = 9,
    kSectionClinicalFindings = 10,
    kSectionTreatment = 11,
};

struct SectionList {
    std::array<std::array<char, kSectionNameSize>, kSectionNameCount> names{};
    std::array<std::int16_t, kSectionSlotCount> kinds{};
    int count = 0;
};

// The sections the topic has, in drop-down order; slots after them hold -1.
SectionList ListSections(const TopicView& topic, const TopicTables& tables);

// The rows of one section kind (-1: the error line of a missing section).
// Topic names of the markers are read into *scratch.
TopicRows SectionRows(const TopicView& topic, int kind, const TopicTables& tables,
                      TopicDbRecord** scratch);

// The topic a tapped precaution link opens: the first of the nine link words
// that its text holds, whatever the letter case; 0 when it holds none.
int PrecautionLinkTarget(const char* text);

// The section drop-down's entry that the topic screen shows, kept by the
// screen alone: the others ask for the first section (a move to a topic, a
// new choice) or, for Back, the one that was left.
int ShownSection();
void ShowFirstSection();
void SetShownSection(int entry);
