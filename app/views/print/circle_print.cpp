/*
 * Prints the circle chart on one landscape page. Printing starts the painter and passes it to the
 * page painter, which lays out the page once and shares that geometry between the chart at the
 * right and the text column at the left. The chart goes down in layers: value rings, spokes, time
 * labels, then one trace per drawn channel. In the text column a running y coordinate carries each
 * line to the next, so the order of the calls is the order on paper. Whether the channel list fits
 * is a separate check that printing does not repeat, so the caller has to make it first.
 */
#include "views/print/circle_print.h"

#include <QFontMetrics>
#include <QPrinter>
#include <algorithm>

#include "acquisition/data_manager.h"
#include "circle_def.h"
#include "text/date_time_text.h"
#include "views/model/circle_scale.h"
#include "views/model/curve_scale.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"

namespace views::print {
namespace {

void DrawPixelCircle(QPainter& painter, int radius, int cx, int cy) {
    painter.drawEllipse(QPoint(cx, cy), radius, radius);
}

// The channels the printout draws: every listed one with several channels,
// else the selected one.
std::vector<int> DrawnChannels(const CircleState& circle, const _tagCircleDef& def) {
    // Clamping keeps the channel index in range: a selection of -1 draws channel 0.
    if (def.CircleType == 1) return circle.Channels();
    return {std::clamp(circle.SelectedChannel(), 0, kMaxChannels - 1)};
}

// Draws with the brush the caller has set; a filled brush would make each larger ring cover the
// smaller ones before it.
void DrawChart(QPainter& painter, const PageMetrics& metrics, const acquisition::CDataManager& data,
               const _tagDevConfig& config, const _tagCircleDef& def, const CircleState& circle,
               const CirclePageGeometry& g) {
    const int spanR = g.R - g.r0;
    const CircleScale scale = RingScale(config, def, circle.SelectedChannel());
    const QColor labelColour = scale.labelChannel >= 0 ? ColorRef(config.Chnl[scale.labelChannel].Clr) : Qt::black;
    const int textHeight = static_cast<int>(4 * metrics.k);
    painter.setFont(ChartFont(kTimesFace, textHeight));
    const QFontMetrics fm(painter.font());
    for (const double v : scale.Rings()) {
        const float q = scale.Offset(v, spanR);
        painter.setPen(ChartPen(Qt::black));
        DrawPixelCircle(painter, static_cast<int>(g.r0 + q), g.cx, g.cy);
        painter.setPen(labelColour);
        // Puts the label on the vertical above the centre, where y shrinks outwards: with cy 1000,
        // r0 100 and q 50 the ring is crossed at y 850. Adding the ascent turns that y from the
        // text's baseline into its top.
        painter.drawText(QPoint(g.cx + 2, static_cast<int>((g.cy - g.r0) - q) + fm.ascent()), Qs(scale.Label(v)));
    }
    painter.setPen(ChartPen(Qt::black));
    // Twelve spokes, 30 degrees apart, from the inner circle to the outer one.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kCircleTwoPi / 12;
        const TracePoint from = PointOnCircle(g.cx, g.cy, g.r0, a);
        const TracePoint to = PointOnCircle(g.cx, g.cy, g.R, a);
        painter.drawLine(from.x, from.y, to.x, to.y);
    }

    painter.setPen(Qt::black);
    for (int k = 0; k < 12; ++k) {
        const Time time = LabelTime(k, circle.start(), circle.end());
        const QString text = Qs(app_text::FormatDateTimeText(time, false));
        const CircleLabel label = TimeLabel(g.cx, g.cy, g.R, k, 0, circle.start(), circle.end());
        const double anchorRadius = g.R + 1.5 * textHeight;
        const double shift =
            static_cast<float>((text.size() / 2) * textHeight / 2.5) / (kCircleTwoPi * g.R + 1.5 * textHeight);
        const TracePoint anchor = PointOnCircle(g.cx, g.cy, anchorRadius, label.spokeAngle + shift * kCircleTwoPi);
        // Each label is drawn at the origin of its own moved and rotated coordinates; without the
        // save and restore the rotations would add up from label to label.
        painter.save();
        painter.translate(anchor.x, anchor.y);
        painter.rotate(label.rotationDegrees);
        painter.drawText(QPoint(0, fm.ascent()), text);
        painter.restore();
    }

    const int interval = static_cast<int>(config.RecordInterval);
    const int64_t n = TraceSampleCount(circle.start(), circle.end(), interval);
    // Leaves out only the traces; the rings, spokes and labels stay, and the caller still prints
    // the text column.
    if (n == 0) return;
    const bool onValueScale = def.CircleType == 1 && def.ScaleType == 1;
    for (const int channel : DrawnChannels(circle, def)) {
        const _tagChnlInfo& info = config.Chnl[channel];
        std::vector<QPoint> line;
        // Both ends count, so n intervals give n + 1 samples.
        for (int64_t j = 0; j <= n; ++j) {
            const Time t = TraceSampleTime(j, n, circle.start(), circle.end(), interval);
            double value = 0;
            double fraction = 0;
            // A sample without a valid value adds no point, so its neighbours on either side
            // follow each other directly in the list given to DrawJoined.
            if (data.GetNormalizedValue(0, &value, &fraction, channel, static_cast<uint64_t>(t)) != kValueValid)
                continue;
            // On the common value scale the channel's own fraction is replaced by the value's
            // place between Lo and Hi, so that all traces share one scale.
            if (onValueScale) fraction = LinearFraction(value, def.Lo, def.Hi);
            // Values beyond the scale are held on the inner or outer circle. The cast cuts the
            // distance to whole pixels: fraction 0.456 of a span of 300 is 136.8, drawn 136 beyond
            // r0.
            const double rho = static_cast<int>(std::clamp(fraction, 0.0, 1.0) * spanR) + g.r0;
            const TracePoint p = PointOnCircle(g.cx, g.cy, rho, TraceSampleAngle(j, n));
            line.emplace_back(p.x, p.y);
        }
        // A stored width of 0 counts as 1, so the thinnest trace is 5 wide and a width of 2 gives
        // 10.
        painter.setPen(ChartPen(ColorRef(info.Clr), 5 * std::max<int>(1, info.PenWidth)));
        DrawJoined(painter, line);
    }
}

}  // namespace

bool CheckPrintChannels(const acquisition::CDataManager& data, const CircleState& circle,
                        const CirclePrintSettings& settings, int* largest) {
    const _tagDevConfig* config = data.Config();
    // Without a configuration the check passes and `largest` is left untouched.
    if (!config) return true;
    const int most = CirclePrintLargest(ReadCircleDef(*config).CircleType, settings.set, *config);
    if (largest) *largest = most;
    return most >= static_cast<int>(circle.Channels().size());
}

void PaintCirclePage(QPainter& painter, const PageMetrics& metrics, const acquisition::CDataManager& data,
                     const CircleState& circle, const CirclePrintSettings& settings) {
    const _tagDevConfig* config = data.Config();
    if (!config || !circle.HasData()) return;
    const _tagCircleDef def = ReadCircleDef(*config);
    const CirclePageGeometry g = LayoutCirclePage(metrics);
    const double k = metrics.k;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    DrawChart(painter, metrics, data, *config, def, circle, g);

    const _tagCirclePrintInfoSet& set = settings.set;
    painter.setPen(Qt::black);
    const int titleTop = static_cast<int>(3 * k);
    const int titleBottom = titleTop + static_cast<int>(6 * k);
    // The text column ends at the left edge of the outer circle.
    const int textRight = g.cx - g.R;
    if (set.bTitle) {
        painter.setFont(ChartFont(ViewText(kTextFontSystem), static_cast<int>(6 * k), 600));
        DrawLineText(painter, QRect(QPoint(g.area.left, titleTop), QPoint(textRight, titleBottom)),
                     Qs(FieldText(set.Title)), Qt::AlignLeft);
    }
    const int L = static_cast<int>(3.5 * k);
    painter.setFont(ChartFont(ViewText(kTextFontSystem), L));
    const QFontMetrics fm(painter.font());
    DrawLineText(painter, QRect(g.cx - g.R, static_cast<int>(g.area.bottom + 8 * k), 2 * g.R, L),
                 Qs("[" + ViewText(kTextAbsoluteTime) + "]"), Qt::AlignHCenter, true);
    int y = titleBottom;
    // Captures y by reference: each call writes one line and moves y down by L for the next.
    const auto line = [&](const std::string& text) {
        DrawLineText(painter, QRect(QPoint(g.area.left, y), QPoint(textRight, y + L)), Qs(text), Qt::AlignLeft);
        y += L;
    };
    if (set.bTop[0]) line(PrintText(kTextPrintTime) + " " + app_text::FormatDateTimeText(settings.printTime, false));
    if (set.bTop[1]) line(PrintText(kTextDeviceName) + " " + ChannelNameText(data, config->Alias));
    int channelLines = 0;
    // The label is written once; x stays fixed behind it, so the first channel shares its line and
    // the others align below. Each channel takes one line, and with none y does not move.
    if (set.bTop[2]) {
        const QString label = Qs(PrintText(kTextPrintChannels));
        DrawLineText(painter, QRect(QPoint(g.area.left, y), QPoint(textRight, y + L)), label, Qt::AlignLeft);
        const int x = g.area.left + fm.horizontalAdvance(label);
        for (const int channel : DrawnChannels(circle, def)) {
            const _tagChnlInfo& info = config->Chnl[channel];
            const QString text = Qs(ChannelNameText(data, info.Name) + "[" + ChannelNameText(data, info.Unit) + "]");
            DrawLineText(painter, QRect(QPoint(x, y), QPoint(textRight, y + L)), text, Qt::AlignLeft);
            // The colour swatch starts half a line height after the text and is inset by a sixth
            // above and below: with L 24 it starts 12 further right and runs from y + 4 to y + 20.
            const int x0 = x + fm.horizontalAdvance(text) + L / 2;
            painter.fillRect(QRect(QPoint(x0, y + L / 6), QPoint(x0 + L, y + L - L / 6)), ColorRef(info.Clr));
            y += L;
            ++channelLines;
        }
    }
    if (set.bTop[3]) line(PrintText(kTextRecordInterval) + " " + FormatNumber(kTextSeconds, config->RecordInterval));
    if (set.bTop[4]) line(PrintText(kTextStartTime) + " " + app_text::FormatDateTimeText(circle.start(), false));
    if (set.bTop[5]) line(PrintText(kTextEndTime) + " " + app_text::FormatDateTimeText(circle.end(), false));
    if (set.bTop[6])
        line(FormatNumber(kTextDataCount,
                          CircleDataCount(circle.start(), circle.end(), static_cast<int>(config->RecordInterval))));

    // The notes do not continue from y but start at a line counted from the title's bottom, which
    // depends on the settings and on the channel lines just written.
    y = titleBottom + CircleNotesFirstLine(set, channelLines) * L;
    for (int i = 0; i < kPrintNoteCount; ++i) {
        if (set.bBottom[i]) line(FieldText(set.Note[i]) + ":" + FieldText(settings.info.Info[i]));
    }
    // Leaves one line blank between the notes and the file tags.
    y += L;
    for (const std::string& tag : FileTagTexts(*config, ":")) line(tag);
    painter.restore();
}

bool PrintCircle(QPrinter& printer, const acquisition::CDataManager& data, const CircleState& circle,
                 const CirclePrintSettings& settings) {
    if (!data.Config() || !circle.HasData()) return false;
    QPainter painter;
    // Nothing may be painted before this succeeds, as it is what makes the painter active on the
    // printer.
    if (!BeginLandscape(printer, painter)) return false;
    PaintCirclePage(painter, MetricsOf(printer), data, circle, settings);
    return painter.end();
}

}  // namespace views::print
