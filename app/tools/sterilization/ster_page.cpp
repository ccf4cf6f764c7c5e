/*
 * Draws the sterilization report on one landscape page. PrintSterReport opens the page and
 * DrawSterPage does the rest on any active painter, so the drawing does not depend on a printer. A
 * layout worked out from the device's size supplies the positions to every step, including the
 * calculation of the curves, which therefore come back as points on this page. The header is drawn
 * last because it prints the F0 value that results from that calculation. The helpers set the font
 * and pen they need and leave them changed; DrawSterPage restores the painter at the end.
 */
#include "tools/sterilization/ster_page.h"

#include <QPainter>
#include <QPrinter>
#include <cstdio>

#include "acquisition/data_manager.h"
#include "text/date_time_text.h"
#include "tools/sterilization/ster_texts.h"
#include "views/model/device_text.h"
#include "views/print/print_page.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"

namespace sterilization {
namespace {

using views::ChartFont;
using views::ChartPen;
using views::Qs;

constexpr const char* kSystemFace = "System";
constexpr int kBold = 800;
// Shared by the axes and both curves; the dotted grid uses a width of 1 to stay behind them
// visually.
constexpr int kPenWidth = 5;

QRect Rect(const SterPageLayout::Box& b) { return QRect(b.x, b.y, b.width, b.height); }

// Two decimals, so 121.5 becomes "121.50". A number too long for the buffer is cut off, not
// written past its end.
QString Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return QString::fromLatin1(text);
}

// A text whose top left is at the point, as the old text output placed it.
void TextAt(QPainter& painter, int x, int y, const QString& text) {
    // The empty rectangle serves only as an anchor for the top left corner, and TextDontClip lets
    // the text run out of it. Drawing at a plain point would put the baseline there instead.
    painter.drawText(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

QString DateTime(int64_t time) { return Qs(app_text::FormatDateTimeText(time, false)); }

// Draws the two value axes with their labels, the time axis and the grid. Every direction has ten
// divisions, hence eleven labels and ticks, and both label lists must hold at least eleven values.
void DrawAxes(QPainter& painter, const SterPageLayout& p, const SterReport& report) {
    const SterRequest& r = report.request;
    painter.setFont(ChartFont(kSystemFace, static_cast<int>(0.4 * p.u), kBold));
    const std::vector<double> temperatures = AxisLabelValues(r.channelLow, r.channelHigh);
    const std::vector<double> lethality = AxisLabelValues(r.fLow, r.fHigh);
    for (int i = 0; i <= 10; ++i) {
        TextAt(painter, p.TemperatureLabelX(), p.ValueLabelTop(i), Number(temperatures[i]));
        TextAt(painter, p.FLabelX(), p.ValueLabelTop(i), Number(lethality[i]));
    }
    painter.setPen(ChartPen(Qt::black, kPenWidth));
    const int bottom = p.top + p.plotHeight;
    for (const int x : {p.TemperatureAxisX(), p.FAxisX()}) {
        painter.drawLine(x, p.top, x, bottom);
        for (int i = 0; i <= 10; ++i) {
            const int y = p.top + i * p.ystep;
            painter.drawLine(x, y, x - p.xstep / 10, y);
            // The last main tick ends the axis; small ticks after it would run out below.
            if (i == 10) continue;
            for (int k = 1; k < 5; ++k) {
                // Multiplying before dividing keeps the rounding error from adding up: a step of
                // 104 puts the small ticks at 20, 41, 62 and 83, where k * (104 / 5) would drift
                // to 80.
                const int minor = y + k * p.ystep / 5;
                painter.drawLine(x, minor, x - p.xstep / 16, minor);
            }
        }
    }
    painter.drawLine(p.plotLeft, p.bottom, p.plotLeft + p.plotWidth, p.bottom);
    for (int k = 0; k <= 10; ++k) {
        const int x = p.plotLeft + k * p.xstep;
        painter.drawLine(x, p.bottom, x, p.bottom + p.ystep / 12);
    }

    painter.setFont(ChartFont(kSystemFace, static_cast<int>(0.35 * p.u), kBold));
    for (int i = 0; i <= 10; ++i) {
        // PixelTime takes the distance from the plot's left edge, not a page position, so plotLeft
        // is left out here.
        const int64_t t = PixelTime(static_cast<float>(i * p.xstep), p.plotWidth, r.start, r.end, r.interval);
        const QString text = Qs(app_text::FormatDateText(t, false) + "\n" + app_text::FormatTimeText(t, false));
        painter.drawText(Rect(p.TimeLabel(i)), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, text);
    }

    painter.setPen(ChartPen(Qt::black, 1, Qt::DotLine));
    // The vertical lines start at 1 and the horizontal ones stop at 9, which leaves the plot's
    // left and bottom edges without a dotted line.
    for (int k = 1; k <= 10; ++k) {
        const int x = p.plotLeft + k * p.xstep;
        painter.drawLine(x, p.top, x, bottom);
    }
    for (int k = 0; k < 10; ++k) {
        const int y = p.top + k * p.ystep;
        painter.drawLine(p.plotLeft, y, p.plotLeft + p.plotWidth, y);
    }
}

void DrawLegends(QPainter& painter, const SterPageLayout& p) {
    painter.setFont(ChartFont(kSystemFace, static_cast<int>(0.4 * p.u), kBold));
    painter.setPen(Qt::black);
    const QString texts[2] = {QString("---△---   %1 (℃)").arg(Qs(SterString(kTextTemperature))),
                              QStringLiteral("---□---   F (min)")};
    // These must match the colours DrawSterPage gives the curves: red for the temperature, green
    // for F.
    const QColor swatches[2] = {Qt::red, Qt::green};
    for (int k = 0; k < 2; ++k) {
        const int x = p.LegendX(k);
        const int y = p.LegendY();
        painter.save();
        // Moving the origin first makes the text turn about its own starting point; rotating first
        // would swing it round the page's corner.
        painter.translate(x, y);
        painter.rotate(-90);  // read from the bottom up
        TextAt(painter, 0, 0, texts[k]);
        painter.restore();
        // Drawn after the restore, so in plain page coordinates. The turned text runs upwards from
        // y, and the swatch lies just below its start.
        painter.fillRect(QRect(x, y + p.ystep / 10, static_cast<int>(0.2 * p.xstep), p.ystep / 10), swatches[k]);
    }
}

void DrawCurve(QPainter& painter, const SterPageLayout& p, const std::vector<CurvePoint>& curve, const QColor& colour) {
    std::vector<QPoint> points;
    points.reserve(curve.size());
    // The x values count from the plot's left edge and need the offset; the y values are already
    // page positions.
    for (const CurvePoint& point : curve) points.emplace_back(p.plotLeft + point.x, point.y);
    painter.setPen(ChartPen(colour, kPenWidth));
    views::DrawJoined(painter, points);
}

// Writes the title, the range and F0, and a bottom line in three parts aligned left, centre and
// right. The range shown is the requested one, not the span of the whole record.
void DrawHeaderAndFooter(QPainter& painter, const SterPageLayout& p, const SterReport& report, double f0) {
    using namespace views::print;
    const SterRequest& r = report.request;
    painter.setPen(Qt::black);
    painter.setFont(ChartFont(kSystemFace, p.u, kBold));
    painter.drawText(Rect(p.Title()), Qt::AlignCenter | Qt::TextDontClip, Qs(SterString(kTextReportTitle)));

    painter.setFont(ChartFont(kSystemFace, static_cast<int>(0.45 * p.u), kBold));
    const QString range = Qs(PrintText(kTextTimeRange)) + ": " + DateTime(r.start) + " - " + DateTime(r.end);
    views::DrawLineText(painter, Rect(p.RangeLine()), range, Qt::AlignLeft, true);
    char f0Text[64];
    std::snprintf(f0Text, sizeof f0Text, "F0: %.2f min", f0);
    views::DrawLineText(painter, Rect(p.F0Line()), QString::fromLatin1(f0Text), Qt::AlignRight, true);

    // Dereferenced without a test because DrawSterPage has already returned if the data or its
    // configuration is missing.
    const _tagDevConfig& config = *report.data->Config();
    views::DrawLineText(painter, Rect(p.BottomThird(0)),
                        Qs(PrintText(kTextDeviceName) + views::ChannelNameText(*report.data, config.Alias)),
                        Qt::AlignLeft, true);
    views::DrawLineText(painter, Rect(p.BottomThird(1)),
                        Qs(PrintText(kTextRecordInterval) + FormatNumber(kTextSeconds, config.RecordInterval)),
                        Qt::AlignHCenter, true);
    views::DrawLineText(painter, Rect(p.BottomThird(2)), Qs(PrintText(kTextPrintTime)) + DateTime(report.printTime),
                        Qt::AlignRight, true);
}

}  // namespace

// The returned reader keeps a reference to the data set, so it must not outlive it. A sample that
// is not valid is reported as false, which lets the caller tell a gap from a value.
SampleReader ChannelSamples(const acquisition::CDataManager& data, int channel) {
    return [&data, channel](int64_t time, double* value) {
        // The time is converted to an unsigned number below, where -1 would turn into an enormous
        // one.
        if (time < 0) return false;
        double fraction = 0;
        return data.GetNormalizedValue(0, value, &fraction, channel, static_cast<uint64_t>(time)) == kValueValid;
    };
}

void DrawSterPage(QPainter& painter, const SterReport& report) {
    // Draws nothing without data or a configuration, or when the painter is not active and so has
    // no device to measure.
    if (report.data == nullptr || report.data->Config() == nullptr || painter.device() == nullptr) return;
    const SterPageLayout page = SterPageLayout::For(painter.device()->width(), painter.device()->height());
    painter.save();
    DrawAxes(painter, page, report);
    DrawLegends(painter, page);
    // The layout goes in so that the curves are calculated for the plot's own pixels, and the
    // reader is used only during this call.
    const SterCurves curves = ComputeCurves(report.request, page, ChannelSamples(*report.data, report.channel));
    painter.setFont(ChartFont(kSystemFace, static_cast<int>(0.3 * page.u), kBold));
    // Ten pixels to the right of the plot's last column: with plotLeft 400 and plotWidth 3000 the
    // marks start at 3409.
    const int markX = page.plotLeft + page.plotWidth - 1 + 10;
    DrawCurve(painter, page, curves.temperature, QColor(255, 0, 0));
    // Each curve's mark stands at the height where it ends. The temperature may have no end
    // position, and then its mark is left out.
    if (curves.temperatureEndY) TextAt(painter, markX, *curves.temperatureEndY, QStringLiteral("△"));
    // Drawn second, so F covers the temperature where the two cross.
    DrawCurve(painter, page, curves.lethality, QColor(0, 255, 0));
    if (!curves.lethality.empty()) TextAt(painter, markX, curves.lethalityEndY, QStringLiteral("□"));
    DrawHeaderAndFooter(painter, page, report, curves.f0);
    painter.restore();
}

bool PrintSterReport(QPrinter& printer, const SterReport& report) {
    QPainter painter;
    if (!views::print::BeginLandscape(printer, painter)) return false;
    DrawSterPage(painter, report);
    // Ending the painter explicitly, rather than leaving it to the destructor, lets the result of
    // finishing the page reach the caller.
    return painter.end();
}

}  // namespace sterilization
