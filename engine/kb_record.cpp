#include "engine/kb_record.h"

KbBytes KbRecordBytes(const KbRecord* record) {
    if (record == nullptr || record->bytes == nullptr) {
        return {};
    }
    return KbBytes(record->bytes, record->length);
}

bool KbRecordCheckedBy(const KbRecord* record, const void* view) {
    return record != nullptr && record->checkedBy == view;
}

void MarkKbRecordChecked(KbRecord* record, const void* view) {
    if (record != nullptr) {
        record->checkedBy = view;
    }
}

void CheckKbRecordEntries(KbRecord* record) {
    switch (KbRecordType(KbRecordBytes(record))) {
    case kKbAllergy:
        AllergyTable::Check(record);
        break;
    case kKbDisease:
        DiseaseTable::Check(record);
        break;
    case kKbClassification:
        ClassificationTable::Check(record);
        break;
    case kKbEtiology:
        EtiologyTable::Check(record);
        break;
    case kKbSusc:
        SuscTable::Check(record);
        break;
    case kKbSuscDrug:
        SuscDrugTable::Check(record);
        break;
    case kKbRes:
        ResTable::Check(record);
        break;
    case kKbFreq:
        FreqTable::Check(record);
        break;
    case kKbQuestion1:
    case kKbQuestion2:
        QuestionTable::Check(record);
        break;
    case kKbUAIClass:
    case kKbTetraClass:
    case kKbQuinClass:
    case kKbCephClass:
        DrugClassTable::Check(record);
        break;
    case kKbDrugSite:
        DrugSiteTable::Check(record);
        break;
    case kKbRegimenText:
        RegimenTextTable::Check(record);
        break;
    case kKbOrgOptions:
        OrgOptionTable::Check(record);
        break;
    case kKbOrgOptionsSynd:
        OrgOptionSyndTable::Check(record);
        break;
    case kKbOptionsReg:
        OptionsRegTable::Check(record);
        break;
    case kKbMgmtReg:
        MgmtRegTable::Check(record);
        break;
    case kKbRegDrug:
        RegDrugTable::Check(record);
        break;
    case kKbCrossResist:
        CrossResistTable::Check(record);
        break;
    case kKbVocabOrg:
    case kKbVocabDrug:
    case kKbVocabParentOrg:
    case kKbVocabParentDrug:
        RelationTable::Check(record);
        break;
    case kKbNameDrug:
        NameDrugTable::Check(record);
        break;
    case kKbDrugCombo:
        DrugComboTable::Check(record);
        break;
    case kKbNameOrg:
        NameOrgTable::Check(record);
        break;
    case kKbEmgSurg:
        EmgSurgTable::Check(record);
        break;
    case kKbCardiacRisk:
        CardiacRiskTable::Check(record);
        break;
    case kKbDrugDrug:
        DrugDrugTable::Check(record);
        break;
    case kKbCrossAllergy:
        CrossAllergyTable::Check(record);
        break;
    case kKbDoseSyncClass:
        DoseSyncClassTable::Check(record);
        break;
    case kKbDoseClassReg:
        DoseClassRegTable::Check(record);
        break;
    case kKbDoseItem2:
        DoseItemTable::Check(record);
        break;
    case kKbDoseAdjust2:
        DoseAdjustTable::Check(record);
        break;
    case kKbDrugCaveat:
        DrugCaveatTable::Check(record);
        break;
    case kKbKeyedText:
        KeyedTextTable::Check(record);
        break;
    case kKbWeightMethod:
        WeightMethodTable::Check(record);
        break;
    case kKbPriceList:
        PriceTable::Check(record);
        break;
    case kKbMonographIndex:
        MonographIndexTable::Check(record);
        break;
    default:
        break; // no entries that the engine reads
    }
}
