// The live displays fed by a simulated ZM44744 through its family analyzer and
// the acquisition engine: the overall display's cell shows the simulator's
// value and turns to the alarm colours when the value crosses the high-high
// limit; the bar page draws the instrument's bars; the live curve follows the
// newest record until the user clicks into it.
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "acquisition/acquisition_texts.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "acquisition/port_list.h"
#include "descriptor_limit.h"
#include "family_bench.h"
#include "file_size_limit.h"
#include "qt_test.h"
#include "settings/config_settings.h"
#include "sim/models.h"
#include "sim/server.h"
#include "sim_link.h"
#include "test_host.h"
#include "text/common_texts.h"
#include "views/document/document_texts.h"
#include "views/document/taveric_doc.h"
#include "views/document/taveric_view.h"
#include "views/live/live_cells.h"
#include "views/live/page_strip.h"
#include "views/live/real_bar.h"
#include "views/live/view_all_disp.h"
#include "views/model/device_text.h"
#include "views/model/view_texts.h"
#include "views/widgets/chart_paint.h"
#include "views/widgets/curve_ctrl.h"
#include "views/widgets/curve_page.h"

namespace views_test {
namespace {

using acquisition::CModuleList;
using acquisition::CQZEquip;
using acquisition::CQZModule;
using acquisition_test::TestHost;

constexpr int kTemperatureChannel = 2;  // the simulator serves 253.4 'C there
constexpr uint16_t kTemperatureRegister = 101 + kTemperatureChannel;

class LiveDisplays : public testing_support::QtTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app_text::RegisterTextTable(app_text::CommonTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(views::ViewTexts()));
        ASSERT_TRUE(app_text::RegisterTextTable(views::DocumentTexts()));
        plotparse_test::UseFixedTimeZone();
        const sim::Model* model = sim::FindModel("ZM44744");
        ASSERT_NE(model, nullptr);
        model->configure(slave);
        server = sim::Server::StartTcp(slave);
        port = ports.AddPort(std::make_unique<CQZModule>(host, 1, "Line", 0, testing_support::LinkParamFor(*server)));
        ASSERT_NE(port, nullptr);
        const _tagEquipParam settings{
            .Addr = 1, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 100, .BKClr = 0x336699};
        port->AddDevice(std::make_unique<CQZEquip>(host, 1, "Boiler", 1, settings));
        instrument = port->FindDevice(1);
        ASSERT_EQ(port->Connect(0), 1);
        ASSERT_TRUE(host.RunUntil([&] { return !port->Connecting() && !port->TimerRunning(10); }));
        ASSERT_EQ(instrument->State(), acquisition::kStateConfigured);
        ASSERT_EQ(ports.ConnectOrStartAll(-1), 1);
        // Timer 20 takes the values the polls fetched.
        ASSERT_TRUE(host.RunUntil([&] { return instrument->FetchOkCount() >= 3; }));
        host.RunFor(1200);
    }

    void TearDown() override { ports.StopAll(-1, 0); }

    void SetTemperatureWord(uint16_t word) {
        slave.writeInput(kTemperatureRegister, {word});
        const int before = instrument->FetchOkCount();
        ASSERT_TRUE(host.RunUntil([&] { return instrument->FetchOkCount() >= before + 2; }));
        host.RunFor(1200);
    }

    const views::LiveCell* TemperatureCell(const std::vector<views::LiveCell>& cells) const {
        const _tagDevConfig& config = *instrument->Data()->Config();
        const std::string name = views::ChannelNameText(*instrument->Data(), config.Chnl[kTemperatureChannel].Name);
        for (const views::LiveCell& cell : cells) {
            if (cell.channelName == name) return &cell;
        }
        return nullptr;
    }

    plotparse_test::InstalledFamilies families;
    TestHost host{families.registry(), true};
    CModuleList ports{host.timers};
    sim::Slave slave{1};
    std::unique_ptr<sim::Server> server;
    CQZModule* port = nullptr;
    CQZEquip* instrument = nullptr;
};

TEST_F(LiveDisplays, TheOverallDisplayShowsTheSimulatorsValueAndTheAlarmColours) {
    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    const int shown = views::CountShownLiveChannels(ports);
    ASSERT_GT(shown, kTemperatureChannel);
    const views::ViewAllLayout layout(param, shown, 1, 1000, 700);
    std::vector<views::LiveCell> cells = views::LiveCellsOnPage(ports, layout, param, true);
    const views::LiveCell* cell = TemperatureCell(cells);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->valueText, "253.4");
    EXPECT_EQ(cell->instrumentName, "Boiler");
    EXPECT_FALSE(cell->colours.alarmed);
    EXPECT_EQ(cell->colours.background, 0x336699u) << "the instrument's own colour in multi-device mode";

    CViewAllDisp display(ports, true);
    display.resize(1000, 700);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    display.Redraw();
    const QRect slot(layout.Cell(cell->slot).left, layout.Cell(cell->slot).top, layout.Cell(cell->slot).Width(),
                     layout.Cell(cell->slot).Height());
    const QPoint inside = slot.topLeft() + QPoint(4, 4);
    EXPECT_EQ(display.Picture().pixelColor(inside), views::ColorRef(uint32_t{0x336699}));

    // The user gives the channel a high-high limit (as the file-information
    // dialog does), then the simulator crosses it.
    instrument->Data()->EditConfig([](_tagDevConfig& config) { config.Chnl[kTemperatureChannel].AlarmHH = 300.0; });
    SetTemperatureWord(30000);
    cells = views::LiveCellsOnPage(ports, layout, param, true);
    cell = TemperatureCell(cells);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->valueText, "3000.0");
    EXPECT_TRUE(cell->colours.alarmed);
    display.Redraw();
    EXPECT_EQ(display.Picture().pixelColor(inside), views::ColorRef(static_cast<uint32_t>(param.BKAlmClr)));
    display.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_overall_display.png"));
}

// Pixels of `colour` where a cell shows its total (left of its unit, under its value).
int TotalPixelsOf(const QImage& picture, const views::ViewAllLayout& layout, int slot, uint32_t colour) {
    const auto cell = layout.Cell(slot);
    const QColor wanted = views::ColorRef(colour);
    int count = 0;
    for (int y = cell.top + cell.Height() * 4 / 5 + 2; y < cell.top + cell.Height() - 3; ++y)
        for (int x = cell.left + 3; x < cell.left + cell.Width() * 2 / 3; ++x)
            count += picture.pixelColor(x, y) == wanted;
    return count;
}

// While the link is down the cells keep the last values and totals, marked
// as stale and drawn grey, and they are present again once the instrument
// answers.
TEST_F(LiveDisplays, AnInstrumentWhoseLinkIsDownShowsItsLastValuesAsStale) {
    instrument->Data()->EditConfig([](_tagDevConfig& config) { config.Accum[kTemperatureChannel].Enabled = 1; });
    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    const views::ViewAllLayout layout(param, views::CountShownLiveChannels(ports), 1, 1000, 700);
    const auto temperature = [&] {
        const std::vector<views::LiveCell> cells = views::LiveCellsOnPage(ports, layout, param, true);
        const views::LiveCell* cell = TemperatureCell(cells);
        return cell ? std::optional<views::LiveCell>(*cell) : std::nullopt;
    };
    ASSERT_TRUE(temperature());
    EXPECT_FALSE(temperature()->stale);
    ASSERT_FALSE(temperature()->accumulated.empty());
    const views::CellColours colours = temperature()->colours;
    ASSERT_NE(colours.text, colours.staleValue);
    CViewAllDisp display(ports, true);
    display.resize(1000, 700);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    display.Redraw();
    EXPECT_GT(TotalPixelsOf(display.Picture(), layout, temperature()->slot, colours.text), 0) << "a live total";
    EXPECT_EQ(TotalPixelsOf(display.Picture(), layout, temperature()->slot, colours.staleValue), 0);

    slave.setAddress(7);  // the instrument answers no more
    ASSERT_TRUE(host.RunUntil([&] { return instrument->CommStatus() == acquisition::kCommInterrupted; }));
    host.RunFor(1200);
    ASSERT_TRUE(temperature());
    EXPECT_TRUE(temperature()->stale);
    EXPECT_EQ(temperature()->valueText, "253.4");
    display.Redraw();
    // The total is as stale as the value: grey by the same rule.
    EXPECT_EQ(TotalPixelsOf(display.Picture(), layout, temperature()->slot, colours.text), 0);
    EXPECT_GT(TotalPixelsOf(display.Picture(), layout, temperature()->slot, colours.staleValue), 0);
    display.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_overall_display_stale.png"));

    slave.setAddress(1);
    ASSERT_TRUE(host.RunUntil([&] { return instrument->CommStatus() != acquisition::kCommInterrupted; }));
    EXPECT_FALSE(temperature()->stale);
}

// The disk of the live store fills up while the instrument answers: its row
// and the overall display say so once, with the file and the system's
// reason, while the values go on being shown; both say when records are
// written again.
TEST_F(LiveDisplays, RecordsThatCannotBeWrittenAreToldOnTheRowAndTheDisplay) {
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    const std::string store = instrument->Data()->Path();
    std::string told;
    CViewAllDisp display(ports, true);
    display.resize(1000, 700);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    {
        const testing_support::FileSizeLimit full(std::filesystem::file_size(store));
        ASSERT_TRUE(host.RunUntil([&] { return !instrument->StoreFaultText().empty(); }));
        told = instrument->StoreFaultText();
        // The fetch that found the fault tells it after it is readable: count
        // from the end of that fetch.
        const unsigned fetches = instrument->FetchCount();
        ASSERT_TRUE(host.RunUntil([&] { return instrument->FetchCount() > fetches; }));
        const int notices = host.deviceListNotices.load();
        host.RunFor(2500);
        EXPECT_EQ(host.deviceListNotices.load(), notices) << "told once, not at every record";
        EXPECT_EQ(instrument->StoreFaultText(), told);
        EXPECT_EQ(instrument->StatusText(), told) << "the row";
        EXPECT_NE(told.find(store), std::string::npos) << told;
        EXPECT_NE(told.find("文件过大"), std::string::npos) << told;
        EXPECT_EQ(views::LiveStoreFaults(ports, true), std::vector<std::string>{"Boiler：" + told});
        EXPECT_EQ(instrument->CommStatus(), acquisition::kCommNormal) << "the instrument answers";
        display.Redraw();
        EXPECT_EQ(display.Picture().pixelColor(3, 697), QColor(0xFF, 0xF4, 0xC0)) << "the strip under the cells";
    }
    // Saved once files of any size may be written again.
    QDir().mkpath(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR));
    display.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_overall_display_not_written.png"));
    ASSERT_TRUE(host.RunUntil([&] { return instrument->StoreFaultText().empty(); }));
    EXPECT_EQ(instrument->StatusText(), app_text::LoadString(acquisition::IDS_ACQUIRING));
    EXPECT_TRUE(views::LiveStoreFaults(ports, true).empty());
}

// The program has spent every descriptor it may open: the row names the
// store's file, the system's reason, how many descriptors are open and the
// limit, so that nobody looks for a fault of the disk or the device.
TEST_F(LiveDisplays, RecordsNotWrittenForWantOfDescriptorsSayHowManyAreOpen) {
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    std::string told;
    {
        const testing_support::NoDescriptorLeft spent;
        ASSERT_TRUE(host.RunUntil([&] { return !instrument->StoreFaultText().empty(); }));
        told = instrument->StoreFaultText();
    }
    EXPECT_NE(told.find(instrument->Data()->Path()), std::string::npos) << told;
    EXPECT_NE(told.find("本程序打开的文件过多"), std::string::npos) << told;
    EXPECT_NE(told.find("个文件，上限"), std::string::npos) << told;
    ASSERT_TRUE(host.RunUntil([&] { return instrument->StoreFaultText().empty(); }));
}

// Many instruments whose records cannot be written: the strip under the
// cells names the first few and counts the others, so that it stays readable.
TEST_F(LiveDisplays, ManyRecordFaultsAreCountedNotListed) {
    ASSERT_TRUE(app_text::RegisterTextTable(acquisition::AcquisitionTexts()));
    std::vector<std::unique_ptr<sim::Slave>> slaves;
    std::vector<sim::Slave*> line;
    for (uint8_t address = 1; address <= 4; ++address) {
        slaves.push_back(std::make_unique<sim::Slave>(address));
        sim::FindModel("ZM44744")->configure(*slaves.back());
        slaves.back()->setAddress(address);
        line.push_back(slaves.back().get());
    }
    const std::unique_ptr<sim::Server> lineServer = sim::Server::StartTcp(line);
    CQZModule* more =
        ports.AddPort(std::make_unique<CQZModule>(host, 2, "More", 0, testing_support::LinkParamFor(*lineServer)));
    for (int address = 1; address <= 4; ++address) {
        more->AddDevice(std::make_unique<CQZEquip>(
            host, address, "Kiln" + std::to_string(address), 2,
            _tagEquipParam{.Addr = address, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 100}));
    }
    ASSERT_EQ(more->Connect(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return !more->Connecting() && !more->TimerRunning(10); }));
    ASSERT_EQ(ports.ConnectOrStartAll(-1), 1);
    ASSERT_TRUE(host.RunUntil([&] { return more->FindDevice(4)->FetchOkCount() >= 2; }));
    std::vector<std::string> faults;
    {
        const testing_support::FileSizeLimit full(0);
        ASSERT_TRUE(host.RunUntil([&] {
            faults = views::LiveStoreFaults(ports, true);
            return faults.size() == views::kStoreFaultsListed + 1 && faults.back().find("另有 2 台") == 0;
        })) << (faults.empty() ? std::string() : faults.back());
    }
    EXPECT_EQ(faults[0].rfind("Boiler：", 0), 0u) << faults[0];
    EXPECT_EQ(faults.back(), "另有 2 台仪表的记录也未能写入。");
    more->Stop(acquisition::kSaveNone, 0);
}

// An instrument that was configured and has not answered since its start
// shows no totals it never gave: not "∑ 0.00", but as its values show.
TEST_F(LiveDisplays, TotalsOfAnInstrumentThatNeverAnsweredAreUnknown) {
    // A line-mate that answers keeps the silent meter's waits short.
    sim::Slave meterSlave{1};
    sim::Slave mateSlave{2};
    sim::FindModel("W54N74x")->configure(meterSlave);
    sim::FindModel("W54N74x")->configure(mateSlave);
    mateSlave.setAddress(2);
    const std::unique_ptr<sim::Server> meterServer =
        sim::Server::StartTcp(std::vector<sim::Slave*>{&meterSlave, &mateSlave});
    CQZModule* meterPort =
        ports.AddPort(std::make_unique<CQZModule>(host, 2, "Meters", 0, testing_support::LinkParamFor(*meterServer)));
    ASSERT_NE(meterPort, nullptr);
    meterPort->AddDevice(std::make_unique<CQZEquip>(
        host, 1, "Meter", 2, _tagEquipParam{.Addr = 1, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 100}));
    meterPort->AddDevice(std::make_unique<CQZEquip>(
        host, 2, "Mate", 2, _tagEquipParam{.Addr = 2, .BreakType = 0, .ReadInt = 1, .Status = 0, .ReadFrq = 100}));
    CQZEquip& meter = *meterPort->FindDevice(1);
    ASSERT_EQ(meterPort->Connect(0), 1);
    ASSERT_TRUE(host.RunUntil([&] { return !meterPort->Connecting() && !meterPort->TimerRunning(10); }));
    ASSERT_EQ(meter.State(), acquisition::kStateConfigured);
    meterSlave.setAddress(7);  // silent from the start
    ASSERT_EQ(ports.ConnectOrStartAll(-1), 1);
    ASSERT_TRUE(host.RunUntil([&] { return meter.FetchCount() >= 2; }));
    host.RunFor(1200);

    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    const auto meterTotals = [&] {
        const views::ViewAllLayout layout(param, views::CountShownLiveChannels(ports), 1, 1000, 700);
        std::vector<std::string> totals;
        for (const views::LiveCell& cell : views::LiveCellsOnPage(ports, layout, param, true)) {
            if (cell.instrumentName == "Meter" && !cell.accumulated.empty()) totals.push_back(cell.accumulated);
        }
        return totals;
    };
    ASSERT_FALSE(meterTotals().empty()) << "the meter accumulates";
    for (const std::string& total : meterTotals()) EXPECT_EQ(total, "∑ ");

    meterSlave.setAddress(1);
    ASSERT_TRUE(host.RunUntil([&] { return meter.FetchOkCount() >= 4; }));
    host.RunFor(1200);
    for (const std::string& total : meterTotals()) {
        EXPECT_NE(total, "∑ ");
        EXPECT_EQ(total.rfind("∑ ", 0), 0u) << total;
    }
}

// A narrow window: every value is drawn whole, in a smaller font, never cut
// at its cell's edges; a grid changed in Config.ini shows once the settings
// dialog hands it over, and no repaint for new values reads the file.
TEST_F(LiveDisplays, TheOverallDisplayFitsEveryValueAndTakesChangedSettings) {
    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    param.ValClr = 0x00FFFF;  // yellow: only the values are drawn in it
    ASSERT_TRUE(SaveViewAllParam(&param));
    CViewAllDisp display(ports, true);
    display.resize(400, 700);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    display.Redraw();
    const int shown = views::CountShownLiveChannels(ports);
    const views::ViewAllLayout layout(param, shown, 1, 400, 700);
    const QImage& picture = display.Picture();
    const QColor yellow = views::ColorRef(uint32_t{0x00FFFF});
    int cellsWithValues = 0;
    for (int slot = 0; slot < std::min(shown, layout.CellsPerPage()); ++slot) {
        const views::Rect cell = layout.Cell(slot);
        // The value's box: the cell inside its two frames, less two pixels a side.
        const int left = cell.left + 4;
        const int right = cell.right - 5;
        int first = INT32_MAX;
        int last = -1;
        for (int y = cell.top; y < cell.bottom; ++y) {
            for (int x = cell.left; x < cell.right; ++x) {
                if (picture.pixelColor(x, y) != yellow) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        if (last < 0) continue;
        ++cellsWithValues;
        EXPECT_GT(first, left) << "slot " << slot << " cut at its left";
        EXPECT_LT(last, right) << "slot " << slot << " cut at its right";
    }
    EXPECT_GT(cellsWithValues, 2);
    display.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_overall_display_narrow.png"));

    param.NumH = 2;
    param.NumV = 2;
    ASSERT_TRUE(SaveViewAllParam(&param));
    const int pages = display.PageCount();
    display.RefreshValues();
    const qint64 before = display.Picture().cacheKey();
    ASSERT_TRUE(QTest::qWaitFor([&] { return display.Picture().cacheKey() != before; }, 5000));
    EXPECT_EQ(display.PageCount(), pages) << "a repaint for new values takes no settings from the file";
    display.TakeSettings();
    EXPECT_EQ(display.PageCount(), (shown + 3) / 4);
    LoadViewAllParam(&param);
    param.NumH = param.NumV = 6;
    param.ValClr = 0xFFFFFF;
    ASSERT_TRUE(SaveViewAllParam(&param));
}

// One cell a page makes a page of every channel; in a narrow window the
// strip cannot hold their buttons, yet every page is reached with the keys,
// the strip's arrows, the wheel and the buttons.
TEST_F(LiveDisplays, EveryPageIsReachedWhenTheStripCannotHoldItsButtons) {
    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    param.NumH = param.NumV = 1;
    ASSERT_TRUE(SaveViewAllParam(&param));
    CViewAllDisp display(ports, true);
    display.resize(320, 400);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    display.setFocus();
    display.Redraw();
    const int pages = display.PageCount();
    ASSERT_EQ(pages, views::CountShownLiveChannels(ports));
    ASSERT_GE(pages, 4);
    const views::Rect area{0, 0, display.width(), views::kPageStripHeight};
    const auto strip = [&] { return views::PageStrip(area, pages, display.FirstShownPage()); };
    ASSERT_TRUE(strip().Scrolls());
    const int run = strip().Run();
    ASSERT_LT(run, pages);
    const auto centre = [](const views::Rect& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    const auto wheel = [&](QPoint at, int notches) {
        QWheelEvent event(at, display.mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&display, &event);
    };

    QTest::keyClick(&display, Qt::Key_End);
    EXPECT_EQ(display.CurrentPage(), pages);
    EXPECT_EQ(strip().LastShown(), pages) << "the last page's button is brought into the strip";
    QTest::keyClick(&display, Qt::Key_PageUp);
    EXPECT_EQ(display.CurrentPage(), pages - 1);
    QTest::keyClick(&display, Qt::Key_Home);
    EXPECT_EQ(display.CurrentPage(), 1);
    EXPECT_EQ(display.FirstShownPage(), 1);
    QTest::keyClick(&display, Qt::Key_PageDown);
    EXPECT_EQ(display.CurrentPage(), 2);
    QTest::keyClick(&display, Qt::Key_PageUp);
    QTest::keyClick(&display, Qt::Key_PageUp);
    EXPECT_EQ(display.CurrentPage(), 1) << "held at the first page";

    // The arrow scrolls the buttons a run at a time without turning the page.
    QTest::mouseClick(&display, Qt::LeftButton, {}, centre(strip().NextArrow()));
    EXPECT_EQ(display.FirstShownPage(), std::min(1 + run, pages - run + 1));
    EXPECT_EQ(display.CurrentPage(), 1);
    const int page = strip().LastShown();
    QTest::mouseClick(&display, Qt::LeftButton, {}, centre(strip().Button(page)));
    EXPECT_EQ(display.CurrentPage(), page);
    const int scrolled = display.FirstShownPage();
    QTest::mouseClick(&display, Qt::LeftButton, {}, centre(strip().PreviousArrow()));
    EXPECT_EQ(display.FirstShownPage(), std::max(1, scrolled - run));
    EXPECT_EQ(display.CurrentPage(), page);

    // The wheel: over the strip it scrolls the buttons, over the cells it
    // turns the pages, down to later ones.
    QTest::keyClick(&display, Qt::Key_Home);
    wheel(QPoint(display.width() / 2, views::kPageStripHeight / 2), 1);
    EXPECT_EQ(display.FirstShownPage(), 2);
    EXPECT_EQ(display.CurrentPage(), 1);
    wheel(QPoint(display.width() / 2, 200), 2);
    EXPECT_EQ(display.CurrentPage(), 3);
    wheel(QPoint(display.width() / 2, 200), -1);
    EXPECT_EQ(display.CurrentPage(), 2);
    wheel(QPoint(display.width() / 2, 200), 99);
    EXPECT_EQ(display.CurrentPage(), pages);
    display.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_overall_display_strip_scrolled.png"));

    LoadViewAllParam(&param);
    param.NumH = param.NumV = 6;
    ASSERT_TRUE(SaveViewAllParam(&param));
}

// A white background, chosen in the settings: the names, unit, total and
// value that would be white on it are drawn dark, and read.
TEST_F(LiveDisplays, TheCellsTextsReadOnAWhiteBackground) {
    _tagViewAllParam param{};
    LoadViewAllParam(&param);
    param.BKClr = 0xFFFFFF;
    param.ValClr = 0xFFFFFF;
    ASSERT_TRUE(SaveViewAllParam(&param));
    CViewAllDisp display(ports, false);
    display.resize(1000, 700);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    display.Redraw();
    const views::ViewAllLayout layout(param, views::CountShownLiveChannels(ports), 1, 1000, 700);
    const std::vector<views::LiveCell> cells = views::LiveCellsOnPage(ports, layout, param, false);
    // The first channel's unit is Latin ("mA"): every font draws it.
    const auto first = std::find_if(cells.begin(), cells.end(), [](const views::LiveCell& c) { return c.slot == 0; });
    ASSERT_NE(first, cells.end());
    const views::LiveCell* cell = &*first;
    ASSERT_FALSE(cell->unit.empty());
    const views::Rect box = layout.Cell(cell->slot).Deflated(3, 3);
    const int band = box.Height() / 5;
    // Dark pixels of each band of the cell: the name, the value, the unit.
    const auto darkIn = [&](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = box.left; x < box.right; ++x) dark += display.Picture().pixelColor(x, y).lightness() < 96;
        return dark;
    };
    EXPECT_EQ(display.Picture().pixelColor(box.left + 1, box.top + 1), QColor(Qt::white));
    EXPECT_GT(darkIn(box.top, box.top + band), 20) << "the channel's name";
    EXPECT_GT(darkIn(box.top + band, box.top + 4 * band), 100) << "the value";
    EXPECT_GT(darkIn(box.top + 4 * band, box.bottom), 10) << "the unit";
    display.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_overall_display_white.png"));

    LoadViewAllParam(&param);
    param.BKClr = 6052956;
    ASSERT_TRUE(SaveViewAllParam(&param));
}

// Counts the paints of a widget.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Many instruments' display timers each say that new values arrived, at
// their own moments of the second: the overall display repaints once per
// period for all of them, and not at all while it is hidden, catching up as
// it is shown.
TEST_F(LiveDisplays, ManyInstrumentsNoticesRepaintTheOverallDisplayOncePerPeriodAndNotWhileHidden) {
    CViewAllDisp display(ports, true);
    display.resize(1000, 700);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    QCoreApplication::processEvents();
    PaintCounter counter(display);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2500) {
        display.RefreshValues();
        QTest::qWait(10);
    }
    QTest::qWait(static_cast<int>(acquisition::kDisplayPeriodMs) + 200);  // the repaint still waiting
    const qint64 ran = clock.elapsed();
    EXPECT_GE(counter.paints, 2);
    EXPECT_LE(counter.paints, ran / acquisition::kDisplayPeriodMs + 1);

    display.hide();
    const qint64 shownPicture = display.Picture().cacheKey();
    counter.paints = 0;
    for (int notice = 0; notice < 15; ++notice) {
        display.RefreshValues();
        QTest::qWait(100);
    }
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(display.Picture().cacheKey(), shownPicture) << "nothing is drawn for a hidden display";
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display));
    EXPECT_TRUE(QTest::qWaitFor([&] { return display.Picture().cacheKey() != shownPicture; }, 5000))
        << "the values that came meanwhile are shown with the display";
}

TEST_F(LiveDisplays, TheBarPageDrawsTheShownChannels) {
    CRealBarDlg page;
    page.resize(900, 600);
    page.SetDataManager(instrument->Data());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.LiveRefresh();
    const _tagDevConfig& config = *instrument->Data()->Config();
    EXPECT_EQ(page.Bar().ShownCount(), static_cast<int>(views::BarDisplayIndex(config).size()));
    const QColor colour = views::ColorRef(config.Chnl[kTemperatureChannel].Clr);
    int pixels = 0;
    const QImage& picture = page.Bar().Picture();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) pixels += picture.pixelColor(x, y) == colour;
    }
    EXPECT_GT(pixels, 50) << "the temperature's bar fills part of its box";
    page.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_bar_page.png"));

    // Each text's line fits the place the page gives it, at every size and in
    // whatever font the machine resolves: the limits their strips, the value
    // its rectangle below the low limit.
    for (const QSize size : {QSize(900, 600), QSize(1600, 1000), QSize(640, 400), QSize(420, 300)}) {
        page.resize(size);
        page.LiveRefresh();
        const QImage& drawn = page.Bar().Picture();
        const QFontMetrics base(BarFont(views::BarFontHeight(page.Bar().Grid(), drawn.width(), drawn.height())),
                                &drawn);
        const std::vector<views::BarCell> cells = page.Bar().Cells();
        ASSERT_FALSE(cells.empty());
        const auto fits = [&](const QFontMetrics& metrics, const views::Rect& place, Qt::Alignment vertical,
                              const QString& text) {
            const QRect box(place.left, place.top, place.Width(), place.Height());
            const QRect line = metrics.boundingRect(box, Qt::AlignHCenter | vertical | Qt::TextSingleLine, text);
            EXPECT_TRUE(line.top() >= box.top() && line.bottom() <= box.bottom())
                << text.toStdString() << " at " << size.width() << "x" << size.height() << ": line " << line.top()
                << ".." << line.bottom() << ", place " << box.top() << ".." << box.bottom();
        };
        for (const views::BarCell& cell : cells) {
            fits(base, cell.highStrip, Qt::AlignBottom, QStringLiteral("[ 150.0 ]"));
            fits(base, cell.lowStrip, Qt::AlignTop, QStringLiteral("[ -50.0 ]"));
            fits(QFontMetrics(BarValueFont(cell), &drawn), cell.valueRect, Qt::AlignVCenter, QStringLiteral("-123.4"));
            EXPECT_LE(cell.lowStrip.bottom, cell.valueRect.top);
            EXPECT_GT(cell.valueFontHeight, 0);
        }
        page.grab().save(
            QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_bar_page_%1x%2.png").arg(size.width()).arg(size.height()));
    }
}

TEST_F(LiveDisplays, TheLiveViewHasFourTabsAndItsCurveFollowsUntilTheUserClicks) {
    auto document = std::make_shared<CTavericDoc>(families.registry());
    CTavericView view(document);
    view.resize(900, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(document->OnNewDocument());
    document->AttachLiveData(instrument->Data(), instrument);
    ASSERT_EQ(view.PageCount(), 4);
    EXPECT_EQ(view.Tabs().tabText(3).toStdString(), "棒图显示");

    CCurveCtrl& chart = view.CurvePage()->Chart();
    const auto refresh = [&] {
        host.RunFor(1100);
        document->RefreshViews();
        // The pages redraw when the posted refresh arrives, not inside the call.
        QCoreApplication::processEvents();
    };
    refresh();
    refresh();
    const views::Time last = instrument->Data()->Config()->LastTime;
    EXPECT_EQ(chart.State().plotEnd(), last);
    EXPECT_EQ(chart.GetCursorTime(), last) << "the cursor follows the newest record";

    const views::Rect& plot = chart.State().Layout().plot;
    QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(plot.left + plot.Width() / 2, plot.top + plot.Height() / 2));
    const views::Time clicked = chart.GetCursorTime();
    EXPECT_LT(clicked, last);
    refresh();
    refresh();
    const views::Time newest = instrument->Data()->Config()->LastTime;
    EXPECT_GT(newest, last);
    EXPECT_EQ(chart.State().plotEnd(), newest) << "the plot goes on with the records";
    EXPECT_EQ(chart.GetCursorTime(), clicked) << "the cursor stays where the user put it";
    view.grab().save(QStringLiteral(TAVERIC_TEST_ARTIFACT_DIR "/live_curve_tab.png"));
}

// Only the page of a live view that is on the screen redraws for new values;
// a page off the screen (another tab, or the view's window minimised) takes
// the newest values as it is shown.
TEST_F(LiveDisplays, OnlyTheLiveViewsPageOnTheScreenRedrawsAndTheOthersCatchUpWhenShown) {
    auto document = std::make_shared<CTavericDoc>(families.registry());
    QMdiArea area;
    auto* view = new CTavericView(document);
    QMdiSubWindow* child = area.addSubWindow(view);
    area.resize(1000, 700);
    area.show();
    child->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    ASSERT_TRUE(document->OnNewDocument());
    document->AttachLiveData(instrument->Data(), instrument);
    const CCurveCtrl& chart = view->CurvePage()->Chart();
    const auto refresh = [&] {
        host.RunFor(1100);
        document->RefreshViews();
        QCoreApplication::processEvents();
    };
    const auto newest = [&] { return instrument->Data()->Config()->LastTime; };
    refresh();
    ASSERT_EQ(chart.State().plotEnd(), newest());

    view->SelectPage(3);  // the bar graph
    const views::Time left = chart.State().plotEnd();
    refresh();
    refresh();
    ASSERT_GT(newest(), left);
    EXPECT_EQ(chart.State().plotEnd(), left) << "the curve off the screen did not redraw";
    view->SelectPage(0);
    EXPECT_EQ(chart.State().plotEnd(), newest()) << "the curve shows the newest values as it comes back";

    child->showMinimized();
    QCoreApplication::processEvents();
    const views::Time minimised = chart.State().plotEnd();
    refresh();
    refresh();
    EXPECT_EQ(chart.State().plotEnd(), minimised) << "a minimised view draws nothing";
    child->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_EQ(chart.State().plotEnd(), newest());
}

}  // namespace
}  // namespace views_test
