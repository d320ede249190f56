// The Patient Data screen driven through its controls: the keypad, Next with
// its messages and the dosing notice, Default Patient and the sex boxes.
#include "main_program/patient_data_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "main_program/app_globals.h"
#include "main_program/case_state.h"
#include "main_program/dosing_notice_popup.h"
#include "main_program/keypad_popup.h"
#include "main_program/patient_data_resources.h"
#include "main_program/resource_ids.h"
#include "platform/driving/window_testing.h"
#include "platform/services/process.h"
#include "suite/concept_ids.h"
#include "tests/main_program/screen_test_support.h"
#include "tests/support/exit_trap.h"
#include "tests/support/wide_text.h"

using namespace concepts;

namespace {

// Drives the Patient Data dialog through simulated taps, keys and typed characters, and checks
// what it shows, what it stores in the engine context and which message boxes it raises. The
// fixture installs a fresh AppGlobals and EngineContext as the program's globals and registers
// only the patient-data dialogs. It builds a main window of class kMainClass with
// CountingMainProc, over which Open creates the dialog, and ScreenChangesPosted counts the screen
// changes posted. WhenWaiting queues callbacks that run while a message box or notice waits
// modally, either answering it or ending the screen. The transcript records each box with its
// answer, and tests search that text.
constexpr char16_t kMainClass[] = u"PATIENTDATATESTMAIN";

// Counts every start of part, overlapping ones included, since each search resumes one character
// after the last hit; used to count boxes raised across a whole transcript.
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PatientDataScreenTest : public ::testing::Test {
  protected:
    // The exit hook goes in before any dialog code runs, keeping the previous one for TearDown.
    // The resources are registered before the main window and dialog are built from them. The
    // change counter is zeroed so each test counts only its own posts.
    void SetUp() override {
        ResetWindowSystem();
        SetFixedWidthTextMetrics(true);
        previousExit_ = SetExitProcessHook(ThrowOnExit);
        resources_ = ProgramResources{PatientDataDialogs(), {}, {}, {}, {}};
        RegisterProgramResources(&resources_);
        ScreenChangesPosted() = 0;

        // Each test gets new, cleared globals with the screen metrics and the Patient Data screen
        // id set before any dialog exists.
        app_ = new AppGlobals();
        ctx_ = new EngineContext{};
        SetApp(app_);
        SetEngine(ctx_);
        ClearPatientValues();
        app_->screenWidth = GetSystemMetrics(SM_CXSCREEN);
        app_->screenHeight = GetSystemMetrics(SM_CYSCREEN);
        app_->screenId = kScreenPatientData;

        app_->mainWindow = MakeMainWindow(kMainClass, CountingMainProc);
    }

    // Undoes SetUp. The concept lists are freed before the context that holds them is deleted, and
    // the globals are unset before their objects go, so no global points at freed memory.
    void TearDown() override {
        SetIdleHandler({});
        ResetWindowSystem();
        SetFixedWidthTextMetrics(false);
        SetExitProcessHook(previousExit_);
        RegisterProgramResources(nullptr);
        FreeConceptList(&ctx_->allergies);
        FreeConceptList(&ctx_->answers);
        SetApp(nullptr);
        SetEngine(nullptr);
        delete app_;
        delete ctx_;
    }

    // Pumping lets the dialog finish its start-up messages, and zeroing the counter afterwards
    // leaves later counts to the test's own actions. Called again after the dialog is destroyed to
    // reopen the screen on the same context.
    HWND Open() {
        dialog_ = CreateDialog(nullptr, MAKEINTRESOURCE(kDialogPatientData), app_->mainWindow,
                               PatientDataDlgProc);
        app_->screenDialog = dialog_;
        PumpMessages();
        ScreenChangesPosted() = 0;
        return dialog_;
    }

    // Makes a WhenWaiting callback that presses the named button of the waiting box, failing the
    // expectation when AnswerMessageBox reports false.
    static std::function<void()> Answer(const char16_t* button) {
        return [button] { EXPECT_TRUE(AnswerMessageBox(button)) << Narrow(button); };
    }

    // Pumps after queueing, so the tap and any modal loop it starts have run before returning.
    void Tap(int id) {
        HWND control = GetDlgItem(dialog_, id);
        ASSERT_NE(control, nullptr) << id;
        QueueTapOn(control);
        PumpMessages();
    }
    // The keypad must already be open, as a tap on a field opens it.
    void Key(int id) {
        ASSERT_NE(KeypadDialog(), nullptr);
        QueueTapOn(GetDlgItem(KeypadDialog(), id));
        PumpMessages();
    }
    // '.' is the point, '<' backspace and '0' zero, and 1 to 9 are offsets from kIdKeyOne, so "70"
    // taps kIdKeyOne + 6 then kIdKeyZero.
    void Keys(const std::string& keys) {
        for (char c : keys) {
            if (c == '.')
                Key(kIdKeyPoint);
            else if (c == '<')
                Key(kIdKeyBackspace);
            else if (c == '0')
                Key(kIdKeyZero);
            else
                Key(kIdKeyOne + (c - '1'));
        }
    }
    void SetText(int id, const char16_t* text) { SetDlgItemText(dialog_, id, text); }
    // Reads at most 63 characters into a zeroed buffer, so a failed read gives "".
    std::string Text(int id) {
        char16_t buffer[64] = {};
        GetDlgItemText(dialog_, id, buffer, 64);
        return Narrow(buffer);
    }
    bool Ticked(int id) { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }
    std::string Transcript() const { return transcript_.Text(); }

    AppGlobals* app_ = nullptr;
    EngineContext* ctx_ = nullptr;
    HWND dialog_ = nullptr;

  private:
    // Lives as long as the fixture, so a test sees every box raised since SetUp across all its
    // reopened dialogs.
    TranscriptFile transcript_{"clinaxis_patient_data"};
    ExitProcessHook previousExit_ = nullptr;
    ProgramResources resources_{};
};

TEST_F(PatientDataScreenTest, TheKeypadTypesIntoTheFieldAndMovesOnWithoutTakingTheFocus) {
    Open();
    Tap(kIdAge);
    HWND keypad = KeypadDialog();
    ASSERT_NE(keypad, nullptr);
    EXPECT_TRUE(IsWindowVisible(keypad));
    RECT r{};
    GetWindowRect(keypad, &r);
    // Placed 28 pixels from the top, its right edge 10 pixels in from the screen's.
    EXPECT_EQ(r.top, 28);
    EXPECT_EQ(r.right, app_->screenWidth - 10);

    // One digit marks the patient as edited but cannot end an age.
    Keys("1");
    EXPECT_EQ(Text(kIdAge), "1");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kIdAge));
    EXPECT_EQ(GetActiveWindow(), dialog_);
    EXPECT_EQ(app_->patientEdited, 1);

    Keys("4"); // 14 can only be an age: on to the height
    EXPECT_EQ(Text(kIdAge), "14");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kIdHeight));
    EXPECT_EQ(KeypadTarget(), GetDlgItem(dialog_, kIdHeight));
    EXPECT_TRUE(IsWindowVisible(KeypadDialog()));
    EXPECT_EQ(GetActiveWindow(), dialog_);

    Keys("7.5"); // a decimal point keeps the keypad on the field
    EXPECT_EQ(Text(kIdHeight), "7.5");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kIdHeight));
    // Three backspaces empty "7.5"; "70" inches cannot grow within 96, so the keypad goes on to
    // the weight.
    Keys("<<<70");
    EXPECT_EQ(Text(kIdHeight), "70");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kIdWeight));

    // Assuming a creatinine writes "1" into its field.
    Tap(kIdAssumeCreatinine);
    EXPECT_TRUE(Ticked(kIdAssumeCreatinine));
    EXPECT_EQ(Text(kIdCreatinine), "1");
    Tap(kIdWeight);
    // "15" can still grow, so the keypad stays on the weight.
    Keys("15");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kIdWeight));
    Keys("4"); // on to the creatinine, which the clinician now types
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kIdCreatinine));
    // Landing on the creatinine through the keypad drops the assumption on screen and in
    // assumeScr1.
    EXPECT_FALSE(Ticked(kIdAssumeCreatinine));
    EXPECT_EQ(ctx_->assumeScr1, 0);
    EXPECT_EQ(GetActiveWindow(), dialog_);
}

TEST_F(PatientDataScreenTest, CloseHidesTheKeypadUntilTheFocusMovesToAnotherField) {
    Open();
    Tap(kIdAge);
    // Close destroys the keypad window rather than hiding it, and the age keeps the focus.
    Key(kIdKeyClose);
    EXPECT_FALSE(IsWindow(KeypadDialog()));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, kIdAge));
    // A different field brings a new keypad aimed at it.
    Tap(kIdCreatinine);
    ASSERT_NE(KeypadDialog(), nullptr);
    EXPECT_TRUE(IsWindowVisible(KeypadDialog()));
    EXPECT_EQ(KeypadTarget(), GetDlgItem(dialog_, kIdCreatinine));

    // Leaving the screen takes the keypad with it.
    HWND keypad = KeypadDialog();
    Tap(kIdPatientBack);
    EXPECT_FALSE(IsWindow(keypad));
    EXPECT_FALSE(IsWindow(dialog_));
}

// Each case opens a fresh dialog, types age and height, and presses Next with OK queued. It
// expects the message while the dialog, the typed texts and the screen stay.
TEST_F(PatientDataScreenTest, NextRefusesWhatIsOutOfRangeOrMissingAndStays) {
    struct Case {
        const char16_t* age;
        const char16_t* height;
        bool male;
        std::string message;
    };
    // Out-of-range lines share one box, so age 17 and height 47 report both. The missing-field box
    // names only Age and Gender, leaving out the empty weight and creatinine.
    const Case cases[] = {
        {u"131", u"70", true,
         "messagebox caption=\"Out of Range\" text=\"Only ages 18-130 are supported.\\n\" "
         "buttons=OK answer=OK"},
        {u"17", u"47", true,
         "messagebox caption=\"Out of Range\" text=\"Only ages 18-130 are supported.\\nOnly "
         "heights 48-96 inches are supported.\\n\" buttons=OK answer=OK"},
        // A signed number is a number: its range refuses it ("+70" is 70).
        {u"-40", u"+70", true,
         "messagebox caption=\"Out of Range\" text=\"Only ages 18-130 are supported.\\n\" "
         "buttons=OK answer=OK"},
        // The form of a number comes first: no range is checked until it is right.
        {u"4O", u"5,5", true,
         "messagebox caption=\"Invalid Number\" text=\"Age must be a number of years such as "
         "45.\\nHeight must be a number such as 70.5.\\n\" buttons=OK answer=OK"},
        {u"", u"70", false,
         "messagebox caption=\"Missing Field\" text=\"The following fields are required: \\n"
         "       -Age  \\n       -Gender  \" buttons=OK answer=OK"},
    };
    for (const Case& c : cases) {
        Open();
        SetText(kIdAge, c.age);
        SetText(kIdHeight, c.height);
        if (c.male)
            Tap(kIdMale);
        WhenWaiting({Answer(u"OK")});
        Tap(kIdPatientNext);
        EXPECT_NE(Transcript().find(c.message), std::string::npos) << Transcript();
        EXPECT_TRUE(IsWindow(dialog_));
        // What was typed stays, to be put right.
        EXPECT_EQ(Text(kIdAge), Narrow(c.age));
        EXPECT_EQ(Text(kIdHeight), Narrow(c.height));
        EXPECT_EQ(ScreenChangesPosted(), 0);
        EXPECT_EQ(app_->screenId, kScreenPatientData);
        // Destroying and clearing puts the next case on an empty context, so no Male tick or
        // stored value carries over.
        DestroyWindow(dialog_);
        ClearPatientValues();
    }
}

TEST_F(PatientDataScreenTest, WithoutACreatinineTheDosingNoticeDecides) {
    Open();
    SetText(kIdAge, u"45");
    Tap(kIdFemale);
    std::string shown;
    // Builds a WhenWaiting callback that copies the notice's text before tapping the given button,
    // so the text can be checked after the modal loop returns.
    auto press = [&shown](int id) {
        return [&shown, id] {
            HWND notice = TopDialog();
            char16_t text[256] = {};
            GetDlgItemText(notice, kIdNoticeText, text, 256);
            shown = Narrow(text);
            QueueTapOn(GetDlgItem(notice, id));
        };
    };
    // Back closes the notice and keeps the screen; nothing is posted.
    WhenWaiting({press(kIdNoticeBack)});
    Tap(kIdPatientNext);
    EXPECT_EQ(shown, "No drug dosing will be given.  To obtain the dosing, please enter the "
                     "following patient data:       \n          -Creatinine  ");
    EXPECT_EQ(ScreenChangesPosted(), 0);
    EXPECT_EQ(DosingNoticeShown(), nullptr);

    // Continue goes forward to Allergies with one post, the age stored as 16425 days and the
    // creatinine left at -1, not entered.
    WhenWaiting({press(kIdNoticeContinue)});
    Tap(kIdPatientNext);
    EXPECT_FALSE(IsWindow(dialog_));
    EXPECT_EQ(app_->screenId, kScreenAllergies);
    EXPECT_EQ(app_->travelForward, 1);
    EXPECT_EQ(ScreenChangesPosted(), 1);
    EXPECT_EQ(ctx_->ageDays, 16425);
    EXPECT_FLOAT_EQ(ctx_->serumCreatinine, -1.0f);

    // With "Assume SCr of 1" no notice comes and the creatinine is 1.
    ScreenChangesPosted() = 0;
    app_->screenId = kScreenPatientData;
    Open();
    Tap(kIdAssumeCreatinine);
    // Nothing is queued, as no notice or question is expected.
    WhenWaiting({});
    Tap(kIdPatientNext);
    EXPECT_EQ(app_->screenId, kScreenAllergies);
    EXPECT_FLOAT_EQ(ctx_->serumCreatinine, 1.0f);
    EXPECT_EQ(ctx_->assumeScr1, 1);
}

TEST_F(PatientDataScreenTest, AScreenEndedDuringAModalLoopIsLeftAlone) {
    // A posted screen change runs while the question or the notice waits; the
    // popup goes with the screen, and Next goes no further.
    auto endScreen = [this] {
        app_->screenId = kScreenSyndrome;
        app_->screenDialog = nullptr;
        DestroyWindow(dialog_);
    };
    Open();
    SetText(kIdAge, u"45");
    // 25 is over the normal level of 20, so Next stops on the confirm question.
    SetText(kIdCreatinine, u"25");
    Tap(kIdMale);
    WhenWaiting({endScreen});
    Tap(kIdPatientNext);
    EXPECT_NE(Transcript().find("caption=\"Confirm Serum Creatinine\" text=\"Normal serum "
                                "creatinine level is less than 20 mg/dl.\\nAre you sure the "
                                "level is > 20 mg/dl?\" buttons=Yes,No"),
              std::string::npos)
        << Transcript();
    // The question went with the dialog, and Next posted nothing after the loop returned.
    EXPECT_EQ(TopMessageBox(), nullptr);
    EXPECT_EQ(app_->screenId, kScreenSyndrome);
    EXPECT_EQ(ScreenChangesPosted(), 0);

    Open();
    // With no creatinine the dosing notice waits instead, and is ended the same way.
    SetText(kIdCreatinine, u"");
    WhenWaiting({endScreen});
    Tap(kIdPatientNext);
    EXPECT_EQ(TopDialog(), nullptr);
    EXPECT_EQ(DosingNoticeShown(), nullptr);
    EXPECT_EQ(app_->screenId, kScreenSyndrome);
    EXPECT_EQ(ScreenChangesPosted(), 0);
}

TEST_F(PatientDataScreenTest, DefaultPatientFillsTheScreenAndAsksOnceThePatientWasEdited) {
    Open();
    Tap(kIdDefaultPatient);
    EXPECT_TRUE(Ticked(kIdDefaultPatient));
    EXPECT_EQ(Text(kIdAge), "45");
    EXPECT_EQ(Text(kIdHeight), "70");
    EXPECT_EQ(Text(kIdWeight), "154");
    EXPECT_EQ(Text(kIdCreatinine), "1");
    EXPECT_TRUE(Ticked(kIdMale));
    // The height unit list holds two units, inches chosen for the default patient.
    EXPECT_EQ(SendDlgItemMessage(dialog_, kIdHeightUnit, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kIdHeightUnit, CB_GETCURSEL, 0, 0), kHeightInches);

    // An edit: the box goes off, and the next toggle asks first.
    Tap(kIdAge);
    // The keypad appends to the shown "45", giving "455".
    Keys("5");
    EXPECT_FALSE(Ticked(kIdDefaultPatient));
    WhenWaiting({Answer(u"No")});
    Tap(kIdDefaultPatient);
    EXPECT_NE(Transcript().find("messagebox caption=\"Are you sure?\" text=\"The Patient "
                                "Information is about to be changed.\\r\\nAre you sure you want "
                                "to change that information?\" buttons=Yes,No answer=No"),
              std::string::npos)
        << Transcript();
    // No keeps both the unticked box and the typed age.
    EXPECT_FALSE(Ticked(kIdDefaultPatient));
    EXPECT_EQ(Text(kIdAge), "455");

    // Yes replaces the edit with the default patient again.
    WhenWaiting({Answer(u"Yes")});
    Tap(kIdDefaultPatient);
    EXPECT_TRUE(Ticked(kIdDefaultPatient));
    EXPECT_EQ(Text(kIdAge), "45");

    // Unticking clears every field and the sex boxes.
    WhenWaiting({Answer(u"Yes")});
    Tap(kIdDefaultPatient);
    EXPECT_FALSE(Ticked(kIdDefaultPatient));
    EXPECT_EQ(Text(kIdAge) + Text(kIdHeight) + Text(kIdWeight) + Text(kIdCreatinine), "");
    EXPECT_FALSE(Ticked(kIdMale));
}

// Keys typed into a field change the patient as the keypad's entries do: the
// default patient is no longer shown and Default Patient asks before it
// replaces what was typed. Only the keypad moves on by itself, and the
// screen's own writes into the fields are no edit.
TEST_F(PatientDataScreenTest, KeysTypedIntoAFieldAreAnEditAsTheKeypadsAre) {
    struct Case {
        int field;
        std::vector<int> keys;
        std::u16string chars; // typed after the keys
        std::string text;     // the field afterwards
    };
    // Home then Delete removes the first character of "154", a backspace the last of "70", and
    // ".5" after "1" gives "1.5".
    const Case cases[] = {
        {kIdAge, {}, u"6", "456"}, // the keypad would have moved on to the height
        {kIdHeight, {VK_BACK}, u"", "7"},
        {kIdWeight, {VK_HOME, VK_DELETE}, u"", "54"},
        {kIdCreatinine, {}, u".5", "1.5"},
    };
    // The transcript grows across cases, so the expected number of questions rises by one each
    // time.
    int questions = 0;
    for (const Case& c : cases) {
        Open();
        Tap(kIdDefaultPatient);
        ASSERT_TRUE(Ticked(kIdDefaultPatient)) << c.field;
        EXPECT_EQ(app_->patientEdited, 0) << c.field;
        Tap(c.field);
        for (int key : c.keys)
            QueueKey(key);
        QueueChars(c.chars);
        PumpMessages();
        EXPECT_EQ(Text(c.field), c.text) << c.field;
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog_, c.field)) << c.field;
        // Typed keys never move the keypad on; it stays aimed at the same field.
        EXPECT_EQ(KeypadTarget(), GetDlgItem(dialog_, c.field)) << c.field;
        EXPECT_EQ(app_->patientEdited, 1) << c.field;
        EXPECT_EQ(app_->defaultPatientShown, 0) << c.field;
        EXPECT_FALSE(Ticked(kIdDefaultPatient)) << c.field;

        // No keeps what was typed.
        WhenWaiting({Answer(u"No")});
        Tap(kIdDefaultPatient);
        EXPECT_EQ(CountOf(Transcript(), "caption=\"Are you sure?\""), ++questions) << c.field;
        EXPECT_FALSE(Ticked(kIdDefaultPatient)) << c.field;
        EXPECT_EQ(Text(c.field), c.text) << c.field;
        DestroyWindow(dialog_);
        ClearPatientValues();
    }

    // A typed creatinine replaces the assumed one; other fields leave it.
    ctx_->assumeScr1 = 1;
    // With assumeScr1 set beforehand the box opens ticked, and that counts as no edit.
    Open();
    EXPECT_TRUE(Ticked(kIdAssumeCreatinine));
    EXPECT_EQ(app_->patientEdited, 0);
    Tap(kIdAge);
    QueueChars(u"50");
    PumpMessages();
    EXPECT_TRUE(Ticked(kIdAssumeCreatinine));
    EXPECT_EQ(ctx_->assumeScr1, 1);
    // Only a character typed into the creatinine field itself drops the assumption.
    Tap(kIdCreatinine);
    QueueChars(u"2");
    PumpMessages();
    EXPECT_EQ(Text(kIdCreatinine), "2");
    EXPECT_FALSE(Ticked(kIdAssumeCreatinine));
    EXPECT_EQ(ctx_->assumeScr1, 0);
}

TEST_F(PatientDataScreenTest, SexBoxesFollowTheInterlocksAndRefuseAFemaleWithProstatitis) {
    Open();
    // Last Trimester alone brings in Female and Pregnant; Male then clears all three, and the
    // context follows at once.
    Tap(kIdLastTrimester);
    EXPECT_TRUE(Ticked(kIdFemale) && Ticked(kIdPregnant) && Ticked(kIdLastTrimester));
    Tap(kIdMale);
    EXPECT_TRUE(Ticked(kIdMale));
    EXPECT_FALSE(Ticked(kIdFemale) || Ticked(kIdPregnant) || Ticked(kIdLastTrimester));
    EXPECT_EQ(ctx_->male, 1);
    EXPECT_EQ(ctx_->female, 0);

    DestroyWindow(dialog_);
    ClearPatientValues();
    // Under prostatitis each female box is refused with an error box answered OK, leaving it and
    // Female unticked.
    ctx_->syndromeId = kSyndromeProstatitis;
    Open();
    for (int id : {kIdFemale, kIdPregnant, kIdNursing, kIdLastTrimester}) {
        WhenWaiting({Answer(u"OK")});
        Tap(id);
        EXPECT_FALSE(Ticked(id)) << id;
        EXPECT_FALSE(Ticked(kIdFemale)) << id;
        EXPECT_EQ(ctx_->female, 0) << id;
    }
    EXPECT_EQ(Transcript().find("messagebox caption=\"ERROR\" text=\"A Female cannot have "
                                "Prostatitis\" buttons=OK answer=OK") != std::string::npos,
              true);
    // One error per tapped box, four in all.
    EXPECT_EQ(CountOf(Transcript(), "A Female cannot"), 4);
}

// A corrected age or sex clears the answers given for the patient as he was;
// his allergies stay.
TEST_F(PatientDataScreenTest, AChangedAgeOrSexClearsTheSelectionsAfterTheAllergies) {
    // A 45-year-old man who already has one allergy and one answer.
    ctx_->ageDays = 16425;
    ctx_->male = 1;
    AddConceptPair(&ctx_->allergies, 1001, 0, false);
    AddConceptPair(&ctx_->answers, 2002, 3003, false);
    Open();
    EXPECT_EQ(Text(kIdAge), "45");
    Tap(kIdPatientBack); // the same age keeps them
    EXPECT_EQ(CountNodes(ctx_->answers), 1);
    // Back goes to the syndrome screen travelling backward, with travelForward 0.
    EXPECT_EQ(app_->screenId, kScreenSyndrome);
    EXPECT_EQ(app_->travelForward, 0);

    Open();
    // Age 50 stores 50 × 365 = 18250 days and, being a change, clears the answers but not the
    // allergies.
    SetText(kIdAge, u"50");
    Tap(kIdPatientBack);
    EXPECT_EQ(CountNodes(ctx_->answers), 0);
    EXPECT_EQ(ctx_->ageDays, 18250);
    EXPECT_EQ(CountNodes(ctx_->allergies), 1);

    // A sex box clears the answers as soon as it is tapped, without waiting for Back.
    for (int box : {kIdFemale, kIdMale}) {
        AddConceptPair(&ctx_->answers, 2002, 3003, false);
        Open();
        Tap(box);
        EXPECT_EQ(CountNodes(ctx_->answers), 0) << box;
        EXPECT_EQ(CountNodes(ctx_->allergies), 1) << box;
        DestroyWindow(dialog_);
    }
}

// A text in no form of a number: Next refuses it before it stores anything,
// so the answers given for the age it corrects stay. Back takes the fields
// unchecked: the text is stored as no value, not as the number its first
// digits make, and the screen shows it empty when it comes back, for the
// clinician to fill in.
TEST_F(PatientDataScreenTest, ATextInNoFormOfANumberIsRefusedByNextAndNotEnteredByBack) {
    ctx_->ageDays = 16425;
    ctx_->serumCreatinine = 1.0f;
    ctx_->male = 1;
    AddConceptPair(&ctx_->answers, 2002, 3003, false);
    Open();
    // "45abc" and "1,9" are no number in any form, so Next names both fields.
    SetText(kIdAge, u"45abc");
    SetText(kIdCreatinine, u"1,9");
    WhenWaiting({Answer(u"OK")});
    Tap(kIdPatientNext);
    EXPECT_NE(Transcript().find("messagebox caption=\"Invalid Number\" text=\"Age must be a "
                                "number of years such as 45.\\nCreatinine must be a number such "
                                "as 1.2.\\n\" buttons=OK answer=OK"),
              std::string::npos)
        << Transcript();
    EXPECT_EQ(ScreenChangesPosted(), 0);
    EXPECT_EQ(Text(kIdAge), "45abc");
    EXPECT_EQ(Text(kIdCreatinine), "1,9");
    // Nothing was stored: the age, creatinine and answers are as they were before Next.
    EXPECT_EQ(ctx_->ageDays, 16425);
    EXPECT_FLOAT_EQ(ctx_->serumCreatinine, 1.0f);
    EXPECT_EQ(CountNodes(ctx_->answers), 1);

    // Back stores unchecked, so both malformed texts become -1, the clearance that needs them goes
    // too, and the age counts as changed.
    Tap(kIdPatientBack);
    EXPECT_EQ(app_->screenId, kScreenSyndrome);
    EXPECT_EQ(ctx_->ageDays, -1);
    EXPECT_FLOAT_EQ(ctx_->serumCreatinine, -1.0f);
    EXPECT_FLOAT_EQ(ctx_->creatinineClearance, -1.0f);
    EXPECT_EQ(CountNodes(ctx_->answers), 0); // the age is no longer the one answered for

    Open();
    EXPECT_EQ(Text(kIdAge), "");
    EXPECT_EQ(Text(kIdCreatinine), "");
}

} // namespace
