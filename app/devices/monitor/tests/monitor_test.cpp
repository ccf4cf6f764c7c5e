// The communication monitor without its window: every frame a writer hands
// the queue arrives once and in order while the monitor takes lines, a real
// link's exchange becomes a sent and a received line, the table follows its
// run state, and the CSV export is read back by an independent reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "devices/monitor/monitor_table.h"
#include "modbus_r.h"
#include "platform/folders.h"
#include "sim/server.h"
#include "sim_link.h"

namespace devices {
namespace {

namespace fs = std::filesystem;

// The frame only points at the caller's bytes, so they must live until OnFrame returns; by then
// the queue has turned them into text.
wirelink::TrafficFrame Frame(const uint8_t* bytes, size_t size, bool sent) {
    return {sent ? wirelink::TrafficDirection::kSent : wirelink::TrafficDirection::kReceived,
            std::chrono::system_clock::now(),
            bytes,
            size,
            0,
            2,
            static_cast<int>(size),
            nullptr};
}

// The queue and table use their default bound here, which has to hold all 100000 lines: one
// dropped line would leave the row count short.
TEST(TrafficQueue, AHundredThousandFramesArriveOnceAndInOrderWhileTheMonitorReads) {
    constexpr uint32_t kFrames = 100000;
    auto queue = std::make_shared<TrafficQueue>();
    MonitorTable table(queue);
    table.Start();
    std::thread writer([&] {
        for (uint32_t n = 0; n < kFrames; ++n) {
            // Each frame carries its own index, high byte first, so the text of a row tells which
            // frame it came from: 258 becomes "00 00 01 02".
            const uint8_t bytes[4] = {static_cast<uint8_t>(n >> 24), static_cast<uint8_t>(n >> 16),
                                      static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
            queue->OnFrame(Frame(bytes, sizeof bytes, n % 2 == 0));
        }
    });
    // If lines get lost the count is never reached; the deadline then ends the loop and the check
    // below fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (table.Rows().size() < kFrames && std::chrono::steady_clock::now() < deadline) {
        if (table.Poll() == 0) std::this_thread::yield();
    }
    // The join comes before the first ASSERT, which returns on failure and would destroy a
    // joinable thread. The Poll after it collects what was queued after the loop gave up.
    writer.join();
    table.Poll();
    ASSERT_EQ(table.Rows().size(), kFrames);
    for (uint32_t n = 0; n < kFrames; ++n) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%02X %02X %02X %02X", n >> 24, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
        const MonitorRow& row = table.Rows()[n];
        ASSERT_EQ(row.line.data, hex) << n;
        ASSERT_EQ(row.number, " " + std::to_string(n + 1));
        ASSERT_EQ(row.line.sent, n % 2 == 0);
    }
}

TEST(TrafficQueue, ALinksExchangeIsASentAndAReceivedLine) {
    sim::Slave slave(1);
    slave.writeHolding(0, {0x1234});
    const auto server = sim::Server::StartTcp(slave);
    auto queue = std::make_shared<TrafficQueue>();
    CModbusR::SetTrafficObserver(queue);
    CModbusR link;
    testing_support::OpenLinkTo(link, *server);
    const uint8_t request[] = {1, 3, 0, 0, 0, 1};
    uint8_t reply[16];
    ASSERT_GT(link.WriteComm(request, sizeof request), 0);
    // The five bytes are unit 1, function 3, the byte count 2 and the register's 12 34.
    ASSERT_EQ(link.ReadComm(reply, sizeof reply), 5);
    // Ends the reporting, so that links opened by later tests do not write to this queue.
    CModbusR::SetTrafficObserver(nullptr);
    const std::vector<TrafficLine> lines = queue->Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].state, "Send");
    EXPECT_TRUE(lines[0].sent);
    // MBAP header (transaction, protocol, length, unit) then the frame.
    EXPECT_EQ(lines[0].data.substr(6), "00 00 00 06 01 03 00 00 00 01");
    EXPECT_EQ(lines[1].state, "Receive");
    // substr(6) skips the two transaction bytes, three characters each with their blanks, whose
    // value is left open here. The length 00 05 counts the bytes from the unit on: 01 03 02 12 34.
    EXPECT_EQ(lines[1].data.substr(6), "00 00 00 05 01 03 02 12 34");
    // The time itself varies, so only its length of 23 characters is checked.
    EXPECT_EQ(lines[1].time.size(), std::string("2026-03-15 10:20:30.123").size());
}

TEST(MonitorTable, PauseKeepsStopDropsAndAStartAfterAStopEmptiesTheTable) {
    auto queue = std::make_shared<TrafficQueue>();
    MonitorTable table(queue);
    const uint8_t byte = 0x41;
    const auto push = [&] { queue->OnFrame(Frame(&byte, 1, true)); };
    push();
    EXPECT_EQ(table.Poll(), 0u);  // created stopped
    table.Start();
    EXPECT_EQ(table.Poll(), 0u);  // what waited before the start is dropped
    push();
    EXPECT_EQ(table.Poll(), 1u);
    table.Pause();
    push();
    EXPECT_EQ(table.Poll(), 0u);
    table.Start();  // from pause: rows kept, but the start drops the backlog as a restart does
    push();
    EXPECT_EQ(table.Poll(), 1u);
    EXPECT_EQ(table.Rows().size(), 2u);
    // Numbers count rows, not frames: this is the fourth frame pushed, but the first was dropped
    // while stopped and the third by the start after the pause.
    EXPECT_EQ(table.Rows()[1].number, " 2");
    table.Stop();
    push();
    EXPECT_EQ(table.Poll(), 0u);
    // A stop leaves the rows to be read or exported; the next start is what clears them.
    EXPECT_EQ(table.Rows().size(), 2u);
    table.Start();
    EXPECT_TRUE(table.Rows().empty());
}

// A monitor left running for months keeps the newest rows up to its bound,
// each with its number in the run; a paused one keeps the newest waiting lines.
TEST(MonitorTable, KeepsTheNewestRowsUpToItsBound) {
    constexpr size_t kLimit = 100;
    auto queue = std::make_shared<TrafficQueue>(kLimit);
    MonitorTable table(queue, kLimit);
    table.Start();
    for (uint32_t n = 1; n <= 1000; ++n) {
        const uint8_t byte = static_cast<uint8_t>(n);
        queue->OnFrame(Frame(&byte, 1, true));
        // Up to seven lines join the table at once. The last Poll in the loop comes at frame 994,
        // so six lines are left for the one after it.
        if (n % 7 == 0) table.Poll();
        ASSERT_LE(table.Rows().size(), kLimit);
    }
    table.Poll();
    ASSERT_FALSE(table.Rows().empty());
    EXPECT_EQ(table.Rows().back().number, " 1000");
    // The numbers run without a gap to 1000, so with 95 rows left the first would be " 906".
    EXPECT_EQ(table.Rows().front().number, " " + std::to_string(1000 - table.Rows().size() + 1));
    EXPECT_EQ(table.Dropped() + table.Rows().size(), 1000u);
    // Trimming may remove more than the excess at one go; for a bound of 100 at least 90 rows must
    // remain.
    EXPECT_GE(table.Rows().size(), kLimit - kLimit / 10);

    table.Pause();
    for (uint32_t n = 0; n < 1000; ++n) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n)};
        queue->OnFrame(Frame(bytes, 2, false));
    }
    // Taken from the queue directly, because Poll returns nothing while the table is paused.
    const std::vector<TrafficLine> waiting = queue->Take();
    ASSERT_LE(waiting.size(), kLimit);
    // The last index is 999, which is 0x03E7, so the newest line survived the trimming.
    EXPECT_EQ(waiting.back().data, "03 E7");
}

class Export : public ::testing::Test {
protected:
    // The file as Python's csv module reads it (code page 936), each field
    // between "|" and each row on a line.
    static std::string ReadBack(const std::string& path) {
        // strip() removes the blank in front of each field. The ", " after the last column reads
        // as one more, empty field, which is why every expected row ends in "|".
        const std::string script =
            "import csv,sys\n"
            "with open(sys.argv[1], newline='', encoding='gbk') as f:\n"
            "    for row in csv.reader(f):\n"
            "        sys.stdout.write('|'.join(field.strip() for field in row) + '\\n')\n";
        const std::string scriptPath = folder + "/read.py";
        std::ofstream(scriptPath) << script;
        const std::string command = "/usr/bin/python3 " + scriptPath + " '" + path + "'";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        // If popen fails the loop is skipped and the text stays empty, which the callers'
        // comparisons reject.
        for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        if (pipe) {
            // The script exits with an error when the bytes are not valid in the code page, so a
            // wrong encoding fails here too.
            EXPECT_EQ(pclose(pipe), 0);
        }
        return out;
    }

    void SetUp() override { fs::create_directories(folder); }

    const std::vector<std::string> header{"序号", "时间", "状态", "数据"};
    // Static, because ReadBack is a static function and puts its script there.
    static inline const std::string folder = platform::ApplicationDataFolder() + "/export";
    // Each test gets a fixture object of its own, so a stop set in one does not reach the next.
    std::atomic<bool> stop{false};
};

TEST_F(Export, RowsOfAnyLengthAreReadBackFieldByField) {
    std::string longData;
    for (int i = 0; i < 2000; ++i) longData += i ? " 5A" : "5A";  // 5999 characters
    const MonitorRows rows{{" 1", {"2026-03-15 10:20:30.001", "Send", "01 03 00 00 00 01 84 0A", true}},
                           {" 2", {"2026-03-15 10:20:30.040", "Receive", longData, false}}};
    const std::string path = folder + "/traffic.csv";
    ASSERT_EQ(ExportMonitorCsv(path, header, rows, stop), ExportResult::Written);
    EXPECT_EQ(ReadBack(path),
              "序号|时间|状态|数据|\n"
              "1|2026-03-15 10:20:30.001|Send|01 03 00 00 00 01 84 0A|\n"
              "2|2026-03-15 10:20:30.040|Receive|" +
                  longData + "|\n");
}

TEST_F(Export, AnEmptyTableGivesTheHeaderAndAStopLeavesNoFile) {
    const std::string path = folder + "/empty.csv";
    ASSERT_EQ(ExportMonitorCsv(path, header, {}, stop), ExportResult::Written);
    EXPECT_EQ(ReadBack(path), "序号|时间|状态|数据|\n");

    const std::string stopped = folder + "/stopped.csv";
    // The flag is looked at only before each row, so this case needs at least one row: with none,
    // the export would finish as Written.
    stop = true;
    const MonitorRows rows{{" 1", {"t", "Send", "01", true}}};
    EXPECT_EQ(ExportMonitorCsv(stopped, header, rows, stop), ExportResult::Stopped);
    EXPECT_FALSE(fs::exists(stopped));
    // Nor a temporary beside it.
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Searches for part of the name, so a temporary file with something added to it is found
        // as well.
        EXPECT_EQ(entry.path().filename().string().find("stopped"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace devices
