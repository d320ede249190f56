#include "tests/support/module_harness.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "engine/kb_record.h"
#include "engine/knowledge_base.h"
#include "suite/allocation.h"
#include "suite/concept_ids.h"
#include "suite/concept_list.h"
#include "suite/patient_age.h"

using namespace concepts;

namespace {

std::optional<std::string> OptionalText(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    return std::string(text);
}

std::vector<DrugSetting> Settings(const ConceptNode* head) {
    std::vector<DrugSetting> settings;
    for (const ConceptNode* node = head; node != nullptr; node = node->next) {
        settings.push_back({node->key1, static_cast<std::int64_t>(node->key2)});
    }
    return settings;
}

// The route bits of a chosen drug's dose lines.
std::uint64_t RouteBits(std::span<const RouteCode> routes) {
    std::uint64_t bits = 0;
    for (RouteCode route : routes) {
        if (route >= 0 && route < 64) {
            bits |= std::uint64_t{1} << route;
        }
    }
    return bits;
}

// Routes and day counts are stored sign-extended.
std::vector<DrugSetting> SignedSettings(const ConceptNode* head) {
    std::vector<DrugSetting> settings;
    for (const ConceptNode* node = head; node != nullptr; node = node->next) {
        settings.push_back({node->key1, static_cast<std::int16_t>(node->key2)});
    }
    return settings;
}

void Append(std::vector<RuleNumber>& rules, const ConceptNode* head) {
    for (const ConceptNode* node = head; node != nullptr; node = node->next) {
        rules.push_back(static_cast<RuleNumber>(node->key1));
    }
}

std::vector<GroupView> Views(const RegimenGroup* groups) {
    std::vector<GroupView> views;
    for (const RegimenGroup* group = groups; group != nullptr; group = group->next) {
        views.push_back({group->managementId, OptionalText(group->title),
                         OptionalText(group->logicText), OptionalText(group->noteText)});
    }
    return views;
}

void AddSingle(ConceptNode** list, ConceptId key) {
    AddConceptPair(list, key, 0, false);
}

// ---- Record bytes, in the layouts the engine's views read ----

using Bytes = std::vector<std::uint8_t>;

// Each field is written at its layout's offset, little-endian, into bytes
// already sized to hold it.
void PutU8At(Bytes& bytes, std::size_t offset, unsigned value) {
    bytes.at(offset) = static_cast<std::uint8_t>(value);
}

void PutU16At(Bytes& bytes, std::size_t offset, unsigned value) {
    PutU8At(bytes, offset, value & 0xffU);
    PutU8At(bytes, offset + 1, (value >> 8) & 0xffU);
}

void PutU64At(Bytes& bytes, std::size_t offset, std::uint64_t value) {
    for (std::size_t i = 0; i < 8; ++i) {
        PutU8At(bytes, offset + i, static_cast<unsigned>((value >> (8 * i)) & 0xffU));
    }
}

Bytes RecordHeader(int type, std::size_t count, ConceptId owner) {
    Bytes bytes(kKbHeaderSize);
    PutU16At(bytes, kKbCountOffset, static_cast<unsigned>(count));
    PutU64At(bytes, kKbOwnerOffset, owner);
    PutU16At(bytes, kKbTypeOffset, static_cast<unsigned>(type));
    return bytes;
}

// A packed entry: its fixed fields (already in `entry`) and its text, then
// zeros up to where the table's step puts the next entry.
void PutPacked(Bytes& record, Bytes entry, const char* text, std::size_t step) {
    const std::size_t offset = record.size() - kKbHeaderSize;
    const std::size_t textBytes = std::strlen(text) + 1;
    entry.insert(entry.end(), text, text + textBytes);
    entry.resize(NextPackedOffset(offset, step, textBytes) - offset);
    record.insert(record.end(), entry.begin(), entry.end());
}

void Replace(KbRecord** slot, const Bytes& bytes) {
    FreeRecord(slot);
    *slot = CopyKbRecord(bytes);
}

// Rebuilds a packed table from its rows: `fields` writes an entry's fixed
// fields (zeros where it writes none), the row's `text` follows at the
// layout's text offset.
template <typename Layout, typename Row, typename Fields>
void ReplacePacked(KbRecord** slot, int type, ConceptId owner, const std::vector<Row>& rows,
                   Fields fields) {
    if (rows.empty()) {
        return;
    }
    Bytes record = RecordHeader(type, rows.size(), owner);
    for (const Row& row : rows) {
        Bytes entry(Layout::kTextOffset);
        fields(entry, row);
        PutPacked(record, entry, row.text.c_str(), Layout::kStep);
    }
    Replace(slot, record);
}

} // namespace

struct ModuleCase::Rows {
    struct Relation {
        ConceptId child;
        ConceptId parent;
    };
    struct Etiology {
        ConceptId organism;
        int rank;
        int severityClass;
        std::string text;
    };
    struct Caveat {
        ConceptId conceptId;
        int route;
        bool isClass;
        std::string text;
    };
    struct Surgery {
        ConceptId item;
        int native;
        int prosthetic;
        std::string text;
    };
    struct Cardiac {
        ConceptId condition;
        char letter;
        std::string text;
    };
    std::vector<Relation> relations;
    std::vector<Etiology> etiologies;
    std::vector<Caveat> caveats;
    std::vector<Surgery> surgery;
    std::vector<Cardiac> cardiac;
};

void PrintTo(const DrugSetting& setting, std::ostream* out) {
    *out << "{drug " << setting.drug << ", " << setting.value << "}";
}

void PrintTo(const ModuleTextView& text, std::ostream* out) {
    *out << "{scope " << text.scope << ", \"" << text.text << "\"";
    if (text.second) {
        *out << ", \"" << *text.second << "\"";
    }
    *out << "}";
}

void PrintTo(const FactorView& factor, std::ostream* out) {
    *out << "{factor " << factor.factor << ", syndrome " << factor.syndromeId << ", \""
         << factor.label << "\"}";
}

ModuleCase::ModuleCase(ConceptId syndromeId) : ctx_(new EngineContext{}), rows_(new Rows) {
    ctx_->ageDays = -1;
    ctx_->heightCm = -1.0f;
    ctx_->weightKg = -1.0f;
    ctx_->idealWeightKg = -1.0f;
    ctx_->bsa = -1.0f;
    ctx_->serumCreatinine = -1.0f;
    ctx_->creatinineClearance = -1.0f;
    ctx_->syndromeId = syndromeId;
    AppendSelection(&ctx_->selections);
}

ModuleCase::ModuleCase(OpenedContext opened, ConceptId syndromeId)
    : ctx_(opened.release()), opened_(true), rows_(new Rows) {
    ctx_->syndromeId = syndromeId;
    LoadSyndromeRecords(ctx_, syndromeId);
    if (ctx_->selections == nullptr) {
        AppendSelection(&ctx_->selections);
    }
}

ModuleCase::~ModuleCase() {
    if (opened_) {
        Unlend();
        FreeGroups();
        ContextCloser{}(ctx_);
        delete rows_;
        return;
    }
    FreeCase();
    for (KbRecord** record : {&ctx_->kbVocabDrug, &ctx_->kbVocabParentDrug, &ctx_->kbEtiology,
                              &ctx_->kbDrugCaveat, &ctx_->kbEmgSurg, &ctx_->kbCardiacRisk}) {
        FreeRecord(record);
    }
    delete rows_;
    delete ctx_;
}

void ModuleCase::RebuildRecords() {
    if (!rows_->relations.empty()) {
        for (bool byParent : {false, true}) {
            std::vector<Rows::Relation> sorted = rows_->relations;
            std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
                return byParent ? a.parent < b.parent : a.child < b.child;
            });
            Bytes record =
                RecordHeader(byParent ? kKbVocabParentDrug : kKbVocabDrug, sorted.size(), 0);
            for (const Rows::Relation& relation : sorted) {
                Bytes entry(RelationLayout::kSize);
                PutU64At(entry, RelationLayout::kChild, relation.child);
                PutU64At(entry, RelationLayout::kParent, relation.parent);
                record.insert(record.end(), entry.begin(), entry.end());
            }
            Replace(byParent ? &ctx_->kbVocabParentDrug : &ctx_->kbVocabDrug, record);
        }
    }
    ReplacePacked<EtiologyLayout>(&ctx_->kbEtiology, kKbEtiology, ctx_->syndromeId,
                                  rows_->etiologies, [](Bytes& entry, const Rows::Etiology& row) {
                                      PutU64At(entry, EtiologyLayout::kOrganism, row.organism);
                                      PutU8At(entry, EtiologyLayout::kRank,
                                              static_cast<unsigned>(row.rank));
                                      PutU8At(entry, EtiologyLayout::kSeverityClass,
                                              static_cast<unsigned>(row.severityClass));
                                  });
    ReplacePacked<DrugCaveatLayout>(
        &ctx_->kbDrugCaveat, kKbDrugCaveat, 0, rows_->caveats,
        [](Bytes& entry, const Rows::Caveat& row) {
            PutU64At(entry, DrugCaveatLayout::kConceptId, row.conceptId);
            PutU8At(entry, DrugCaveatLayout::kRoute, static_cast<unsigned>(row.route));
            PutU8At(entry, DrugCaveatLayout::kIsClass, row.isClass ? 1U : 0U);
        });
    ReplacePacked<EmgSurgLayout>(
        &ctx_->kbEmgSurg, kKbEmgSurg, 0, rows_->surgery,
        [](Bytes& entry, const Rows::Surgery& row) {
            PutU64At(entry, EmgSurgLayout::kItem, row.item);
            PutU8At(entry, EmgSurgLayout::kIndent, 0);
            PutU8At(entry, EmgSurgLayout::kNativePoints, static_cast<unsigned>(row.native));
            PutU8At(entry, EmgSurgLayout::kProstheticPoints, static_cast<unsigned>(row.prosthetic));
        });
    ReplacePacked<CardiacRiskLayout>(
        &ctx_->kbCardiacRisk, kKbCardiacRisk, 0, rows_->cardiac,
        [](Bytes& entry, const Rows::Cardiac& row) {
            PutU64At(entry, CardiacRiskLayout::kCondition, row.condition);
            PutU8At(entry, CardiacRiskLayout::kRiskLetter, static_cast<unsigned char>(row.letter));
        });
}

ModuleCase& ModuleCase::DrugParent(ConceptId child, ConceptId parent) {
    rows_->relations.push_back({child, parent});
    RebuildRecords();
    return *this;
}

ModuleCase& ModuleCase::EtiologyRow(ConceptId organism, int rank, int severityClass,
                                    const char* text) {
    rows_->etiologies.push_back({organism, rank, severityClass, text});
    RebuildRecords();
    return *this;
}

ModuleCase& ModuleCase::DrugCaveat(ConceptId drugOrClass, int routeCode, bool isClass,
                                   const char* text) {
    rows_->caveats.push_back({drugOrClass, routeCode, isClass, text});
    RebuildRecords();
    return *this;
}

ModuleCase& ModuleCase::EmgSurgItem(ConceptId item, int nativePoints, int prostheticPoints,
                                    const char* text) {
    rows_->surgery.push_back({item, nativePoints, prostheticPoints, text});
    RebuildRecords();
    return *this;
}

ModuleCase& ModuleCase::CardiacRiskRow(ConceptId condition, char letter, const char* text) {
    rows_->cardiac.push_back({condition, letter, text});
    RebuildRecords();
    return *this;
}

void ModuleCase::FreeCase() {
    Unlend();
    FreeGroups();
    FreeModuleResult(&ctx_->moduleResult);
    FreeFactorItems(&ctx_->factorItems);
    FreeSelections(&ctx_->selections);
    FreeRegimenGroups(&ctx_->regimenGroups);
    for (ConceptNode** list : {&ctx_->allergies,
                               &ctx_->currentMedications,
                               &ctx_->scoreItems,
                               &ctx_->surgeryItems,
                               &ctx_->cardiacConditions,
                               &ctx_->doseClasses,
                               &ctx_->defaultDoseClasses,
                               &ctx_->routeOverrides,
                               &ctx_->doseTypes,
                               &ctx_->workingEtiology,
                               &ctx_->etiologies,
                               &ctx_->sites,
                               &ctx_->susceptibilities,
                               &ctx_->answers,
                               &ctx_->factors,
                               &ctx_->chosenRegimenDrugs,
                               &ctx_->ruleNumbers,
                               &ctx_->ignoredResistance,
                               &ctx_->contraindicated,
                               &ctx_->rejectedNoDose,
                               &ctx_->siteFiltered,
                               &ctx_->crossResistant,
                               &ctx_->dosedAt70kg}) {
        FreeConceptList(list);
    }
}

ModuleCase& ModuleCase::Syndrome(ConceptId syndromeId) {
    ctx_->syndromeId = syndromeId;
    return *this;
}

ModuleCase& ModuleCase::AgeYears(int years) {
    return AgeDays(years * kDaysPerYear);
}

ModuleCase& ModuleCase::AgeDays(std::int32_t days) {
    ctx_->ageDays = days;
    return *this;
}

ModuleCase& ModuleCase::Male() {
    ctx_->male = 1;
    return *this;
}

ModuleCase& ModuleCase::Female() {
    ctx_->female = 1;
    return *this;
}

ModuleCase& ModuleCase::Pregnant() {
    ctx_->pregnant = 1;
    return *this;
}

ModuleCase& ModuleCase::LastTrimester() {
    ctx_->lastTrimester = 1;
    return *this;
}

ModuleCase& ModuleCase::Nursing() {
    ctx_->nursing = 1;
    return *this;
}

ModuleCase& ModuleCase::Creatinine(float mgPerDl) {
    ctx_->serumCreatinine = mgPerDl;
    return *this;
}

ModuleCase& ModuleCase::Weight(float kg) {
    ctx_->weightKg = kg;
    return *this;
}

ModuleCase& ModuleCase::Height(float cm) {
    ctx_->heightCm = cm;
    return *this;
}

ModuleCase& ModuleCase::Clearance(float mlPerMin) {
    ctx_->creatinineClearance = mlPerMin;
    return *this;
}

ModuleCase& ModuleCase::Fill(const CaseFacts& facts) {
    for (const auto& [question, answer] : facts.answers) {
        Answer(question, answer);
    }
    for (ConceptId factor : facts.factors) {
        Factor(factor);
    }
    for (ConceptId organism : facts.organisms) {
        Organism(organism);
    }
    for (const SusceptibilityFact& fact : facts.results) {
        Susceptibility(fact.organism, fact.drugOrTest, fact.result);
    }
    if (facts.ageYears >= 0) {
        AgeYears(facts.ageYears);
    }
    if (facts.pregnant) {
        Pregnant();
    }
    for (ConceptId allergy : facts.allergies) {
        Allergy(allergy);
    }
    for (ConceptId conceptId : facts.etiologies) {
        Etiology(conceptId);
    }
    if (facts.male) {
        Male();
    }
    if (facts.female) {
        Female();
    }
    for (const ChosenDrugFact& chosen : facts.chosenDrugs) {
        AddConceptTriple(&ctx_->chosenRegimenDrugs, chosen.drug, chosen.drugClass,
                         RouteBits(chosen.routes), false);
    }
    return *this;
}

ModuleCase& ModuleCase::Answer(ConceptId question, ConceptId answer) {
    Unlend();
    AddConceptPair(&ctx_->answers, question, answer, false);
    return *this;
}

ModuleCase& ModuleCase::Factor(ConceptId factor) {
    Unlend();
    AddSingle(&ctx_->factors, factor);
    return *this;
}

ModuleCase& ModuleCase::Allergy(ConceptId conceptId) {
    AddSingle(&ctx_->allergies, conceptId);
    return *this;
}

ModuleCase& ModuleCase::Organism(ConceptId organism) {
    Unlend();
    AddSingle(&ctx_->etiologies, organism);
    AddSingle(&ctx_->workingEtiology, organism);
    return *this;
}

ModuleCase& ModuleCase::Etiology(ConceptId conceptId) {
    Unlend();
    AddSingle(&ctx_->etiologies, conceptId);
    return *this;
}

ModuleCase& ModuleCase::WorkingEtiology(ConceptId organism) {
    Unlend();
    AddSingle(&ctx_->workingEtiology, organism);
    return *this;
}

ModuleCase& ModuleCase::Site(ConceptId site) {
    Unlend();
    AddSingle(&ctx_->sites, site);
    return *this;
}

ModuleCase& ModuleCase::Susceptibility(ConceptId organism, ConceptId drugOrTest, float result) {
    Unlend();
    ConceptNode* node = AddConceptPair(&ctx_->susceptibilities, organism, drugOrTest, false);
    if (node != nullptr) {
        node->value1.SetFloat(result);
    }
    return *this;
}

ModuleCase& ModuleCase::ChosenDrug(ConceptId drug, ConceptId drugClass,
                                   std::initializer_list<RouteCode> routes) {
    AddConceptTriple(&ctx_->chosenRegimenDrugs, drug, drugClass,
                     RouteBits({routes.begin(), routes.size()}), false);
    return *this;
}

ModuleCase& ModuleCase::ScoreItem(ConceptId item) {
    AddSingle(&ctx_->scoreItems, item);
    return *this;
}

ModuleCase& ModuleCase::SurgeryItem(ConceptId item) {
    AddSingle(&ctx_->surgeryItems, item);
    return *this;
}

ModuleCase& ModuleCase::CardiacCondition(ConceptId condition) {
    AddSingle(&ctx_->cardiacConditions, condition);
    return *this;
}

ModuleCase& ModuleCase::DosedAt70kg(ConceptId drug) {
    AddSingle(&ctx_->dosedAt70kg, drug);
    return *this;
}

ModuleCase& ModuleCase::CurrentMedication(ConceptId drug) {
    AddSingle(&ctx_->currentMedications, drug);
    return *this;
}

void ModuleCase::Lend() {
    loan_.reset();
    if (ctx_->selections != nullptr) {
        loan_ = std::make_unique<CaseLoan>(ctx_, ctx_->selections);
    }
}

void ModuleCase::Unlend() {
    loan_.reset();
}

std::vector<FactorView> ModuleCase::MitigatingFactors() {
    FreeFactorItems(&ctx_->factorItems);
    ctx_->factorItems = DispatchMitigatingFactors(ctx_);
    std::vector<FactorView> views;
    for (const FactorItem* item = ctx_->factorItems; item != nullptr; item = item->next) {
        views.push_back({item->factor, item->syndromeId, item->label ? item->label : ""});
    }
    return views;
}

void ModuleCase::FreeGroups() {
    FreeRegimenGroups(&groups_);
}

RegimenGroup* ModuleCase::FreshGroups() {
    FreeGroups();
    AppendRegimenGroup(&groups_);
    return groups_;
}

RegimenOutcome ModuleCase::Empiric() {
    // A computation gives a case without any organism the default one.
    if (ctx_->etiologies == nullptr && ctx_->workingEtiology == nullptr) {
        const ConceptId organism = ctx_->syndromeId == kSyndromeSepsis
                                       ? kOrganismSepsisNotIdentified
                                       : kOrganismUnknownEtiology;
        Organism(organism);
    }
    int result = DispatchEmpiricRegimen(ctx_, FreshGroups());
    return {result, Views(groups_)};
}

RegimenOutcome ModuleCase::Directed() {
    DispatchDirectedRegimen(ctx_, FreshGroups());
    return {0, Views(groups_)};
}

void ModuleCase::DoseSetup() {
    DispatchDoseSetup(ctx_);
}

DurationOutcome ModuleCase::Duration(ConceptId drug, ConceptId drugClass, RouteCode route,
                                     bool wantText, bool wantNote) {
    char text[sizeof(RegimenItem::durationText)] = "untouched";
    char note[1000] = "untouched";
    DurationBuffer textBuffer{wantText ? text : nullptr, wantText ? sizeof text : 0};
    DurationBuffer noteBuffer{wantNote ? note : nullptr, wantNote ? sizeof note : 0};
    std::int16_t days = DispatchDuration(ctx_, textBuffer, noteBuffer, drug, drugClass, route);
    return {days, wantText ? text : "", wantNote ? note : ""};
}

std::vector<std::string> ModuleCase::EvaluationNotes() {
    char* slots[kTextSlotCount] = {};
    {
        const CaseLoan loan(ctx_, ctx_->selections);
        DispatchEvaluationNotes(ctx_, slots);
    }
    std::vector<std::string> texts = SlotTexts(slots);
    FreeSlots(slots);
    return texts;
}

std::vector<std::string> ModuleCase::Caveats() {
    char* slots[kTextSlotCount] = {};
    {
        const CaseLoan loan(ctx_, ctx_->selections);
        DispatchCaveats(ctx_, slots);
    }
    std::vector<std::string> texts = SlotTexts(slots);
    FreeSlots(slots);
    return texts;
}

RouteCode ModuleCase::RouteClass(ConceptId drug, ConceptId drugClass) {
    return DispatchRouteClass(ctx_, drug, drugClass);
}

RouteCode ModuleCase::CandidateRoute(ConceptId drug, ConceptId drugClass, std::uint16_t regimenId) {
    return ChooseCandidateRoute(ctx_, groups_, regimenId, drug, drugClass);
}

std::vector<RuleNumber> ModuleCase::FiredRules() const {
    std::vector<RuleNumber> rules;
    Append(rules, ctx_->ruleNumbers);
    Append(rules, ctx_->moduleResult.ruleNumbers);
    return rules;
}

bool ModuleCase::Fired(RuleNumber rule) const {
    for (RuleNumber fired : FiredRules()) {
        if (fired == rule) {
            return true;
        }
    }
    return false;
}

std::vector<ModuleTextView> ModuleCase::Texts(ModuleTextKind kind) const {
    std::vector<ModuleTextView> texts;
    for (const TextNode* node = ctx_->moduleResult.texts; node != nullptr; node = node->next) {
        if (node->kind == kind) {
            texts.push_back({node->key, node->name ? node->name : "", OptionalText(node->data)});
        }
    }
    return texts;
}

std::vector<std::string> ModuleCase::TextsOf(ModuleTextKind kind, ConceptId scope) const {
    std::vector<std::string> texts;
    for (const ModuleTextView& text : Texts(kind)) {
        if (text.scope == scope) {
            texts.push_back(text.text);
        }
    }
    return texts;
}

std::vector<ManagementId> ModuleCase::ManagementIds() const {
    std::vector<ManagementId> ids;
    for (const ConceptNode* node = ctx_->moduleResult.managementIds; node != nullptr;
         node = node->next) {
        ids.push_back(static_cast<ManagementId>(node->key1));
    }
    return ids;
}

std::vector<DrugSetting> ModuleCase::ResultDoseClasses() const {
    return Settings(ctx_->moduleResult.doseClasses);
}

std::vector<DrugSetting> ModuleCase::ResultDefaultDoseClasses() const {
    return Settings(ctx_->moduleResult.defaultDoseClasses);
}

std::vector<DrugSetting> ModuleCase::ResultRoutes() const {
    return SignedSettings(ctx_->moduleResult.routes);
}

std::vector<DrugSetting> ModuleCase::ResultDurations() const {
    return SignedSettings(ctx_->moduleResult.durations);
}

std::vector<DrugSetting> ModuleCase::DoseClasses() const {
    return Settings(ctx_->doseClasses);
}

std::vector<DrugSetting> ModuleCase::DefaultDoseClasses() const {
    return Settings(ctx_->defaultDoseClasses);
}

std::vector<DrugSetting> ModuleCase::RouteOverrides() const {
    return SignedSettings(ctx_->routeOverrides);
}

std::vector<DrugSetting> ModuleCase::DoseTypes() const {
    return Settings(ctx_->doseTypes);
}

std::vector<ModuleCase::IgnoredPair> ModuleCase::IgnoredResistance() const {
    std::vector<IgnoredPair> pairs;
    for (const ConceptNode* node = ctx_->ignoredResistance; node != nullptr; node = node->next) {
        pairs.push_back({node->key1, node->key2, node->value1.AsFloat()});
    }
    return pairs;
}

void ModuleCase::ClearResults() {
    FreeModuleResult(&ctx_->moduleResult);
    FreeConceptList(&ctx_->ruleNumbers);
    FreeConceptList(&ctx_->ignoredResistance);
    FreeConceptList(&ctx_->doseClasses);
    FreeConceptList(&ctx_->routeOverrides);
}

std::vector<std::string> SlotTexts(char* const* slots) {
    std::vector<std::string> texts;
    for (int i = 0; i < kTextSlotCount && slots[i] != nullptr; ++i) {
        texts.emplace_back(slots[i]);
    }
    return texts;
}

void FreeSlots(char** slots) {
    for (int i = 0; i < kTextSlotCount; ++i) {
        SuiteFree(slots[i]);
        slots[i] = nullptr;
    }
}

ScopedModule::ScopedModule(const SyndromeModule& module) : syndromeId_(module.syndromeId) {
    RegisterSyndromeModule(syndromeId_, &module);
}

ScopedModule::~ScopedModule() {
    RegisterSyndromeModule(syndromeId_, nullptr);
}

SyndromeModule EmptyModule(ConceptId syndromeId, ModuleStyle style) {
    SyndromeModule module{};
    module.syndromeId = syndromeId;
    module.name = "test module";
    module.style = style;
    return module;
}
