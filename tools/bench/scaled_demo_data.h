// The demonstration data multiplied, for the benchmarks of steps whose cost
// grows with the data: every topic, syndrome and monograph of the demo stands
// `factor` times in the files (factor 1 is the demo itself). The copies come
// first in each file and the demo's own records last, so that a step on a
// demo topic or monograph finds it behind every copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/kbc/kb_compiler.h"
#include "tools/writer/monograph_writer.h"
#include "tools/writer/topic_writer.h"

// The data scales the benchmarks measure.
inline constexpr int kDemoScales[] = {1, 10, 100};

// The demo topics with factor - 1 copies of each before them. A copy keeps its
// topic's texts, category, groups, synonyms, alternative names and related
// items; it takes another id and a short name of its own (the string pool's
// 16-bit offsets leave about 8 bytes a name at 100 times).
bool ScaledTopicContent(int factor, writer::TopicFileContent* content, std::string* error);

// The demo knowledge base with factor - 1 copies of every syndrome (its
// "Disease" entry and its per-syndrome rows) and of every drug that has a
// monograph (its "Name Drug" entry and monograph index entry; at most 39
// copies of a drug, which is what the "Name Drug" record can address).
bool ScaledKnowledgeBase(int factor, KbRecordBytesList* records, std::string* error);

// The demo monographs with factor - 1 copies of each before them, under the
// keys that ScaledKnowledgeBase gives the copies.
bool ScaledMonographs(int factor, std::vector<writer::MonographImage>* monographs,
                      std::string* error);

// The id of copy `copy` (1 to factor - 1) of a syndrome, drug or monograph key.
std::uint64_t CopiedConceptId(std::uint64_t id, int copy);

// Writes the topic file, the knowledge base and the monograph file of the
// factor into the benchmarks' device folder, unless they are there already.
bool InstallScaledDemo(int factor, std::string* error);
