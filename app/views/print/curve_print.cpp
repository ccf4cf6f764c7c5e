/*
 * Paints one landscape page of trend curves in layers, where each later layer hides what the
 * earlier ones spilled. PaintCurvePage first reads the shown channels' records to the end, because
 * the legend's length decides the layout, and gathers painter, data, geometry and summaries in a
 * CurvePage that the drawing steps share. The plot goes on first, then the side scales, then white
 * bands, the frame, the header and the footer. Changing that order would let white fills erase
 * finished text or leave stray marks visible. PrintCurve wraps this in a print job on a real
 * printer.
 */
#include "views/print/curve_print.h"

#include <QPrinter>
#include <algorithm>

#include "acquisition/data_manager.h"
#include "axis/axis_value_text.h"
#include "platform/parallel.h"
#include "text/date_time_text.h"
#include "views/model/channel_summaries.h"
#include "views/model/curve_layout.h"
#include "views/model/curve_scale.h"
#include "views/model/device_text.h"
#include "views/model/legend_channels.h"
#include "views/model/trend_trace.h"
#include "views/model/view_texts.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/label_marks.h"

namespace views::print {
namespace {

// Filled by position in PaintCurvePage, so the order of the members must match that initialiser.
// Several members refer to the caller's arguments or locals, so a page must not outlive that one
// call.
struct CurvePage {
    QPainter& painter;
    const PageMetrics& metrics;
    const acquisition::CDataManager& data;
    const _tagDevConfig& config;
    const CurveState& curve;
    const CurvePrintSettings& settings;
    ChannelSummaries& summaries;  // every shown channel's records, read whole
    RecordGrid grid;
    std::vector<int> legend;  // the channels the legend names
    CurvePageGeometry g;
    int a = 0;  // the plot's small text height

    // Grid lines, auxiliary lines and scale ticks all take their row from here, which keeps a tick
    // level with the grid line of the same value.
    int Y(double fraction) const { return FractionToY(fraction, g.Yp, g.Yp - g.Y0); }
};

void DrawPlot(CurvePage& p) {
    QPainter& painter = p.painter;
    const _tagDevConfig& config = p.config;
    const _tagViewDef& view = config.CurveView;
    const int xl = p.g.L;
    const int pw = p.g.R - p.g.L;
    const int ph = p.g.Yp - p.g.Y0;

    if (config.ShowGrid) {
        painter.setPen(ChartPen(ColorRef(config.ClrGrid)));
        const ScaleSpec main = MainScaleSpec(view);
        const std::vector<double> values = ScaleTickValues(main.gridType, main.gridNum, main.lo, main.hi, main.log);
        // Starts at 1, so the first tick value gets no grid line; an empty list draws none.
        for (size_t i = 1; i < values.size(); ++i) {
            const int y = p.Y(LinearFraction(values[i], main.lo, main.hi));
            painter.drawLine(xl, y, p.g.R, y);
        }
    }

    // What lies in the plot is cut at its edges, as the screen's plot buffer
    // cuts it: a value above the scale's top never crosses the frame.
    painter.save();
    // A QRect built from two points includes both corners, so the row Yp and the column R still
    // belong to the plot. The clip holds until the restore below and also cuts the auxiliary lines
    // and the time labels.
    painter.setClipRect(QRect(QPoint(xl, p.g.Y0), QPoint(p.g.R, p.g.Yp)));
    const bool percent = MainScaleType(view) == kScalePercent;
    // On a percent scale the auxiliary lines are placed on a fixed 0 to 100, whatever limits the
    // view stores; on the other types the stored limits apply.
    const double lo = percent ? 0 : view.MainScaleLo;
    const double hi = percent ? 100 : view.MainScaleHi;
    painter.setFont(ChartFont(ViewText(kTextFontSystem), static_cast<int>(1.2 * p.a), 600));
    for (const _tagViewAuxLine& line : view.AuxLine) {
        if (!line.Enable) continue;
        const int y = p.Y(LinearFraction(line.Val, lo, hi));
        painter.setPen(ChartPen(ColorRef(line.Clr), 1, PenStyleOf(line.Type)));
        painter.drawLine(xl, y, p.g.R, y);
        painter.setPen(ColorRef(line.Clr));
        // The text box ends at the line's own row, so the value stands on top of its line. With a
        // = 20 the box is 24 pixels high and starts 4 pixels right of the plot's edge.
        DrawLineText(
            painter, QRect(QPoint(xl + static_cast<int>(0.2 * p.a), y - static_cast<int>(1.2 * p.a)), QPoint(p.g.R, y)),
            Qs(axis::FormatAxisValue(line.Dot, line.Val, MainScaleType(view) == kScaleVacuum ? 1 : 0)), Qt::AlignLeft);
    }

    for (const int channel : ShownChannels(config)) {
        const _tagChnlInfo& info = config.Chnl[channel];
        // The rows are given the plot's bottom and height in page pixels, so the traced y needs no
        // further shift, whereas x counts from the plot's left edge and has xl added below.
        const TraceRows rows{NormaliserFor(view, info, channel), p.g.Yp, ph};
        const std::vector<TracePoint> line =
            TraceLine(p.summaries.Get(channel, p.grid), p.grid, p.curve.plotStart(), p.curve.plotEnd(), pw, rows);
        std::vector<QPoint> points;
        points.reserve(line.size());
        for (const TracePoint& point : line) points.emplace_back(xl + point.x, point.y);
        // A pen width of 0 or less is raised to 1 before scaling, so such a channel still prints 5
        // wide; a width of 2 gives 10.
        painter.setPen(ChartPen(ColorRef(info.Clr), 5 * std::max<int>(1, info.PenWidth)));
        DrawJoined(painter, points);
    }

    // The page's pen of the moment: black, one pixel.
    painter.setPen(ChartPen(Qt::black));
    const int a = p.a;
    // The labels get the same rectangle and time span as the curves, so a label's time falls at
    // the same x as the curve point it belongs to.
    const LabelPlot labels{.plot = QRect(xl, p.g.Y0, pw, ph),
                           .start = p.curve.plotStart(),
                           .end = p.curve.plotEnd(),
                           .font = ChartFont(kTimesFace, static_cast<int>(4 * p.metrics.k)),
                           .line = Qt::black};
    // Distances are shares of the small text height, cut to whole pixels, so they grow with the
    // page's resolution: with a = 20, 0.2 gives 4 and 1.7 gives 34.
    const auto part = [a](double share) { return static_cast<int>(share * a); };
    PaintTimeLabels(painter, p.data, config, labels,
                    {.textTop = part(0.2),
                     .textBottom = part(1.7),
                     .timeLine = part(1.4),
                     .rowsBelowTime = part(1.7),
                     .row = part(1.5),
                     .inset = part(0.2),
                     .bottomMargin = 2 * a,
                     .columnGap = a});
    // Drops the clip as well as the pen and font; the fills, tick marks and time texts that follow
    // lie outside the plot and would otherwise be cut away.
    painter.restore();

    // Whatever a thick pen drew past the plot is cleared before the axes go on.
    const int W = p.metrics.width;
    const int H = p.metrics.height;
    // Four bands cover the page around the plot, so anything meant to stay outside it has to be
    // drawn after them. They begin 5 pixels beyond the top, bottom and right edges, but directly
    // beside the left edge.
    painter.fillRect(QRect(QPoint(0, 0), QPoint(W, p.g.Y0 - 5)), Qt::white);
    painter.fillRect(QRect(QPoint(0, p.g.Yp + 5), QPoint(W, H)), Qt::white);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(xl - 1, H)), Qt::white);
    painter.fillRect(QRect(QPoint(p.g.R + 5, 0), QPoint(W, H)), Qt::white);

    painter.setFont(ChartFont(ViewText(kTextFontSystem), p.a));
    // Widened before the multiplication so that the product is formed in 64 bits. A grid of 60
    // records taken 10 seconds apart gives a line every 600 seconds.
    const int64_t gridSeconds = static_cast<int64_t>(config.GridRecords) * p.curve.interval();
    // Grid line and label are decided separately for each tick: one may have a line without text,
    // and with the grid switched off the labels still print.
    for (const PrintedTimeTick& tick : PrintedTimeTicks(p.curve.AxisStart(), p.curve.first(), p.curve.plotStart(),
                                                        p.curve.plotEnd(), gridSeconds, p.curve.interval(), pw, p.a)) {
        const int x = xl + tick.x;
        painter.setPen(ChartPen(Qt::black));
        if (config.ShowGrid && tick.grid) painter.drawLine(x, p.g.Y0, x, p.g.Yp);
        if (!tick.labelled) continue;
        painter.drawLine(x, p.g.Yp, x, p.g.Yp + 20);
        // The box is six text heights wide and centred on the tick. With a = 20 it runs from x -
        // 60, with the date at Yp + 30 and the time 20 pixels lower. A label near either end may
        // reach into the scale columns, which DrawScales then clears.
        DrawLineText(painter, QRect(x - 3 * p.a, p.g.Yp + 30, 6 * p.a, p.a),
                     Qs(app_text::FormatDateText(tick.time, false)), Qt::AlignHCenter, true);
        DrawLineText(painter, QRect(x - 3 * p.a, p.g.Yp + 30 + p.a, 6 * p.a, p.a),
                     Qs(app_text::FormatTimeText(tick.time, false)), Qt::AlignHCenter, true);
    }
}

// A negative index means the main scale, which is black. Otherwise the scale's Type is taken as a
// channel index, and one outside the device's channels also falls back to black.
QColor ScaleColour(const _tagDevConfig& config, int auxScale) {
    if (auxScale < 0) return Qt::black;
    const int channel = config.CurveView.AuxScale[auxScale].Type;
    return channel >= 0 && channel < ChannelCount(config) ? ColorRef(config.Chnl[channel].Clr) : QColor(Qt::black);
}

// Draws one vertical axis with ticks pointing away from the plot and labels beyond them; `right`
// mirrors the layout. Ticks without room for a label are still drawn, at half length.
void DrawScale(CurvePage& p, const ScaleSpec& spec, int auxScale, int axisX, bool right) {
    QPainter& painter = p.painter;
    const int sl = static_cast<int>(3 * p.metrics.k);
    const std::vector<double> values = ScaleTickValues(spec.gridType, spec.gridNum, spec.lo, spec.hi, spec.log);
    std::vector<int> ys;
    for (const double v : values) ys.push_back(p.Y(LinearFraction(v, spec.lo, spec.hi)));
    // The choice of labels depends on the pixel rows and the text height, so it must follow the
    // conversion to rows; the result is indexed in step with `ys`.
    const std::vector<bool> labelled = PrintedScaleLabels(ys, p.g.Y0, p.g.Yp, sl);
    painter.setPen(ChartPen(ScaleColour(p.config, auxScale)));
    painter.drawLine(axisX, p.g.Y0, axisX, p.g.Yp);
    painter.setFont(ChartFont(kTimesFace, sl));
    for (size_t i = 0; i < ys.size(); ++i) {
        const int y = ys[i];
        const int tick = labelled[i] ? sl / 4 : sl / 8;
        // Set again for each tick because the label of the previous one left the pen black.
        painter.setPen(ChartPen(ScaleColour(p.config, auxScale)));
        painter.drawLine(right ? axisX + tick : axisX - tick, y, axisX, y);
        if (!labelled[i]) continue;
        // The first label stands above its tick, the last hangs below it and the others are
        // centred, so with ticks running upwards the end labels stay within the plot's height. For
        // sl = 24 and y = 500 the tops are 476, 500 and 488. A lone tick counts as the first.
        const int top = i == 0 ? y - sl : i + 1 == ys.size() ? y : y - sl / 2;
        painter.setPen(Qt::black);
        const QString text = Qs(ScaleLabel(spec, values[i]));
        if (right) {
            DrawLineText(painter, QRect(QPoint(axisX + 5 * sl / 8, top), QPoint(p.g.X1, top + sl)), text, Qt::AlignLeft,
                         true);
        } else {
            // The text ends clear of the tick: with sl = 24 a labelled tick is 6 long and the text
            // stops 9 pixels from the axis.
            DrawLineText(painter, QRect(QPoint(p.g.X0, top), QPoint(axisX - sl / 4 - sl / 8, top + sl)), text,
                         Qt::AlignRight, true);
        }
    }
}

// Type counts channels from 0 while the title counts from 1, so channel 0 is titled with the
// number 1.
std::string AuxScaleTitle(const _tagDevConfig& config, int j) {
    return FormatNumber(kTextAuxChannel, config.CurveView.AuxScale[j].Type + 1);
}

// Relies on ArrangeAuxScales giving the same slots here as in PaintCurvePage, since the widths
// left and right of the plot were laid out from those counts.
void DrawScales(CurvePage& p) {
    QPainter& painter = p.painter;
    const _tagViewDef& view = p.config.CurveView;
    const AuxScaleSlots aux = ArrangeAuxScales(view);
    // Clears both side areas down to the frame's bottom, including time labels that spilled over
    // from the plot, and leaves the columns L and R untouched. It therefore has to come after
    // DrawPlot and before the first axis.
    painter.fillRect(QRect(QPoint(p.g.X0, p.g.Y0), QPoint(p.g.L - 1, p.g.Y1)), Qt::white);
    painter.fillRect(QRect(QPoint(p.g.R + 1, p.g.Y0), QPoint(p.g.X1, p.g.Y1)), Qt::white);
    DrawScale(p, MainScaleSpec(view), -1, p.g.L, false);
    // The main scale holds the axis at L, so the left scales step outwards from one column
    // further. With L = 500 and K = 100 they stand at 400, 300 and so on, while the right ones
    // start at R itself.
    for (size_t i = 0; i < aux.left.size(); ++i)
        DrawScale(p, AuxScaleSpec(view, aux.left[i], p.config), aux.left[i], p.g.L - static_cast<int>(i + 1) * p.g.K,
                  false);
    for (size_t k = 0; k < aux.right.size(); ++k)
        DrawScale(p, AuxScaleSpec(view, aux.right[k], p.config), aux.right[k], p.g.R + static_cast<int>(k) * p.g.K,
                  true);

    painter.setFont(ChartFont(ViewText(kTextFontSystem), static_cast<int>(4 * p.metrics.k)));
    painter.setPen(Qt::black);
    const int type = MainScaleType(view);
    const std::string mainTitle = ViewText(type == kScaleValue    ? kTextValue
                                           : type == kScaleVacuum ? kTextVacuum
                                                                  : kTextPercent);
    // A title fills the cell one column wide below the plot, on the outer side of its axis. Left
    // cells end at their axis, hence i + 2 where the axis used i + 1; right cells begin at theirs.
    const auto title = [&](int left, const std::string& text) {
        DrawLineText(painter, QRect(QPoint(left, p.g.Yp), QPoint(left + p.g.K, p.g.Y1)), Qs(text), Qt::AlignHCenter);
    };
    title(p.g.L - p.g.K, mainTitle);
    for (size_t i = 0; i < aux.left.size(); ++i)
        title(p.g.L - static_cast<int>(i + 2) * p.g.K, AuxScaleTitle(p.config, aux.left[i]));
    for (size_t k = 0; k < aux.right.size(); ++k)
        title(p.g.R + static_cast<int>(k) * p.g.K, AuxScaleTitle(p.config, aux.right[k]));
}

// Has to run after PaintCurvePage whitens the area above the plot, or the title and header line
// would be wiped out.
void DrawHeader(CurvePage& p) {
    QPainter& painter = p.painter;
    const _tagCurvePrintInfoSet& set = p.settings.set;
    painter.setPen(Qt::black);
    if (set.bTitle) {
        std::string title = FieldText(set.Title);
        // An empty title field falls back to the standard title; the title is left out altogether
        // only by its switch.
        if (title.empty()) title = PrintText(kTextCurveTitle);
        painter.setFont(ChartFont(ViewText(kTextFontSystem), static_cast<int>(6 * p.metrics.k), 600));
        DrawLineText(
            painter,
            QRect(QPoint(p.g.X0, p.g.titleTop), QPoint(p.g.X1, p.g.titleTop + static_cast<int>(12 * p.metrics.k))),
            Qs(title), Qt::AlignHCenter);
    }
    // The order is tied to the switches: bTop[0] to bTop[3] belong to these four items and bTop[4]
    // to the print time.
    const std::string items[4] = {PrintText(kTextDeviceName) + ChannelNameText(p.data, p.config.Alias),
                                  PrintText(kTextStartTime) + app_text::FormatDateTimeText(p.curve.plotStart(), false),
                                  PrintText(kTextEndTime) + app_text::FormatDateTimeText(p.curve.plotEnd(), false),
                                  PrintText(kTextRecordInterval) + FormatNumber(kTextSeconds, p.config.RecordInterval)};
    const std::string printTime = PrintText(kTextPrintTime) + app_text::FormatDateTimeText(p.settings.printTime, false);
    std::vector<int> bytes;
    // A hidden item counts as zero bytes but keeps its place, so lefts[i] still pairs with
    // items[i].
    for (int i = 0; i < 4; ++i) bytes.push_back(set.bTop[i] ? HeaderTextBytes(items[i]) : 0);
    const int printTimeBytes = set.bTop[4] ? HeaderTextBytes(printTime) : 0;
    const int s = p.g.fontSmall;
    const std::vector<int> lefts = CurveHeaderLefts(p.g.X0, p.g.X1, s, bytes, printTimeBytes);
    painter.setFont(ChartFont(ViewText(kTextFontSystem), s));
    for (int i = 0; i < 4; ++i) {
        if (!set.bTop[i]) continue;
        DrawLineText(painter, QRect(QPoint(lefts[i], p.g.headerTop), QPoint(p.g.X1, p.g.Y0)), Qs(items[i]),
                     Qt::AlignLeft);
    }
    if (set.bTop[4])
        DrawLineText(painter, QRect(QPoint(p.g.X0, p.g.headerTop), QPoint(p.g.X1, p.g.Y0)), Qs(printTime),
                     Qt::AlignRight);
}

// Fills a grid of four columns from top to bottom: channel names, then notes, then file tags. Each
// block starts on the row where the one before it ended, so the row counter must be carried
// through in this order.
void DrawFooter(CurvePage& p) {
    QPainter& painter = p.painter;
    const _tagCurvePrintInfoSet& set = p.settings.set;
    const int s = p.g.fontSmall;
    const int cw = p.g.columnWidth;
    painter.setFont(ChartFont(ViewText(kTextFontSystem), s));
    painter.setPen(Qt::black);
    const std::vector<int>& channels = p.legend;
    const auto rowTop = [&](int row) { return p.g.footerTop + row * p.g.rowHeight; };
    if (set.bChnl) {
        for (size_t i = 0; i < channels.size(); ++i) {
            const _tagChnlInfo& info = p.config.Chnl[channels[i]];
            // Entry i goes to column i % 4 and row i / 4, so entry 5 is second in the second row.
            // The name starts one and a half text heights in, past the colour square.
            const int x = p.g.X0 + static_cast<int>(i % 4) * cw;
            const int y = rowTop(static_cast<int>(i / 4));
            painter.fillRect(QRect(x, y, s, s), ColorRef(info.Clr));
            DrawLineText(painter, QRect(x + 3 * s / 2, y, cw, s), Qs(ChannelNameText(p.data, info.Name)),
                         Qt::AlignLeft);
        }
    }
    int row = CurveFirstNoteRow(set, static_cast<int>(channels.size()));
    // The twelve notes form three groups of four. A note keeps its column even when its neighbours
    // are off, but a group with none switched on takes up no row: with just notes 1 and 9 on, both
    // stand in the second column on consecutive rows.
    for (int group = 0; group < 3; ++group) {
        bool any = false;
        for (int k = 0; k < 4; ++k) {
            const int i = group * 4 + k;
            if (!set.bBottom[i]) continue;
            any = true;
            DrawLineText(painter, QRect(QPoint(p.g.X0 + k * cw, rowTop(row)), QPoint(p.g.X1, rowTop(row) + 5 * s / 4)),
                         Qs(FieldText(set.Note[i]) + ": " + FieldText(p.settings.info.Info[i])), Qt::AlignLeft);
        }
        if (any) ++row;
    }
    const std::vector<std::string> tags = FileTagTexts(p.config, ": ");
    for (size_t i = 0; i < tags.size(); ++i) {
        const int y = rowTop(row + static_cast<int>(i / 4));
        DrawLineText(painter, QRect(QPoint(p.g.X0 + static_cast<int>(i % 4) * cw, y), QPoint(p.g.X1, y + 5 * s / 4)),
                     Qs(tags[i]), Qt::AlignLeft);
    }
}

}  // namespace

// Draws nothing when there is no configuration or no data, and gives no sign of it; callers that
// need to know must check first, as PrintCurve does.
void PaintCurvePage(QPainter& painter, const PageMetrics& metrics,
                    std::shared_ptr<const acquisition::CDataManager> data, const CurveState& curve,
                    const CurvePrintSettings& settings) {
    const _tagDevConfig* config = data ? data->Config() : nullptr;
    if (!config || !curve.HasData()) return;
    const AuxScaleSlots aux = ArrangeAuxScales(config->CurveView);
    // The channels' records read side by side before the page is laid out:
    // the legend names only the channels that draw a curve in the span.
    ChannelSummaries summaries;
    // The readers must be set and the shown channels requested before the slices are built. The
    // loop then blocks until BuildSlice reports nothing left, because a printed page has no later
    // repaint in which a missing curve could appear.
    summaries.Reset(DataManagerReaders(data));
    summaries.SetThreads(platform::MachineThreads());
    // Covers the whole recording, not just the plotted span; plotStart and plotEnd pick their part
    // out of it when points are looked up.
    const RecordGrid grid{curve.first(), curve.interval(), RecordCount(curve.first(), curve.last(), curve.interval())};
    for (const int channel : ShownChannels(*config)) summaries.Current(channel, grid);
    while (summaries.BuildSlice()) {
    }
    // Tests the same grid and span that DrawPlot traces, and passes on whether the channel's scale
    // takes positive values only, so a channel without a drawable point is not named.
    const std::vector<int> legend = LegendChannels(*config, [&](int channel) {
        return TraceHasPoint(summaries.Get(channel, grid), grid, curve.plotStart(), curve.plotEnd(),
                             NormaliserFor(config->CurveView, config->Chnl[channel], channel).PositiveOnly());
    });
    CurvePage p{painter,
                metrics,
                *data,
                *config,
                curve,
                settings,
                summaries,
                grid,
                legend,
                LayoutCurvePage(metrics, settings.set, static_cast<int>(FileTagTexts(*config, ": ").size()),
                                static_cast<int>(legend.size()), static_cast<int>(aux.left.size()),
                                static_cast<int>(aux.right.size())),
                static_cast<int>(2.5 * metrics.k)};
    // Paired with the restore at the end, so the caller gets its painter back with its own pen,
    // brush and font.
    painter.save();
    // Without this the frame's drawRect could fill its inside with the caller's brush and cover
    // the plot.
    painter.setBrush(Qt::NoBrush);
    DrawPlot(p);
    DrawScales(p);
    // These two bands wipe what the plot and scales left above and to the left of the frame. The
    // second includes the column X0, where the frame's left side runs, so the frame has to be
    // drawn afterwards.
    painter.fillRect(QRect(QPoint(p.g.X0, 0), QPoint(p.g.X1, p.g.Y0)), Qt::white);
    painter.fillRect(QRect(QPoint(0, 0), QPoint(p.g.X0, metrics.height)), Qt::white);
    painter.setPen(ChartPen(Qt::black, 5));
    painter.drawRect(QRect(QPoint(p.g.X0, p.g.Y0), QPoint(p.g.X1, p.g.Y1)));
    // Thick dividers separate the title cells below the plot from the time axis; the thin lines
    // that follow run the full height over what DrawScale drew at L and R.
    painter.drawLine(p.g.L, p.g.Yp, p.g.L, p.g.Y1);
    painter.drawLine(p.g.R, p.g.Yp, p.g.R, p.g.Y1);
    painter.setPen(ChartPen(Qt::black, 1));
    painter.drawLine(p.g.L, p.g.Y0, p.g.L, p.g.Y1);
    painter.drawLine(p.g.R, p.g.Y0, p.g.R, p.g.Y1);
    painter.drawLine(p.g.L, p.g.Yp, p.g.R, p.g.Yp);
    DrawHeader(p);
    DrawFooter(p);
    painter.restore();
}

bool PrintCurve(QPrinter& printer, std::shared_ptr<const acquisition::CDataManager> data, const CurveState& curve,
                const CurvePrintSettings& settings) {
    // Checked before the printer is started, since PaintCurvePage would return silently and leave
    // an empty sheet.
    if (!data || !data->Config() || !curve.HasData()) return false;
    QPainter painter;
    if (!BeginLandscape(printer, painter)) return false;
    // The page is measured once the job has begun in landscape, so the layout fits the sheet as it
    // will be printed.
    PaintCurvePage(painter, MetricsOf(printer), std::move(data), curve, settings);
    return painter.end();
}

}  // namespace views::print
