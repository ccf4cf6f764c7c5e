/*
 * Draws preview pictures of the curve and circle printouts by running PaintCurvePage and
 * PaintCirclePage on an image instead of a printer. The records come from an analyzer that
 * computes each value from its time, held in one data manager that both previews share. Each
 * preview fills a white page at a fixed scale, sets up its view state from the made-up file,
 * paints, and hands the page to OnPaper, which shrinks it into the size the caller asked for. Only
 * the settings, the size and the print time vary between calls.
 */
#include "views/print/print_sample.h"

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "acquisition/data_manager.h"
#include "circle_def.h"
#include "fixed_text.h"
#include "views/model/curve_layout.h"
#include "views/model/view_texts.h"
#include "views/print/circle_print.h"
#include "views/print/curve_print.h"
#include "views/print/print_texts.h"

namespace views::print {
namespace {

constexpr int kChannels = 4;
constexpr int kInterval = 60;
constexpr int kRecords = 12 * 60;    // half a day
constexpr Time kFirst = 1767600000;  // a fixed morning, so that the sample never changes
// The time of the last record, not the end of its interval: 719 steps of 60 s put it 43140 s after
// kFirst.
constexpr Time kLast = kFirst + static_cast<Time>(kRecords - 1) * kInterval;
constexpr double kPaperWidthMm = 297;
constexpr double kPaperHeightMm = 210;

// Four channels of slow waves of their own periods, on 0 .. 100.
class SampleFile final : public IAnalyzer {
public:
    SampleFile() {
        _tagDevConfig& config = DevConfig();
        config.FirstTime = static_cast<uint32_t>(kFirst);
        config.LastTime = static_cast<uint32_t>(kLast);
        config.RecordInterval = kInterval;
        config.ChannelCount = kChannels;
        config.GridRecords = 60;
        config.ShowGrid = 1;
        config.ClrGrid = 0xC0C0C0;
        WriteFixedText(config.Alias, PrintDialogText(kDialogPrintStyle, kControlSampleAlias));
        const uint32_t colours[kChannels] = {0x0000FF, 0x008000, 0xFF0000, 0x008080};
        // The circle definition is a copy taken out of the config: it is changed here and in the
        // loop below, and takes effect only when WriteCircleDef puts it back after the loop.
        _tagCircleDef circle = ReadCircleDef(config);
        circle.CircleType = 1;
        for (int i = 0; i < kChannels; ++i) {
            _tagChnlInfo& channel = config.Chnl[i];
            WriteFixedText(channel.Name, FormatNumber(kTextAuxChannel, i + 1));
            channel.State = kChannelShown;
            channel.RangeLo = 0;
            channel.RangeHi = 100;
            channel.Dot = 1;
            channel.Clr = colours[i];
            channel.PenWidth = 1;
            // Limits this far outside 0 .. 100 are never reached by the waves, so no sample value
            // counts as an alarm.
            channel.AlarmLL = channel.AlarmL = -1e9;
            channel.AlarmH = channel.AlarmHH = 1e9;
            circle.Chnl[i] = 1;
        }
        WriteCircleDef(config, circle);
    }

    // Answers only for mode 0, the four channels and times from kFirst to kLast; everything else
    // has no value. The waves add at most 30 and 8 to 50, so values stay within 12 .. 88, inside
    // the channel range. Either output pointer may be null.
    int GetRecordValue(int mode, double* value, double* fraction, int channel, uint64_t time) override {
        const auto t = static_cast<Time>(time);
        if (mode != 0 || channel < 0 || channel >= kChannels || t < kFirst || t > kLast) return kValueNone;
        // Whole-number division gives every time within an interval the value of the record that
        // starts it: 119 s after kFirst is still record 1.
        const double k = static_cast<double>((t - kFirst) / kInterval);
        const double v = 50 + 30 * std::sin(k / (60.0 + 25 * channel) + channel) + 8 * std::sin(k / 9.0);
        if (value) *value = v;
        // The position within the channel's range, which the constructor set to 0 .. 100; the
        // divisor must change with that range.
        if (fraction) *fraction = v / 100;
        return kValueValid;
    }
};

std::shared_ptr<const acquisition::CDataManager> SampleData() {
    // Made on the first call and kept until the program ends, so redrawing a preview on every
    // keystroke does not build the file again.
    static const std::shared_ptr<const acquisition::CDataManager> data = [] {
        auto made = std::make_shared<acquisition::CDataManager>();
        made->HoldAnalyzer(acquisition::AnalyzerPtr(new SampleFile));
        return made;
    }();
    return data;
}

// The page is drawn at this many pixels per millimetre and then made
// smaller: pens and fonts then keep the proportions they have on paper.
constexpr double kDrawnPixelsPerMm = 5;

PageMetrics DrawnPage() {
    return {.width = static_cast<int>(kPaperWidthMm * kDrawnPixelsPerMm),
            .height = static_cast<int>(kPaperHeightMm * kDrawnPixelsPerMm),
            .k = kDrawnPixelsPerMm};
}

// The drawn page, as large as fits `size`, centred on grey with the paper's
// edge round it.
QImage OnPaper(const QImage& page, QSize size) {
    // Two pixels each way are kept for the paper's edge, so at least 3 x 3 leaves the page one
    // pixel even when a widget has no size yet. For 560 x 300 the page becomes 421 x 298, drawn at
    // (69, 1).
    QImage image(size.expandedTo(QSize(3, 3)), QImage::Format_RGB32);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    const QImage small = page.scaled(image.size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&image);
    const QPoint at((image.width() - small.width()) / 2, (image.height() - small.height()) / 2);
    painter.drawImage(at, small);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // drawRect draws its far sides one pixel beyond the rectangle's size. A page covering 10 ..
    // 109 gets its edge at 9 and 110, so the line never covers the page itself.
    painter.drawRect(QRect(at - QPoint(1, 1), small.size() + QSize(1, 1)));
    return image;
}

QImage BlankPage(const PageMetrics& metrics) {
    QImage page(metrics.width, metrics.height, QImage::Format_RGB32);
    page.fill(Qt::white);
    return page;
}

Time Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

QImage CurveSample(const _tagCurvePrintInfoSet& set, const _tagPrintInfo& info, QSize size) {
    const PageMetrics metrics = DrawnPage();
    QImage page = BlankPage(metrics);
    {
        // The block ends the painter before OnPaper reads the page; an image should not be used as
        // a source while it is still being painted on.
        QPainter painter(&page);
        CurveState curve;
        curve.SetData(kFirst, kLast, kInterval, kChannels);
        curve.SetLayout(LayoutCurve({0, 0, metrics.width, metrics.height}, {}));
        curve.SelectAll();
        curve.PrepareDrawing();
        PaintCurvePage(painter, metrics, SampleData(), curve, {.set = set, .info = info, .printTime = Now()});
    }
    return OnPaper(page, size);
}

QImage CircleSample(const _tagCirclePrintInfoSet& set, const _tagPrintInfo& info, QSize size) {
    const PageMetrics metrics = DrawnPage();
    QImage page = BlankPage(metrics);
    {
        QPainter painter(&page);
        const std::shared_ptr<const acquisition::CDataManager> data = SampleData();
        CircleState circle;
        circle.SetData(kChannels, kFirst, kLast);
        // The channels come from the definition that SampleFile wrote into its config, where all
        // four are switched on.
        circle.BuildChannelList(*data->Config(), ReadCircleDef(*data->Config()));
        PaintCirclePage(painter, metrics, *data, circle, {.set = set, .info = info, .printTime = Now()});
    }
    return OnPaper(page, size);
}

}  // namespace views::print
