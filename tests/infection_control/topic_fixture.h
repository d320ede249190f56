// A small topic file written with the writer library into a fresh device
// folder, for the tests of the reader, the search, the history and the
// screens' rows.
#pragma once

#include <string>

#include "infection_control/topic_file.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/writer/pdb_writer.h"
#include "tools/writer/topic_writer.h"

namespace topic_fixture {

inline constexpr int kAlpha = 10; // markers of both kinds, alternative names
inline constexpr int kBeta = 11;  // a guideline
inline constexpr int kGamma = 12; // isolation, its name in lower case
inline constexpr int kDelta = 13; // all eleven sections, related items
inline constexpr std::uint64_t kAlphaKey = 77;

inline writer::TopicSource Topic(int id, const std::string& name, int category) {
    writer::TopicSource t;
    t.topicId = static_cast<std::int16_t>(id);
    t.name = name;
    t.category = static_cast<std::uint8_t>(category);
    return t;
}

inline writer::TopicFileContent Content() {
    using namespace topic_layout;
    writer::TopicFileContent c;
    c.precautions = {{1, 1, "Standard Precautions"},
                     {2, 2, "Droplet Precautions"},
                     {3, 3, "Contact Precautions"}};
    writer::TopicSource alpha = Topic(kAlpha, "Alpha fever", 1);
    alpha.key = kAlphaKey;
    alpha.texts[kDescription] = "Before #stprecaution[2]# middle #stprecaution[3]# after";
    alpha.texts[kOccurrence] = "abc";
    alpha.texts[kReservoir] = "ab";
    alpha.texts[kExposureManagement] = "\n\nSee #stBV[11]# and #stprecaution[1]# end";
    alpha.texts[kSearchOnly] = "hidden needle";
    writer::TopicSource beta = Topic(kBeta, "Beta guideline", 3);
    beta.texts[kDescription] = "Washing hands.";
    beta.texts[kInfectionControl] = "Wear #stprecaution[9]# gloves";
    writer::TopicSource gamma = Topic(kGamma, "gamma isolation", 4);
    gamma.texts[kDescription] = "Only in lower case.";
    writer::TopicSource delta = Topic(kDelta, "Delta", 1);
    for (int i = 0; i < TopicFields::kTextCount; ++i) {
        delta.texts[static_cast<std::size_t>(i)] = "Text " + std::to_string(i);
    }
    delta.texts[kIsolationNote] = "A note";
    c.topics = {alpha, beta, gamma, delta};
    c.synonyms = {{kAlpha, "Alpha fever"}, {kBeta, "Zeta synonym"}};
    c.groups = {{1, kAlpha, "Alpha entry", 1},
                {2, kDelta, "Delta entry", 1},
                {5, kDelta, "Delta second entry", 1},
                {3, kBeta, "Beta entry", 3}};
    c.altNames = {{kAlpha, "AF"}, {kBeta, "Other"}, {kAlpha, "Alfa"}};
    c.alphaIndex = {{kAlpha, "Alpha fever", 1},
                    {kAlpha, "Another alpha", 5},
                    {kBeta, "Beta guideline", 2},
                    {kDelta, "Delta", 7}};
    c.relatedItems = {{2, 0, kDelta, 0, ""},
                      {2, 2, kDelta, 0, "First#Second"},
                      {5, 0, kDelta, 1, "Contact advice#Until discharge"},
                      {2, 0, kDelta, 0, "#Only second"},
                      {1, 0, kAlpha, 0, "Elsewhere"}};
    return c;
}

// Writes the file as the program finds it in the device folder.
inline void Install(const TempDeviceFolder& folder, const writer::TopicFileContent& content) {
    std::optional<writer::Bytes> bytes = writer::BuildTopicFile(content, 0);
    folder.WriteDeviceFile(std::string("Program Files/Clinaxis/") + topic_layout::kTopicFileName,
                           std::string(bytes->begin(), bytes->end()));
}

inline void Install(const TempDeviceFolder& folder, const std::vector<writer::Bytes>& records) {
    writer::PdbFileImage image;
    image.records = records;
    std::optional<writer::Bytes> bytes = writer::BuildPdbFile(image);
    folder.WriteDeviceFile(std::string("Program Files/Clinaxis/") + topic_layout::kTopicFileName,
                           std::string(bytes->begin(), bytes->end()));
}

// The topic file held open and its seven tables loaded and decoded, as the
// program does at start-up (a file that cannot be opened has no records).
struct LoadedTables {
    TopicFile file;
    TopicDbRecord* records[7] = {};
    TopicTables tables;

    LoadedTables() {
        using namespace topic_layout;
        const int types[7] = {kStringPool,        kSynonymTable, kPrecautionTable, kGroupTable,
                              kRelatedItemsTable, kAltNameTable, kAlphaIndex};
        file.Open();
        tables.file = &file;
        for (int i = 0; i < 7; ++i) {
            file.Read(types[i], 0, 0, &records[i]);
        }
        if (records[0] != nullptr) {
            tables.names = TopicNames(records[0]->Bytes());
        }
        tables.synonyms = ReadSynonyms(records[1], tables.names);
        tables.precautions = ReadPrecautions(records[2], tables.names);
        tables.groups = ReadGroups(records[3], tables.names);
        tables.relatedItems = ReadRelatedItems(records[4]);
        tables.altNames = ReadAltNames(records[5], tables.names);
        tables.alphaIndex = ReadAlphaIndex(records[6], tables.names);
    }
    ~LoadedTables() {
        for (TopicDbRecord*& r : records) {
            FreeTopicDbRecord(&r);
        }
    }
    LoadedTables(const LoadedTables&) = delete;
    LoadedTables& operator=(const LoadedTables&) = delete;
};

// A topic record read by id from the tables' file, freed at the end of the
// scope.
struct TopicHolder {
    TopicDbRecord* record = nullptr;
    std::optional<TopicView> view;

    TopicHolder(const TopicTables& tables, int id) {
        ReadTopicById(tables, id, &record);
        view = ReadTopicView(record, tables.names);
    }
    ~TopicHolder() { FreeTopicDbRecord(&record); }
    TopicHolder(const TopicHolder&) = delete;
    TopicHolder& operator=(const TopicHolder&) = delete;
};

} // namespace topic_fixture
