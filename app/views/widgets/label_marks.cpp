/*
 * Draws each label of the analyzer's list that falls inside the plot's time range. A label's time
 * gives the x position of its line; text, date and time are stacked from the plot's top, and the
 * channel rows follow below, moving right into new columns as needed. All distances come from the
 * sizes passed in, and the painter's own settings are restored at the end.
 */
#include "views/widgets/label_marks.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdio>

#include "acquisition/data_manager.h"
#include "settings/config_settings.h"
#include "text/date_time_text.h"
#include "views/model/device_text.h"
#include "views/widgets/chart_paint.h"

namespace views {

// Channel 0 gives "001"; numbers above 999 simply grow longer.
std::string ChannelNumberText(int channel) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", channel + 1);
    return text;
}

void PaintTimeLabels(QPainter& painter, const acquisition::CDataManager& data, const _tagDevConfig& config,
                     const LabelPlot& plot, const LabelMarkSizes& sizes) {
    IAnalyzer* analyzer = data.Analyzer();
    const int count = analyzer ? analyzer->GetLabelCount() : 0;
    // Returning before save keeps save and restore paired, and an empty range never reaches
    // TimeToPixel.
    if (count <= 0 || plot.end <= plot.start) return;
    _tagLabelParam param{};
    LoadLabelParam(&param);
    painter.save();
    painter.setFont(plot.font);
    const QFontMetrics metrics(plot.font);
    const QRect& r = plot.plot;
    const auto textLine = [&](int x, int top, int bottom, const std::string& text) {
        // A QRect built from two points includes both, so 1 is taken off the bottom.
        DrawLineText(painter, QRect(QPoint(x + sizes.inset, r.top() + top), QPoint(r.right(), r.top() + bottom - 1)),
                     Qs(text), Qt::AlignLeft);
    };
    for (int i = 0; i < count; ++i) {
        std::string text;
        int64_t t = 0;
        if (!analyzer->GetLabel(i, &text, &t) || t < plot.start || t >= plot.end) continue;
        int x = r.left() + TimeToPixel(r.width(), t, plot.start, plot.end);
        painter.setPen(plot.line);
        painter.drawLine(x, r.top(), x, r.bottom());
        textLine(x, sizes.textTop, sizes.textBottom, text);
        int timeTop = sizes.textBottom;
        if (param.TimeType == 0) {
            textLine(x, timeTop, timeTop + sizes.timeLine, app_text::FormatDateText(t, false));
            timeTop += sizes.timeLine;
        }
        textLine(x, timeTop, timeTop + sizes.timeLine, app_text::FormatTimeText(t, false));
        const int firstRow = r.top() + timeTop + sizes.rowsBelowTime;
        int y = firstRow;
        int widest = 0;
        for (int channel = 0; channel < ChannelCount(config); ++channel) {
            const _tagChnlInfo& info = config.Chnl[channel];
            if (info.State != kChannelShown) continue;
            double value = 0;
            double fraction = 0;
            if (data.GetNormalizedValue(0, &value, &fraction, channel, static_cast<uint64_t>(t)) == kValueNone)
                continue;
            // With the default sizes, a plot from 0 to 299 and the date shown, rows start at 18 +
            // 14 + 18 = 50 and may start no lower than 280. Thirteen fit, the last at 266; the
            // next would start at 284 and opens a new column.
            if (r.bottom() + 1 - sizes.bottomMargin < y) {
                y = firstRow;
                x += widest + sizes.columnGap;
                widest = 0;
            }
            painter.fillRect(x + sizes.inset, y + sizes.inset, sizes.row - 2 * sizes.inset, sizes.row - 2 * sizes.inset,
                             ColorRef(info.Clr));
            const QString row =
                Qs((param.ChnlType == 0 ? ChannelNameText(data, info.Name) : ChannelNumberText(channel)) + ": " +
                   data.GetChannelValueText(nullptr, channel, static_cast<uint64_t>(t)) + " " +
                   ChannelNameText(data, info.Unit));
            const int width = metrics.horizontalAdvance(row);
            painter.setPen(plot.line);
            DrawLineText(painter, QRect(x + sizes.row, y, width + 1, sizes.row), row, Qt::AlignLeft);
            // The next column's offset depends on the widest row so far, colour cell included.
            widest = std::max(widest, sizes.row + width);
            y += sizes.row;
        }
    }
    painter.restore();
}

}  // namespace views
