#include "engine/knowledge_base.h"

#include <cstring>
#include <iterator>

#include "engine/drug_cost.h"
#include "engine/kb_entries.h"
#include "engine/module_kit.h"
#include "suite/allocation.h"
#include "suite/pdb_file.h"

namespace {

using CollectionField = KbRecord* EngineContext::*;

struct LoadedCollection {
    std::int8_t type;
    CollectionField field;
};

// The order in which the collections are read from the file.
constexpr LoadedCollection kLoadOrder[] = {
    {kKbDisease, &EngineContext::kbDisease},
    {kKbAllergy, &EngineContext::kbAllergy},
    {kKbQuestion1, &EngineContext::kbQuestion1},
    {kKbQuestion2, &EngineContext::kbQuestion2},
    {kKbEmgSurg, &EngineContext::kbEmgSurg},
    {kKbCardiacRisk, &EngineContext::kbCardiacRisk},
    {kKbPriceList, &EngineContext::kbPriceList},
    {kKbRes, &EngineContext::kbRes},
    {kKbFreq, &EngineContext::kbFreq},
    {kKbDrugSite, &EngineContext::kbDrugSite},
    {kKbDrugDrug, &EngineContext::kbDrugDrug},
    {kKbCephClass, &EngineContext::kbCephClass},
    {kKbQuinClass, &EngineContext::kbQuinClass},
    {kKbUAIClass, &EngineContext::kbUAIClass},
    {kKbTetraClass, &EngineContext::kbTetraClass},
    {kKbCrossAllergy, &EngineContext::kbCrossAllergy},
    {kKbCrossResist, &EngineContext::kbCrossResist},
    {kKbOrgOptions, &EngineContext::kbOrgOptions},
    {kKbOrgOptionsSynd, &EngineContext::kbOrgOptionsSynd},
    {kKbOptionsReg, &EngineContext::kbOptionsReg},
    {kKbMgmtReg, &EngineContext::kbMgmtReg},
    {kKbRegDrug, &EngineContext::kbRegDrug},
    {kKbDrugCombo, &EngineContext::kbDrugCombo},
    {kKbDoseSyncClass, &EngineContext::kbDoseSyncClass},
    {kKbDoseClassReg, &EngineContext::kbDoseClassReg},
    {kKbDoseItem2, &EngineContext::kbDoseItem2},
    {kKbDoseAdjust2, &EngineContext::kbDoseAdjust2},
    {kKbWeightMethod, &EngineContext::kbWeightMethod},
    {kKbDrugCaveat, &EngineContext::kbDrugCaveat},
    {kKbKeyedText, &EngineContext::kbKeyedText},
    {kKbNameDrug, &EngineContext::kbNameDrug},
    {kKbNameOrg, &EngineContext::kbNameOrg},
    {kKbVocabOrg, &EngineContext::kbVocabOrg},
    {kKbVocabParentOrg, &EngineContext::kbVocabParentOrg},
    {kKbVocabParentDrug, &EngineContext::kbVocabParentDrug},
    {kKbVocabDrug, &EngineContext::kbVocabDrug},
    {kKbSusc, &EngineContext::kbSusc},
    {kKbSuscDrug, &EngineContext::kbSuscDrug},
    {kKbOptional, &EngineContext::kbOptional},
};

struct RequiredCollection {
    const char* name;
    CollectionField field;
};

// The order in which a missing collection is named; the price list comes
// last, under its own name.
constexpr RequiredCollection kRequired[] = {
    {"Disease", &EngineContext::kbDisease},
    {"Allergy", &EngineContext::kbAllergy},
    {"Question1", &EngineContext::kbQuestion1},
    {"Question2", &EngineContext::kbQuestion2},
    {"Emg Surg", &EngineContext::kbEmgSurg},
    {"Cardiac Risk", &EngineContext::kbCardiacRisk},
    {"Res", &EngineContext::kbRes},
    {"Freq", &EngineContext::kbFreq},
    {"Drug Site", &EngineContext::kbDrugSite},
    {"Drug Drug", &EngineContext::kbDrugDrug},
    {"Cross Allergy", &EngineContext::kbCrossAllergy},
    {"DoseSyncClass", &EngineContext::kbDoseSyncClass},
    {"DoseClass Reg", &EngineContext::kbDoseClassReg},
    {"DoseItem2", &EngineContext::kbDoseItem2},
    {"Dose Adjust2", &EngineContext::kbDoseAdjust2},
    {"Weight Method", &EngineContext::kbWeightMethod},
    {"Drug Caveat", &EngineContext::kbDrugCaveat},
    {"Name Drug", &EngineContext::kbNameDrug},
    {"Name Org", &EngineContext::kbNameOrg},
    {"Org Options", &EngineContext::kbOrgOptions},
    {"Org Options Synd", &EngineContext::kbOrgOptionsSynd},
    {"Options Reg", &EngineContext::kbOptionsReg},
    {"MgmtReg", &EngineContext::kbMgmtReg},
    {"Reg Drug", &EngineContext::kbRegDrug},
    {"Vocab Org", &EngineContext::kbVocabOrg},
    {"VocabParentOrg", &EngineContext::kbVocabParentOrg},
    {"VocabParentDrug", &EngineContext::kbVocabParentDrug},
    {"VocabDrug", &EngineContext::kbVocabDrug},
    {"CrossResist", &EngineContext::kbCrossResist},
    {"DrugCombo", &EngineContext::kbDrugCombo},
    {"CephClass", &EngineContext::kbCephClass},
    {"UAIClass", &EngineContext::kbUAIClass},
    {"QuinClass", &EngineContext::kbQuinClass},
    {"TetraClass", &EngineContext::kbTetraClass},
    {"SuscDrug", &EngineContext::kbSuscDrug},
    {"Susc", &EngineContext::kbSusc},
    {"Other Record", &EngineContext::kbPriceList},
};

constexpr CollectionField kSyndromeRecords[] = {
    &EngineContext::kbClassification, &EngineContext::kbEtiology, &EngineContext::kbSyndromeThird};

constexpr ConceptNode* EngineContext::*kCaseLists[] = {
    &EngineContext::etiologies,        &EngineContext::workingEtiology,
    &EngineContext::answers,           &EngineContext::chosenRegimenDrugs,
    &EngineContext::factors,           &EngineContext::allergies,
    &EngineContext::susceptibilities,  &EngineContext::currentMedications,
    &EngineContext::scoreItems,        &EngineContext::surgeryItems,
    &EngineContext::cardiacConditions, &EngineContext::sites,
    &EngineContext::doseClasses,       &EngineContext::defaultDoseClasses,
    &EngineContext::routeOverrides,    &EngineContext::doseTypes,
    &EngineContext::dosedAt70kg,       &EngineContext::ruleNumbers,
    &EngineContext::ignoredResistance, &EngineContext::contraindicated,
    &EngineContext::rejectedNoDose,    &EngineContext::siteFiltered,
    &EngineContext::crossResistant};

std::uint16_t SubIdOf(std::int8_t type, InstitutionId institutionId) {
    if (type == kKbOrgOptions || type == kKbOrgOptionsSynd) {
        return 1;
    }
    return type == kKbPriceList ? institutionId : 0;
}

void AppendText(char* buffer, std::size_t capacity, const char* text) {
    if (buffer == nullptr || capacity == 0) {
        return;
    }
    std::size_t used = std::strlen(buffer);
    std::size_t room = capacity - 1 - used;
    std::size_t length = std::strlen(text);
    if (length > room) {
        length = room;
    }
    std::memcpy(buffer + used, text, length);
    buffer[used + length] = '\0';
}

void FreeCollections(EngineContext* ctx) {
    for (const LoadedCollection& collection : kLoadOrder) {
        FreeRecord(&(ctx->*collection.field));
    }
    for (CollectionField field : kSyndromeRecords) {
        FreeRecord(&(ctx->*field));
    }
    ctx->kbRecordsSyndromeId = 0;
    FreePriceOrder(ctx);
    FreePdbImage(&ctx->kbImage);
}

// One pass over the record list: each collection takes the first record of
// its type and sub-id (a record that finds no memory is passed over).
void LoadCollections(EngineContext* ctx, InstitutionId institutionId) {
    const PdbImage* image = ctx->kbImage;
    for (int i = 0; image != nullptr && i < image->recordCount; ++i) {
        KbRecordKey key{};
        if (!ReadKbRecordKey(image->Record(static_cast<std::size_t>(i)), &key)) {
            continue;
        }
        for (const LoadedCollection& collection : kLoadOrder) {
            KbRecord*& field = ctx->*collection.field;
            if (field == nullptr && key.type == static_cast<std::uint16_t>(collection.type) &&
                key.subId == SubIdOf(collection.type, institutionId)) {
                field = CopyImageRecord(image, i);
                CheckKbRecordEntries(field);
            }
        }
    }
}

void FreeCaseLists(EngineContext* ctx) {
    // A selection still holding a loan must not free the same list again.
    for (SyndromeSelection* s = ctx->selections; s != nullptr; s = s->next) {
        if (s->susceptibilities == ctx->susceptibilities) {
            s->susceptibilities = nullptr;
        }
        if (s->factors == ctx->factors) {
            s->factors = nullptr;
        }
        if (s->answers == ctx->answers) {
            s->answers = nullptr;
        }
    }
    for (auto list : kCaseLists) {
        FreeConceptList(&(ctx->*list));
    }
    FreeTextList(&ctx->renalAvoidance);
}

} // namespace

int OpenKnowledgeBase(EngineContext* ctx, InstitutionId institutionId, std::uint8_t load,
                      char* errorText, std::size_t errorCapacity) {
    const AllocationFailureWatch watch;
    if (errorText != nullptr && errorCapacity > 0) {
        errorText[0] = '\0';
    }
    int result = 1;
    ctx->institutionId = institutionId;
    FreeCaseLists(ctx);
    FreeFactorItems(&ctx->factorItems);

    FreeCollections(ctx);
    if (load != 0) {
        ctx->kbImage = LoadPdbImage(kKnowledgeBasePath);
        LoadCollections(ctx, institutionId);
        OrderPriceList(ctx);
        for (const RequiredCollection& required : kRequired) {
            if (ctx->*required.field == nullptr) {
                AppendText(errorText, errorCapacity, "Could not find record: ");
                AppendText(errorText, errorCapacity, required.name);
                result = 0;
                break;
            }
        }
    }

    ClearModuleResult(&ctx->moduleResult);
    FreeSelections(&ctx->selections);
    if (AppendSelection(&ctx->selections) == nullptr) {
        AppendText(errorText, errorCapacity, "Error creating Reg Collection");
        result = 0;
    }

    FreeRegimenGroups(&ctx->regimenGroups);
    ClearPatient(ctx);
    ctx->syndromeId = 0;
    if (watch.Failed()) {
        // A record that could not be copied is not missing from the file.
        if (errorText != nullptr && errorCapacity > 0) {
            errorText[0] = '\0';
        }
        AppendText(errorText, errorCapacity, kOutOfMemoryMessage);
        result = 0;
    }
    return result;
}

int LoadSyndromeRecords(EngineContext* ctx, ConceptId syndromeId) {
    constexpr std::int8_t kTypes[] = {kKbClassification, kKbEtiology, kKbSyndromeThird};
    int found = 1;
    for (std::size_t i = 0; i < std::size(kTypes); ++i) {
        KbRecord*& record = ctx->*kSyndromeRecords[i];
        FreeRecord(&record);
        if (syndromeId != 0) {
            record = FindKnowledgeBaseRecord(ctx, kTypes[i], 0, syndromeId);
        }
        if (record == nullptr) {
            found = 0;
        }
    }
    ctx->kbRecordsSyndromeId = syndromeId;
    return found;
}

void EnsureSyndromeRecords(EngineContext* ctx, ConceptId syndromeId) {
    if (syndromeId == 0 || syndromeId != ctx->kbRecordsSyndromeId) {
        LoadSyndromeRecords(ctx, syndromeId);
    }
}

int LoadPriceList(EngineContext* ctx, InstitutionId institutionId) {
    ctx->institutionId = institutionId;
    FreeRecord(&ctx->kbPriceList);
    ctx->kbPriceList = FindKnowledgeBaseRecord(ctx, kKbPriceList, institutionId, 0);
    OrderPriceList(ctx);
    return ctx->kbPriceList != nullptr ? 1 : 0;
}

KbRecord* FindKnowledgeBaseRecord(const EngineContext* ctx, std::int8_t type, std::uint16_t subId,
                                  ConceptId owner) {
    KbRecord* record = ctx->kbImage == nullptr
                           ? FindDatabaseRecord(type, subId, 0, owner, kKnowledgeBasePath)
                           : FindRecordInImage(ctx->kbImage, type, subId, 0, owner);
    CheckKbRecordEntries(record);
    return record;
}

KbBytes KnowledgeBaseRecordInPlace(const EngineContext* ctx, std::int8_t type, std::uint16_t subId,
                                   ConceptId owner) {
    const int index = FindImageRecord(ctx->kbImage, type, subId, 0, owner);
    return index < 0 ? KbBytes() : ctx->kbImage->Record(static_cast<std::size_t>(index));
}

void CloseKnowledgeBase(EngineContext* ctx) {
    FreeModuleResult(&ctx->moduleResult);
    FreeCaseLists(ctx);
    FreeFactorItems(&ctx->factorItems);
    FreeSelections(&ctx->selections);
    FreeRegimenGroups(&ctx->regimenGroups);
    FreeCollections(ctx);
}
