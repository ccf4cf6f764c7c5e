// F0 over a real history file, written by the family analyzers' own writer
// and read through the analyzer, against the python reference fed with the
// samples the analyzer gives; the same file's page printed to PDF shows that
// F0.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <cstdio>

#include "f0_reference.h"
#include "family_bench.h"
#include "history_folder_test.h"
#include "qt_test.h"
#include "text/common_texts.h"
#include "tools/sterilization/ster_page.h"
#include "tools/sterilization/ster_texts.h"
#include "views/print/print_texts.h"

namespace sterilization {
namespace {

// A whole minute, so records 60 s apart fall on whole minutes too.
constexpr int64_t kStart = 1'700'000'040;

// Writes a history file with the family's own writer and opens it through a manager, so the
// samples take the same way as those of a real recording. ReferenceF0 then hands them to the
// python script, which computes F0 apart from the C++ code.
class SterFile : public tools_testing::HistoryFolderSuite<testing_support::QtTest<>> {
protected:
    void SetUp() override {
        for (const app_text::TextTable& table : {app_text::CommonTexts(), views::print::PrintTexts(), SterTexts()}) {
            // The printed page takes its captions from these tables, so they are registered before
            // anything is drawn.
            ASSERT_TRUE(app_text::RegisterTextTable(table));
        }
        const std::string folder = plotparse_test::DataPath("run");
        const tools_testing::FileShape shape{"run." + pattern->Extension(), kStart, 60, 240, 2};
        ASSERT_TRUE(tools_testing::WriteFolder(*pattern, folder, {shape}));
        data = families->NewManager();
        ASSERT_TRUE(data->OpenFile(folder + "/" + shape.name));
        ASSERT_NE(data->Config(), nullptr);
    }

    // The python reference's F0 over the samples the analyzer reads.
    double ReferenceF0(const SterRequest& r, int width) const {
        std::map<int64_t, double> samples;
        // Begins one interval before the start, as LethalitySum does; otherwise the reference
        // would lack the first sample that the sum may count.
        for (int64_t t = r.start - r.interval; t <= r.end; t += r.interval) {
            double value = 0;
            double fraction = 0;
            // Asks the manager directly instead of through ChannelSamples, so a fault in that
            // reader would show as a difference. Times without a valid value are left out of the
            // map, as the sum adds nothing for them.
            if (data->GetNormalizedValue(0, &value, &fraction, 0, static_cast<uint64_t>(t)) == kValueValid) {
                samples[t] = value;
            }
        }
        return sterilization_test::ReferenceF0(r.td, r.z, r.interval, r.start, r.end, width, samples);
    }

    std::shared_ptr<acquisition::CDataManager> data;
};

TEST_F(SterFile, F0OfARecordedRunMatchesTheReferenceOnThePageAndInTheNumbers) {
    const _tagDevConfig& config = *data->Config();
    const _tagChnlInfo& channel = config.Chnl[0];
    SterReport report;
    report.data = data.get();
    report.channel = 0;
    report.printTime = kStart;
    // `td` keeps its default only until the sample at the start has been read below.
    report.request = {.start = kStart + 600,
                      .end = kStart + 10'800,
                      .firstRecord = config.FirstTime,
                      .lastRecord = config.LastTime,
                      .interval = config.RecordInterval,
                      .z = 10,
                      .fLow = 0,
                      .fHigh = 30,
                      .channelLow = channel.RangeLo,
                      .channelHigh = channel.RangeHi};
    // The reference temperature in the middle of what the run recorded, so
    // that F0 is neither nothing nor astronomical.
    double atStart = 0;
    ASSERT_TRUE(ChannelSamples(*data, 0)(report.request.start, &atStart));
    // The sample at the start then has exponent 0 and adds exactly one interval, which keeps F0
    // clear of zero.
    report.request.td = atStart;
    ASSERT_EQ(CheckRequest(report.request), SterRefusal::kNone);

    QPrinter printer(QPrinter::HighResolution);
    const std::string path = plotparse_test::DataPath("run.pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    ASSERT_TRUE(PrintSterReport(printer, report));
    // Measured after printing, so that the layout uses the page shape the printer was left with.
    const SterPageLayout page = SterPageLayout::For(printer.width(), printer.height());
    const SterCurves curves = ComputeCurves(report.request, page, ChannelSamples(*data, 0));
    const double expected = ReferenceF0(report.request, page.plotWidth);
    EXPECT_GT(expected, 0.01);
    // The tolerance is relative above one minute and absolute below it, since both sums gather
    // rounding errors in proportion to their size.
    EXPECT_NEAR(curves.f0, expected, 1e-9 * std::max(1.0, expected));

    QProcess text;
    text.start("pdftotext", {"-layout", QString::fromStdString(path), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    char f0[64];
    // Built from the python result, not from curves.f0, so the printed text is held against the
    // independent figure to two decimals.
    std::snprintf(f0, sizeof f0, "F0: %.2f min", expected);
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(f0)) << f0;
}

}  // namespace
}  // namespace sterilization
