#pragma once
// The sterilization report's one page, drawn with QPainter on the printer of
// the preview or of the print dialog.
#include <cstdint>

#include "tools/sterilization/ster_report.h"

class QPainter;
class QPrinter;

namespace acquisition {
class CDataManager;
}

namespace sterilization {

// What the page shows: the file, its temperature channel and the checked
// request, printed at `printTime`.
struct SterReport {
    const acquisition::CDataManager* data = nullptr;
    int channel = 0;
    SterRequest request;
    int64_t printTime = 0;
};

// The channel's samples as the report reads them (normalised values, mode 0).
SampleReader ChannelSamples(const acquisition::CDataManager& data, int channel);

// Draws the page on a device of HR x VR pixels; nothing without a data set.
void DrawSterPage(QPainter& painter, const SterReport& report);

// Starts the printer on the page and draws it; false when painting cannot start.
bool PrintSterReport(QPrinter& printer, const SterReport& report);

}  // namespace sterilization
