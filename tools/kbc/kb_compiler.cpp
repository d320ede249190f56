#include "tools/kbc/kb_compiler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>

#include "engine/kb_entries.h"
#include "tools/kbc/pdb_output.h"
#include "tools/writer/pdb_writer.h"

namespace {

// How a source field is read and where its value goes.
enum class Kind {
    U8,
    S8,
    U16,
    S16,
    U32,
    Id,        // ConceptId, 64-bit
    F64,       // doses per day
    Milli,     // a decimal amount stored in thousandths (32-bit)
    Micro,     // a decimal price stored in millionths (32-bit)
    Route,     // a RouteCode by name ("IV") or number
    Letter,    // one character, stored as its code
    Text,      // a text inside the entry's fixed field of `capacity` bytes
    EntryText, // the text of a packed entry
    String,    // one of the texts of the string area (capacity = its index, offset =
               // the field that holds where the texts start)
    Owner,     // the record's owner ConceptId
    SubId,     // the record's sub-id
    Group,     // the key that groups rows into one nested entry (capacity = its width)
};

struct Field {
    const char* name;
    Kind kind;
    std::size_t offset = 0;
    std::size_t capacity = 0;
};

enum class Shape {
    Fixed,        // fixed-size entries
    Packed,       // fixed fields, one text, walked with a step
    Relations,    // child and parent, written sorted both ways
    OptionIndex,  // "Options Reg": sorted index, then items
    Management,   // "MgmtReg": id, count, items
    Interactions, // "Drug Drug": drug, count, packed sub-entries
    PerOwner,     // one empty record per row
};

enum class StringArea { None, DoseTexts, Names };

struct Collection {
    const char* name;
    int type;
    int subId;
    Shape shape;
    std::size_t size; // entry size; the step of packed entries
    std::vector<Field> fields;
    const char* sortField = nullptr;
    std::vector<const char*> unique = {};
    StringArea strings = StringArea::None;
    std::size_t stringOffsetField = 0; // where the string offset is stored
    std::size_t textOffset = 0;        // packed entries: offset of the text
    int secondType = 0;                // relations: the table sorted by parent
    bool zeroKeyRepeats = false;       // rows whose unique key is 0 may repeat
    // Each row names a drug whose "Name Drug" name offset goes into the field
    // at stringOffsetField; compiled after the drug names.
    bool namesFromDrugNames = false;
};

const std::vector<Collection>& Collections() {
    static const std::vector<Collection> collections = {
        {"allergy",
         kKbAllergy,
         0,
         Shape::Fixed,
         AllergyLayout::kSize,
         {{"allergy", Kind::Id, AllergyLayout::kConceptId},
          {"name", Kind::Text, AllergyLayout::kNameOffset, AllergyLayout::kNameCapacity}},
         nullptr,
         {"allergy"}},
        {"disease",
         kKbDisease,
         0,
         Shape::Fixed,
         DiseaseLayout::kSize,
         {{"syndrome", Kind::Id, DiseaseLayout::kSyndromeId},
          {"name", Kind::Text, DiseaseLayout::kNameOffset, DiseaseLayout::kNameCapacity}},
         nullptr,
         {"syndrome"}},
        {"classification",
         kKbClassification,
         0,
         Shape::Packed,
         ClassificationLayout::kStep,
         {{"syndrome", Kind::Owner},
          {"concept", Kind::Id, ClassificationLayout::kConceptId},
          {"kind", Kind::S8, ClassificationLayout::kKind},
          {"style", Kind::U8, ClassificationLayout::kStyle},
          {"sex", Kind::S8, ClassificationLayout::kSexCondition},
          {"text", Kind::EntryText}},
         nullptr,
         {},
         StringArea::None,
         0,
         ClassificationLayout::kTextOffset},
        {"etiology",
         kKbEtiology,
         0,
         Shape::Packed,
         EtiologyLayout::kStep,
         {{"syndrome", Kind::Owner},
          {"organism", Kind::Id, EtiologyLayout::kOrganism},
          {"rank", Kind::S8, EtiologyLayout::kRank},
          {"severity", Kind::S8, EtiologyLayout::kSeverityClass},
          {"style", Kind::U8, EtiologyLayout::kStyle},
          {"text", Kind::EntryText}},
         nullptr,
         {},
         StringArea::None,
         0,
         EtiologyLayout::kTextOffset},
        {"susc",
         kKbSusc,
         0,
         Shape::Fixed,
         SuscLayout::kSize,
         {{"syndrome", Kind::Id, SuscLayout::kSyndromeId},
          {"organism", Kind::Id, SuscLayout::kOrganismId},
          {"drug_group", Kind::U16, SuscLayout::kDrugGroup},
          {"style", Kind::S8, SuscLayout::kStyle}}},
        {"susc_drug",
         kKbSuscDrug,
         0,
         Shape::Fixed,
         SuscDrugLayout::kSize,
         {{"drug", Kind::Id, SuscDrugLayout::kDrug},
          {"drug_group", Kind::U16, SuscDrugLayout::kDrugGroup}}},
        {"res",
         kKbRes,
         0,
         Shape::Fixed,
         ResLayout::kSize,
         {{"organism", Kind::Id, ResLayout::kConceptId}}},
        {"freq",
         kKbFreq,
         0,
         Shape::Fixed,
         FreqLayout::kSize,
         {{"per_day", Kind::F64, FreqLayout::kDosesPerDay},
          {"text", Kind::Text, FreqLayout::kTextOffset, FreqLayout::kTextCapacity}},
         nullptr,
         {"text"}},
        {"question1",
         kKbQuestion1,
         0,
         Shape::Packed,
         QuestionLayout::kStep,
         {{"item", Kind::Id, QuestionLayout::kItem},
          {"kind", Kind::S8, QuestionLayout::kKind},
          {"points", Kind::U8, QuestionLayout::kPoints},
          {"text", Kind::EntryText}},
         nullptr,
         {},
         StringArea::None,
         0,
         QuestionLayout::kTextOffset},
        {"question2",
         kKbQuestion2,
         0,
         Shape::Packed,
         QuestionLayout::kStep,
         {{"item", Kind::Id, QuestionLayout::kItem},
          {"kind", Kind::S8, QuestionLayout::kKind},
          {"points", Kind::U8, QuestionLayout::kPoints},
          {"text", Kind::EntryText}},
         nullptr,
         {},
         StringArea::None,
         0,
         QuestionLayout::kTextOffset},
        {"uai_class",
         kKbUAIClass,
         0,
         Shape::Fixed,
         DrugClassLayout::kSize,
         {{"drug", Kind::Id, DrugClassLayout::kConceptId}},
         nullptr,
         {"drug"}},
        {"drug_site",
         kKbDrugSite,
         0,
         Shape::Fixed,
         DrugSiteLayout::kSize,
         {{"site", Kind::Id, DrugSiteLayout::kSite},
          {"drug", Kind::Id, DrugSiteLayout::kDrug},
          {"is_class", Kind::U8, DrugSiteLayout::kIsClass}}},
        {"tetra_class",
         kKbTetraClass,
         0,
         Shape::Fixed,
         DrugClassLayout::kSize,
         {{"drug", Kind::Id, DrugClassLayout::kConceptId}},
         nullptr,
         {"drug"}},
        {"quin_class",
         kKbQuinClass,
         0,
         Shape::Fixed,
         DrugClassLayout::kSize,
         {{"drug", Kind::Id, DrugClassLayout::kConceptId}},
         nullptr,
         {"drug"}},
        {"ceph_class",
         kKbCephClass,
         0,
         Shape::Fixed,
         DrugClassLayout::kSize,
         {{"drug", Kind::Id, DrugClassLayout::kConceptId}},
         nullptr,
         {"drug"}},
        {"regimen_text",
         kKbRegimenText,
         0,
         Shape::Fixed,
         RegimenTextLayout::kSize,
         {{"option", Kind::S16, RegimenTextLayout::kOptionKey},
          {"text", Kind::Text, RegimenTextLayout::kTextOffset, RegimenTextLayout::kTextCapacity}},
         nullptr,
         {"option"}},
        {"org_options",
         kKbOrgOptions,
         1,
         Shape::Fixed,
         OrgOptionLayout::kSize,
         {{"organism", Kind::Id, OrgOptionLayout::kOrganism},
          {"option", Kind::U16, OrgOptionLayout::kOption},
          {"condition", Kind::S8, OrgOptionLayout::kCondition}},
         "organism"},
        {"org_options_synd",
         kKbOrgOptionsSynd,
         1,
         Shape::Fixed,
         OrgOptionSyndLayout::kSize,
         {{"organism", Kind::Id, OrgOptionSyndLayout::kOrganism},
          {"syndrome", Kind::Id, OrgOptionSyndLayout::kSyndrome},
          {"option", Kind::U16, OrgOptionSyndLayout::kOption},
          {"condition", Kind::S8, OrgOptionSyndLayout::kCondition}},
         "organism"},
        {"options_reg",
         kKbOptionsReg,
         0,
         Shape::OptionIndex,
         kRegimenRefSize,
         {{"option", Kind::Group, OptionsRegTable::kOption, 2},
          {"regimen", Kind::U16, RegimenRefLayout::kRegimenId},
          {"line", Kind::U8, RegimenRefLayout::kLine},
          {"preference", Kind::U8, RegimenRefLayout::kPreference}}},
        {"mgmt_reg",
         kKbMgmtReg,
         0,
         Shape::Management,
         kRegimenRefSize,
         {{"management", Kind::Group, MgmtRegTable::kManagementId, 2},
          {"regimen", Kind::U16, RegimenRefLayout::kRegimenId},
          {"line", Kind::U8, RegimenRefLayout::kLine},
          {"preference", Kind::U8, RegimenRefLayout::kPreference}}},
        {"reg_drug",
         kKbRegDrug,
         0,
         Shape::Fixed,
         RegDrugLayout::kSize,
         {{"regimen", Kind::U16, RegDrugLayout::kRegimenId},
          {"drug", Kind::Id, RegDrugLayout::kDrug},
          {"is_class", Kind::U8, RegDrugLayout::kIsClass}},
         "regimen",
         {"regimen", "drug"}},
        {"cross_resist",
         kKbCrossResist,
         0,
         Shape::Fixed,
         CrossResistLayout::kSize,
         {{"organism", Kind::Id, CrossResistLayout::kOrganism},
          {"drug_a", Kind::Id, CrossResistLayout::kDrugA},
          {"drug_b", Kind::Id, CrossResistLayout::kDrugB},
          {"group", Kind::U16, CrossResistLayout::kGroup}}},
        {"organism_hierarchy",
         kKbVocabOrg,
         0,
         Shape::Relations,
         RelationLayout::kSize,
         {{"child", Kind::Id, RelationLayout::kChild},
          {"parent", Kind::Id, RelationLayout::kParent}},
         "child",
         {"child", "parent"},
         StringArea::None,
         0,
         0,
         kKbVocabParentOrg},
        {"drug_hierarchy",
         kKbVocabDrug,
         0,
         Shape::Relations,
         RelationLayout::kSize,
         {{"child", Kind::Id, RelationLayout::kChild},
          {"parent", Kind::Id, RelationLayout::kParent}},
         "child",
         {"child", "parent"},
         StringArea::None,
         0,
         0,
         kKbVocabParentDrug},
        {"drug_names",
         kKbNameDrug,
         0,
         Shape::Fixed,
         NameDrugLayout::kSize,
         {{"drug", Kind::Id, NameDrugLayout::kDrug},
          {"monograph", Kind::Id, NameDrugLayout::kMonographKey},
          {"name", Kind::String, NameDrugLayout::kNameOffsetField, 0}},
         "drug",
         {"drug"},
         StringArea::Names,
         NameDrugLayout::kNameOffsetField},
        {"drug_combo",
         kKbDrugCombo,
         0,
         Shape::Fixed,
         DrugComboLayout::kSize,
         {{"drug", Kind::Id, DrugComboLayout::kDrug},
          {"combination", Kind::Id, DrugComboLayout::kCombination}},
         nullptr,
         {"drug", "combination"}},
        {"organism_names",
         kKbNameOrg,
         0,
         Shape::Packed,
         NameOrgLayout::kStep,
         {{"organism", Kind::Id, NameOrgLayout::kOrganism}, {"name", Kind::EntryText}},
         nullptr,
         {"organism"},
         StringArea::None,
         0,
         NameOrgLayout::kTextOffset},
        {"emg_surg",
         kKbEmgSurg,
         0,
         Shape::Packed,
         EmgSurgLayout::kStep,
         {{"item", Kind::Id, EmgSurgLayout::kItem},
          {"indent", Kind::U8, EmgSurgLayout::kIndent},
          {"native_points", Kind::U8, EmgSurgLayout::kNativePoints},
          {"prosthetic_points", Kind::U8, EmgSurgLayout::kProstheticPoints},
          {"text", Kind::EntryText}},
         nullptr,
         {},
         StringArea::None,
         0,
         EmgSurgLayout::kTextOffset},
        {"cardiac_risk",
         kKbCardiacRisk,
         0,
         Shape::Packed,
         CardiacRiskLayout::kStep,
         {{"condition", Kind::Id, CardiacRiskLayout::kCondition},
          {"risk", Kind::Letter, CardiacRiskLayout::kRiskLetter},
          {"text", Kind::EntryText}},
         nullptr,
         {},
         StringArea::None,
         0,
         CardiacRiskLayout::kTextOffset},
        {"drug_interactions",
         kKbDrugDrug,
         0,
         Shape::Interactions,
         InteractionLayout::kStep,
         {{"drug", Kind::Group, DrugDrugTable::kDrug, 8},
          {"interacting_drug", Kind::Id, InteractionLayout::kDrug},
          {"severity", Kind::S8, InteractionLayout::kSeverity},
          {"text", Kind::EntryText}},
         nullptr,
         {"drug", "interacting_drug"},
         StringArea::None,
         0,
         InteractionLayout::kTextOffset},
        {"cross_allergy",
         kKbCrossAllergy,
         0,
         Shape::Fixed,
         CrossAllergyLayout::kSize,
         {{"allergy", Kind::Id, CrossAllergyLayout::kAllergy},
          {"drug", Kind::Id, CrossAllergyLayout::kDrug},
          {"reaction", Kind::U8, CrossAllergyLayout::kReactionType},
          {"second_value", Kind::U8, CrossAllergyLayout::kSecondValue}}},
        {"dose_sync_class",
         kKbDoseSyncClass,
         0,
         Shape::Fixed,
         DoseSyncClassLayout::kSize,
         {{"syndrome", Kind::Id, DoseSyncClassLayout::kSyndrome},
          {"dose_class", Kind::S8, DoseSyncClassLayout::kDoseClass}},
         nullptr,
         {"syndrome"},
         StringArea::None,
         0,
         0,
         0,
         // Default rows (syndrome 0) may stand several times: a syndrome takes
         // the last one before its own row.
         true},
        {"dose_class_reg",
         kKbDoseClassReg,
         0,
         Shape::Fixed,
         DoseClassRegLayout::kSize,
         {{"drug", Kind::Id, DoseClassRegLayout::kDrug},
          {"min_age_days", Kind::U32, DoseClassRegLayout::kLowestAgeDays},
          {"max_age_days", Kind::U32, DoseClassRegLayout::kHighestAgeDays},
          {"min_weight_kg", Kind::U16, DoseClassRegLayout::kLowestWeightKg},
          {"max_weight_kg", Kind::U16, DoseClassRegLayout::kHighestWeightKg},
          {"dose_item", Kind::U16, DoseClassRegLayout::kDoseItemId},
          {"dose_class", Kind::U8, DoseClassRegLayout::kDoseClass},
          {"route", Kind::Route, DoseClassRegLayout::kRoute},
          {"active", Kind::S8, DoseClassRegLayout::kActive},
          {"dose_type", Kind::S8, DoseClassRegLayout::kDoseType}},
         "drug",
         // Two rules that match the same request would leave the dose to
         // whichever the engine meets last.
         {"drug", "min_age_days", "max_age_days", "min_weight_kg", "max_weight_kg", "dose_class",
          "route", "active", "dose_type"}},
        {"dose_items",
         kKbDoseItem2,
         0,
         Shape::Fixed,
         DoseItemLayout::kSize,
         {{"dose_item", Kind::U16, DoseItemLayout::kDoseItemId},
          {"amount", Kind::Milli, DoseItemLayout::kAmount},
          {"max_dose", Kind::Milli, DoseItemLayout::kMaximumDose},
          {"renal_adjustment", Kind::U16, DoseItemLayout::kRenalAdjustmentId},
          {"unit", Kind::U8, DoseItemLayout::kUnit},
          {"weight_kind", Kind::U8, DoseItemLayout::kWeightKind},
          {"cost_kind", Kind::U8, DoseItemLayout::kCostKind},
          {"display_unit", Kind::U8, DoseItemLayout::kDisplayUnit},
          {"frequency", Kind::String, DoseItemLayout::kStringOffsetField, 0},
          {"text1", Kind::String, DoseItemLayout::kStringOffsetField, 1},
          {"text2", Kind::String, DoseItemLayout::kStringOffsetField, 2}},
         "dose_item",
         {}, // consecutive items of one id each give a dose line
         StringArea::DoseTexts,
         DoseItemLayout::kStringOffsetField},
        {"dose_adjust",
         kKbDoseAdjust2,
         0,
         Shape::Fixed,
         DoseAdjustLayout::kSize,
         {{"renal_adjustment", Kind::U16, DoseAdjustLayout::kRenalAdjustmentId},
          {"scale", Kind::Milli, DoseAdjustLayout::kScale},
          {"max_dose", Kind::Milli, DoseAdjustLayout::kMaximumDose},
          {"max_clearance", Kind::U16, DoseAdjustLayout::kHighestClearance},
          {"min_clearance", Kind::U16, DoseAdjustLayout::kLowestClearance},
          {"flags", Kind::U16, DoseAdjustLayout::kFlags},
          {"unit", Kind::U8, DoseAdjustLayout::kUnitOverride},
          {"cost_kind", Kind::U8, DoseAdjustLayout::kCostKind},
          {"display_unit", Kind::U8, DoseAdjustLayout::kDisplayUnitOverride},
          {"frequency", Kind::String, DoseAdjustLayout::kStringOffsetField, 0},
          {"text1", Kind::String, DoseAdjustLayout::kStringOffsetField, 1},
          {"text2", Kind::String, DoseAdjustLayout::kStringOffsetField, 2}},
         "renal_adjustment",
         {},
         StringArea::DoseTexts,
         DoseAdjustLayout::kStringOffsetField},
        {"syndrome_records",
         kKbSyndromeThird,
         0,
         Shape::PerOwner,
         0,
         {{"syndrome", Kind::Owner}},
         nullptr,
         {"syndrome"}},
        {"drug_caveats",
         kKbDrugCaveat,
         0,
         Shape::Packed,
         DrugCaveatLayout::kStep,
         {{"concept", Kind::Id, DrugCaveatLayout::kConceptId},
          {"route", Kind::Route, DrugCaveatLayout::kRoute},
          {"is_class", Kind::S8, DrugCaveatLayout::kIsClass},
          {"text", Kind::EntryText}},
         nullptr,
         {},
         StringArea::None,
         0,
         DrugCaveatLayout::kTextOffset},
        {"keyed_text",
         kKbKeyedText,
         0,
         Shape::Packed,
         KeyedTextLayout::kStep,
         {{"key", Kind::S8, KeyedTextLayout::kKey}, {"text", Kind::EntryText}},
         nullptr,
         {"key"},
         StringArea::None,
         0,
         KeyedTextLayout::kTextOffset},
        {"weight_method",
         kKbWeightMethod,
         0,
         Shape::Fixed,
         WeightMethodLayout::kSize,
         {{"drug", Kind::Id, WeightMethodLayout::kDrug},
          {"dose_class", Kind::U8, WeightMethodLayout::kDoseClass},
          {"method", Kind::S8, WeightMethodLayout::kMethod}}},
        {"prices",
         kKbPriceList,
         0,
         Shape::Fixed,
         PriceLayout::kSize,
         {{"institution", Kind::SubId},
          {"drug", Kind::Id, PriceLayout::kDrug},
          {"unit_amount", Kind::Milli, PriceLayout::kUnitAmount},
          {"price", Kind::Micro, PriceLayout::kPrice},
          {"route", Kind::Route, PriceLayout::kRoute},
          {"flags", Kind::U8, PriceLayout::kFlags}}},
        {"monograph_index",
         kKbMonographIndex,
         0,
         Shape::Fixed,
         MonographIndexLayout::kSize,
         {{"drug", Kind::Id, MonographIndexLayout::kConceptId},
          {"monograph", Kind::Id, MonographIndexLayout::kMonographKey}},
         nullptr,
         {"drug"},
         StringArea::None,
         MonographIndexLayout::kNameOffsetField,
         0,
         0,
         false,
         true},
    };
    return collections;
}

const Collection* FindCollection(const std::string& name) {
    for (const Collection& collection : Collections()) {
        if (name == collection.name) {
            return &collection;
        }
    }
    return nullptr;
}

// One source row, parsed.
struct Row {
    int line = 0;
    std::string file;
    std::vector<std::uint8_t> fixed;
    std::string text;
    std::array<std::string, 3> strings;
    std::uint64_t owner = 0;
    std::uint64_t subId = 0;
    std::uint64_t group = 0;
    std::uint64_t sortKey = 0;
    std::string uniqueKey;
};

void Store(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint64_t value,
           std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

bool ParseWhole(const std::string& cell, std::int64_t min, std::uint64_t max, std::uint64_t* bits) {
    if (cell.empty()) {
        return false;
    }
    if (cell[0] == '-') {
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        if (ec != std::errc() || end != cell.data() + cell.size() || value < min) {
            return false;
        }
        *bits = static_cast<std::uint64_t>(value);
        return true;
    }
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (ec != std::errc() || end != cell.data() + cell.size() || value > max) {
        return false;
    }
    *bits = value;
    return true;
}

// "12.5" with 3 decimals gives 12500; more decimals than allowed is refused.
bool ParseScaled(const std::string& cell, int decimals, std::uint64_t max, std::uint64_t* value) {
    std::size_t point = cell.find('.');
    std::string whole = cell.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : cell.substr(point + 1);
    if (whole.empty() || static_cast<int>(fraction.size()) > decimals ||
        (point != std::string::npos && fraction.empty()) ||
        fraction.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    std::uint64_t units = 0;
    if (!ParseWhole(whole, 0, max, &units) || whole[0] == '+') {
        return false;
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    std::uint64_t scale = 1;
    std::uint64_t parts = 0;
    for (char digit : fraction) {
        scale *= 10;
        parts = parts * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    if (units > max / scale || units * scale > max - parts) {
        return false;
    }
    *value = units * scale + parts;
    return true;
}

bool ParseRoute(const std::string& cell, std::uint64_t* value) {
    static const char* const kNames[] = {nullptr, "IM",   "INH", "IV",    "INJ", "OM",
                                         "OPH",   "OTIC", "PO",  "POINJ", "IP",  "IV/PO",
                                         "PO/IV", "TOP",  "VAG", "NO PO", "PR",  "SQ"};
    for (std::size_t code = 1; code < std::size(kNames); ++code) {
        if (cell == kNames[code]) {
            *value = code;
            return true;
        }
    }
    return ParseWhole(cell, 0, 127, value);
}

bool Unescape(const std::string& cell, std::string* text) {
    text->clear();
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] != '\\') {
            text->push_back(cell[i]);
            continue;
        }
        if (++i == cell.size()) {
            return false;
        }
        switch (cell[i]) {
        case 'n':
            text->push_back('\n');
            break;
        case 'r':
            text->push_back('\r');
            break;
        case 't':
            text->push_back('\t');
            break;
        case '\\':
            text->push_back('\\');
            break;
        default:
            return false;
        }
    }
    return text->find('\0') == std::string::npos;
}

struct NumberRange {
    std::int64_t min;
    std::uint64_t max;
    std::size_t width;
};

NumberRange RangeOf(Kind kind) {
    switch (kind) {
    case Kind::U8:
        return {0, 0xFF, 1};
    case Kind::S8:
        return {-128, 127, 1};
    case Kind::U16:
        return {0, 0xFFFF, 2};
    case Kind::S16:
        return {-32768, 32767, 2};
    case Kind::U32:
        return {0, 0xFFFFFFFFu, 4};
    case Kind::SubId:
        return {0, 0xFFFF, 2};
    default:
        return {0, std::numeric_limits<std::uint64_t>::max(), 8};
    }
}

bool ParseRow(const Collection& spec, const SourceTable& table, const SourceRow& source, Row* row,
              KbcError* error) {
    row->line = source.line;
    row->file = RowFile(table, source);
    std::size_t fixedSize = spec.shape == Shape::Packed || spec.shape == Shape::Interactions
                                ? spec.textOffset
                                : spec.size;
    row->fixed.assign(fixedSize, 0);
    for (const Field& field : spec.fields) {
        std::string cell = CellOf(table, source, field.name);
        auto fail = [&](const std::string& reason) {
            *error = {row->file, source.line, reason};
            return false;
        };
        std::uint64_t value = 0;
        std::string keyText;
        switch (field.kind) {
        case Kind::Text:
        case Kind::EntryText:
        case Kind::String: {
            std::string text;
            if (!Unescape(cell, &text)) {
                return fail("bad text in field '" + std::string(field.name) +
                            "' (unknown escape or NUL)");
            }
            if (field.kind == Kind::Text) {
                if (text.size() + 1 > field.capacity) {
                    return fail("text too long for field '" + std::string(field.name) + "' (" +
                                std::to_string(text.size()) + " characters, at most " +
                                std::to_string(field.capacity - 1) + ")");
                }
                std::copy(text.begin(), text.end(),
                          row->fixed.begin() + static_cast<long>(field.offset));
            } else if (field.kind == Kind::EntryText) {
                row->text = text;
            } else {
                row->strings[field.capacity] = text;
            }
            keyText = text;
            break;
        }
        case Kind::F64: {
            char* end = nullptr;
            double perDay = std::strtod(cell.c_str(), &end);
            if (cell.empty() || end != cell.c_str() + cell.size()) {
                return fail("bad number '" + cell + "' in field '" + field.name + "'");
            }
            std::uint64_t bits;
            std::memcpy(&bits, &perDay, sizeof bits);
            Store(row->fixed, field.offset, bits, 8);
            keyText = cell;
            break;
        }
        default: {
            bool parsed = false;
            std::size_t width = 0;
            if (field.kind == Kind::Milli || field.kind == Kind::Micro) {
                parsed = ParseScaled(cell, field.kind == Kind::Milli ? 3 : 6, 0xFFFFFFFFu, &value);
                width = 4;
            } else if (field.kind == Kind::Route) {
                parsed = ParseRoute(cell, &value);
                width = 1;
            } else if (field.kind == Kind::Letter) {
                parsed = cell.size() == 1 || ParseWhole(cell, -128, 127, &value);
                if (cell.size() == 1) {
                    value = static_cast<unsigned char>(cell[0]);
                }
                width = 1;
            } else if (field.kind == Kind::Group) {
                parsed =
                    ParseWhole(cell, 0, field.capacity == 2 ? 0xFFFF : ~std::uint64_t{0}, &value);
            } else {
                NumberRange range = RangeOf(field.kind);
                parsed = ParseWhole(cell, range.min, range.max, &value);
                width = range.width;
            }
            if (!parsed) {
                return fail("bad number '" + cell + "' in field '" + field.name + "'");
            }
            if (field.kind == Kind::Owner) {
                row->owner = value;
            } else if (field.kind == Kind::SubId) {
                row->subId = value;
            } else if (field.kind == Kind::Group) {
                row->group = value;
            } else {
                Store(row->fixed, field.offset, value, width);
            }
            keyText = std::to_string(value);
            break;
        }
        }
        if (spec.sortField != nullptr && std::string(spec.sortField) == field.name) {
            row->sortKey = value;
        }
        if (std::find_if(spec.unique.begin(), spec.unique.end(), [&](const char* name) {
                return std::string(name) == field.name;
            }) != spec.unique.end()) {
            row->uniqueKey += keyText + '\t';
        }
    }
    return true;
}

bool CheckColumns(const Collection& spec, const SourceTable& table, KbcError* error) {
    for (const std::string& column : table.columns) {
        if (IsNoteColumn(column)) {
            continue;
        }
        bool known = std::any_of(spec.fields.begin(), spec.fields.end(),
                                 [&](const Field& field) { return column == field.name; });
        if (!known) {
            *error = {table.file, table.headerLine,
                      "unknown field '" + column + "' in collection '" + spec.name + "'"};
            return false;
        }
    }
    for (const Field& field : spec.fields) {
        if (std::find(table.columns.begin(), table.columns.end(), field.name) ==
            table.columns.end()) {
            *error = {table.file, table.headerLine,
                      "missing field '" + std::string(field.name) + "' of collection '" +
                          spec.name + "'"};
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> Header(int type, int subId, std::uint64_t owner, std::size_t count) {
    writer::KbRecordHeader header;
    header.entryCount = static_cast<std::uint16_t>(count);
    header.owner = owner;
    header.type = static_cast<std::uint16_t>(type);
    header.subId = static_cast<std::uint16_t>(subId);
    return writer::BuildKbRecord(header);
}

void Append(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

void AppendText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

// Packed entries from `base` on: fixed fields, the text, padding to the next
// entry as the walking rule puts it.
std::vector<std::uint8_t> PackEntries(const std::vector<const Row*>& rows, std::size_t step) {
    std::vector<std::uint8_t> area;
    std::size_t offset = 0;
    for (const Row* row : rows) {
        area.resize(offset);
        Append(area, row->fixed);
        AppendText(area, row->text);
        offset = NextPackedOffset(offset, step, row->text.size() + 1);
    }
    area.resize(offset, 0);
    return area;
}

bool TooLarge(const SourceTable& table, int line, KbcError* error) {
    *error = {table.file, line, "record too large: an offset does not fit in 16 bits"};
    return false;
}

bool EncodeFixed(const Collection& spec, const SourceTable& table, std::vector<const Row*> rows,
                 int type, int subId, std::uint64_t owner, std::vector<std::uint8_t>* record,
                 KbcError* error) {
    std::vector<std::uint8_t> entries;
    std::vector<std::uint8_t> strings;
    std::size_t entryBytes = rows.size() * spec.size;
    for (const Row* row : rows) {
        std::vector<std::uint8_t> fixed = row->fixed;
        if (spec.strings != StringArea::None) {
            std::size_t offset =
                strings.size() + (spec.strings == StringArea::Names ? entryBytes : 0);
            if (offset > 0xFFFF) {
                return TooLarge(table, row->line, error);
            }
            Store(fixed, spec.stringOffsetField, offset, 2);
            AppendText(strings, row->strings[0]);
            if (spec.strings == StringArea::DoseTexts) {
                AppendText(strings, row->strings[1]);
                AppendText(strings, row->strings[2]);
            }
        }
        Append(entries, fixed);
    }
    *record = Header(type, subId, owner, rows.size());
    Append(*record, entries);
    Append(*record, strings);
    return true;
}

// Rows grouped by their group key, in order of first appearance.
std::vector<std::vector<const Row*>> GroupRows(const std::vector<const Row*>& rows) {
    std::vector<std::vector<const Row*>> groups;
    std::map<std::uint64_t, std::size_t> index;
    for (const Row* row : rows) {
        auto [it, added] = index.try_emplace(row->group, groups.size());
        if (added) {
            groups.emplace_back();
        }
        groups[it->second].push_back(row);
    }
    return groups;
}

bool EncodeGrouped(const Collection& spec, const SourceTable& table,
                   const std::vector<const Row*>& rows, std::vector<std::uint8_t>* record,
                   KbcError* error) {
    std::vector<std::vector<const Row*>> groups = GroupRows(rows);
    std::vector<std::uint8_t> area;
    if (spec.shape == Shape::OptionIndex) {
        std::stable_sort(groups.begin(), groups.end(),
                         [](const auto& a, const auto& b) { return a[0]->group < b[0]->group; });
        std::vector<std::uint8_t> items;
        std::size_t first = 0;
        for (const auto& group : groups) {
            std::vector<std::uint8_t> index(OptionsRegTable::kIndexSize, 0);
            if (first > 0xFFFF || group.size() > 0xFFFF) {
                return TooLarge(table, group[0]->line, error);
            }
            Store(index, OptionsRegTable::kOption, group[0]->group, 2);
            Store(index, OptionsRegTable::kFirstItem, first, 2);
            Store(index, OptionsRegTable::kItemCount, group.size(), 2);
            Append(area, index);
            for (const Row* row : group) {
                Append(items, row->fixed);
            }
            first += group.size();
        }
        Append(area, items);
    } else {
        for (const auto& group : groups) {
            if (group.size() > 0xFFFF) {
                return TooLarge(table, group[0]->line, error);
            }
            if (spec.shape == Shape::Management) {
                std::vector<std::uint8_t> head(MgmtRegTable::kHeadSize, 0);
                Store(head, MgmtRegTable::kManagementId, group[0]->group, 2);
                Store(head, MgmtRegTable::kItemCount, group.size(), 2);
                Append(area, head);
                for (const Row* row : group) {
                    Append(area, row->fixed);
                }
            } else {
                std::vector<std::uint8_t> head(DrugDrugTable::kHeadSize, 0);
                Store(head, DrugDrugTable::kDrug, group[0]->group, 8);
                Store(head, DrugDrugTable::kInteractionCount, group.size(), 2);
                Append(area, head);
                Append(area, PackEntries(group, spec.size));
            }
        }
    }
    *record = Header(spec.type, spec.subId, 0, groups.size());
    Append(*record, area);
    return true;
}

// Points each row at its drug's name in the "Name Drug" record compiled
// before it, so that the index shows the names the rest of the program shows.
bool ResolveDrugNames(const Collection& spec, const KbRecordBytesList& records,
                      std::vector<Row>& rows, KbcError* error) {
    auto names = std::find_if(records.begin(), records.end(), [](const auto& record) {
        return KbRecordType(record) == kKbNameDrug && KbRecordSubId(record) == 0;
    });
    NameDrugTable table = names == records.end() ? NameDrugTable() : NameDrugTable(KbBytes(*names));
    for (Row& row : rows) {
        ConceptId drug = ReadU64(row.fixed, MonographIndexLayout::kConceptId);
        ConceptId key = ReadU64(row.fixed, MonographIndexLayout::kMonographKey);
        int found = 0;
        while (found < table.Count() && table[found].drug != drug) {
            ++found;
        }
        if (found == table.Count()) {
            *error = {row.file, row.line,
                      "drug " + std::to_string(drug) +
                          " has no entry in drug_names, where the index takes its name from"};
            return false;
        }
        NameDrugEntry entry = table[found];
        if (entry.monographKey != key) {
            *error = {row.file, row.line,
                      "monograph key " + std::to_string(key) + " differs from the key " +
                          std::to_string(entry.monographKey) + " that drug_names gives drug " +
                          std::to_string(drug)};
            return false;
        }
        Store(row.fixed, spec.stringOffsetField, entry.nameOffset, 2);
    }
    return true;
}

bool CompileTable(const Collection& spec, const SourceTable& table, KbRecordBytesList* records,
                  KbcError* error) {
    if (!CheckColumns(spec, table, error)) {
        return false;
    }
    std::vector<Row> rows(table.rows.size());
    std::map<std::string, const Row*> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!ParseRow(spec, table, table.rows[i], &rows[i], error)) {
            return false;
        }
        if (!spec.unique.empty() && !(spec.zeroKeyRepeats && rows[i].uniqueKey == "0\t")) {
            std::string key = std::to_string(rows[i].owner) + '\t' + std::to_string(rows[i].subId) +
                              '\t' + rows[i].uniqueKey;
            auto [it, added] = seen.try_emplace(key, &rows[i]);
            if (!added) {
                const Row& first = *it->second;
                *error = {rows[i].file, rows[i].line,
                          "duplicate key: the same key stands on line " +
                              std::to_string(first.line) +
                              (first.file == rows[i].file ? "" : " of " + first.file)};
                return false;
            }
        }
    }
    if (spec.namesFromDrugNames && !ResolveDrugNames(spec, *records, rows, error)) {
        return false;
    }

    // One record per owner and sub-id, in order of first appearance.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> recordKeys;
    std::vector<std::vector<const Row*>> recordRows;
    for (const Row& row : rows) {
        auto key = std::make_pair(row.owner, row.subId);
        auto it = std::find(recordKeys.begin(), recordKeys.end(), key);
        if (it == recordKeys.end()) {
            recordKeys.push_back(key);
            recordRows.emplace_back();
            it = recordKeys.end() - 1;
        }
        recordRows[static_cast<std::size_t>(it - recordKeys.begin())].push_back(&row);
    }
    if (recordKeys.empty() && spec.shape != Shape::PerOwner) {
        recordKeys.emplace_back(0, static_cast<std::uint64_t>(spec.subId));
        recordRows.emplace_back();
    }

    for (std::size_t r = 0; r < recordKeys.size(); ++r) {
        std::vector<const Row*>& members = recordRows[r];
        auto [owner, subId] = recordKeys[r];
        int recordSubId = spec.subId != 0 ? spec.subId : static_cast<int>(subId);
        if (members.size() > 0xFFFF) {
            *error = {members.back()->file, members.back()->line,
                      "too many entries for one record"};
            return false;
        }
        const std::vector<const Row*> fileOrder = members;
        if (spec.sortField != nullptr) {
            std::stable_sort(members.begin(), members.end(),
                             [](const Row* a, const Row* b) { return a->sortKey < b->sortKey; });
        }
        std::vector<std::uint8_t> record;
        switch (spec.shape) {
        case Shape::Fixed:
            if (!EncodeFixed(spec, table, members, spec.type, recordSubId, owner, &record, error)) {
                return false;
            }
            break;
        case Shape::Relations: {
            if (!EncodeFixed(spec, table, members, spec.type, recordSubId, owner, &record, error)) {
                return false;
            }
            records->push_back(std::move(record));
            // Children of one parent stay in the order the source gives them.
            members = fileOrder;
            std::stable_sort(members.begin(), members.end(), [](const Row* a, const Row* b) {
                return ReadU64(a->fixed, RelationLayout::kParent) <
                       ReadU64(b->fixed, RelationLayout::kParent);
            });
            if (!EncodeFixed(spec, table, members, spec.secondType, recordSubId, owner, &record,
                             error)) {
                return false;
            }
            break;
        }
        case Shape::Packed:
            record = Header(spec.type, recordSubId, owner, members.size());
            Append(record, PackEntries(members, spec.size));
            break;
        case Shape::OptionIndex:
        case Shape::Management:
        case Shape::Interactions:
            if (!EncodeGrouped(spec, table, members, &record, error)) {
                return false;
            }
            break;
        case Shape::PerOwner:
            for (const Row* row : members) {
                records->push_back(Header(spec.type, spec.subId, row->owner, 0));
            }
            continue;
        }
        records->push_back(std::move(record));
    }
    return true;
}

} // namespace

std::vector<std::string> KnownCollections() {
    std::vector<std::string> names;
    for (const Collection& collection : Collections()) {
        names.emplace_back(collection.name);
    }
    return names;
}

std::vector<std::string> CollectionFields(const std::string& name) {
    std::vector<std::string> fields;
    if (const Collection* collection = FindCollection(name)) {
        for (const Field& field : collection->fields) {
            fields.emplace_back(field.name);
        }
    }
    return fields;
}

bool CompileTables(const std::vector<SourceTable>& tables, KbRecordBytesList* records,
                   KbcError* error) {
    // Tables that point into the drug names come after all the others.
    for (bool namesNeeded : {false, true}) {
        for (const SourceTable& table : tables) {
            const Collection* spec = FindCollection(table.collection);
            if (spec == nullptr) {
                *error = {table.file, 0, "unknown collection '" + table.collection + "'"};
                return false;
            }
            if (spec->namesFromDrugNames == namesNeeded &&
                !CompileTable(*spec, table, records, error)) {
                return false;
            }
        }
    }
    return true;
}

bool WriteKnowledgeBaseFile(const std::string& path, const KbRecordBytesList& records,
                            std::int64_t creationTime, KbcError* error) {
    std::optional<std::vector<std::uint8_t>> file =
        PdbFileBytes("CEGermivexDB-Clnx", records, creationTime);
    if (!file) {
        *error = {path, 0, "too many records or bytes for one data file"};
        return false;
    }
    return WriteFileAtomically(path, *file, error);
}

bool CompileKnowledgeBase(const std::string& sourceFolder, const std::string& outputPath,
                          std::int64_t creationTime, KbcError* error) {
    std::vector<SourceTable> tables;
    KbRecordBytesList records;
    return ReadSourceFolder(sourceFolder, &tables, error) &&
           MergeCollectionTables(&tables, error) && CompileTables(tables, &records, error) &&
           WriteKnowledgeBaseFile(outputPath, records, creationTime, error);
}
