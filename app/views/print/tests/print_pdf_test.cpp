// The three printouts written to PDF through QPrinter, read back with
// poppler's pdftotext (an independent reader) and one page of each rendered
// with pdftoppm into the test artifacts; the print-style dialog over the
// real settings file.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cerrno>
#include <filesystem>

#include "chart_fixture.h"
#include "fixed_text.h"
#include "settings/settings_files.h"
#include "settings/settings_write.h"
#include "text/common_texts.h"
#include "text/date_time_text.h"
#include "views/dialogs/dialog_message.h"
#include "views/print/circle_print.h"
#include "views/print/curve_print.h"
#include "views/print/list_print.h"
#include "views/print/print_info_dialog.h"
#include "views/print/print_style_pages.h"
#include "views/print/print_texts.h"
#include "views/widgets/circle_ctrl.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/data_list.h"

namespace views_test {
namespace {

using namespace views::print;

// With ten of these hidden, thirty remain to be listed, which is where the two groups of the list
// tests come from.
constexpr int kChannels = 40;
// A fixed time instead of the clock, so that the printed text can be compared exactly.
constexpr int64_t kPrintTime = 1700086400;

// Forty channels "K01" .. "K40"; every fourth slot from the second hidden, so
// that hidden slots lie among the first sixteen.
void FillForty(_tagDevConfig& config) {
    // The three-channel fill supplies the rest of the configuration, and its first channel is then
    // the pattern for all forty, so that slots differ only in name, colour and state.
    FillThreeChannels(config);
    config.ChannelCount = kChannels;
    for (int i = 0; i < kChannels; ++i) {
        _tagChnlInfo& c = config.Chnl[i];
        c = config.Chnl[0];
        char name[8];
        std::snprintf(name, sizeof name, "K%02d", i + 1);
        WriteFixedText(c.Name, name);
        WriteFixedText(c.Unit, "℃");
        // The middle byte grows by 5 a channel and ends at 39 * 5 = 195, so it does not carry into
        // the next byte and no two channels share a colour.
        c.Clr = 0x0000FF + 0x000500 * i;
        // This hides slots 1, 5, 9 .. 37, that is K02, K06 and so on up to K38.
        c.State = i % 4 == 1 ? kChannelHidden : kChannelShown;
    }
    config.FileTags.Shown = 1;
    config.FileTags.Count = 4;
    const char* tags[4][2] = {{"批号", "A-17"}, {"操作员", "王工"}, {"炉号", "3"}, {"班次", "夜"}};
    for (int i = 0; i < 4; ++i) {
        config.FileTags.Tags[i].Used = 1;
        WriteFixedText(config.FileTags.Tags[i].Name, tags[i][0]);
        WriteFixedText(config.FileTags.Tags[i].Text, tags[i][1]);
    }
    // The circle definition is read, changed and written back, which keeps its other fields as the
    // three-channel fill left them.
    _tagCircleDef def = ReadCircleDef(config);
    def.CircleType = 1;
    // These are switches by slot. K02 is among the three although it is hidden, and the circle
    // test counts on three channels.
    for (int i = 0; i < 3; ++i) def.Chnl[i] = 1;
    WriteCircleDef(config, def);
}

int FortyValues(int, double* value, double*, int channel, uint64_t time) {
    // The time is made signed first, so that one before kFirst gives a negative difference and not
    // a huge positive one.
    const auto t = static_cast<int64_t>(time);
    // Only the exact times of records have a value; a time between two records has none.
    if (t < kFirst || t > kLast || (t - kFirst) % kInterval != 0) return kValueNone;
    // The value jumps by 30 every fifty records, which draws a square wave offset by the channel.
    // For channel 2 at record 60 it is 10 + 2 + 30 = 42.
    const int64_t record = (t - kFirst) / kInterval;
    *value = 10 + channel + 30 * ((record / 50) % 2);
    return kValueValid;
}

// Opens the forty-channel file and fills the curve and circle settings once, so that a test only
// has to set up its control, print and look for known texts. The helpers run poppler's programs on
// the finished file; the style and header dialogs use the same fixture but work on the stored
// settings instead.
class PrintToPdf : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // The texts are looked up by id, so both tables have to be registered before a page or a
        // dialog is built.
        ASSERT_TRUE(app_text::RegisterTextTable(app_text::CommonTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(PrintTexts()));
        data = Open(FillForty, FortyValues);
        // A file that did not open has no configuration, and the tests could not go on without it.
        ASSERT_NE(data->Config(), nullptr);
        curveSettings.printTime = kPrintTime;
        curveSettings.set.bTitle = 1;
        for (int& item : curveSettings.set.bTop) item = 1;
        curveSettings.set.bChnl = 1;
        // A note consists of a switch, a caption in the set and a text in the info, all at the
        // same index. Indices 0 and 5 leave gaps, so a printout that packed the notes or mixed up
        // the indices would show the wrong pairs.
        curveSettings.set.bBottom[0] = 1;
        curveSettings.set.bBottom[5] = 1;
        WriteFixedText(curveSettings.set.Note[0], "审核");
        WriteFixedText(curveSettings.info.Info[0], "张三");
        WriteFixedText(curveSettings.set.Note[5], "车间");
        WriteFixedText(curveSettings.info.Info[5], "二车间");
        circleSettings.printTime = kPrintTime;
        circleSettings.set.bTitle = 1;
        for (int& item : circleSettings.set.bTop) item = 1;
        circleSettings.set.bBottom[2] = 1;
        // The circle's title is given here, while the curve's is left unset and has to come out as
        // the default text.
        WriteFixedText(circleSettings.set.Title, "圆图曲线打印");
        WriteFixedText(circleSettings.set.Note[2], "审核");
        WriteFixedText(circleSettings.info.Info[2], "李四");
    }

    std::string PdfPath(const std::string& name) const {
        return std::string(std::getenv("XDG_DATA_HOME")) + "/" + name + ".pdf";
    }

    // Must run before painting starts, since QPrinter does not change its output while it is
    // active.
    static void UsePdf(QPrinter& printer, const std::string& path) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(path));
        printer.setPageSize(QPageSize(QPageSize::A4));
    }

    // Failures are reported without ending the test; the caller then gets whatever output there
    // was, and its own checks fail as well. The program's error text goes into the message.
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The text of every page, as pdftotext lays it out.
    static QStringList PdfPages(const std::string& path) {
        QStringList pages = Run(QStringLiteral("pdftotext"),
                                {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")})
                                .split(QLatin1Char('\f'));
        // A form feed ends each page, so two pages split into three parts, the last of them empty.
        // Only that one part is dropped, and a blank last page still counts as a page.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
        return pages;
    }

    // Page 1 as a picture among the test artifacts.
    static void KeepFirstPage(const std::string& path, const std::string& name) {
        // Creates missing parent directories too and succeeds when the directory already exists.
        QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
        const QString prefix = QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/") + QString::fromStdString(name);
        // With -singlefile pdftoppm adds no page number to the name, so the file is exactly the
        // prefix with ".png", which the check below relies on.
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"),
             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
             QString::fromStdString(path), prefix});
        EXPECT_TRUE(QFile::exists(prefix + QStringLiteral(".png")));
    }

    // The curve's printout as a PDF, its first page kept as a picture; the
    // text of every page.
    QStringList PrintCurvePdf(std::shared_ptr<const acquisition::CDataManager> shown, const CCurveCtrl& curve,
                              const std::string& name) {
        QPrinter printer(QPrinter::HighResolution);
        const std::string path = PdfPath(name);
        UsePdf(printer, path);
        EXPECT_TRUE(PrintCurve(printer, std::move(shown), curve.State(), curveSettings));
        // The file is read while the printer object still exists, so PrintCurve must have finished
        // painting by the time it returns.
        KeepFirstPage(path, "print_" + name);
        return PdfPages(path);
    }

    // The legend names each channel for which `named` holds once, no other.
    static void ExpectLegend(const QString& page, const std::function<bool(int channel)>& named) {
        // Runs over every slot, hidden ones included, so that a name too many fails just like a
        // missing one.
        for (int i = 0; i < kChannels; ++i) {
            const QString name = QStringLiteral("K%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(Count(page, name), named(i) ? 1 : 0) << name.toStdString();
        }
    }

    // Counts whole words only: the name may not follow a letter or digit, nor be followed by a
    // digit. K01 is therefore not found in K012, while a unit in brackets behind it does no harm.
    static int Count(const QString& text, const QString& word) {
        return static_cast<int>(text.count(QRegularExpression(
            QStringLiteral("(?<![A-Za-z0-9])") + QRegularExpression::escape(word) + QStringLiteral("(?![0-9])"))));
    }

    std::shared_ptr<acquisition::CDataManager> data;
    CurvePrintSettings curveSettings;
    CirclePrintSettings circleSettings;
};

TEST_F(PrintToPdf, DataListPagesListEveryShownChannelOnceWithTitleTagsAndPageNumbers) {
    CDataList list;
    list.resize(800, 500);
    list.SetDataManager(data);
    // Forty rows: one page per group of channels.
    list.State().SetTimeRange(kFirst, kFirst + 39 * kInterval);
    // The page count is worked out separately from the printing and later compared with the pages
    // in the PDF, so the two cannot drift apart.
    const int pages = ListPrintPageCount(*data, list.State());
    ASSERT_EQ(pages, 2);  // 30 shown channels: sixteen and fourteen

    QPrinter printer(QPrinter::HighResolution);
    const std::string path = PdfPath("list");
    UsePdf(printer, path);
    // The list has no settings of its own here; it prints with those of the curve.
    ASSERT_TRUE(PrintDataList(printer, *data, list.State(), curveSettings));
    KeepFirstPage(path, "print_list");

    const QStringList text = PdfPages(path);
    ASSERT_EQ(text.size(), pages);
    for (int page = 0; page < pages; ++page) {
        const QString& t = text[page];
        EXPECT_TRUE(t.contains(QStringLiteral("历史数据列表"))) << page;
        EXPECT_TRUE(t.contains(QStringLiteral("第%1页").arg(page + 1))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("打印时间:") +
                               QString::fromStdString(app_text::FormatDateTimeText(kPrintTime, false))))
            << page;
        EXPECT_TRUE(t.contains(QStringLiteral("设备名称:锅炉一号"))) << page;
        EXPECT_TRUE(t.contains(QStringLiteral("记录间隔:10 秒"))) << page;
        for (const char* tag : {"批号: A-17", "操作员: 王工", "炉号: 3", "班次: 夜"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(tag))) << tag;
        // Forty rows, numbered 1 .. 40, the first at the first record.
        EXPECT_TRUE(t.contains(QString::fromStdString(app_text::FormatDateTimeText(kFirst, false)))) << page;
        // The row number has to start its line and be followed by a space, or any 40 inside a time
        // or a value would do.
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\n\\s*40\\s")))) << page;
    }
    const QString all = text.join(QLatin1Char('\n'));
    for (int i = 0; i < kChannels; ++i) {
        const QString name = QStringLiteral("K%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // Counted over the joined pages, a shown channel must appear once, because it belongs to
        // one group and there is a single block of rows.
        EXPECT_EQ(Count(all, name), i % 4 == 1 ? 0 : 1) << name.toStdString();
    }
}

TEST_F(PrintToPdf, DataListPrintsOnlyThePrinterPageRange) {
    CDataList list;
    list.resize(800, 500);
    list.SetDataManager(data);
    list.State().SelectAll();
    // 1000 rows: 25 blocks of forty for each of two groups.
    ASSERT_EQ(ListPrintPageCount(*data, list.State()), 50);
    QPrinter printer(QPrinter::HighResolution);
    const std::string path = PdfPath("list_range");
    UsePdf(printer, path);
    // Pages 49 and 50 belong to block (49 - 1) / 2 = 24, counted from 0, which starts at row 24 *
    // 40 + 1 = 961. They are its two groups.
    printer.setFromTo(49, 50);
    ASSERT_TRUE(PrintDataList(printer, *data, list.State(), curveSettings));
    const QStringList text = PdfPages(path);
    // The file holds two pages, yet they carry the numbers 49 and 50: the numbering follows the
    // whole printout and not the selected range.
    ASSERT_EQ(text.size(), 2);
    EXPECT_TRUE(text[0].contains(QStringLiteral("第49页")));
    EXPECT_TRUE(text[1].contains(QStringLiteral("第50页")));
    // The last block: rows 961 .. 1000, the last at the last record.
    EXPECT_TRUE(text[1].contains(QString::fromStdString(app_text::FormatDateTimeText(kLast, false))));
    EXPECT_TRUE(text[1].contains(QRegularExpression(QStringLiteral("\\n\\s*1000\\s"))));
}

TEST_F(PrintToPdf, CurvePageShowsTitleHeaderLegendNotesAndTags) {
    CCurveCtrl curve;
    curve.resize(900, 500);
    curve.SetDataManager(data);
    curve.SelectAll();
    const QStringList text = PrintCurvePdf(data, curve, "curve");
    ASSERT_EQ(text.size(), 1);
    const QString& t = text[0];
    // Start and end are taken from the control's own state, so the page has to show the span that
    // is on the screen. The colons after notes and header items differ, and the texts are matched
    // as printed.
    for (const QString& item :
         {QStringLiteral("历史曲线打印"), QStringLiteral("设备名称:锅炉一号"),
          QStringLiteral("开始时间:") +
              QString::fromStdString(app_text::FormatDateTimeText(curve.State().plotStart(), false)),
          QStringLiteral("结束时间:") +
              QString::fromStdString(app_text::FormatDateTimeText(curve.State().plotEnd(), false)),
          QStringLiteral("记录间隔:10 秒"),
          QStringLiteral("打印时间:") + QString::fromStdString(app_text::FormatDateTimeText(kPrintTime, false)),
          QStringLiteral("审核: 张三"), QStringLiteral("车间: 二车间"), QStringLiteral("批号: A-17"),
          QStringLiteral("班次: 夜"), QStringLiteral("百分比")})
        EXPECT_TRUE(t.contains(item)) << item.toStdString() << "\n" << t.toStdString();
    // The legend leaves out the hidden slots, those with remainder 1.
    ExpectLegend(t, [](int channel) { return channel % 4 != 1; });
}

// The legend names the channels that draw a curve in the printed span, as the
// screen's cursor box names those with a value: not a channel whose value word
// is of no type the analyzer knows (no value anywhere), nor one whose values
// all lie outside the span.
TEST_F(PrintToPdf, CurveLegendNamesOnlyTheChannelsThatDrawACurve) {
    // Wraps FortyValues and silences two channels: 2 everywhere, and 6 from record 500 on. Channel
    // 6 thus has values in the file but none in the span printed below.
    const auto someSilent = [](int mode, double* value, double* fraction, int channel, uint64_t time) {
        const int state = FortyValues(mode, value, fraction, channel, time);
        const int64_t record = (static_cast<int64_t>(time) - kFirst) / kInterval;
        if (channel == 2 || (channel == 6 && record >= 500)) return kValueNone;
        return state;
    };
    CCurveCtrl curve;
    curve.resize(900, 500);
    const auto silent = Open(FillForty, someSilent);
    curve.SetDataManager(silent);
    // The span starts at record 600, a hundred records after the last value of channel 6.
    curve.SetTimeRange(kFirst + 600 * kInterval, kLast);
    // The control decides where the plot really starts. Were that before record 500, channel 6
    // would have a curve and the expectation below would be wrong.
    ASSERT_GE(curve.State().plotStart(), kFirst + 500 * kInterval);
    const QStringList text = PrintCurvePdf(silent, curve, "curve_legend");
    ASSERT_EQ(text.size(), 1);
    ExpectLegend(text[0], [](int channel) { return channel % 4 != 1 && channel != 2 && channel != 6; });
}

// Values far above and below the scale are cut at the plot's edges, as the
// screen cuts them; nothing of the curves reaches the margins or the scales.
TEST_F(PrintToPdf, CurveOutsideTheScaleStaysInsideThePlot) {
    // Channel 0 changes every hundred records between 250 and 60, so its line crosses the edge of
    // the plot again and again; the other channels stay at -80 throughout.
    const auto outside = [](int, double* value, double*, int channel, uint64_t time) {
        const auto t = static_cast<int64_t>(time);
        if (t < kFirst || t > kLast || (t - kFirst) % kInterval != 0) return kValueNone;
        const int64_t record = (t - kFirst) / kInterval;
        *value = channel == 0 ? (record % 200 < 100 ? 250 : 60) : -80;
        return kValueValid;
    };
    auto three = Open(FillThreeChannels, outside);
    CCurveCtrl curve;
    curve.resize(900, 500);
    curve.SetDataManager(three);
    curve.SelectAll();
    // The printable area inside a sheet with margins of 50 pixels, as a
    // printer's page lies on its paper: what goes past the area's edges
    // lands on the margins.
    const PageMetrics metrics{.width = 1485, .height = 1050, .k = 5};
    constexpr int kMargin = 50;
    // The sheet is 1585 by 1150 pixels, a margin of 50 on each side of the page.
    QImage page(metrics.width + 2 * kMargin, metrics.height + 2 * kMargin, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is saved and its pixels are read.
        QPainter painter(&page);
        // The origin is moved without setting a clip, so that anything drawn past the page stays
        // visible on the margin.
        painter.translate(kMargin, kMargin);
        PaintCurvePage(painter, metrics, three, curve.State(), curveSettings);
    }
    KeepPicture(page, "print_curve_outside_scale");
    // The layout is worked out a second time for the comparison. Its four tags and two shown
    // channels must be those of the painted file, because both change the footer and with it the
    // bottom of the plot.
    const CurvePageGeometry g = LayoutCurvePage(metrics, curveSettings.set, 4, 2, 0, 0);
    // Built from two corner points, the rectangle includes both of them, so a pixel on the plot's
    // edge counts as inside. The shift matches the painter's translation.
    const QRect plot = QRect(QPoint(g.L, g.Y0), QPoint(g.R, g.Yp)).translated(kMargin, kMargin);
    int inside = 0;
    int outsideThePlot = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = page.pixel(x, y);
            // The curves' pure red and green; the legend's squares are left out.
            const bool curvePixel = pixel == qRgb(255, 0, 0) || pixel == qRgb(0, 255, 0);
            // Pixels blended by smoothing have another colour and are not counted. Everything from
            // the footer down is skipped, since the legend's squares have the curves' colours.
            if (!curvePixel || y >= g.footerTop + kMargin) continue;
            (plot.contains(x, y) ? inside : outsideThePlot) += 1;
        }
    }
    // Without this the test would also pass on a page with no curves.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outsideThePlot, 0);
}

TEST_F(PrintToPdf, CirclePageShowsItsHeaderLinesNotesAndTags) {
    CCirculCtrl circle;
    circle.resize(700, 500);
    circle.SetDataManager(data);
    circle.Redraw();
    // The settings switch on three slots; the limit checked below has to be no smaller than this.
    ASSERT_EQ(circle.State().Channels().size(), 3u);
    int largest = 0;
    EXPECT_TRUE(CheckPrintChannels(*data, circle.State(), circleSettings, &largest));
    // The 48 lines lose two for the one note and five for the four tags, which gives 41. The three
    // channels fit easily.
    EXPECT_EQ(largest, 47 - 1 - 5);
    QPrinter printer(QPrinter::HighResolution);
    const std::string path = PdfPath("circle");
    UsePdf(printer, path);
    ASSERT_TRUE(PrintCircle(printer, *data, circle.State(), circleSettings));
    KeepFirstPage(path, "print_circle");
    const QStringList text = PdfPages(path);
    ASSERT_EQ(text.size(), 1);
    const QString& t = text[0];
    for (const QString& item : {QStringLiteral("圆图曲线打印"), QStringLiteral("设备名称: 锅炉一号"),
                                QStringLiteral("打印通道:"), QStringLiteral("K01[℃]"), QStringLiteral("K03[℃]"),
                                QStringLiteral("记录间隔: 10 秒"), QStringLiteral("数据数量: 1000"),
                                QStringLiteral("审核:李四"), QStringLiteral("批号:A-17"), QStringLiteral("[绝对时间]")})
        EXPECT_TRUE(t.contains(item)) << item.toStdString() << "\n" << t.toStdString();
}

TEST_F(PrintToPdf, PrintStyleDialogSavesBothPagesOnOkOnly) {
    {
        // The first dialog lives in its own block, changes a note and is cancelled, so that it is
        // gone before the stored settings are read.
        CSetPrintInfoDlg dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // An empty stored curve title opens as the default title.
        auto* title = dialog.CurvePage().findChild<QLineEdit*>(QStringLiteral("1138"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("历史曲线打印"));
        // Check box 1160 is 1158 + 2 and so switches the note at index 2, the one looked up in
        // bBottom and Note below.
        auto* note = dialog.CurvePage().findChild<QCheckBox*>(QStringLiteral("1160"));
        auto* noteEdit = dialog.CurvePage().findChild<QLineEdit*>(QStringLiteral("1141"));
        ASSERT_NE(note, nullptr);
        ASSERT_NE(noteEdit, nullptr);
        // The caption can be edited only while its note is switched on.
        EXPECT_FALSE(noteEdit->isEnabled());
        note->setChecked(true);
        EXPECT_TRUE(noteEdit->isEnabled());
        // The sample printout follows the page: the note appears on it.
        const QImage before = dialog.CurvePage().Sample().Picture();
        EXPECT_FALSE(before.isNull());
        noteEdit->setText(QStringLiteral("班长"));
        // `before` is a copy taken with the note on but its caption unset, so the difference comes
        // from the new text alone.
        EXPECT_NE(dialog.CurvePage().Sample().Picture(), before);
        int curvePixels = 0;
        // Taken after the caption was set, so the pixels counted belong to the sample that shows
        // it.
        const QImage& sample = dialog.CurvePage().Sample().Picture();
        for (int y = 0; y < sample.height(); ++y) {
            for (int x = 0; x < sample.width(); ++x)
                curvePixels += qRed(sample.pixel(x, y)) > 200 && qGreen(sample.pixel(x, y)) < 80;
        }
        EXPECT_GT(curvePixels, 100) << "the made-up file's first channel is drawn in red";
        KeepPicture(dialog.grab().toImage(), "print_style_curve");
        dialog.reject();
    }
    _tagCurvePrintInfoSet stored{};
    LoadCurvePrintInfoSet(&stored);
    EXPECT_EQ(stored.bBottom[2], 0);  // Cancel wrote nothing

    CSetPrintInfoDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The same change as in the cancelled dialog, this time followed by OK, so the two runs differ
    // only in how they end.
    dialog.CurvePage().findChild<QCheckBox*>(QStringLiteral("1160"))->setChecked(true);
    dialog.CurvePage().findChild<QLineEdit*>(QStringLiteral("1141"))->setText(QStringLiteral("班长"));
    dialog.CirclePage().findChild<QLineEdit*>(QStringLiteral("1138"))->clear();
    auto* tabs = dialog.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // The circle page is brought to the front so that the picture saved below shows it.
    tabs->setCurrentIndex(1);
    const QImage circleBefore = dialog.CirclePage().Sample().Picture();
    dialog.CirclePage().findChild<QCheckBox*>(QStringLiteral("1152"))->toggle();
    EXPECT_NE(dialog.CirclePage().Sample().Picture(), circleBefore);
    // The second toggle restores the box, so the picture shows the page as it was opened, apart
    // from the cleared title.
    dialog.CirclePage().findChild<QCheckBox*>(QStringLiteral("1152"))->toggle();
    KeepPicture(dialog.grab().toImage(), "print_style_circle");
    // Enter does not close the dialog.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // One OK stores both pages; the curve's and the circle's settings are then read back
    // separately.
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    LoadCurvePrintInfoSet(&stored);
    EXPECT_EQ(stored.bBottom[2], 1);
    EXPECT_EQ(FieldText(stored.Note[2]), "班长");
    // The default title that the page showed for an empty setting is stored as ordinary text on
    // OK.
    EXPECT_EQ(FieldText(stored.Title), "历史曲线打印");
    _tagCirclePrintInfoSet circle{};
    LoadCirclePrintInfoSet(&circle);
    // A cleared circle title stays empty in the settings and is not replaced by the default.
    EXPECT_EQ(circle.Title[0], '\0');
}

// A settings file that cannot be written: OK says which file and why, and the
// dialog stays.
TEST_F(PrintToPdf, PrintStyleDialogThatCannotSaveSaysSoAndStaysOpen) {
    std::vector<std::string> messages;
    // The hook collects the message instead of showing a box, which would wait for a click. It
    // refers to the local list, so the previous hook is put back at the end.
    const auto previous = views::dialogs::SetDialogMessageHook(
        [&messages](const std::string& text, const std::string&) { messages.push_back(text); });
    const std::filesystem::path config = app_settings::ConfigFilePath();
    // The file has to go first, as a directory cannot be created where a file of that name stands.
    std::filesystem::remove(config);
    // A directory at the path of the settings file makes writing fail with EISDIR. Unlike
    // withdrawn permissions, this also works for a user whom permissions do not stop.
    std::filesystem::create_directories(config);
    CSetPrintInfoDlg dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    // The window must stay visible and the result unset, so that the user's entries are not lost
    // with the failed save.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1u);
    // The expected text is built from the same path and error code, so both have to have reached
    // the message.
    EXPECT_EQ(messages[0], app_settings::SettingsNotWrittenText({config.string(), EISDIR}));
    // The directory is removed so that the settings path can be written again.
    std::filesystem::remove_all(config);
    views::dialogs::SetDialogMessageHook(previous);
}

TEST_F(PrintToPdf, HeaderTextDialogAsksForTheNotesSwitchedOnAndStoresTheRestEmpty) {
    _tagCurvePrintInfoSet set{};
    LoadCurvePrintInfoSet(&set);
    // With every note switched off there is nothing to ask for, and printing can go ahead without
    // this dialog.
    std::fill(std::begin(set.bBottom), std::end(set.bBottom), 0);
    EXPECT_TRUE(SaveCurvePrintInfoSet(&set));
    EXPECT_FALSE(AsksForPrintInfo(PrintInfoMode::Curve));
    set.bBottom[2] = 1;
    set.bBottom[6] = 1;
    WriteFixedText(set.Note[2], "审核");
    WriteFixedText(set.Note[6], "车间");
    ASSERT_TRUE(SaveCurvePrintInfoSet(&set));
    _tagPrintInfo old{};
    // Old text goes into every note, including those switched off, so that the check at the end
    // can tell emptied fields from ones that were empty before.
    for (auto& info : old.Info) WriteFixedText(info, "旧");
    ASSERT_TRUE(SaveCurvePrintInfo(&old));
    EXPECT_TRUE(AsksForPrintInfo(PrintInfoMode::Curve));

    CPrintInfoDlg dialog(PrintInfoMode::Curve);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
    // Only the switched-on notes at indices 2 and 6 get an edit field.
    ASSERT_EQ(edits.size(), 2);
    // From index 1 on, the field's id is 1073 plus the index: 1075 for index 2 and 1079 for index
    // 6.
    auto* third = dialog.findChild<QLineEdit*>(QStringLiteral("1075"));
    auto* seventh = dialog.findChild<QLineEdit*>(QStringLiteral("1079"));
    ASSERT_NE(third, nullptr);
    ASSERT_NE(seventh, nullptr);
    // The text stored last time is offered again as the starting value.
    EXPECT_EQ(third->text(), QStringLiteral("旧"));
    third->setText(QStringLiteral("张三"));
    seventh->setText(QStringLiteral("二车间"));
    KeepPicture(dialog.grab().toImage(), "print_info");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    _tagPrintInfo stored{};
    LoadCurvePrintInfo(&stored);
    // OK replaces the whole record: the two fields hold the new texts, and the old text of the ten
    // other notes is gone.
    for (int i = 0; i < kPrintNoteCount; ++i)
        EXPECT_EQ(FieldText(stored.Info[i]), i == 2 ? "张三" : i == 6 ? "二车间" : "") << i;
}

}  // namespace
}  // namespace views_test
