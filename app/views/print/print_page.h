#pragma once
// What the three printouts share: the page's measures from the device they
// draw on, their settings with the time they are printed at, and texts from
// the settings' GBK fields.
#include <QPainter>
#include <string>

#include "settings/print_settings.h"
#include "views/model/time_axis.h"
#include "views/print/print_geometry.h"

class QPaintDevice;
class QPrinter;

namespace views::print {

// The printable area of a device in its pixels, with its pixels per millimetre.
PageMetrics MetricsOf(const QPaintDevice& device);

// The pages of 1..pages that the printer was asked for (all when it names
// none); first > last when none of them is.
struct PageSpan {
    int first = 1;
    int last = 0;
};
PageSpan PrintedPages(const QPrinter& printer, int pages);

// Turns the printer to landscape, as every printout is laid out, and starts
// painting on it; false (and a printer left unused) when it cannot start.
bool BeginLandscape(QPrinter& printer, QPainter& painter);

// The curve print settings (also the data list's margins) and the header
// texts asked for before printing, with the time the printout shows.
struct CurvePrintSettings {
    _tagCurvePrintInfoSet set{};
    _tagPrintInfo info{};
    Time printTime = 0;
    // From the settings files, at the current time.
    static CurvePrintSettings Load();
};

struct CirclePrintSettings {
    _tagCirclePrintInfoSet set{};
    _tagPrintInfo info{};
    Time printTime = 0;
    static CirclePrintSettings Load();
};

// A settings text field as display text.
std::string FieldText(const char (&field)[kPrintTextSize]);

// A resource text used as a printf pattern of one number.
std::string FormatNumber(int textId, long long value);

}  // namespace views::print
