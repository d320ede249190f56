// Set-up shared by the benchmark programs: a device folder of their own
// (CLINAXIS_ROOT) holding the demonstration knowledge base compiled from
// data/kb, and the headless window system with real font metrics.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/windows.h"
#include "tools/writer/byte_writer.h"

// The knowledge base's path as the engine opens it.
inline constexpr char16_t kBenchKnowledgeBase[] =
    u"\\Program Files\\Clinaxis\\CEGermivexDB-Clnx.pdb";

// Makes the run's device folder (removed at exit) and points CLINAXIS_ROOT
// at it; false when it cannot be made.
bool PrepareDeviceFolder();

// Compiles the demonstration knowledge base into the device folder on first
// use; false (with the reason) when it does not compile.
bool DemoKnowledgeBaseReady(std::string* error);

// Writes a file under the device folder's "Program Files/Clinaxis".
bool WriteProgramFile(const std::string& name, const writer::Bytes& bytes);

// Marks the benchmark as failed unless the knowledge base is there.
bool RequireKnowledgeBase(benchmark::State& state);

// A few hundred bytes of report text in the style of the knowledge base's own.
const std::string& ClinicalText();
// The clinical text repeated until it holds at least `bytes` bytes.
std::string ClinicalTextOfSize(std::size_t bytes);

// A measuring context with the lists' font (plain or bold), as the programs
// make one.
class MeasuringDc {
  public:
    explicit MeasuringDc(int weight = FW_NORMAL) {
        LOGFONT lf{};
        lf.lfHeight = 12;
        lf.lfWeight = weight;
        const char16_t face[] = u"Tahoma";
        std::copy(std::begin(face), std::end(face), lf.lfFaceName);
        font_ = CreateFontIndirect(&lf);
        dc_ = CreateCompatibleDC(nullptr);
        SelectObject(dc_, font_);
    }
    ~MeasuringDc() {
        DeleteDC(dc_);
        DeleteObject(font_);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC dc() const { return dc_; }

  private:
    HFONT font_ = nullptr;
    HDC dc_ = nullptr;
};
