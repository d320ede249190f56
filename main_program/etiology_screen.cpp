// The Etiology screen: the organism tree of the syndrome, its default
// choice, and the choice of an organism with the groups above it.
#include "main_program/etiology_screen.h"

#include <utility>

#include "main_program/app_globals.h"
#include "main_program/screen_registry.h"
#include "main_program/screens.h"
#include "modules/scores.h"

namespace {

constexpr std::uint8_t kHeadingStyle = 4;
constexpr std::uint8_t kOtherHeadingStyle = 7;
constexpr int kIndentStep = 5;
constexpr int kDeepestIndentedLevel = 4;
constexpr int kOutOfRangeX = 25;
constexpr int kBoxWidth = 17; // continuation lines stand under the label

FormRow EntryRow(const EtiologyEntry& entry, int baseLevel, bool ticked) {
    FormRow row;
    const bool heading = entry.style == kHeadingStyle || entry.style == kOtherHeadingStyle;
    row.kind = heading ? kFormStaticText : kFormCheckBox;
    row.text = entry.text != nullptr ? entry.text : "";
    row.key = entry.organism;
    row.ticked = !heading && ticked;
    const int depth = entry.rank - baseLevel;
    if (depth >= 1 && depth <= kDeepestIndentedLevel) {
        row.x = kIndentStep * depth;
    } else {
        // The base level and levels outside the tree's usual depth stand out.
        row.x = depth == 0 ? 0 : kOutOfRangeX;
        row.bold = true;
    }
    row.contX = row.x + kBoxWidth;
    return row;
}

void Mark(FormItem* item, bool chosen) {
    // Headings keep no mark: a marked text line would take taps.
    if (item->kind == kFormCheckBox)
        FormItemSetChecked(item, chosen);
}

} // namespace

EtiologyScreenRows ComposeEtiologyScreen(const EtiologyTable& table, int severityClass,
                                         ConceptNode* etiologies) {
    EtiologyScreenRows out;
    bool first = true;
    int baseLevel = 0;
    // The rows that the next row may hang below: the latest of each level of
    // the current branch, outermost first.
    std::vector<std::pair<int, ConceptId>> branch;
    for (const EtiologyEntry& entry : table) {
        if (entry.severityClass != severityClass)
            continue;
        if (first) {
            first = false;
            baseLevel = entry.rank;
            if (etiologies == nullptr)
                out.defaultChoice = entry.organism;
        }
        while (!branch.empty() && branch.back().first >= entry.rank)
            branch.pop_back();
        if (entry.rank > 0 && !branch.empty() && branch.back().first == entry.rank - 1)
            out.parents.push_back({branch.back().second, entry.organism});
        branch.emplace_back(entry.rank, entry.organism);
        const bool ticked = FindConceptPair(etiologies, entry.organism, 0) != 0 ||
                            (etiologies == nullptr && entry.organism == out.defaultChoice);
        out.rows.push_back(EntryRow(entry, baseLevel, ticked));
    }
    return out;
}

bool IsEtiologyDescendant(const ConceptNode* parents, ConceptId upper, ConceptId lower) {
    // A walk longer than the pairs has met a loop of damaged data.
    int steps = CountNodes(parents);
    ConceptId current = lower;
    while (steps-- > 0) {
        const ConceptNode* up = parents;
        while (up != nullptr && up->key2 != current)
            up = up->next;
        if (up == nullptr)
            return false;
        current = up->key1;
        if (current == upper)
            return true;
    }
    return false;
}

void ApplyEtiologyTap(FormList* list, std::uint64_t tapped, bool ticked, const ConceptNode* parents,
                      ConceptNode** etiologies) {
    for (FormItem* item = list->head; item != nullptr; item = item->next) {
        bool chosen = false;
        if (ticked) {
            chosen = item->key == tapped || IsEtiologyDescendant(parents, item->key, tapped);
        } else if (item->key != tapped && !IsEtiologyDescendant(parents, tapped, item->key)) {
            continue;
        }
        if (chosen)
            AddConceptPair(etiologies, item->key, 0, false);
        else
            RemoveConceptPair(etiologies, item->key, 0);
        Mark(item, chosen);
    }
}

namespace {

// The listed organisms' parent-child pairs, made whenever the list is built:
// a tap ticks or clears an organism's descendants by them.
struct EtiologyState {
    ConceptNode* etiologyParents = nullptr;
};
EtiologyState shown;

int BuildEtiologyScreen(HWND, FormList* list) {
    EngineContext* ctx = Engine();
    FreeConceptList(&shown.etiologyParents);
    const EtiologyScreenRows screen = ComposeEtiologyScreen(EtiologyTable(ctx->kbEtiology),
                                                            GetSeverityClass(ctx), ctx->etiologies);
    if (screen.defaultChoice != 0)
        AddConceptPair(&ctx->etiologies, screen.defaultChoice, 0, false);
    for (const EtiologyParent& pair : screen.parents)
        AddConceptPair(&shown.etiologyParents, pair.parent, pair.child, false);
    return AddFormRows(list, screen.rows);
}

bool OnEtiologyClicked(const ScreenClick& click) {
    AppGlobals* a = App();
    FormItem* item = FormListFindByWindow(&a->mainList, click.control);
    if (item == nullptr || item->kind != kFormCheckBox)
        return true;
    ApplyEtiologyTap(&a->mainList, item->key, TickedAfterTap(item), shown.etiologyParents,
                     &Engine()->etiologies);
    FormListSyncChecks(&a->mainList);
    return true;
}

void ReleaseEtiologyState() {
    FreeConceptList(&shown.etiologyParents);
}

} // namespace

void RegisterEtiologyScreen() {
    ScreenRow row;
    row.id = kScreenEtiology;
    row.title = u"Etiology";
    row.build = BuildEtiologyScreen;
    row.click = OnEtiologyClicked;
    row.next = kScreenSusceptibility;
    row.back = kScreenScorePage2;
    row.emptyForward = kScreenSusceptibility;
    row.emptyBack = kScreenClassification;
    row.clearedBeforeClick = kClearFactors | kClearSusceptibilities | kClearSusceptibilityKnown;
    row.choices = [] { return std::string("the organisms chosen on Etiology"); };
    row.release = ReleaseEtiologyState;
    RegisterScreen(row);
}
