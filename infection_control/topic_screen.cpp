// The topic screen (states 1 and 6) and the screen of a missing entry (7).
#include "infection_control/topic_screen.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "infection_control/back_history.h"
#include "infection_control/sanivor_frame.h"
#include "infection_control/topic_screen_registry.h"
#include "infection_control/topic_screens.h"
#include "suite/conversion.h"

namespace {

using namespace topic_layout;

// A marker runs from one of these words to the next '#' after it, and its number follows its first
// '['. For example, "see #stprecaution[3]# now" shows "see ", then the name of precaution key 3 as
// a link, then " now".
constexpr char kPrecautionMarker[] = "#stprecaution";
constexpr char kTopicMarker[] = "#stBV[";
// Shown when a drop-down entry maps to no known section.
constexpr char kMissingSection[] = "Error: Unable to find selected Item  - please contact Clinaxis "
                                   "with the exact information on what you can't find.";
// A text shorter than this, such as "" or "-", gets no drop-down entry.
constexpr int kMinimumSectionText = 3;

struct SectionInfo {
    SectionKind kind;
    const char* entry;
    const char* heading;
    // `entry` is the label in the drop-down and `heading` is the bold first row of the section.
    int source; // the topic text, or -1 for the related items
};

// The order here is the order of the drop-down. ListSections walks it from top to bottom.
constexpr SectionInfo kSections[] = {
    {kSectionDescription, "Description", "Description:", kDescription},
    {kSectionOccurrence, "Occurrence", "Occurrence:", kOccurrence},
    {kSectionReservoir, "Reservoir", "Reservoir:", kReservoir},
    {kSectionTransmission, "Transmission", "Transmission:", kTransmission},
    {kSectionIncubation, "Incubation", "Incubation:", kIncubation},
    {kSectionInfectionControl, "Sanivor", "Sanivor:", kInfectionControl},
    {kSectionIsolation, "Isolation Specification",
     "Isolation Specifications:", kIsolationSpecification},
    {kSectionExposure, "Exposure Management", "Exposure Management:", kExposureManagement},
    {kSectionRelatedItems, "Related Items", "Related Items:", -1},
    {kSectionClinicalFindings, "Clinical Findings", "Clinical Findings:", kClinicalFindings},
    {kSectionTreatment, "Treatment Recommendations", "Treatment Recommendations:", kTreatment},
};
// Each listed section takes one slot, so count never exceeds the arrays of a SectionList.
static_assert(std::size(kSections) == kSectionSlotCount);

// Returns null for kSectionNone and for any unknown kind; SectionRows then shows kMissingSection.
const SectionInfo* FindSection(int kind) {
    for (const SectionInfo& s : kSections) {
        if (s.kind == kind) {
            return &s;
        }
    }
    return nullptr;
}

bool HasRelatedItems(const TopicView& topic, const TopicTables& tables) {
    return std::any_of(tables.relatedItems.begin(), tables.relatedItems.end(),
                       [&](const RelatedItem& item) { return item.topicId == topic.topicId; });
}

// The number of a marker that runs from `start` to `end`: read from the
// character after its first '[' inside it; 0 when it has none.
int MarkerNumber(const char* start, const char* end) {
    // Text with no '[' before the marker's end gives 0. That is no precaution key or topic id, so
    // the lookup yields " " alone.
    const char* open = std::find(start, end, '[');
    if (open == end) {
        return 0;
    }
    // The copy stops at the marker's end, so ParseInt never reads into the text after it.
    return ParseInt(std::string(open + 1, end).c_str());
}

// Adds the text with its markers replaced, all on the current line: the
// text between markers plain, a precaution's name as a link, a topic's name
// plain; what follows the last marker at `restX`, or after the names when
// `restX` is -1. Returns whether any marker was found.
bool AddWithMarkers(TopicRowBuilder& rows, const char* text, bool topicMarkers, int restX,
                    const TopicTables& tables, TopicDbRecord** scratch) {
    const char* at = text;
    bool any = false;
    for (;;) {
        const char* precaution = std::strstr(at, kPrecautionMarker);
        // Only the exposure section passes true; the other sections leave "#stBV[" as plain text.
        const char* topic = topicMarkers ? std::strstr(at, kTopicMarker) : nullptr;
        // The earlier of the two markers is taken, so the text is handled left to right.
        const char* marker = precaution == nullptr                    ? topic
                             : topic == nullptr || precaution < topic ? precaution
                                                                      : topic;
        if (marker == nullptr) {
            break;
        }
        any = true;
        if (marker > at) {
            rows.Add(TopicRowKind::Text, std::string(at, marker), -1, -1);
        }
        // The search starts after the marker's own leading '#'. Without a closing '#', the marker
        // runs to the end of the text.
        const char* close = std::strchr(marker + 1, '#');
        const char* end = close != nullptr ? close : marker + std::strlen(marker);
        const int number = MarkerNumber(marker, end);
        std::string name;
        if (marker == precaution) {
            // The name is " " plus the precaution's name, or " " alone. Its target comes from the
            // words in the name; a target of 0 is ignored when the link is tapped.
            GetPrecautionName(tables, number, &name);
            rows.Add(TopicRowKind::Link, name, -1, -1, false, PrecautionLinkTarget(name.c_str()));
        } else {
            // This reads the topic into *scratch, replacing the record held there.
            GetTopicNameById(tables, number, scratch, &name);
            rows.Add(TopicRowKind::Text, name, -1, -1);
        }
        at = close != nullptr ? close + 1 : end;
    }
    if (*at != '\0') {
        // restX applies only to a text with no markers. After markers, the rest continues on the
        // same line.
        const int x = any ? -1 : restX;
        rows.Add(TopicRowKind::Text, at, x, -1);
    }
    return any;
}

// The first group entry matching both the topic and the item's reference gives the name; "" means
// there is no name part in the heading.
const char* GroupEntryName(const TopicTables& tables, int topicId, int reference) {
    for (const GroupEntry& g : tables.groups) {
        if (g.topicId == topicId && g.reference == reference) {
            return g.name;
        }
    }
    return "";
}

void AddRelatedItems(TopicRowBuilder& rows, const TopicView& topic, const TopicTables& tables) {
    for (const RelatedItem& item : tables.relatedItems) {
        if (item.topicId != topic.topicId) {
            continue;
        }
        // The text before '#' joins the heading, and the text after it becomes a detail row. For
        // example, "Gloves#wear always" under group name G gives "G:Gloves", then "-" and "wear
        // always".
        const char* hash = std::strchr(item.text, '#');
        std::string heading = GroupEntryName(tables, topic.topicId, item.reference);
        if (hash != nullptr && hash > item.text) {
            heading += ":" + std::string(item.text, hash);
        }
        // A non-zero link only makes the heading tappable. The target comes from the words in the
        // heading, not from the link's value.
        if (item.link != 0) {
            rows.Add(TopicRowKind::Link, heading, 2, 2, false,
                     PrecautionLinkTarget(heading.c_str()));
        } else {
            rows.Add(TopicRowKind::Text, heading, 2, 2);
        }
        rows.NextLine();
        std::string name;
        // The precaution row is added only when the key is found; the name already begins with "
        // ".
        if (GetPrecautionName(tables, item.precautionKey, &name) == 1) {
            rows.Add(TopicRowKind::Text, "-", 2, 2);
            rows.Add(TopicRowKind::Link, name, 7, 7, false, PrecautionLinkTarget(name.c_str()));
            rows.NextLine();
        }
        if (hash != nullptr && hash[1] != '\0') {
            rows.Add(TopicRowKind::Text, "-", 2, 2);
            rows.Add(TopicRowKind::Text, hash + 1, 7, 7);
            rows.NextLine();
        }
        rows.NextLine(); // a blank row
    }
}

} // namespace

// The words are tried in table order and the first one found wins. A text with both "Droplet" and
// "Contact" gives 84, because Droplet comes first.
int PrecautionLinkTarget(const char* text) {
    static constexpr struct {
        const char* word;
        int topicId;
    } kTargets[] = {{"Standard", 118}, {"Protective", 114}, {"Universal", 119},
                    {"Droplet", 84},   {"Contact", 88},     {"Body Substance", 82},
                    {"Airborne", 83},  {"AFB", 85},         {"Pregnant", 286}};
    // A null text gives 0, the same as a text with no word. 0 means the row has no target.
    if (text == nullptr) {
        return 0;
    }
    for (const auto& target : kTargets) {
        if (FindNoCase(text, target.word) != nullptr) {
            return target.topicId;
        }
    }
    return 0;
}

SectionList ListSections(const TopicView& topic, const TopicTables& tables) {
    SectionList list;
    // Unused slots stay kSectionNone, so an entry past the listed ones renders the missing-section
    // message.
    list.kinds.fill(kSectionNone);
    for (const SectionInfo& s : kSections) {
        // Related items are listed when any item has this topic's id; every other section needs a
        // text of at least 3 characters. For example, a topic with only a description and
        // treatment gets 2 entries, with kinds [Description, Treatment].
        const bool listed = s.source < 0 ? HasRelatedItems(topic, tables)
                                         : std::strlen(topic.Text(s.source)) >= kMinimumSectionText;
        if (!listed) {
            continue;
        }
        auto& name = list.names[static_cast<std::size_t>(list.count)];
        std::strncpy(name.data(), s.entry, name.size() - 1);
        list.kinds[static_cast<std::size_t>(list.count)] = s.kind;
        ++list.count;
    }
    return list;
}

TopicRows SectionRows(const TopicView& topic, int kind, const TopicTables& tables,
                      TopicDbRecord** scratch) {
    TopicRowBuilder rows;
    const SectionInfo* section = FindSection(kind);
    if (section == nullptr) {
        rows.Add(TopicRowKind::Text, kMissingSection, -1, -1, true);
        rows.NextLine();
        return rows.Take();
    }
    // The related-items section has no text of its own, and its case never reads `text`.
    const char* text = section->source >= 0 ? topic.Text(section->source) : "";
    switch (kind) {
    case kSectionDescription: {
        if (*text == '\0') {
            break;
        }
        std::string names;
        for (const AltNameEntry& alt : tables.altNames) {
            if (alt.topicId == topic.topicId) {
                // Alternative names are joined by ", ". Two names A and B give the row "( A, B )"
                // above the heading.
                names += (names.empty() ? "" : ", ") + std::string(alt.name);
            }
        }
        if (!names.empty()) {
            rows.Add(TopicRowKind::Text, "( " + names + " )", 5, 5);
            rows.NextLine();
            rows.NextLine(); // a blank row
        }
        rows.Add(TopicRowKind::Text, section->heading, -1, -1, true);
        rows.NextLine();
        // What follows the markers stays behind their names on the line.
        AddWithMarkers(rows, text, false, 5, tables, scratch);
        rows.NextLine();
        break;
    }
    case kSectionInfectionControl:
    case kSectionIsolation:
        if (*text == '\0') {
            break;
        }
        rows.Add(TopicRowKind::Text, section->heading, 2, 2, true);
        rows.NextLine();
        AddWithMarkers(rows, text, false, -1, tables, scratch);
        rows.NextLine();
        // The isolation note is shown only under the isolation section, after a blank row.
        if (kind == kSectionIsolation && *topic.Text(kIsolationNote) != '\0') {
            rows.NextLine(); // a blank row
            rows.Add(TopicRowKind::Text, topic.Text(kIsolationNote), -1, -1);
            rows.NextLine();
        }
        break;
    case kSectionExposure:
        if (*text == '\0') {
            break;
        }
        rows.Add(TopicRowKind::Text, section->heading, 2, 2, true);
        rows.NextLine();
        // Leading newlines are skipped so that the first row after the heading is not blank.
        while (*text == '\n') {
            ++text;
        }
        AddWithMarkers(rows, text, true, -1, tables, scratch);
        rows.NextLine();
        break;
    case kSectionRelatedItems:
        rows.Add(TopicRowKind::Text, section->heading, 2, 2, true);
        rows.NextLine();
        AddRelatedItems(rows, topic, tables);
        break;
    default:
        if (*text == '\0') {
            break;
        }
        rows.Add(TopicRowKind::Text, section->heading, 2, 2, true);
        rows.NextLine();
        // The other sections show their text as one plain row, with no markers replaced.
        rows.Add(TopicRowKind::Text, text, 5, 5);
        rows.NextLine();
        break;
    }
    return rows.Take();
}

namespace {

// ---- The screen ----

// The topic screen's own state: made when a topic is first shown, freed by
// the screen's release at shut-down.
struct TopicViewState {
    // This is an index into the drop-down, not a section kind; ListSections maps it through
    // `sections.kinds`.
    std::uint16_t section = 0;             // the drop-down's entry shown
    SectionList sections;                  // the section drop-down's entries
    // A single block is reused by every marker lookup across renders, and ReleaseTopicView frees
    // it.
    TopicDbRecord* scratchTopic = nullptr; // read by the markers' name lookup
};
// Empty until View() first needs it; while empty, ShownSection reports 0.
std::optional<TopicViewState> viewState;

TopicViewState& View() {
    if (!viewState) {
        viewState.emplace();
    }
    return *viewState;
}

void ReleaseTopicView() {
    if (viewState) {
        // The scratch record is freed before the state goes, because reset alone would not release
        // the block.
        FreeTopicDbRecord(&viewState->scratchTopic);
        viewState.reset();
    }
}

void HideCombo(HWND combo) {
    if (combo != nullptr) {
        ShowWindow(combo, SW_HIDE);
    }
}

void BuildSectionList(const TopicView& topic) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    SetTitleText(topic.name);
    CreateScreenControls();
    // The entries are listed again for every topic shown, so the drop-down and `kinds` always
    // describe the same topic.
    const SectionList& sections = View().sections = ListSections(topic, context->tables);
    HideCombo(shell->categoryCombo);
    // The combo is created once and then reused; later builds only show it and refill it.
    if (shell->sectionCombo == nullptr) {
        shell->sectionCombo = CreateWindowEx(
            0, u"COMBOBOX", u"HIGH LIST", WS_CHILD | WS_VISIBLE | WS_BORDER | CBS_DROPDOWNLIST, 5,
            shell->screenHeight - 22, 160, 900, shell->mainWindow,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kIdCombo)), shell->instance,
            nullptr);
    }
    ShowWindow(shell->sectionCombo, SW_SHOW);
    SendMessage(shell->sectionCombo, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < sections.count; ++i) {
        char16_t wide[kSectionNameSize] = {};
        NarrowToWide(wide, sections.names[static_cast<std::size_t>(i)].data());
        SendMessage(shell->sectionCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide));
    }
    // Selecting the remembered entry keeps the drop-down in step with the section that
    // RenderSection is about to draw.
    SendMessage(shell->sectionCombo, CB_SETCURSEL, static_cast<WPARAM>(ShownSection()), 0);
}

// Shows one section from the list's first line as it stands: 0 after a
// change of section or topic, the remembered line after Back.
void RenderSection(int entry) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    // The list is cleared first, so a topic that can no longer be read leaves an empty list.
    FormListClear(&shell->mainList, true);
    const std::optional<TopicView> topic = CurrentTopicView();
    if (!topic) {
        return;
    }
    TopicViewState& state = View();
    // An entry out of range renders kSectionNone. For example, entry 5 with 3 sections listed
    // shows the missing-section message.
    const int kind = entry >= 0 && entry < kSectionSlotCount
                         ? state.sections.kinds[static_cast<std::size_t>(entry)]
                         : static_cast<std::int16_t>(kSectionNone);
    AddFormRows(&shell->mainList, SectionRows(*topic, kind, context->tables, &state.scratchTopic));
    ShowMainList();
}

// A screen without a topic keeps its title and Back, so that the user can go
// back to where the entry was chosen.
void ShowWithoutTopic() {
    TopicShellGlobals* shell = Shell();
    CreateScreenControls();
    HideCombo(shell->categoryCombo);
    HideCombo(shell->sectionCombo);
}

void ShowTopic(HWND) {
    const std::optional<TopicView> topic = CurrentTopicView();
    if (!topic) {
        ShowWithoutTopic();
        return;
    }
    BuildSectionList(*topic);
    RenderSection(ShownSection());
}

int OnTopicCommand(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    TopicShellGlobals* shell = Shell();
    TopicContext* context = Context();
    const HWND control = reinterpret_cast<HWND>(lParam);
    const int code = HIWORD(wParam);
    // Every message from the section combo is consumed, whatever its code.
    if (control != nullptr && control == shell->sectionCombo) {
        if (code == CBN_SELCHANGE) {
            const auto chosen = static_cast<int>(SendMessage(control, CB_GETCURSEL, 0, 0));
            if (chosen >= 0) {
                SetShownSection(chosen);
                // A new section starts at its top line.
                shell->mainList.firstLine = 0;
                RenderSection(ShownSection());
            }
        } else if (code == CBN_CLOSEUP) {
            // The area under the dropped list is repainted when it closes.
            InvalidateRect(shell->mainWindow, nullptr, FALSE);
        }
        return 1;
    }
    const FormItem* item = FormListFindByWindow(&shell->mainList, control);
    // Only a click on one of the list's items counts; a row value of 0 has nowhere to go.
    if (item == nullptr || code != STN_CLICKED) {
        return 0;
    }
    const int target = ItemValue(item);
    if (target == 0) {
        return 0;
    }
    // The current state is pushed before the new topic is read, so Back returns to this topic.
    PushCurrentState();
    // If no intact topic has the id, currentTopic holds none, and the rebuilt screen shows
    // ShowWithoutTopic.
    if (ReadTopicById(context->tables, target, &context->currentTopic)) {
        SetTitleText(CurrentTopicView()->name);
    }
    ShowFirstSection();
    DestroyScreenControls(true);
    ChangeScreen(kStateTopic);
    return 1;
}

TopicScreenRow TopicViewRow(std::int8_t id) {
    // The topic state and the from-program state share the same build, command and release, so
    // they behave alike.
    return {.id = id,
            .listScreen = true,
            .build = ShowTopic,
            .command = OnTopicCommand,
            .release = ReleaseTopicView};
}

} // namespace

int ShownSection() {
    return viewState ? viewState->section : 0;
}

void ShowFirstSection() {
    // A state not made yet starts at the first section.
    if (viewState) {
        viewState->section = 0;
    }
}

void SetShownSection(int entry) {
    // Creates the state if needed. OnTopicCommand passes only non-negative entries, so the 16-bit
    // field holds them as given.
    View().section = static_cast<std::uint16_t>(entry);
}

void RegisterTopicViewScreen() {
    RegisterTopicScreenRow(TopicViewRow(kStateTopic));
}

// A topic that another program asked for, shown as one chosen here.
void RegisterTopicFromProgramScreen() {
    RegisterTopicScreenRow(TopicViewRow(kStateTopicFromProgram));
}

void RegisterMissingEntryScreen() {
    // This screen has only a build; it has no command or release of its own.
    RegisterTopicScreenRow(
        {.id = kStateMissingEntry, .listScreen = true, .build = [](HWND) { ShowWithoutTopic(); }});
}
