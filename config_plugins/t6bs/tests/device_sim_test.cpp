// The T6BS device logic against the simulated instrument over a
// pseudo-terminal and loopback TCP: the frames of a whole upload and download,
// the commit word last and only when set, faults, cancel and progress.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "layout.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "t6bs_models.h"
#include "t6bs_places.h"
#include "t6bs_texts.h"
#include "tseries_device.h"
#include "tseries_sim_bench.h"

namespace {

using sim::Bytes;
using tseries_test::Line;
using tseries_test::SimBench;
namespace record = sim::transfer;

// The setting lives in a file and not in the fixture, so a word written by one test is still there
// for the next. Each test whose download depends on the word therefore sets it first.
void SetCommitWord(const std::string& text) {
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "T6BS", "CommitWord",
                                 text);
}

// What one instrument generation is expected to do on the wire. The simulator is set up by
// configure to match model, so the two must be changed together, and a change to the model's block
// table or frame limits shows up in the counts here.
struct Generation {
    const char* name;
    const tseries::Model* model;
    void (*configure)(sim::Slave&);
    int uploadFrames;
    // One less than uploadFrames in both rows below.
    int downloadFrames;  // without the commit
    // Lets a test's own write handler tell the commit from a block write.
    uint16_t commitRegister;
    // The percentage at which progress stands still when the alarm block's write gets no answer.
    int progressBeforeAlarms;  // of a download
    int progressBeforeInputs;  // of an upload
};

const Generation kNew{"new", &t6bs::kT6BS776, sim::ConfigureT6BS776, 42, 41, 50200, 28, 29};
const Generation kOld{"old", &t6bs::kT6BS778, sim::ConfigureT6BS778, 32, 31, 49000, 39, 40};

struct Case {
    Line line;
    Generation generation;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by its line and
// generation instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << tseries_test::LineName(c.line) << " " << c.generation.name; }

// GoogleTest builds a new fixture for each test and parameter, so the simulator's registers and
// counters, the device image, progress and cancel start fresh. Within one test they carry over
// from transfer to transfer.
class T6BSDevice : public testing::TestWithParam<Case> {
protected:
    T6BSDevice()
        : bench(GetParam().line, GetParam().generation.configure),
          device(*GetParam().generation.model, t6bs::EnglishTexts()) {}

    const tseries::Model& model() const { return *GetParam().generation.model; }
    // A transfer over a serial line ends with a read that shows the line in
    // step: no answer may have been taken for another frame's.
    static int InStepRead() { return GetParam().line == Line::kSerial ? 1 : 0; }

    // Counts by the difference of the server's running total, so requests of earlier transfers in
    // the same test do not matter. An expected 0 means that the action sent nothing at all.
    template <class Action>
    int RequestsDuring(const Action& action) {
        const int before = bench.server->RequestsReceived();
        action();
        return bench.server->RequestsReceived() - before;
    }

    // The instrument's blocks (or those a download writes) as the image holds them.
    bool ImageMatchesInstrument(bool writableOnly) {
        for (const tseries::BlockRow& block : model().blocks) {
            // A download leaves read-only blocks alone, so after one the image and the instrument
            // may rightly differ there.
            if (writableOnly && block.readOnly) continue;
            const auto bytes = device.image().Bytes(block.at, block.bytes);
            // A block is addressed by register in the instrument and by byte offset in the image,
            // but its length is in bytes for both. The first difference ends the comparison and
            // names the block's first register.
            if (bench.Bytes(block.first, block.bytes) != std::vector<uint8_t>(bytes.begin(), bytes.end())) {
                ADD_FAILURE() << "block " << block.first;
                return false;
            }
        }
        return true;
    }

    SimBench bench;
    tseries::Device device;
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
};

TEST_P(T6BSDevice, UploadReadsEveryBlockInItsFrames) {
    int result = -1;
    // For the new generation this is 42 requests over TCP and 43 over the serial line, for the old
    // one 32 and 33.
    EXPECT_EQ(RequestsDuring([&] { result = device.Upload(&bench.link, &progress, &cancel); }),
              GetParam().generation.uploadFrames + InStepRead());
    // Stops the test here, since image and progress say nothing useful after a transfer that did
    // not finish.
    ASSERT_EQ(result, cfg::kTransferDone);
    EXPECT_TRUE(ImageMatchesInstrument(false));
    EXPECT_EQ(progress.load(), 100);
    EXPECT_EQ(device.ChannelCount(), 24);  // two analog cards and one of type 3; the output card counts none
}

TEST_P(T6BSDevice, DownloadWritesEveryWritableBlockThenTheCommitWord) {
    SetCommitWord("0x5AA5");
    // The upload first fills the image with what the instrument holds, so the download below sends
    // a complete configuration with only a few changes. Its own frames fall outside the count
    // taken later.
    ASSERT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferDone);
    device.image().SetText(t6bs_test::kSystemAt, 16, 15, "Boiler house");
    device.image().Set<uint16_t>(t6bs_test::kCommAt + 32, 1502);
    // Group 3 names no channel but carries colours: it is written as not in use.
    const std::size_t group3 = t6bs_test::kDisplayAt + 4 + 36 * 3;
    device.image().SetU8(group3, 1);
    device.image().SetU8(group3 + 5, 7);
    int result = -1;
    // The block writes, one commit and, on a serial line, the closing read: 41 + 1 + 1 = 43 for
    // the new generation.
    EXPECT_EQ(RequestsDuring([&] { result = device.Download(&bench.link, &progress, &cancel); }),
              GetParam().generation.downloadFrames + 1 + InStepRead());
    ASSERT_EQ(result, cfg::kTransferDone);
    EXPECT_EQ(progress.load(), 100);
    // The download clears the flag in the device's own image as well as in what it sends, which is
    // why the two can still be compared byte for byte below.
    EXPECT_EQ(device.image().U8(group3), 0);
    EXPECT_TRUE(ImageMatchesInstrument(true));
    EXPECT_EQ(bench.Record(record::kCommitsAt), 1);
    // Sent low byte first, as the word lies in memory.
    EXPECT_EQ(bench.Record(record::kCommitWordAt), 0xA55A);
    // All block writes were counted before the commit arrived, and the total below is the same
    // number, so no block follows the commit.
    EXPECT_EQ(bench.Record(record::kWritesBeforeCommitAt), GetParam().generation.downloadFrames);
    EXPECT_EQ(bench.Record(record::kWriteFramesAt), GetParam().generation.downloadFrames);
}

TEST_P(T6BSDevice, WithoutACommitWordNothingIsWritten) {
    // In turn: empty, not a number, above the 65535 that a 16-bit register can hold, and negative.
    for (const char* setting : {"", "lots", "70000", "-1"}) {
        SetCommitWord(setting);
        int result = -1;
        // The setting is checked before the link is used, so a refused download costs no request,
        // not even the serial line's closing read.
        EXPECT_EQ(RequestsDuring([&] { result = device.Download(&bench.link, &progress, &cancel); }), 0) << setting;
        EXPECT_EQ(result, cfg::kTransferRefused) << setting;
        // The message must name both the section and the file, so that the user knows where to set
        // the word.
        EXPECT_NE(device.LastError().find("[T6BS]"), std::string::npos) << device.LastError();
        EXPECT_NE(device.LastError().find("Config.ini"), std::string::npos) << device.LastError();
    }
}

TEST_P(T6BSDevice, ACommitTheInstrumentNeverConfirmsIsAFailure) {
    // A decimal setting, 0x1234, where the download test above uses the hexadecimal form.
    SetCommitWord("4660");
    const uint16_t commit = GetParam().generation.commitRegister;
    const sim::Handler write = [commit](sim::Slave& s, const Bytes& pdu) -> std::optional<Bytes> {
        // No value means no reply: the block writes are answered as usual and only the commit is
        // left hanging.
        if ((pdu[1] << 8 | pdu[2]) == commit) return std::nullopt;
        const size_t first = size_t(pdu[1] << 8 | pdu[2]);
        for (size_t i = 0; i < size_t(pdu[3] << 8 | pdu[4]); ++i)
            s.holdingRegisters()[first + i] = static_cast<uint16_t>(pdu[5 + 2 * i] << 8 | pdu[6 + 2 * i]);
        // A write is acknowledged with the first five bytes of its request: function code, first
        // register and register count.
        return Bytes(pdu.begin(), pdu.begin() + 5);
    };
    bench.slave.setHandler(16, write);
    EXPECT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferFailed);
    EXPECT_EQ(progress.load(), 94);  // every block's step, never the completion
}

TEST_P(T6BSDevice, ALinkLostInTheAlarmBlockEndsTheDownloadWithoutACommit) {
    SetCommitWord("1");
    bool lost = false;
    bench.slave.setHandler(16, [&](sim::Slave& s, const Bytes& pdu) -> std::optional<Bytes> {
        const int first = pdu[1] << 8 | pdu[2];
        // The alarm block takes 28 bytes for each of 48 channels, 1344 bytes or 672 registers, so
        // it covers 43600 to 44271. The flag stays set, so later writes, repeats included, get no
        // answer either.
        if (first >= 43600 && first < 43600 + 672) lost = true;
        if (lost) return std::nullopt;
        for (size_t i = 0; i < size_t(pdu[3] << 8 | pdu[4]); ++i)
            s.holdingRegisters()[size_t(first) + i] = static_cast<uint16_t>(pdu[5 + 2 * i] << 8 | pdu[6 + 2 * i]);
        return Bytes(pdu.begin(), pdu.begin() + 5);
    });
    EXPECT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferFailed);
    EXPECT_EQ(progress.load(), GetParam().generation.progressBeforeAlarms);
    EXPECT_EQ(bench.Record(record::kCommitsAt), 0);
}

// An upload that does not complete leaves the user's image as it was.
TEST_P(T6BSDevice, AnIncompleteUploadKeepsTheImage) {
    // Gives the image known content that is not all zero, so that a partly stored upload would
    // show.
    device.InitDefault();
    const std::vector<uint8_t> before(device.image().All().begin(), device.image().All().end());
    const auto same = [&] { return std::equal(before.begin(), before.end(), device.image().All().begin()); };

    // Cancelled during the input block.
    bench.slave.setHandler(3, [&](sim::Slave& s, const Bytes& pdu) {
        // The cancel is raised while the first input frame is being served, and that frame still
        // gets a proper answer. The upload therefore ends because of the cancel and not because of
        // a lost reply.
        if ((pdu[1] << 8 | pdu[2]) == 40600) cancel.store(1);
        Bytes reply{3, static_cast<uint8_t>(2 * (pdu[3] << 8 | pdu[4]))};
        for (int i = 0; i < (pdu[3] << 8 | pdu[4]); ++i) {
            const uint16_t word = s.holdingRegisters()[size_t((pdu[1] << 8 | pdu[2]) + i)];
            // Registers travel high byte first.
            reply.push_back(static_cast<uint8_t>(word >> 8));
            reply.push_back(static_cast<uint8_t>(word));
        }
        return std::optional<Bytes>(reply);
    });
    EXPECT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferCancelled);
    EXPECT_EQ(progress.load(), GetParam().generation.progressBeforeInputs);
    EXPECT_TRUE(same());

    // The instrument stops answering.
    bench.slave.setHandler(3, [](sim::Slave&, const Bytes&) { return std::optional<Bytes>(); });
    EXPECT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferFailed);
    // Progress stood at 29 or 40 after the cancelled upload, so the 0 shows that a new transfer
    // starts its count again.
    EXPECT_EQ(progress.load(), 0);
    EXPECT_TRUE(same());
}

TEST_P(T6BSDevice, AClosedLinkFailsWithoutAFrame) {
    // With a valid word set, the download cannot end as refused for want of one, so its failure
    // comes from the closed link.
    SetCommitWord("1");
    bench.link.CloseModbusR();
    EXPECT_EQ(RequestsDuring([&] {
                  EXPECT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferFailed);
                  EXPECT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferFailed);
                  // A missing link is a plain failure too, and the progress and cancel pointers
                  // may be null.
                  EXPECT_EQ(device.Upload(nullptr, nullptr, nullptr), cfg::kTransferFailed);
              }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Lines, T6BSDevice,
                         testing::Values(Case{Line::kSerial, kNew}, Case{Line::kTcp, kNew}, Case{Line::kSerial, kOld},
                                         Case{Line::kTcp, kOld}),
                         [](const testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence the underscore as separator.
                             return std::string(tseries_test::LineName(info.param.line)) + "_" +
                                    info.param.generation.name;
                         });

}  // namespace
