// The topic compiler: readable topic sources in, the topic file out.
//
// A source folder holds one file per topic (*.topic) and the tables in
// tables/ (tab-separated, as the knowledge-base sources), all in UTF-8; the
// texts are stored in Latin-1, which Sanivor draws and searches. Topics are
// written in the order of their file names. Bad source is refused with its
// file, line and reason, and nothing is written then.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/kbc/kb_source.h"
#include "tools/writer/topic_writer.h"

// One topic file's text: "field<TAB>value" lines (topic, key, name,
// category), then sections each opened by "== Section name".
bool ParseTopicSource(const std::string& file, const std::string& text, writer::TopicSource* topic,
                      KbcError* error);

// The section names of a topic file, in the order the topic stores its texts.
const std::vector<std::string>& TopicSectionNames();

// Reads the folder's topics and tables into the file's content, checked
// against each other: every id a table, a link or a marker names is a topic
// or precaution that exists.
bool ReadTopicSources(const std::string& folder, writer::TopicFileContent* content,
                      KbcError* error);

// Everything `topicc SOURCE_DIR OUTPUT.pdb` does.
bool CompileTopics(const std::string& sourceFolder, const std::string& outputPath,
                   std::int64_t creationTime, KbcError* error);
