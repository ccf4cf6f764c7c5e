/*
 * Prints the data list as framed tables, one group of channels and one stretch of rows to a page.
 * ListRangeOfSelection turns the selection into a range, and both the page count and the painting
 * derive from it, so a page number means the same rows everywhere. PaintListPage draws the rules
 * first, then the column headings, the values and the texts around the frame. PrintDataList
 * settles which pages are wanted before it starts the printer, then paints them on one painter.
 */
#include "views/print/list_print.h"

#include <QFontMetrics>
#include <QPrinter>
#include <algorithm>

#include "acquisition/data_manager.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"

namespace views::print {

ListPrintRange ListRangeOfSelection(const DataListState& list) {
    return ListRangeOf(list.SelectionStart(), list.SelectionEnd(), list.first(), list.last(), list.RowSpan());
}

// Gives 0 without a configuration or data, which callers take as nothing to print. The call inside
// goes to the overload that works from the number of channel groups and the range.
int ListPrintPageCount(const acquisition::CDataManager& data, const DataListState& list) {
    const _tagDevConfig* config = data.Config();
    if (!config || !list.HasData()) return 0;
    return ListPrintPageCount(static_cast<int>(ListChannelGroups(*config).size()), ListRangeOfSelection(list));
}

namespace {

// The heading is three rows high: the name takes 2.1 of them and the unit 0.9, so a row height of
// 20 gives 42 and 18 pixels.
void DrawHeader(QPainter& painter, const ListPageGeometry& g, const acquisition::CDataManager& data,
                const _tagDevConfig& config, const std::vector<int>& channels) {
    const Rect& f = g.frame;
    const int h = g.rowHeight;
    const int c = static_cast<int>(channels.size());
    painter.setFont(ChartFont(ViewText(kTextFontSystem), static_cast<int>(h * ListHeaderFontFactor(c))));
    painter.setPen(Qt::black);
    DrawLineText(painter, QRect(f.left, f.top, g.sequenceWidth, 3 * h), Qs(ViewText(kTextSequence)), Qt::AlignHCenter);
    DrawLineText(painter, QRect(f.left + g.sequenceWidth, f.top, g.timeWidth, 3 * h), Qs(ViewText(kTextTime)),
                 Qt::AlignHCenter);
    // Built after setFont so that names are measured in the heading's font; the size of that font
    // depends on how many channels share the page.
    const QFontMetrics metrics(painter.font());
    const int nameHeight = static_cast<int>(2.1 * h);
    int x = f.left + g.sequenceWidth + g.timeWidth;
    for (const int channel : channels) {
        const _tagChnlInfo& info = config.Chnl[channel];
        const QString name = Qs(ChannelNameText(data, info.Name));
        const QRect band(x, f.top + 4, g.channelWidth, nameHeight);
        // A name exactly as wide as the column already takes the wrapping branch.
        if (metrics.horizontalAdvance(name) < g.channelWidth) {
            DrawLineText(painter, band, name, Qt::AlignHCenter);
        } else {
            // A long name wraps inside its column instead of running into the next.
            painter.fillRect(band.adjusted(6, 0, 0, 0), Qt::white);
            painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, name);
        }
        DrawLineText(painter, QRect(x, f.top + 4 + nameHeight, g.channelWidth, static_cast<int>(0.9 * h)),
                     Qs("[" + ChannelNameText(data, info.Unit) + "]"), Qt::AlignHCenter);
        x += g.channelWidth;
    }
}

}  // namespace

// Returns without drawing for a page outside 1 to the page count. The painter's state is saved and
// restored, so pages can follow one another on the same painter.
void PaintListPage(QPainter& painter, const PageMetrics& metrics, const acquisition::CDataManager& data,
                   const DataListState& list, const CurvePrintSettings& settings, int page) {
    const _tagDevConfig* config = data.Config();
    if (!config || !list.HasData()) return;
    const std::vector<std::vector<int>> groups = ListChannelGroups(*config);
    const ListPrintRange range = ListRangeOfSelection(list);
    if (groups.empty() || page < 1 || page > ListPrintPageCount(static_cast<int>(groups.size()), range)) return;
    // Yields the channel group together with the first row's time and running number, so a page
    // can be painted alone without passing through those before it.
    const ListPageSlice slice = SliceOfPage(page, static_cast<int>(groups.size()), range);
    const std::vector<int>& channels = groups[slice.group];
    const std::vector<std::string> tags = FileTagTexts(*config, ": ");
    // The numbers of tags and channels feed the layout, so they must be the same lists that are
    // drawn below.
    const ListPageGeometry g = LayoutListPage(metrics, settings.set.LeftMargin, settings.set.TopMargin,
                                              static_cast<int>(tags.size()), static_cast<int>(channels.size()));
    const Rect& f = g.frame;
    const int h = g.rowHeight;
    const double k = metrics.k;

    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(ChartPen(Qt::black, 5));
    painter.drawRect(QRect(QPoint(f.left, f.top), QPoint(f.right, f.bottom)));
    painter.setPen(ChartPen(Qt::black, 1));
    // Rules are drawn for all the rows a page can hold, even if the data ends sooner, so a short
    // last page keeps its full grid. With the frame's top at 100 and a row height of 20 the first
    // rule is at 160, just under the heading.
    for (int j = 0; j < kListRowsPerPage; ++j) {
        const int y = f.top + 3 * h + j * h;
        painter.drawLine(f.left, y, f.right, y);
    }
    // Left edges of the number, time and channel columns; the last column is closed on the right
    // by the frame.
    std::vector<int> columnLefts = {f.left, f.left + g.sequenceWidth};
    for (size_t i = 0; i < channels.size(); ++i)
        columnLefts.push_back(f.left + g.sequenceWidth + g.timeWidth + static_cast<int>(i) * g.channelWidth);
    for (const int x : columnLefts) painter.drawLine(x, f.top, x, f.bottom);

    // Must follow the rules, because the heading of a long name whitens part of its column.
    DrawHeader(painter, g, data, *config, channels);

    const int c = static_cast<int>(channels.size());
    // Up to eight channels the text takes 0.8 of the row height; from nine on it shrinks to 0.7 to
    // fit the narrower columns.
    painter.setFont(ChartFont(kTimesFace, static_cast<int>(h * (c > 8 ? 0.7 : 0.8))));
    Time t = slice.firstRow;
    int64_t sequence = slice.firstSequence;
    // The first row prints whatever its time, and later ones stop once they pass the end of the
    // range, which is itself included. Starting at 1000 with a span of 10 and an end of 1025, the
    // rows are 1000, 1010 and 1020.
    for (int j = 0; j < kListRowsPerPage && (j == 0 || t <= range.end); ++j) {
        const int y = f.top + 3 * h + j * h;
        DrawLineText(painter, QRect(f.left, y, g.sequenceWidth, h), QString::number(sequence), Qt::AlignHCenter);
        DrawLineText(painter, QRect(f.left + g.sequenceWidth, y, g.timeWidth, h),
                     Qs(app_text::FormatDateTimeText(t, false)), Qt::AlignHCenter);
        int x = f.left + g.sequenceWidth + g.timeWidth;
        for (const int channel : channels) {
            const std::string value = data.GetChannelValueText(nullptr, channel, static_cast<uint64_t>(t));
            DrawLineText(painter, QRect(x, y, g.channelWidth, h), Qs(value), Qt::AlignHCenter);
            x += g.channelWidth;
        }
        // Moves by the range's row span, which may differ from the record interval, while the
        // running number rises by one for each printed row.
        t += range.rowSpan;
        ++sequence;
    }

    const int width = f.right - f.left;
    painter.setFont(ChartFont(ViewText(kTextFontSystem), g.titleHeight, 600));
    DrawLineText(painter, QRect(f.left, g.titleTop, width, g.titleHeight), Qs(PrintText(kTextListTitle)),
                 Qt::AlignHCenter);
    painter.setFont(ChartFont(ViewText(kTextFontSystem), g.tagFont));
    for (size_t i = 0; i < tags.size(); ++i) {
        // Three tags to a line, placed at quarters of the width, so that the fourth quarter is
        // free for the print time. Tag 4 is second on the second line.
        const int x = f.left + (width / 4) * static_cast<int>(i % 3);
        const int y = g.tagTop + static_cast<int>(i / 3) * g.tagLineHeight;
        DrawLineText(painter, QRect(QPoint(x, y), QPoint(f.right, y + g.tagLineHeight)), Qs(tags[i]), Qt::AlignLeft);
    }
    const int lastTagLine = tags.empty() ? 0 : static_cast<int>((tags.size() - 1) / 3);
    const int printTimeTop = g.tagTop + lastTagLine * g.tagLineHeight;
    DrawLineText(
        painter, QRect(QPoint(f.left + (width / 4) * 3, printTimeTop), QPoint(f.right, printTimeTop + g.tagLineHeight)),
        Qs(PrintText(kTextPrintTime) + app_text::FormatDateTimeText(settings.printTime, false)), Qt::AlignRight);

    const int footTop = f.bottom + static_cast<int>(2 * k);
    const int footHeight = static_cast<int>(4 * k);
    // Whole-number division, so up to two pixels at the right edge stay unused: a width of 1000
    // gives thirds of 333.
    const int third = width / 3;
    DrawLineText(painter, QRect(f.left, footTop, third, footHeight),
                 Qs(PrintText(kTextDeviceName) + ChannelNameText(data, config->Alias)), Qt::AlignLeft);
    DrawLineText(painter, QRect(f.left + third, footTop, third, footHeight),
                 Qs(PrintText(kTextRecordInterval) + FormatNumber(kTextSeconds, config->RecordInterval)),
                 Qt::AlignHCenter);
    // Shows the page's number within the whole list, so a job limited to pages 3 to 5 is still
    // numbered from 3.
    DrawLineText(painter, QRect(f.left + 2 * third, footTop, third, footHeight),
                 Qs(FormatNumber(app_text::IDS_PAGE_NUMBER, page)), Qt::AlignRight);
    painter.restore();
}

bool PrintDataList(QPrinter& printer, const acquisition::CDataManager& data, const DataListState& list,
                   const CurvePrintSettings& settings) {
    const int pages = ListPrintPageCount(data, list);
    if (pages <= 0) return false;
    // An empty intersection comes back as from greater than to, and is turned away before a job is
    // started.
    const auto [from, to] = PrintedPages(printer, pages);
    if (from > to) return false;
    QPainter painter;
    if (!BeginLandscape(printer, painter)) return false;
    const PageMetrics metrics = MetricsOf(printer);
    for (int page = from; page <= to; ++page) {
        // Beginning the painter already opens the first sheet, so a new page is asked for just
        // between pages; one before the first would leave a blank sheet.
        if (page > from) printer.newPage();
        PaintListPage(painter, metrics, data, list, settings, page);
    }
    return painter.end();
}

}  // namespace views::print
