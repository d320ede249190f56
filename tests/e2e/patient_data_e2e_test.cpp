// The Patient Data screen of the real main program, headless, reached from
// the Syndrome screen of a fresh device folder.

#include <gtest/gtest.h>

#include "tests/e2e/demo_device.h"

namespace {

// The demonstration knowledge base, ten days old.
class PatientDataRun {
  public:
    // Runs the script on the Patient Data screen (Next from the Syndrome screen).
    ProgramRun Run(const std::string& script, const std::string& display = "headless") const {
        return device_.Run("click 1030\n" + script, "", display);
    }

  private:
    DemoDevice device_{{.dated = "2026-06-21"}};
};

const std::string kNext = "click 1000\n";
// "X" on the Patient Data screen ends the program.
const std::string kEnd = "click 1045\n";

TEST(PatientDataEndToEnd, AnAgeOutOfRangeIsRefusedAndTheScreenStays) {
    PatientDataRun device;
    ProgramRun run = device.Run("click 1004\n" + KeypadKeys("131") + kCloseKeypad + "click 1002\n" +
                                kNext + "answer OK\ndump\n" + kEnd);
    EXPECT_TRUE(run.Has("messagebox caption=\"Out of Range\" text=\"Only ages 18-130 are "
                        "supported.\n\" buttons=OK answer=OK"))
        << run.Lines();
    EXPECT_TRUE(run.Has("STATIC id=1134 text=\"Patient Data\""));
    EXPECT_TRUE(run.Has("EDIT id=1004 text=\"131\""));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(PatientDataEndToEnd, TheKeypadMovesOnOnceAnAgeIsWhole) {
    PatientDataRun device;
    ProgramRun run = device.Run("click 1004\n" + KeypadKeys("1") + "dump\n" + KeypadKeys("4") +
                                "dump\n" + KeypadKeys("7.5") + "dump\n" + kCloseKeypad + kEnd);
    const std::string all = run.Lines();
    const std::size_t second = all.find("dump", all.find("dump") + 1);
    const std::size_t third = all.find("dump", second + 1);
    ASSERT_NE(third, std::string::npos) << all;
    const std::string afterOne = all.substr(0, second);
    const std::string afterFourteen = all.substr(second, third - second);
    const std::string afterHeight = all.substr(third);
    // The keypad stands at the right, below the title, over the screen.
    EXPECT_NE(afterOne.find("DIALOG text=\"\" rect=156,28,230,151 topmost\n  BUTTON id=1043 "
                            "text=\"1\""),
              std::string::npos)
        << all;
    EXPECT_NE(afterOne.find("EDIT id=1004 text=\"1\" rect=63,146,132,166 focus"),
              std::string::npos);
    EXPECT_NE(afterFourteen.find("EDIT id=1004 text=\"14\" rect=63,146,132,166\n"),
              std::string::npos);
    EXPECT_NE(afterFourteen.find("EDIT id=1007 text=\"\" rect=63,170,113,193 focus"),
              std::string::npos);
    // A decimal point keeps the keypad on the height.
    EXPECT_NE(afterHeight.find("EDIT id=1007 text=\"7.5\" rect=63,170,113,193 focus"),
              std::string::npos);
    EXPECT_EQ(run.exitCode, 0);
}

// When the keypad moves on by itself, the next field's text is selected, as
// Tab selects it: the next digits replace a height of 70 and a weight of 54
// instead of going in front of them (670, 154).
TEST(PatientDataEndToEnd, TheKeypadMovingOnSelectsTheNextFieldsText) {
    PatientDataRun device;
    // 70 moves on to the weight by itself, 54 to the creatinine.
    ProgramRun run = device.Run("click 1007\n" + KeypadKeys("7054") + "tap 120 156\n" +
                                KeypadKeys("105") + "dump\n" + KeypadKeys("65") + "dump\n" +
                                KeypadKeys("1") + "dump\n" + kCloseKeypad + kEnd);
    const std::string onHeight = NthDump(run, 1);
    EXPECT_TRUE(Has(onHeight, "EDIT id=1004 text=\"105\"")) << run.Lines();
    EXPECT_TRUE(Has(onHeight, "EDIT id=1007 text=\"70\" rect=63,170,113,193 focus")) << onHeight;
    const std::string onWeight = NthDump(run, 2);
    EXPECT_TRUE(Has(onWeight, "EDIT id=1007 text=\"65\"")) << onWeight;
    EXPECT_TRUE(Has(onWeight, "EDIT id=1009 text=\"54\" rect=63,194,113,217 focus")) << onWeight;
    const std::string typed = NthDump(run, 3);
    EXPECT_TRUE(Has(typed, "EDIT id=1009 text=\"1\" rect=63,194,113,217 focus")) << typed;
    EXPECT_EQ(run.exitCode, 0);
}

// A value of the default patient edited with the keypad unticks "Default
// Patient", as one typed on the keyboard does.
TEST(PatientDataEndToEnd, AnAgeEditedWithTheKeypadUnticksDefaultPatient) {
    PatientDataRun device;
    ProgramRun run = device.Run("click 1082\nclick 1004\nclick 1055\nclick 1055\n" +
                                KeypadKeys("60") + "dump\n" + kCloseKeypad + "dump\n" + kEnd);
    for (int n : {1, 2}) {
        const std::string dump = NthDump(run, n);
        EXPECT_TRUE(Has(dump, "EDIT id=1004 text=\"60\"")) << run.Lines();
        EXPECT_TRUE(Has(dump, "BUTTON id=1082 text=\"Default Patient\" rect=108,40,217,57\n"))
            << dump;
    }
    EXPECT_EQ(run.exitCode, 0);
}

// "Are you sure?" blocks the screen behind it in both backends: a second tap
// on Default Patient neither reaches the box nor stacks another.
TEST(PatientDataEndToEnd, TheDefaultPatientQuestionBlocksTheScreenBehindIt) {
    for (const std::string display : {"headless", "window"}) {
        PatientDataRun device;
        // Age typed, then Default Patient tapped twice and a field tapped.
        ProgramRun run = device.Run("click 1004\n" + KeypadKeys("3") + "tap 115 45\ntap 115 45\n" +
                                        "tap 100 243\ndump\nanswer No\ndump\n" + kEnd,
                                    display);
        EXPECT_EQ(run.Count("messagebox caption=\"Are you sure?\""), 1) << display << run.Lines();
        EXPECT_EQ(run.Count("MESSAGEBOX text=\"Are you sure?\""), 1) << display;
        const std::string behind = NthDump(run, 2);
        EXPECT_TRUE(Has(behind, "EDIT id=1004 text=\"3\"")) << display << behind;
        EXPECT_FALSE(Has(behind, "EDIT id=1010 text=\"\" rect=78,233,147,253 focus")) << display;
        EXPECT_FALSE(Has(behind, "checked")) << display;
        EXPECT_EQ(run.exitCode, 0) << display;
    }
}

// The keypad types into the field that has the focus, also after a tap moved
// the focus while it was open, and both backends agree.
TEST(PatientDataEndToEnd, TheKeypadTypesIntoTheFieldTappedWhileItIsOpen) {
    for (const std::string display : {"headless", "window"}) {
        PatientDataRun device;
        // "14" moves on to Height; a tap back into Age and "." stay there;
        // a tap into Weight takes the next digit.
        ProgramRun run =
            device.Run("click 1004\n" + KeypadKeys("14") + "tap 120 156\n" + KeypadKeys(".") +
                           "dump\ntap 100 205\n" + KeypadKeys("6") + "dump\n" + kCloseKeypad + kEnd,
                       display);
        const std::string inAge = NthDump(run, 1);
        EXPECT_TRUE(Has(inAge, "EDIT id=1004 text=\"14.\" rect=63,146,132,166 focus"))
            << display << run.Lines();
        EXPECT_TRUE(Has(inAge, "EDIT id=1007 text=\"\" rect=63,170,113,193\n")) << display;
        const std::string inWeight = NthDump(run, 2);
        EXPECT_TRUE(Has(inWeight, "EDIT id=1004 text=\"14.\"")) << display << inWeight;
        EXPECT_TRUE(Has(inWeight, "EDIT id=1007 text=\"\"")) << display;
        EXPECT_TRUE(Has(inWeight, "EDIT id=1009 text=\"6\"")) << display;
        EXPECT_TRUE(Has(inWeight, "id=1009 text=\"6\" rect=63,194,113,217 focus")) << display;
        EXPECT_EQ(run.exitCode, 0) << display;
    }
}

TEST(PatientDataEndToEnd, DefaultPatientFillsTheScreenAndNextGoesOn) {
    PatientDataRun device;
    // The script ends on the next screen.
    ProgramRun run = device.Run("click 1082\ndump\n" + kNext + "dump\n");
    EXPECT_TRUE(run.Has("BUTTON id=1082 text=\"Default Patient\" rect=108,40,217,57 focus checked"))
        << run.Lines();
    EXPECT_TRUE(run.Has("BUTTON id=1002 text=\"Male\" rect=70,78,137,95 checked"));
    EXPECT_TRUE(run.Has("EDIT id=1004 text=\"45\""));
    EXPECT_TRUE(run.Has("EDIT id=1007 text=\"70\""));
    EXPECT_TRUE(run.Has("EDIT id=1009 text=\"154\""));
    EXPECT_TRUE(run.Has("EDIT id=1010 text=\"1\""));
    EXPECT_FALSE(run.Has("messagebox"));
    // Next left the screen: the second dump no longer shows it.
    EXPECT_EQ(run.Count("STATIC id=1134 text=\"Patient Data\""), 1);
}

// An age typed on the keyboard over the default patient's is an edit: the
// box goes off, the keypad stays on the age, and a tap on Default Patient
// asks before it replaces the typed data.
TEST(PatientDataEndToEnd, AnAgeTypedOnTheKeyboardIsAnEditThatDefaultPatientAsksAbout) {
    PatientDataRun device;
    ProgramRun run = device.Run("click 1082\nclick 1004\nkey BackSpace\nkey BackSpace\n"
                                "type \"60\"\ndump\ntap 115 45\nanswer No\ndump\n" +
                                kEnd);
    const std::string typed = NthDump(run, 1);
    EXPECT_TRUE(Has(typed, "EDIT id=1004 text=\"60\" rect=63,146,132,166 focus")) << run.Lines();
    EXPECT_TRUE(Has(typed, "BUTTON id=1082 text=\"Default Patient\" rect=108,40,217,57\n"))
        << typed;
    EXPECT_TRUE(Has(typed, "EDIT id=1007 text=\"70\" rect=63,170,113,193\n")) << typed;
    EXPECT_EQ(run.Count("messagebox caption=\"Are you sure?\" text=\"The Patient Information is "
                        "about to be changed.\\r\nAre you sure you want to change that "
                        "information?\" buttons=Yes,No answer=No"),
              1)
        << run.Lines();
    const std::string kept = NthDump(run, 2);
    EXPECT_TRUE(Has(kept, "EDIT id=1004 text=\"60\"")) << kept;
    EXPECT_TRUE(Has(kept, "EDIT id=1009 text=\"154\"")) << kept;
    EXPECT_FALSE(Has(kept, "id=1082 text=\"Default Patient\" rect=108,40,217,57 checked"));
    EXPECT_EQ(run.exitCode, 0);
}

TEST(PatientDataEndToEnd, WithoutACreatinineTheDosingNoticeOffersBackAndContinue) {
    PatientDataRun device;
    ProgramRun run = device.Run("click 1004\n" + KeypadKeys("45") + kCloseKeypad + "click 1003\n" +
                                kNext + "dump\nclick 1056\ndump\n" + kNext + "click 1055\ndump\n");
    EXPECT_TRUE(run.Has("DIALOG text=\"Drug Dosing\""));
    EXPECT_TRUE(run.Has("STATIC id=1057 text=\"No drug dosing will be given.  To obtain the "
                        "dosing, please enter the following patient data:       \n          "
                        "-Creatinine  \""))
        << run.Lines();
    EXPECT_TRUE(run.Has("BUTTON id=1056 text=\"Back\""));
    EXPECT_TRUE(run.Has("BUTTON id=1055 text=\"Continue\""));
    // Back stays on the screen; Continue leaves it.
    EXPECT_EQ(run.Count("DIALOG text=\"Drug Dosing\""), 1);
    EXPECT_EQ(run.Count("STATIC id=1134 text=\"Patient Data\""), 2);
}

// The field tapped, emptied and typed into on the keyboard, the keypad that
// the tap opened closed.
std::string TypeInto(int field, const std::string& text) {
    std::string script = "click " + std::to_string(field) + "\nkey End\n";
    for (int i = 0; i < 6; ++i)
        script += "key BackSpace\n";
    return script + (text.empty() ? "" : "type \"" + text + "\"\n") + kCloseKeypad;
}

// A signed number is a number: out of its field's range it gets that field's
// "Out of Range" message. A sign with no number after it, or two signs, is no
// number. "+45" is 45. One run takes the entries one after the other.
TEST(PatientDataEndToEnd, ASignedNumberIsRefusedByItsRangeAndASignAloneIsNoNumber) {
    struct Entry {
        const char* age;
        const char* creatinine;
        const char* caption; // of the message that refuses it
        const char* message;
    };
    const char* kAges = "Only ages 18-130 are supported.\n";
    const char* kCreatinine = "-Serum Creatinine should be a positive numerical value.\n";
    const char* kNoAge = "Age must be a number of years such as 45.\n";
    const Entry entries[] = {
        {"-5", "", "Out of Range", kAges},          {" -5", "", "Out of Range", kAges},
        {"-0", "", "Out of Range", kAges},          {"45", "-1.2", "Out of Range", kCreatinine},
        {"+45", "-1", "Out of Range", kCreatinine}, {"-", "", "Invalid Number", kNoAge},
        {"+", "", "Invalid Number", kNoAge},        {"+-5", "", "Invalid Number", kNoAge},
    };
    std::string script = "click 1002\n";
    for (const Entry& e : entries)
        script += TypeInto(1004, e.age) + TypeInto(1010, e.creatinine) + kNext + "answer OK\n";
    // Taken as 45 years and 1.2 mg/dL: Next goes on to the Allergies.
    script += TypeInto(1004, "+45") + TypeInto(1010, "+1.2") + kNext + "dump\n";
    PatientDataRun device;
    const ProgramRun run = device.Run(script);
    for (const Entry& e : entries) {
        const std::string box = "messagebox caption=\"" + std::string(e.caption) + "\" text=\"" +
                                e.message + "\" buttons=OK answer=OK";
        int expected = 0;
        for (const Entry& other : entries)
            expected += std::string(other.message) == e.message ? 1 : 0;
        EXPECT_EQ(run.Count(box), expected) << e.age << " / " << e.creatinine << run.Lines();
    }
    EXPECT_EQ(run.Count("messagebox"), static_cast<int>(std::size(entries))) << run.Lines();
    EXPECT_TRUE(Has(NthDump(run, 1), "STATIC id=1134 text=\"Allergies\"")) << run.Lines();
}

} // namespace
