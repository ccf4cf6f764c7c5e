/*
 * Gives the printouts their common starting point: page size and scale, the range of pages to
 * print, a painter on a landscape page, and the stored settings stamped with the time of loading.
 */
#include "views/print/print_page.h"

#include <algorithm>

#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/codepage.h"
#include "views/print/print_texts.h"

namespace views::print {

PageMetrics MetricsOf(const QPaintDevice& device) {
    PageMetrics page;
    page.width = device.width();
    page.height = device.height();
    // 1485 pixels over 297 mm give 5 pixels per millimetre; a device that reports no width in
    // millimetres gets 1.0 instead of a division by zero.
    page.k = device.widthMM() > 0 ? static_cast<double>(device.width()) / device.widthMM() : 1.0;
    return page;
}

PageSpan PrintedPages(const QPrinter& printer, int pages) {
    if (printer.fromPage() <= 0) return {1, pages};
    // With 5 pages, a request for 2 to 9 gives 2..5, and one for 7 to 9 gives 7..5, which is empty
    // because first > last.
    return {std::max(1, printer.fromPage()), std::min(pages, printer.toPage() > 0 ? printer.toPage() : pages)};
}

bool BeginLandscape(QPrinter& printer, QPainter& painter) {
    printer.setPageOrientation(QPageLayout::Landscape);
    return painter.begin(&printer);
}

CurvePrintSettings CurvePrintSettings::Load() {
    CurvePrintSettings s;
    LoadCurvePrintInfoSet(&s.set);
    LoadCurvePrintInfo(&s.info);
    s.printTime = std::time(nullptr);
    return s;
}

CirclePrintSettings CirclePrintSettings::Load() {
    CirclePrintSettings s;
    LoadCirclePrintInfoSet(&s.set);
    LoadCirclePrintInfo(&s.info);
    s.printTime = std::time(nullptr);
    return s;
}

std::string FieldText(const char (&field)[kPrintTextSize]) { return platform::ReadGbkField(field, kPrintTextSize); }

std::string FormatNumber(int textId, long long value) {
    char text[160];
    // The cast matches patterns that take an int, such as %d; a longer result is cut to 159 bytes.
    std::snprintf(text, sizeof text, PrintText(textId).c_str(), static_cast<int>(value));
    return text;
}

}  // namespace views::print
