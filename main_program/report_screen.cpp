// The recommendation report (the Summary screen): computes the case once,
// keeps the result, and shows one section of it at a time in the list
// screen; " Select " shows another regimen, "  details  " opens the
// contraindication details, and a drug name opens its monograph.
#include "main_program/report_screen.h"

#include <string>
#include <vector>

#include "engine/regimen_pipeline.h"
#include "main_program/app_globals.h"
#include "main_program/case_state.h"
#include "main_program/contraindication_popup.h"
#include "main_program/frame.h"
#include "main_program/monograph_choice.h"
#include "main_program/report_case.h"
#include "main_program/report_rows.h"
#include "main_program/report_sections.h"
#include "main_program/resource_ids.h"
#include "main_program/screen_registry.h"
#include "main_program/screens.h"
#include "main_program/title_menu.h"
#include "platform/window_narrow.h"

namespace {

constexpr int kSectionListX = 2;
constexpr int kSectionListY = 290;
constexpr int kSectionListWidth = 105;
constexpr int kSectionListHeight = 500;

// The section shown, kept from one showing to the next (a monograph opened
// from the report returns to it); a new result starts at the first.
struct ReportState {
    std::int32_t reportSection = 0;
};
ReportState report;

void FillSectionCombo(HWND dialog, const SectionOffers& offers) {
    HWND combo = GetDlgItem(dialog, kIdSectionList);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (ReportSection section : OfferedSections(offers)) {
        const std::string text = SectionEntryText(section);
        const std::u16string wide(text.begin(), text.end());
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    MoveWindow(combo, kSectionListX, kSectionListY, kSectionListWidth, kSectionListHeight, TRUE);
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(report.reportSection), 0);
}

ReportSection GetSelectedSection(HWND dialog) {
    HWND combo = GetDlgItem(dialog, kIdSectionList);
    const auto index = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    if (index < 0)
        return ReportSection::kNone;
    const auto length =
        static_cast<int>(SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0));
    if (length <= 0)
        return ReportSection::kNone;
    std::u16string wide(static_cast<std::size_t>(length) + 1, u'\0');
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(wide.data()));
    return SectionOfEntry(NarrowText(wide));
}

std::vector<FormRow> BuildSection(ReportSection section, EngineContext* ctx, RegimenGroup* groups,
                                  const ChosenRegimen& chosen,
                                  const std::vector<std::string>& caveats) {
    switch (section) {
    case ReportSection::kRx: {
        RxInput input;
        input.groups = groups;
        input.chosen = chosen;
        input.hideNonFormulary = App()->hideNonFormulary != 0;
        if (!ShowsNoteOnly(groups, chosen) && ctx->outOfMemory == 0) {
            input.evaluationNotes = ReportEvaluationNotes(ctx);
            input.durationNote = ReportDurationNote(ctx, groups);
        }
        return BuildRxSection(input);
    }
    case ReportSection::kAlternatives:
        return BuildAlternativesSection(ctx, groups);
    case ReportSection::kContraindicated:
        return BuildContraindicatedSection(ctx, groups);
    case ReportSection::kDecisionLogic:
        return BuildDecisionLogicSection(groups);
    case ReportSection::kSummary:
        return BuildSummarySection(ctx, {.heightUnit = App()->heightUnit,
                                         .weightUnit = App()->weightUnit,
                                         .shownHeight = App()->shownHeight,
                                         .shownWeight = App()->shownWeight});
    case ReportSection::kCaveats:
        return BuildCaveatsSection(caveats);
    case ReportSection::kNone:
        break;
    }
    return {};
}

int BuildRecommendationScreen(HWND dialog, FormList* list) {
    AppGlobals* a = App();
    EngineContext* ctx = Engine();
    // A program started only to show monographs has no case to report on.
    if (a->knowledgeBaseLoaded == 0 || ctx->selections == nullptr)
        return 0;
    const KnownSusceptibilitiesOnly known(ctx, a->susceptibilityKnown);
    FreeConceptList(&ctx->chosenRegimenDrugs);
    if (ctx->regimenGroups == nullptr) {
        ctx->regimenGroups = ComputeReportResult(ctx);
        report.reportSection = 0;
    }
    RegimenGroup* groups = ctx->regimenGroups;
    const ChosenRegimen chosen = ChooseReportRegimen(ctx, groups, a->chosenRegimen);

    const std::vector<std::string> caveats = ReportCaveats(ctx);
    SectionOffers offers;
    offers.logic = AnyLogicText(groups);
    offers.caveats = !caveats.empty();
    offers.regimens = groups != nullptr ? CountRegimens(groups->items) : 0;
    offers.contraindicated = ctx->contraindicated != nullptr;
    FillSectionCombo(dialog, offers);

    const ReportSection section = GetSelectedSection(dialog);
    // The Caveats section asks the modules again, as the drop-down did.
    const std::vector<std::string> shownCaveats =
        section == ReportSection::kCaveats ? ReportCaveats(ctx) : std::vector<std::string>{};
    std::vector<FormRow> rows = BuildSection(section, ctx, groups, chosen, shownCaveats);
    // The computation, the regimen choice, the notes, the caveats or the
    // duration may each have lost memory: the report then says so instead.
    if (ctx->outOfMemory != 0)
        rows = BuildOutOfMemoryForm();
    AddFormRows(list, rows);
    return ReportRowsUsed(rows);
}

void OpenMonograph(const ScreenClick& click, const FormItem& link) {
    AppGlobals* a = App();
    ChooseMonograph(link.key, kScreenSummary);
    SetPreviousScreen(kScreenSummary);
    ChangeScreen(click.dialog, kScreenMonograph, a->travelForward != 0);
}

bool OnRecommendationClicked(const ScreenClick& click) {
    AppGlobals* a = App();
    const FormItem* item = FormListFindByWindow(&a->mainList, click.control);
    if (item == nullptr)
        return false;
    if (click.notification == EN_SETFOCUS) {
        if (IsReportLink(*item) && item->key != 0)
            OpenMonograph(click, *item);
        return false;
    }
    if (click.notification != BN_CLICKED || item->kind != kFormPushButton)
        return false;
    switch (item->group) {
    case kReportDetailsButton:
        // The popup runs modally; nothing of the report is touched after it.
        RunContraindicationDetails(click.dialog, item->controlId);
        return false;
    case kReportSelectButton:
        SetChosenRegimen(static_cast<std::uint16_t>(item->key));
        report.reportSection = 0;
        ChangeScreen(click.dialog, kScreenSummary, a->travelForward != 0);
        return false;
    default:
        return false;
    }
}

// The last screen: no Next, and the report's sections to choose from.
void SetUpReportScreen(HWND dialog) {
    ShowWindow(GetDlgItem(dialog, kIdNext), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, kIdSectionList), SW_SHOW);
}

bool OnReportSection(int index) {
    report.reportSection = index;
    return true;
}

void ReleaseReportState() {
    report = ReportState{};
}

} // namespace

std::int32_t ShownReportSection() {
    return report.reportSection;
}

void RegisterReportScreen() {
    ScreenRow row;
    row.id = kScreenSummary;
    row.title = u"Summary";
    row.dialogs = ContraindicationDialogs();
    row.build = BuildRecommendationScreen;
    row.click = OnRecommendationClicked;
    row.back = kScreenMitigatingFactors;
    row.setUp = SetUpReportScreen;
    row.onSection = OnReportSection;
    row.release = ReleaseReportState;
    RegisterScreen(row);
}
