// A minimal complete knowledge base for tests: every collection the engine
// requires, empty, and a price list of institution 0. Tests add the rows they
// need by field name (fields left out are 0 or empty), then install it in a
// temporary device folder (CLINAXIS_ROOT) and open it.
//
//   KbFixture kb;
//   kb.Add("disease", {{"syndrome", 60363000}, {"name", "Pneumonia"}})
//     .Add("reg_drug", {{"regimen", 100}, {"drug", 1140000003905}});
//   auto ctx = kb.Open(); // installs, then OpenKnowledgeBase
//   ASSERT_EQ(kb.openResult(), 1) << kb.openError();
//   EXPECT_STREQ(LookupDrugName(ctx.get(), 1140000003905, nullptr), ...);
//
// The collection and field names are those of data/kb (tools/kbc).
#pragma once

#include <concepts>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_context.h"
#include "engine/kb_entries.h"
#include "tests/platform/temp_device_folder.h"
#include "tools/kbc/kb_source.h"

// One field of a row: a number or a text.
struct KbField {
    std::string name;
    std::string value;

    template <std::integral Number>
    KbField(std::string field, Number number)
        : name(std::move(field)), value(std::to_string(number)) {}
    KbField(std::string field, const char* text) : name(std::move(field)), value(text) {}
    KbField(std::string field, std::string text) : name(std::move(field)), value(std::move(text)) {}
};

// Each ManagementId of a "MgmtReg" table followed by its RegimenIds.
std::vector<int> ManagementRegimens(const MgmtRegTable& table);

struct ContextCloser {
    void operator()(EngineContext* ctx) const;
};
using OpenedContext = std::unique_ptr<EngineContext, ContextCloser>;

class KbFixture {
  public:
    KbFixture();

    // Adds one row to a collection (texts as in the source files: \n for a
    // line feed). Fails the test for an unknown collection or field.
    KbFixture& Add(const std::string& collection, std::initializer_list<KbField> fields);
    // Leaves a collection out of the file altogether.
    KbFixture& Drop(const std::string& collection);

    // Compiles the tables into the device folder's knowledge-base file;
    // false (and a test failure) when they do not compile.
    bool Install();
    // Installs, then opens a fresh context (closed when it goes away).
    OpenedContext Open(InstitutionId institutionId = 0);
    int openResult() const { return openResult_; }
    const std::string& openError() const { return openError_; }

    // One collection compiled alone: its first record, freed by the caller
    // with FreeRecord; null when it does not compile.
    KbRecord* Record(const std::string& collection) const;

    TempDeviceFolder& folder() { return folder_; }

  private:
    std::vector<SourceTable> Tables() const;

    TempDeviceFolder folder_;
    std::map<std::string, SourceTable> tables_;
    int openResult_ = 0;
    std::string openError_;
};
