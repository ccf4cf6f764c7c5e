// The compact K04 models against their simulated instruments, over a
// pseudo-terminal and loopback TCP: upload, edit through the pages on the
// offscreen platform, download, and the instrument's memory compared byte for
// byte; exception replies, silence and short replies; a chain position the
// write frame cannot reach.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "compact_models.h"
#include "k04_sim_bench.h"
#include "messages.h"
#include "page_test_support.h"
#include "plugin.h"
#include "qt_test.h"
#include "texts.h"

namespace {

using namespace compact_test;
using k04test::Find;
using k04test::LeaveEdit;
using k04test::Line;
using k04test::RecordedMessages;
using k04test::SimBench;
using sim::Bytes;
namespace fixture = sim::k04family;

struct Param {
    const CompactModel* model;
    Line line;
};

// The test names say the model and the line.
void PrintTo(const Param& param, std::ostream* out) {
    *out << param.model->name << ' ' << k04test::LineName(param.line);
}

class CompactSim : public testing_support::QtTest<testing::TestWithParam<Param>> {
protected:
    CompactSim()
        : m(*GetParam().model),
          bench(GetParam().line, m.configure),
          manager(k04::CreateManager(*m.model, k04::EnglishTexts())),
          device(CoreOf(*manager)) {
        device.SetWritePause(std::chrono::milliseconds(0));
        cfg::SetMessages(&messages);
    }
    ~CompactSim() override { cfg::SetMessages(nullptr); }

    int Upload() { return manager->Upload(&bench.link, &progress, &cancel); }
    int Download() { return manager->Download(&bench.link, &progress, &cancel); }
    k04::ImageView Image() { return device.Image(); }
    std::span<uint8_t> Block(int k) { return Image().Slot(InputRow(*m.model), k); }
    // The whole data chain as words, end mark included.
    std::vector<uint16_t> Chain() {
        return bench.slave.readHolding(0, static_cast<uint16_t>((m.channels * m.block + m.behind + 8) / 2));
    }

    const CompactModel& m;
    SimBench bench;
    std::shared_ptr<IDevManager> manager;
    k04::Device& device;
    RecordedMessages messages;
    QWidget host;
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
};

TEST_P(CompactSim, UploadTakesEveryInputBlockWhereTheInstrumentHoldsIt) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    EXPECT_EQ(progress.load(), 100);
    const k04::ImageView image = Image();
    ASSERT_EQ(image.HeldCount(InputRow(*m.model)), m.channels);
    for (int k = 0; k < m.channels; ++k) {
        const uint32_t at = static_cast<uint32_t>(k * m.block);
        EXPECT_EQ(image.Position(InputRow(*m.model), k), at) << k;
        const std::vector<uint8_t> held(Block(k).begin(), Block(k).end());
        EXPECT_EQ(held, bench.DataBytes(at, static_cast<uint32_t>(m.block))) << k;
        // A model without digital channels keeps no digital entry.
        if (!m.model->input.digital) {
            EXPECT_NE(image.Entry(k).kind.get(), 4) << k;
        }
    }
    // K04N74x never takes the record block from the instrument.
    const auto rest = image.bytes().subspan(m.model->configSize);
    EXPECT_TRUE(std::all_of(rest.begin(), rest.end(), [](uint8_t b) { return b == 0; }));

    // The raw file goes round byte for byte.
    const auto size = static_cast<unsigned>(manager->GetConfigSize());
    std::vector<char> saved(size), again(size);
    ASSERT_EQ(manager->SaveToBuffer(saved.data(), size), static_cast<int>(size));
    auto reopened = k04::CreateManager(*m.model, k04::EnglishTexts());
    ASSERT_EQ(reopened->LoadFromBuffer(saved.data(), size), static_cast<int>(size));
    ASSERT_EQ(reopened->SaveToBuffer(again.data(), size), static_cast<int>(size));
    EXPECT_EQ(saved, again);
}

TEST_P(CompactSim, PagesEditAndDownloadWritesExactlyTheEditedBlocks) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    ASSERT_EQ(manager->GetPageCount(), 1);
    QWidget* page = manager->CreatePage(0, &host);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "InputCfg");
    EXPECT_EQ(Find<QComboBox>(page, 5032)->count(), m.channels);
    // Only the models with vacuum computation have its controls.
    EXPECT_EQ(page->findChild<QWidget*>("5065") != nullptr, m.model->input.vacuum);

    LeaveEdit(Find<QLineEdit>(page, 5063), "FT-201");
    LeaveEdit(Find<QLineEdit>(page, 5049), "1.2345");  // every typed decimal is kept
    QTest::mouseClick(Find<QPushButton>(page, 5054), Qt::LeftButton);
    LeaveEdit(Find<QLineEdit>(page, 5052), "2.5");
    EXPECT_TRUE(messages.texts.empty());

    const auto& block0 = *reinterpret_cast<const k04::InputChannelBlock*>(Block(0).data());
    EXPECT_STREQ(reinterpret_cast<const char*>(block0.tag), "FT-201");
    EXPECT_EQ(block0.k.get(), 12345);
    EXPECT_EQ(block0.kDecimals.get(), 4);
    EXPECT_EQ(reinterpret_cast<const k04::InputChannelBlock*>(Block(1).data())->filter.get(), 25);
    // Bytes a K04N74x never sends: the instrument keeps its own.
    Block(0)[m.block - 2] = 0xAB;
    Block(0)[m.block - 1] = 0xCD;

    std::vector<uint16_t> expected = Chain();
    for (int k : {0, 1}) {
        const std::span<uint8_t> bytes = Block(k);
        for (std::size_t i = 0; i < m.written; i += 2)
            expected[(k * m.block + i) / 2] = static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8);
    }
    ASSERT_EQ(Download(), cfg::kTransferDone);
    EXPECT_EQ(Chain(), expected);
    EXPECT_EQ(progress.load(), 100);
    EXPECT_FALSE(Image().Marked(InputRow(*m.model), 0));
    EXPECT_FALSE(Image().Marked(InputRow(*m.model), 1));

    // Nothing left to write: nothing is sent.
    const int before = bench.server->RequestsReceived();
    ASSERT_EQ(Download(), cfg::kTransferDone);
    EXPECT_EQ(bench.server->RequestsReceived(), before);
}

TEST_P(CompactSim, KAndCNeverWrapIntoTheirSignedFields) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    QWidget* page = manager->CreatePage(0, &host);
    ASSERT_NE(page, nullptr);
    const auto& block = *reinterpret_cast<const k04::InputChannelBlock*>(Block(0).data());
    const struct {
        const char* typed;
        int k, decimals;
        bool refused;
    } cases[] = {
        {"40.000", 4000, 2, false},  // 40000 would not fit: fewer decimals
        {"32.767", 32767, 3, false},
        {"99999", 1000, 3, true},  // fits with no decimals neither: refused, k as it was
        {"-40000", 1000, 3, true},
    };
    for (const auto& c : cases) {
        // Each case starts from k = 1.000.
        LeaveEdit(Find<QLineEdit>(page, 5049), "1.000");
        messages.texts.clear();
        LeaveEdit(Find<QLineEdit>(page, 5049), c.typed);
        const int k = c.refused ? 1000 : c.k;
        EXPECT_EQ(block.k.get(), k) << c.typed;
        EXPECT_EQ(block.kDecimals.get(), c.decimals) << c.typed;
        EXPECT_EQ(messages.texts.size(), c.refused ? 1u : 0u) << c.typed;
        if (c.refused && !messages.texts.empty()) {
            EXPECT_NE(messages.texts[0].find("Data over range"), std::string::npos) << messages.texts[0];
        }
    }
}

TEST_P(CompactSim, FailedRepliesFailTheTransferAndKeepTheMarks) {
    // What the instrument answers instead of a reply.
    const struct {
        const char* what;
        sim::Handler reply;
        int code;         // the exception code recorded
        const char* why;  // what the message says of the frame
    } faults[] = {
        {"exception", [](sim::Slave&, const Bytes& pdu) { return sim::ExceptionPdu(pdu[0], 2); }, 2,
         "the instrument refused the frame with exception 2 (illegal data address)."},
        {"silence", [](sim::Slave&, const Bytes&) -> std::optional<Bytes> { return std::nullopt; }, 0,
         "the instrument did not answer in time."},
        {"short", [](sim::Slave&, const Bytes& pdu) -> std::optional<Bytes> { return Bytes{pdu[0]}; }, 0,
         "the reply was short or malformed."},
        {"too few registers",
         [](sim::Slave&, const Bytes& pdu) -> std::optional<Bytes> {
             return Bytes{pdu[0], 2, 0, 0};
         },
         0, "the reply was short or malformed."},
    };
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    ASSERT_TRUE(Image().Mark(InputRow(*m.model), 1));
    const std::vector<uint16_t> before = Chain();
    for (const auto& fault : faults) {
        bench.slave.setHandler(0x67, fault.reply);
        EXPECT_EQ(Download(), cfg::kTransferFailed) << fault.what;
        EXPECT_EQ(device.LastErrCode(), fault.code) << fault.what;
        EXPECT_NE(manager->LastMessage().find(" could not be written: " + std::string(fault.why)), std::string::npos)
            << manager->LastMessage();
        EXPECT_TRUE(Image().Marked(InputRow(*m.model), 1)) << fault.what;
        EXPECT_EQ(Chain(), before) << fault.what;
        bench.slave.setHandler(0x67, fixture::WriteDataChain);

        bench.slave.setHandler(0x66, fault.reply);
        auto fresh = k04::CreateManager(*m.model, k04::EnglishTexts());
        EXPECT_EQ(fresh->Upload(&bench.link, &progress, &cancel), cfg::kTransferFailed) << fault.what;
        EXPECT_NE(fresh->LastMessage().find(" could not be read: " + std::string(fault.why)), std::string::npos)
            << fresh->LastMessage();
        bench.slave.setHandler(0x66, fixture::ReadDataChain);
    }
    EXPECT_EQ(CoreOf(*manager).LastErrText(), "");
    bench.slave.setHandler(0x67, faults[0].reply);
    EXPECT_EQ(Download(), cfg::kTransferFailed);
    EXPECT_EQ(device.LastErrText(), "Data address error!");
}

// One index read is answered late twice: its first try while its retry is
// read, the retry's own answer after the next read would have gone out had
// the quiet been timed from the first try (the link waits 400 ms, its own
// reply time is 600 ms). The upload ends with the image a clean one gives, or
// fails saying why, never doubting the model; the answer does not become the
// next entry's header.
TEST_P(CompactSim, AnIndexReadAnsweredLateNeverLendsItsAnswerToTheNext) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    std::atomic<int> reads{0};
    bench.slave.setHandler(0x41, [&](sim::Slave& slave, const Bytes& pdu) {
        // The second entry's payload, after its header.
        if (++reads == 4) bench.server->Inject({.kind = sim::Fault::kDeferredReply, .delayMs = 700, .count = 2});
        return fixture::ReadIndexChain(slave, pdu);
    });
    auto late = k04::CreateManager(*m.model, k04::EnglishTexts());
    const int result = late->Upload(&bench.link, &progress, &cancel);
    bench.slave.setHandler(0x41, fixture::ReadIndexChain);
    if (result == cfg::kTransferDone) {
        const auto image = CoreOf(*late).Image().bytes(), clean = Image().bytes();
        EXPECT_TRUE(std::equal(image.begin(), image.end(), clean.begin(), clean.end()))
            << "another image than a clean upload's";
    } else {
        EXPECT_EQ(result, cfg::kTransferFailed);
        EXPECT_NE(late->LastMessage(), "");
        EXPECT_EQ(late->LastMessage().find("Check that the instrument"), std::string::npos) << late->LastMessage();
    }
}

// An upload stopped while two answers are due late (a Cancel, or its window
// closed), then started again at once on the same link (the same window) or on
// a new one (a new window): the late answers never become the new upload's
// blocks. It ends with a clean upload's image, or fails naming the late
// answers, never doubting the model.
TEST_P(CompactSim, AnUploadStartedAgainWhileAnswersAreDueNeverTakesThem) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    const auto cleanBytes = Image().bytes();
    const std::vector<uint8_t> clean(cleanBytes.begin(), cleanBytes.end());
    for (const bool newWindow : {false, true}) {
        SCOPED_TRACE(newWindow ? "a new window" : "the same window");
        bench.server->Inject({.kind = sim::Fault::kDeferredReply, .delayMs = 900, .count = 2});
        auto stopped = k04::CreateManager(*m.model, k04::EnglishTexts());
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            bench.link.AbandonWaits();
        });
        EXPECT_EQ(stopped->Upload(&bench.link, &progress, &cancel), cfg::kTransferCancelled);
        stopper.join();
        // The host closes its link after a transfer and opens it for the next.
        bench.link.CloseModbusR();
        CModbusR other;
        CModbusR& link = newWindow ? other : bench.link;
        testing_support::OpenLinkTo(link, *bench.server);
        link.SetReplyTimeout(400);
        auto again = k04::CreateManager(*m.model, k04::EnglishTexts());
        const int result = again->Upload(&link, &progress, &cancel);
        if (result == cfg::kTransferDone) {
            const auto image = CoreOf(*again).Image().bytes();
            EXPECT_TRUE(std::equal(image.begin(), image.end(), clean.begin(), clean.end()))
                << "another image than a clean upload's";
        } else {
            EXPECT_EQ(result, cfg::kTransferFailed);
            EXPECT_NE(again->LastMessage().find("answers came late"), std::string::npos) << again->LastMessage();
        }
        // Let the late answers land and go before the next round.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        if (newWindow) {
            other.CloseModbusR();
            testing_support::OpenLinkTo(bench.link, *bench.server);
            bench.link.SetReplyTimeout(400);
        }
    }
}

// An index chain that breaks at once is one the plug-in cannot read as its
// model's; one that breaks after a try went unanswered may hold another
// frame's late answer: the late answers are to blame.
TEST_P(CompactSim, ABrokenChainDoubtsTheModelOnlyWhenEveryTryWasAnswered) {
    const struct {
        bool firstTrySilent;
        std::string says;
    } cases[] = {
        {false, "The instrument's channel index cannot be read: it breaks at byte 0. Check that the instrument is a " +
                    std::string(m.name) + "."},
        {true,
         "The upload is not taken: the instrument's answers came late, and one may have been taken for another "
         "frame's. Upload again."},
    };
    for (const auto& c : cases) {
        std::atomic<int> reads{0};
        bench.slave.setHandler(0x41, [&](sim::Slave& slave, const Bytes& pdu) -> std::optional<Bytes> {
            if (++reads == 1 && c.firstTrySilent) return std::nullopt;
            std::optional<Bytes> reply = fixture::ReadIndexChain(slave, pdu);
            std::fill(reply->begin() + 3, reply->end(), 0xFF);  // a block of odd length
            return reply;
        });
        EXPECT_EQ(Upload(), cfg::kTransferFailed);
        bench.slave.setHandler(0x41, fixture::ReadIndexChain);
        EXPECT_EQ(manager->LastMessage(), c.says);
    }
}

TEST_P(CompactSim, APositionTheWriteFrameCannotReachIsRefusedBeforeAnythingIsSent) {
    ASSERT_EQ(Upload(), cfg::kTransferDone);
    std::vector<uint8_t> raw(static_cast<std::size_t>(manager->GetConfigSize()));
    ASSERT_EQ(manager->SaveToBuffer(reinterpret_cast<char*>(raw.data()), static_cast<unsigned>(raw.size())),
              manager->GetConfigSize());
    for (uint32_t position : {65536u, 0x10000u + 600u, 0xFFFFFFFEu}) {
        auto fresh = k04::CreateManager(*m.model, k04::EnglishTexts());
        k04::Device& core = CoreOf(*fresh);
        ASSERT_GT(fresh->LoadFromBuffer(reinterpret_cast<const char*>(raw.data()), static_cast<unsigned>(raw.size())),
                  0);
        core.Image().SetPosition(InputRow(*m.model), 0, position);
        ASSERT_TRUE(core.Image().Mark(InputRow(*m.model), 0));
        const int requests = bench.server->RequestsReceived();
        EXPECT_EQ(fresh->Download(&bench.link, &progress, &cancel), cfg::kTransferFailed) << position;
        EXPECT_EQ(bench.server->RequestsReceived(), requests) << position;
        EXPECT_TRUE(core.Image().Marked(InputRow(*m.model), 0)) << position;
    }
}

std::vector<Param> Params() {
    std::vector<Param> params;
    for (const CompactModel& model : kModels)
        for (Line line : {Line::kSerial, Line::kTcp}) params.push_back({&model, line});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Models, CompactSim, testing::ValuesIn(Params()),
                         [](const testing::TestParamInfo<Param>& info) {
                             return std::string(info.param.model->name) + "_" + k04test::LineName(info.param.line);
                         });

}  // namespace
