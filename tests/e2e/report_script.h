// Scripts that take the main program through a case to its report, and the
// readers of the report's list in the screen dumps, for the end-to-end tests
// of the report and of whole cases.
#pragma once

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/demo_device.h"
#include "tests/e2e/program_run.h"

// The demonstration device with its monographs, for the drug links.
struct ReportDevice : DemoDevice {
    ReportDevice() : DemoDevice({.monographs = true}) {}
};

inline const std::string kNext = "click 1030\n";
inline const std::string kEnd = "click 1045\n";
// A page down on a list's scroll bar.
inline const std::string kPageDown = "tap 229 262\n";

// The syndrome, on the given page of the Syndrome screen's list (empty: the
// one chosen already, which a tap would take back), then Next.
inline std::string ChooseSyndrome(int pagesDown, const std::string& syndrome) {
    std::string script;
    for (int i = 0; i < pagesDown; ++i)
        script += kPageDown;
    if (!syndrome.empty())
        script += "click-text \"" + syndrome + "\"\n";
    return script + kNext;
}

// From the Patient Data screen to the first page of the classification: the
// taps that enter the patient, Next, and the allergies ("No known drug
// allergies", or the ones named), then Next.
inline std::string PatientAndAllergies(const std::string& patientTaps,
                                       const std::vector<std::string>& allergies) {
    std::string script = patientTaps + "click 1000\n";
    for (const std::string& allergy : allergies)
        script += "click-text \"" + allergy + "\"\n";
    return script + kNext;
}

// From the Syndrome screen to the first page of the classification: the
// syndrome (as ChooseSyndrome), the default patient (a man of 45) changed by
// the taps of `patient`, and the allergies.
inline std::string StartCase(int pagesDown, const std::string& syndrome,
                             const std::vector<std::string>& allergies = {},
                             const std::string& patient = "") {
    return ChooseSyndrome(pagesDown, syndrome) +
           PatientAndAllergies("click 1082\n" + patient, allergies);
}

// A patient typed into the empty fields of the Patient Data screen, in years,
// centimetres, kilograms and mg/dL (a field left empty stays empty).
struct TypedPatient {
    std::string age;
    bool female = false;
    std::string heightCm;
    std::string weightKg;
    std::string creatinine;
};

// The taps and keys that enter the patient; the keypad that each field opens
// is closed before the next control is tapped.
inline std::string TypePatient(const TypedPatient& patient) {
    const std::string closeKeypad = "click 1061\n";
    auto field = [&](const char* id, const std::string& text) {
        return text.empty()
                   ? std::string()
                   : "click " + std::string(id) + "\ntype \"" + text + "\"\n" + closeKeypad;
    };
    std::string script = field("1004", patient.age);
    script += patient.female ? "click 1003\n" : "click 1002\n";
    if (!patient.heightCm.empty())
        script += field("1007", patient.heightCm) + "click 1014\nclick-text \"Centimeters\"\n";
    if (!patient.weightKg.empty())
        script += field("1009", patient.weightKg) + "click 1015\nclick-text \"Kilograms\"\n";
    return script + field("1010", patient.creatinine);
}

// From the Syndrome screen to the first page of the classification, as
// StartCase, with the patient typed instead of the default one.
inline std::string StartTypedCase(int pagesDown, const std::string& syndrome,
                                  const TypedPatient& patient,
                                  const std::vector<std::string>& allergies = {}) {
    return ChooseSyndrome(pagesDown, syndrome) +
           PatientAndAllergies(TypePatient(patient), allergies);
}

inline std::string Nexts(int count) {
    std::string script;
    for (int i = 0; i < count; ++i)
        script += kNext;
    return script;
}

// The dumps of a run, in order.
inline std::vector<std::string> Dumps(const ProgramRun& run) {
    std::vector<std::string> dumps;
    const std::string all = run.Lines();
    for (std::size_t at = all.find("dump\n"); at != std::string::npos;) {
        const std::size_t next = all.find("\ndump\n", at + 1);
        dumps.push_back(all.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return dumps;
}

// The report's list over its pages: the lines of each page dump after the
// first, less those that the page repeats from the one before it.
inline std::vector<ListLine> ReportLines(const std::vector<std::string>& pages) {
    std::vector<ListLine> all;
    for (const std::string& page : pages) {
        const std::vector<ListLine> lines = ListLines(page);
        std::size_t repeated = 0;
        for (std::size_t k = std::min(all.size(), lines.size()); k > 0 && repeated == 0; --k) {
            bool same = true;
            for (std::size_t i = 0; i < k && same; ++i)
                same = all[all.size() - k + i].text == lines[i].text &&
                       all[all.size() - k + i].kind == lines[i].kind;
            if (same)
                repeated = k;
        }
        all.insert(all.end(), lines.begin() + static_cast<std::ptrdiff_t>(repeated), lines.end());
    }
    return all;
}

// The texts that follow a drug's link in the report, joined as the list
// wrapped them: its dose text and whatever comes after it.
inline std::string AfterLink(const std::vector<ListLine>& lines, const std::string& drug) {
    std::string text;
    bool found = false;
    for (const ListLine& line : lines) {
        if (found)
            text += line.text;
        else
            found = line.kind == "EDIT" && line.text == drug;
    }
    return found ? text : "(no link " + drug + ")";
}

// Next on the classification, the etiology and the mitigating factors.
inline const std::string kOneNextEach = Nexts(3);
