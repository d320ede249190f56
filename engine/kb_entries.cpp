#include "engine/kb_entries.h"

namespace {

const char* TextAt(KbBytes bytes, std::size_t offset) {
    return BoundedText(bytes, offset);
}

// A text inside a fixed field of the entry must end inside that field.
bool FieldTextIntact(KbBytes entry, std::size_t offset) {
    return TextAt(entry, offset) != nullptr;
}

// The three texts at a string offset: each must end inside the record.
bool DoseTextsIntact(KbBytes strings, std::size_t offset) {
    for (int i = 0; i < 3; ++i) {
        const char* text = TextAt(strings, offset);
        if (text == nullptr) {
            return false;
        }
        offset += std::strlen(text) + 1;
    }
    return true;
}

DoseTexts ReadDoseTexts(KbBytes strings, std::size_t offset) {
    DoseTexts texts{};
    texts.frequency = TextAt(strings, offset);
    texts.text1 = texts.frequency + std::strlen(texts.frequency) + 1;
    texts.text2 = texts.text1 + std::strlen(texts.text1) + 1;
    return texts;
}

} // namespace

const char* BoundedText(KbBytes bytes, std::size_t offset) {
    if (offset >= bytes.size()) {
        return nullptr;
    }
    const void* end = std::memchr(bytes.data() + offset, 0, bytes.size() - offset);
    return end == nullptr ? nullptr : reinterpret_cast<const char*>(bytes.data() + offset);
}

int KbEntryCount(KbBytes record) {
    return record.size() < kKbHeaderSize ? 0 : ReadU16(record, kKbCountOffset);
}

ConceptId KbRecordOwner(KbBytes record) {
    return record.size() < kKbHeaderSize ? 0 : ReadU64(record, kKbOwnerOffset);
}

int KbRecordType(KbBytes record) {
    return record.size() < kKbHeaderSize ? 0 : ReadU16(record, kKbTypeOffset);
}

int KbRecordSubId(KbBytes record) {
    return record.size() < kKbHeaderSize ? 0 : ReadU16(record, kKbSubIdOffset);
}

KbBytes KbEntryArea(KbBytes record) {
    return record.size() < kKbHeaderSize ? KbBytes() : record.subspan(kKbHeaderSize);
}

std::size_t NextPackedOffset(std::size_t offset, std::size_t step, std::size_t textBytes) {
    std::size_t next = offset + step - 1 + textBytes;
    return (next + 3) & ~static_cast<std::size_t>(3);
}

// ---- Fixed-size layouts ----

bool AllergyLayout::Intact(KbBytes entry, KbBytes, KbBytes) {
    return FieldTextIntact(entry, kNameOffset);
}
AllergyEntry AllergyLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), TextAt(entry, kNameOffset)};
}

bool DiseaseLayout::Intact(KbBytes entry, KbBytes, KbBytes) {
    return FieldTextIntact(entry, kNameOffset);
}
DiseaseEntry DiseaseLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), TextAt(entry, kNameOffset)};
}

SuscEntry SuscLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU64(entry, 8), ReadU16(entry, 16), ReadS8(entry, 18)};
}

SuscDrugEntry SuscDrugLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU16(entry, 8)};
}

bool FreqLayout::Intact(KbBytes entry, KbBytes, KbBytes) {
    return FieldTextIntact(entry.subspan(kTextOffset, kTextCapacity), 0);
}
FreqEntry FreqLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadF64(entry, 0), TextAt(entry, kTextOffset)};
}

DrugSiteEntry DrugSiteLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU64(entry, 8), ReadU8(entry, 16)};
}

bool RegimenTextLayout::Intact(KbBytes entry, KbBytes, KbBytes) {
    return FieldTextIntact(entry, kTextOffset);
}
RegimenTextEntry RegimenTextLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadS16(entry, 0), TextAt(entry, kTextOffset)};
}

OrgOptionEntry OrgOptionLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU16(entry, 8), ReadS8(entry, 10)};
}

OrgOptionSyndEntry OrgOptionSyndLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU64(entry, 8), ReadU16(entry, 16), ReadS8(entry, 18)};
}

RegDrugEntry RegDrugLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU16(entry, 8), ReadU8(entry, 10)};
}

CrossResistEntry CrossResistLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU64(entry, 8), ReadU64(entry, 16), ReadU16(entry, 24)};
}

IsARelation RelationLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU64(entry, 8)};
}

bool NameDrugLayout::Intact(KbBytes entry, KbBytes area, KbBytes) {
    return TextAt(area, ReadU16(entry, 16)) != nullptr;
}
NameDrugEntry NameDrugLayout::Read(KbBytes entry, KbBytes area, KbBytes) {
    std::uint16_t offset = ReadU16(entry, 16);
    return {ReadU64(entry, 0), ReadU64(entry, 8), offset, TextAt(area, offset)};
}

DrugComboEntry DrugComboLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU64(entry, 8)};
}

CrossAllergyEntry CrossAllergyLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU64(entry, 8), ReadU8(entry, 16), ReadU8(entry, 17)};
}

DoseSyncClassEntry DoseSyncClassLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadS8(entry, 8)};
}

DoseClassRegEntry DoseClassRegLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    DoseClassRegEntry e{};
    e.drug = ReadU64(entry, 0);
    e.lowestAgeDays = ReadU32(entry, 8);
    e.highestAgeDays = ReadU32(entry, 12);
    e.lowestWeightKg = ReadU16(entry, 16);
    e.highestWeightKg = ReadU16(entry, 18);
    e.doseItemId = ReadU16(entry, 20);
    e.doseClass = ReadU8(entry, 22);
    e.route = ReadS8(entry, 23);
    e.active = ReadS8(entry, 24);
    e.doseType = ReadS8(entry, 25);
    return e;
}

bool DoseItemLayout::Intact(KbBytes entry, KbBytes, KbBytes strings) {
    return DoseTextsIntact(strings, ReadU16(entry, 18));
}
DoseItemEntry DoseItemLayout::Read(KbBytes entry, KbBytes, KbBytes strings) {
    DoseItemEntry e{};
    e.amount = ReadU32(entry, 0);
    e.maximumDose = ReadU32(entry, 4);
    e.renalAdjustmentId = ReadU16(entry, 8);
    e.doseItemId = ReadU16(entry, 10);
    e.unit = ReadU8(entry, 12);
    e.weightKind = ReadU8(entry, 13);
    e.costKind = ReadU8(entry, 15);
    e.displayUnit = ReadU8(entry, 16);
    e.stringOffset = ReadU16(entry, 18);
    e.texts = ReadDoseTexts(strings, e.stringOffset);
    return e;
}

bool DoseAdjustLayout::Intact(KbBytes entry, KbBytes, KbBytes strings) {
    return DoseTextsIntact(strings, ReadU16(entry, 20));
}
DoseAdjustEntry DoseAdjustLayout::Read(KbBytes entry, KbBytes, KbBytes strings) {
    DoseAdjustEntry e{};
    e.scale = ReadU32(entry, 0);
    e.maximumDose = ReadU32(entry, 4);
    e.renalAdjustmentId = ReadU16(entry, 8);
    e.highestClearance = ReadU16(entry, 10);
    e.lowestClearance = ReadU16(entry, 12);
    e.flags = ReadU16(entry, 14);
    e.unitOverride = ReadU8(entry, 16);
    e.costKind = ReadU8(entry, 17);
    e.displayUnitOverride = ReadU8(entry, 18);
    e.stringOffset = ReadU16(entry, 20);
    e.texts = ReadDoseTexts(strings, e.stringOffset);
    return e;
}

WeightMethodEntry WeightMethodLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU8(entry, 8), ReadS8(entry, 9)};
}

PriceEntry PriceLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU32(entry, 8), ReadU32(entry, 12), ReadS8(entry, 16),
            ReadU8(entry, 17)};
}

MonographIndexEntry MonographIndexLayout::Read(KbBytes entry, KbBytes, KbBytes) {
    return {ReadU64(entry, 0), ReadU64(entry, 8), ReadU16(entry, 16)};
}

// ---- Variable-size layouts (the walk has checked fields and text) ----

ClassificationEntry ClassificationLayout::Read(KbBytes entry) {
    return {ReadU64(entry, 0), ReadS8(entry, 10), ReadU8(entry, 11), ReadS8(entry, 12),
            TextAt(entry, kTextOffset)};
}

EtiologyEntry EtiologyLayout::Read(KbBytes entry) {
    return {ReadU64(entry, 0), ReadS8(entry, 8), ReadS8(entry, 9), TextAt(entry, kTextOffset)};
}

QuestionEntry QuestionLayout::Read(KbBytes entry) {
    return {ReadU64(entry, 0), ReadS8(entry, 8), ReadU8(entry, 9), TextAt(entry, kTextOffset)};
}

NameOrgEntry NameOrgLayout::Read(KbBytes entry) {
    return {ReadU64(entry, 0), TextAt(entry, kTextOffset)};
}

EmgSurgEntry EmgSurgLayout::Read(KbBytes entry) {
    return {ReadU64(entry, 0), ReadU8(entry, 8), ReadU8(entry, 9), ReadU8(entry, 10),
            TextAt(entry, kTextOffset)};
}

CardiacRiskEntry CardiacRiskLayout::Read(KbBytes entry) {
    return {ReadU64(entry, 0), ReadS8(entry, 8), TextAt(entry, kTextOffset)};
}

DrugCaveatEntry DrugCaveatLayout::Read(KbBytes entry) {
    return {ReadU64(entry, 0), ReadU8(entry, 8), ReadS8(entry, 9), TextAt(entry, kTextOffset)};
}

KeyedTextEntry KeyedTextLayout::Read(KbBytes entry) {
    return {ReadS8(entry, 0), TextAt(entry, kTextOffset)};
}

InteractionEntry InteractionLayout::Read(KbBytes entry) {
    return {ReadU64(entry, 0), ReadS8(entry, 8), TextAt(entry, kTextOffset)};
}

// ---- Nested and indexed layouts ----

RegimenRef RegimenRefList::operator[](int index) const {
    std::size_t offset = static_cast<std::size_t>(index) * kRegimenRefSize;
    return {ReadU16(items_, offset), ReadU8(items_, offset + 2), ReadU8(items_, offset + 3)};
}

DrugDrugTable::DrugDrugTable(KbBytes record) {
    if (record.size() < kKbHeaderSize) {
        return;
    }
    KbBytes area = KbEntryArea(record);
    int count = KbEntryCount(record);
    std::size_t offset = 0;
    for (int i = 0; i < count; ++i) {
        if (offset > area.size() || area.size() - offset < kHeadSize) {
            damaged_ = true;
            return;
        }
        InteractionTable interactions(area.subspan(offset + kHeadSize), ReadU16(area, offset + 8));
        if (interactions.Damaged()) {
            damaged_ = true;
            return;
        }
        offset += kHeadSize + interactions.End();
    }
    area_ = area;
    count_ = count;
}

DrugDrugEntry DrugDrugTable::ReadAt(std::size_t offset) const {
    return {ReadU64(area_, offset),
            InteractionTable(area_.subspan(offset + kHeadSize), ReadU16(area_, offset + 8))};
}

OptionsRegTable::OptionsRegTable(KbBytes record) {
    if (record.size() < kKbHeaderSize) {
        return;
    }
    KbBytes area = KbEntryArea(record);
    std::size_t count = static_cast<std::size_t>(KbEntryCount(record));
    if (count > area.size() / kIndexSize) {
        damaged_ = true;
        return;
    }
    std::size_t itemRoom = (area.size() - count * kIndexSize) / kRegimenRefSize;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t first = ReadU16(area, i * kIndexSize + 4);
        std::size_t items = ReadU16(area, i * kIndexSize + 6);
        if (first + items > itemRoom) {
            damaged_ = true;
            return;
        }
    }
    area_ = area;
    count_ = static_cast<int>(count);
}

OptionsRegEntry OptionsRegTable::operator[](int index) const {
    std::size_t at = static_cast<std::size_t>(index) * kIndexSize;
    std::size_t itemBase = static_cast<std::size_t>(count_) * kIndexSize;
    std::size_t first = ReadU16(area_, at + 4);
    std::size_t items = ReadU16(area_, at + 6);
    return {ReadU16(area_, at), RegimenRefList(area_.subspan(itemBase + first * kRegimenRefSize,
                                                             items * kRegimenRefSize))};
}

MgmtRegTable::MgmtRegTable(KbBytes record) {
    if (record.size() < kKbHeaderSize) {
        return;
    }
    KbBytes area = KbEntryArea(record);
    int count = KbEntryCount(record);
    std::size_t offset = 0;
    for (int i = 0; i < count; ++i) {
        if (area.size() - offset < kHeadSize) {
            damaged_ = true;
            return;
        }
        std::size_t items = ReadU16(area, offset + 2);
        if ((area.size() - offset - kHeadSize) / kRegimenRefSize < items) {
            damaged_ = true;
            return;
        }
        offset += kHeadSize + items * kRegimenRefSize;
    }
    area_ = area;
    count_ = count;
}

MgmtRegEntry MgmtRegTable::ReadAt(std::size_t offset) const {
    std::size_t items = ReadU16(area_, offset + 2);
    return {ReadU16(area_, offset),
            RegimenRefList(area_.subspan(offset + kHeadSize, items * kRegimenRefSize))};
}
