// The device list drawn from a fixture list and checked where its colours and
// sizes are fixed, with its menus greyed from the states.
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>
#include <filesystem>

#include "acquisition/analyzer_registry.h"
#include "acquisition/instrument.h"
#include "acquisition/port_list.h"
#include "acquisition/port_list_loader.h"
#include "devices/core/device_edits.h"
#include "devices/core/device_texts.h"
#include "devices/core/pane_model.h"
#include "devices/pane/block_painter.h"
#include "devices/pane/device_list_item.h"
#include "devices/pane/device_list_pane.h"
#include "qt_test_support.h"
#include "recording_prompt.h"
#include "temp_folder.h"
#include "test_host.h"

namespace {

using namespace devices;
using acquisition::kStateAcquiring;
using acquisition::kStateConfigured;
using acquisition::kStateConnecting;
using acquisition::kStateFailed;
using acquisition::kStateIdle;

// Five ports with ids 1 to 5, put straight into the port list and not into the database, so the
// pane is drawn from the list's objects alone. The constructor's body may use the members declared
// below it, because they are built before the body runs.
class PaneTest : public frame_test::QtTest {
protected:
    PaneTest() {
        EXPECT_TRUE(db.CreateDeviceDatabase());
        // Ports in every state; the first holds an instrument of each kind.
        const int portStates[] = {kStateIdle, kStateConnecting, kStateConfigured, kStateAcquiring, kStateFailed};
        for (int i = 0; i < 5; ++i) {
            device_db::PortEntry entry;
            entry.port.id = i + 1;
            entry.port.name = "端口" + std::to_string(i + 1);
            entry.port.param.Baudrate = 9600;
            if (i == 0) {
                entry.equips = {{.id = 1, .name = "idle", .portId = 1, .addr = 1},
                                {.id = 2, .name = "configured", .portId = 1, .addr = 2},
                                {.id = 3, .name = "disabled", .portId = 1, .addr = 3, .status = 1},
                                {.id = 4, .name = "identifying", .portId = 1, .addr = 4}};
            }
            std::vector<acquisition::SkippedRow> skipped;
            acquisition::LoadPort(list, host, entry, skipped);
            // The states are set by hand after loading, so no port opens a link. Ports are found
            // by id, which is one more than the pane's item index: Items()[3] is port 4, the
            // acquiring one.
            list.FindPort(i + 1)->_nState = portStates[i];
        }
        acquisition::CQZModule* first = list.FindPort(1);
        first->FindDevice(2)->_nState = kStateConfigured;
        first->FindDevice(4)->_nState = kStateConnecting;
        // The progress belongs to the connecting instrument in the fourth row, which is then drawn
        // with a bar of 40 %.
        first->FindDevice(4)->_nProgress = 40;
    }
    // The ports go back to idle before the list is destroyed, as a destructor's body runs ahead of
    // the members' own. Nothing is really running behind the states set above, so the list should
    // not be taken down as if it were.
    ~PaneTest() override {
        list.ForEachPort([](acquisition::CQZModule& port) { port._nState = kStateIdle; });
    }

    // QImage::pixel returns the alpha in the top byte; it is masked off so that the value compares
    // with the plain RGB colour constants.
    static uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

    // The order matters: list uses host, and edits holds on to db, list and host, so each must
    // stand after what it is built from.
    testing_support::TempFolder folder{"device-pane"};
    device_db::CDeviceDatabase db{folder.path() + "/EquipList.VLB"};
    acquisition::CAnalyzerRegistry registry;
    acquisition_test::TestHost host{registry, true};
    acquisition::CModuleList list{host.timers};
    DeviceEdits edits{db, list, host};
    text_test::RecordingPrompt prompt;
};

TEST_F(PaneTest, BlocksAreDrawnWithTheirColoursAndSizes) {
    CDevListDlg pane(list, edits, {});
    pane.resize(320, 900);
    pane.show();
    // Lays the blocks out now, so that the positions and heights read below do not depend on when
    // the event loop gets to it.
    pane.LayoutItems();
    ASSERT_EQ(pane.Items().size(), 5u);
    CDevListItem* first = pane.Items()[0];
    EXPECT_EQ(first->height(), 250) << "a port row and four instrument rows";
    EXPECT_EQ(pane.Items()[1]->y(), 250);
    const QImage image = first->grab().toImage();
    const int w = image.width();
    // The pictures are kept for looking at. The results of the saves are not checked, so a picture
    // that cannot be written does not fail the test.
    std::filesystem::create_directories(TAVERIC_TEST_ARTIFACT_DIR);
    image.save(TAVERIC_TEST_ARTIFACT_DIR "/pane_block.png");
    pane.grab().save(TAVERIC_TEST_ARTIFACT_DIR "/pane.png");

    // The corners show which way a frame is shaded. The port block is dark at the top left and
    // light at the bottom right; the instrument rows, checked further down, are the other way
    // round.
    EXPECT_EQ(Rgb(image, 0, 0), kFrameDark);
    EXPECT_EQ(Rgb(image, w - 1, 49), kFrameLight);
    EXPECT_EQ(Rgb(image, 2, 2), kFrameLight) << "the inner frame";
    // Sampled near the right and bottom edges, where the background has to show. A layout that
    // draws text or a mark there would need another point.
    EXPECT_EQ(Rgb(image, w - 10, 45), kPortBackground);
    const int rows[] = {50, 100, 150, 200};
    EXPECT_EQ(Rgb(image, w - 10, rows[0] + 45), kInstrumentAttention) << "idle: yellow";
    EXPECT_EQ(Rgb(image, w - 10, rows[1] + 45), kInstrumentBase) << "configured";
    EXPECT_EQ(Rgb(image, w - 10, rows[2] + 45), kInstrumentBase) << "disabled";
    // Taken 5 pixels inside the end of the bar: for a row 320 wide the bar ends at 128 and the
    // sample is at 123. The next check looks beyond that end.
    EXPECT_EQ(Rgb(image, ProgressWidth(w, 40) - 5, rows[3] + 45), kProgressColour) << "40 % drawn";
    EXPECT_EQ(Rgb(image, w - 10, rows[3] + 45), kInstrumentBase) << "and no further";
    EXPECT_EQ(Rgb(image, 1, rows[0] + 1), kFrameLight);
    EXPECT_EQ(Rgb(image, w - 2, rows[0] + 48), kFrameDark);

    // Collapsing leaves the port rows alone.
    pane.SetAllPortsExpanded(0);
    EXPECT_EQ(first->height(), 50);
    // With every block down to 50, the fifth starts at 4 x 50 = 200.
    EXPECT_EQ(pane.Items()[4]->y(), 200);
}

TEST_F(PaneTest, ATextLongerThanItsRowIsCutAndWholeInTheRowsTooltip) {
    const acquisition::CQZModule& port = *list.FindPort(1);
    ASSERT_EQ(port.StatusText(), "") << "an idle port's row has one line";
    const QString portRow = QString::fromStdString(port.Name() + "[" + port.LinkIdentity() + "]");
    // The second argument is the row, -1 for the port and from 0 for instruments; the third is the
    // width in pixels the text has to fit. At 60 it is cut and the whole text comes back, at 2000
    // nothing does.
    EXPECT_EQ(CutRowText(port, -1, 60), portRow);
    EXPECT_EQ(CutRowText(port, -1, 2000), "") << "it fits: no tooltip";
    // Row 2 is the third instrument. Its row has two lines, and the tooltip joins them with a line
    // break.
    EXPECT_EQ(CutRowText(port, 2, 60),
              QString("disabled[3]\n") + QString::fromStdString(app_text::LoadString(IDS_DEVICE_DISABLED)));
    EXPECT_EQ(CutRowText(port, 9, 60), "") << "no such instrument";

    CDevListDlg pane(list, edits, {});
    pane.resize(90, 900);
    pane.show();
    pane.LayoutItems();
    CDevListItem* item = pane.Items()[0];
    // Sent directly instead of waiting for the mouse to rest. A y of 10 lies in the port row, so
    // the tooltip has to be that of row -1 at the item's real width.
    QHelpEvent overPort(QEvent::ToolTip, QPoint(10, 10), item->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(item, &overPort);
    EXPECT_EQ(QToolTip::text(), CutRowText(port, -1, item->width()));
    EXPECT_FALSE(QToolTip::text().isEmpty());
    // The tooltip belongs to the whole application, so it is taken down here and not left for a
    // later test to find.
    QToolTip::hideText();
}

TEST_F(PaneTest, ScrollingStaysWithinTheBlocks) {
    CDevListDlg pane(list, edits, {});
    pane.resize(320, 300);
    pane.show();
    pane.LayoutItems();  // 250 + 4 x 50 = 450 high in 300
    auto* bar = pane.findChild<QScrollBar*>("scrollBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 150);
    // The scroll bar itself lowers 1000 to its maximum of 150, and the first block then starts 150
    // above the pane's top edge.
    bar->setValue(1000);
    EXPECT_EQ(pane.ScrollOffset(), 150);
    EXPECT_EQ(pane.Items()[0]->y(), -150);
    pane.resize(320, 800);
    pane.LayoutItems();
    EXPECT_EQ(pane.ScrollOffset(), 0) << "everything fits";
}

TEST_F(PaneTest, MenusAreGreyedFromTheStates) {
    CDevListDlg pane(list, edits, {});
    pane.LayoutItems();
    CDevListItem* acquiring = pane.Items()[3];
    QMenu portMenu;
    acquiring->BuildPortMenu(portMenu);
    // An action's object name is its command id, which ties what the menu shows to what PortGreyed
    // reports.
    for (QAction* action : portMenu.actions()) {
        const int id = action->objectName().toInt();
        EXPECT_EQ(action->isEnabled(), !acquiring->PortGreyed().contains(id)) << id;
    }
    // Checked on its own as well: the loop above would still pass if PortGreyed and the menu were
    // wrong in the same way.
    EXPECT_FALSE(portMenu.findChild<QAction*>(QString::number(kCmdDeletePort))->isEnabled());
    // The rows' menus word the start their own way, the stop as the main menu without its shortcut.
    EXPECT_EQ(portMenu.findChild<QAction*>(QString::number(app_text::kCmdRealTime))->text(), "开始实时采集(&R)");
    EXPECT_EQ(portMenu.findChild<QAction*>(QString::number(app_text::kCmdStopRealTime))->text(), "停止实时采集(&S)");

    // The first port is idle: deleting its configured instrument asks first.
    CDevListItem* first = pane.Items()[0];
    // The answer has to be queued before the command runs, because the question is asked and
    // answered inside it.
    prompt.answers = {app_text::PromptAnswer::Cancel};
    // The 1 is the row, not the id: the second row holds the instrument with id 2, which is the
    // one looked up next.
    first->RunInstrumentCommand(kCmdDeleteDevice, 1);
    EXPECT_NE(list.FindPort(1)->FindDevice(2), nullptr) << "Cancel keeps it";
    EXPECT_EQ(prompt.asked.back(), "是否确定删除该设备？");
}

// A start from a port's or an instrument's own menu is the program's start
// (its save folders, its open-files budget, its messages), never one of the
// pane's own; without it the command is greyed.
TEST_F(PaneTest, MenuStartsAreTheProgramsStarts) {
    std::vector<std::pair<int, int>> started;
    PaneHooks hooks;
    // Records the request and starts nothing, so a change of the port's state could come only from
    // the pane itself.
    hooks.start = [&started](int portId, int target) { started.emplace_back(portId, target); };
    CDevListDlg pane(list, edits, hooks);
    pane.LayoutItems();
    CDevListItem* first = pane.Items()[0];
    first->RunPortCommand(app_text::kCmdRealTime);
    first->RunInstrumentCommand(app_text::kCmdRealTime, 1);
    // The port's menu asks for every instrument of port 1. The instrument's menu names a single
    // one, and its row 1 has been turned into id 2 on the way.
    EXPECT_EQ(started,
              (std::vector<std::pair<int, int>>{{1, acquisition::kAllInstruments}, {1, acquisition::TargetOf(2)}}));
    EXPECT_EQ(list.FindPort(1)->State(), kStateIdle) << "the pane starts nothing itself";

    // The same list with no start hook. Port 1 is idle and its second instrument configured,
    // states in which starting is otherwise allowed, so the missing hook is what greys it.
    CDevListDlg bare(list, edits, {});
    bare.LayoutItems();
    EXPECT_TRUE(bare.Items()[0]->PortGreyed().contains(app_text::kCmdRealTime));
    EXPECT_TRUE(bare.Items()[0]->InstrumentGreyed(1).contains(app_text::kCmdRealTime));
}

}  // namespace
