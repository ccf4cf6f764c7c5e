// Every model on the T-series engine against a simulated instrument over
// loopback TCP: an upload takes each block into its place, a download writes
// every writable block in frames the instrument takes, with its derived
// bytes, then the commit word from the settings; a cancel between blocks
// stops before the commit, and a missing guard value before the first frame.
//
// The instrument here is a small fake on the simulator's slave, written from
// the documented frames (the T-series write frame has no byte count; the K55
// one has) and refusing what an instrument refuses: frames longer than its
// limit and writes to its read-only blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "block_comm.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "sim/models.h"
#include "sim/personalities.h"
#include "tseries_device.h"
#include "tseries_models.h"
#include "tseries_sim_bench.h"
#include "tseries_texts.h"

namespace {

using sim::Bytes;
using tseries_test::Expected;
using tseries_test::Line;
using tseries_test::SimBench;

void NoPersonality(sim::Slave&) {}

uint16_t Word(const Bytes& pdu, size_t at) { return static_cast<uint16_t>(pdu[at] << 8 | pdu[at + 1]); }

struct Frame {
    int function;
    int first;
    int count;
};

// The registers an instrument never lets a write touch: the hardware and
// device-information blocks of the T-series, the read-only block of the K55.
bool ReadOnly(bool k55, int first, int count) {
    const auto touches = [&](int from, int registers) { return first < from + registers && first + count > from; };
    return k55 ? touches(3200, 64) : touches(40400, 12) || touches(46400, 64);
}

class FakeInstrument {
public:
    FakeInstrument(sim::Slave& slave, const Expected& e) : k55_(e.commitRegister == 3600), limits_(e) {
        slave.setHandler(3, [this](sim::Slave& s, const Bytes& pdu) { return Read(s, pdu); });
        slave.setHandler(16, [this](sim::Slave& s, const Bytes& pdu) { return Write(s, pdu); });
    }

    // Called with the slave's lock held, before the reply goes out.
    std::function<void(const Frame&)> onFrame;
    std::vector<Frame> frames;
    bool silent = false;  // takes frames without answering them

private:
    std::optional<Bytes> Read(sim::Slave& s, const Bytes& pdu) {
        const int first = Word(pdu, 1), count = Word(pdu, 3);
        if (pdu.size() != 5 || count < 1 || count > limits_.readRegisters) return sim::ExceptionPdu(3, 3);
        Record({3, first, count});
        if (silent) return std::nullopt;
        Bytes reply{3, static_cast<uint8_t>(2 * count)};
        for (int i = 0; i < count; ++i) {
            reply.push_back(static_cast<uint8_t>(s.holdingRegisters()[size_t(first + i)] >> 8));
            reply.push_back(static_cast<uint8_t>(s.holdingRegisters()[size_t(first + i)]));
        }
        return reply;
    }

    std::optional<Bytes> Write(sim::Slave& s, const Bytes& pdu) {
        const int first = Word(pdu, 1), count = Word(pdu, 3);
        const size_t data = k55_ ? 6 : 5;
        const bool framed = k55_ ? pdu.size() > 5 && pdu[5] == 2 * count : true;
        if (!framed || pdu.size() != data + 2 * size_t(count) || count < 1 || count > limits_.writeRegisters)
            return sim::ExceptionPdu(16, 3);
        if (ReadOnly(k55_, first, count)) return sim::ExceptionPdu(16, 2);
        for (int i = 0; i < count; ++i) s.holdingRegisters()[size_t(first + i)] = Word(pdu, data + 2 * size_t(i));
        Record({16, first, count});
        if (silent) return std::nullopt;
        return Bytes(pdu.begin(), pdu.begin() + 5);
    }

    void Record(const Frame& frame) {
        frames.push_back(frame);
        if (onFrame) onFrame(frame);
    }

    bool k55_;
    const Expected& limits_;
};

std::vector<Expected> AllExpected() {
    std::vector<Expected> all(tseries_test::NewModels().begin(), tseries_test::NewModels().end());
    all.insert(all.end(), tseries_test::T6BSModels().begin(), tseries_test::T6BSModels().end());
    return all;
}

// Each test starts without settings: the program folder is the process's.
void ClearSettings() { std::filesystem::remove(platform::JoinPath(platform::ProgramFolder(), "Config.ini")); }

void SetGuard(const char* section, const char* key, const std::string& text) {
    platform::ProfileWriteString(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), section, key, text);
}

constexpr uint16_t kCommitWord = 0x5AA5;
constexpr uint32_t kAddend = 0x00012345;

void SetGuards(const Expected& e) {
    SetGuard(e.section, "CommitWord", "0x5AA5");
    if (e.commitRegister == 3600) SetGuard(e.section, "ChecksumAddend", "74565");
}

// One model against its own simulated instrument.
class Peer {
public:
    explicit Peer(const Expected& e)
        : e_(e), bench(Line::kTcp, NoPersonality), instrument(bench.slave, e), device(model(), tseries::kEnglishTexts) {
        ClearSettings();
    }

    void Upload();
    void Download();
    void DisplayGroupFlags();
    void MissingGuardValues();
    void StopsAreCancels();

private:
    const tseries::Model& model() const { return *e_.model; }

    std::vector<Frame> Frames() {
        std::lock_guard<std::mutex> lock(bench.slave.mutex());
        return instrument.frames;
    }
    void ClearFrames() {
        std::lock_guard<std::mutex> lock(bench.slave.mutex());
        instrument.frames.clear();
    }
    void OnFrame(std::function<void(const Frame&)> action) {
        std::lock_guard<std::mutex> lock(bench.slave.mutex());
        instrument.onFrame = std::move(action);
    }

    // The most registers a frame of the function carried.
    int MostRegisters(int function) {
        int most = 0;
        for (const Frame& f : Frames())
            if (f.function == function) most = std::max(most, f.count);
        return most;
    }
    int LargestBlock() const {
        std::size_t largest = 0;
        for (const tseries::BlockRow& block : model().blocks) largest = std::max(largest, block.bytes);
        return static_cast<int>(largest / 2);
    }

    // The block a transfer moves last.
    const tseries::BlockRow& LastBlock(bool writing) const {
        const auto& order = writing ? model().downloadOrder : model().uploadOrder;
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const tseries::BlockRow* block = tseries::BlockOf(model(), *it);
            if (block != nullptr && !(writing && block->readOnly)) return *block;
        }
        throw std::logic_error("no block");
    }

    const Expected& e_;
    SimBench bench;
    FakeInstrument instrument;
    tseries::Device device;
    std::atomic<int> progress{0};
    std::atomic<int> cancel{0};
};

// Each model of the five families in turn, each against an instrument of its own.
template <class Check>
void ForEachModel(Check check, bool k55 = true) {
    for (const Expected& e : tseries_test::NewModels()) {
        if (!k55 && e.commitRegister == 3600) continue;
        SCOPED_TRACE(e.model->code);
        Peer peer(e);
        check(peer);
    }
}

uint16_t RegisterPattern(size_t reg) { return static_cast<uint16_t>(reg * 2654435761u >> 13); }

// An upload takes every block into its place and nothing else; a cancel after
// the last block leaves the image as it was.
void Peer::Upload() {
    {
        std::lock_guard<std::mutex> lock(bench.slave.mutex());
        for (size_t r = 0; r < 65536; ++r) bench.slave.holdingRegisters()[r] = RegisterPattern(r);
    }
    const tseries::BlockRow& last = LastBlock(false);
    OnFrame([&](const Frame& f) {
        if (f.first >= last.first && f.first < last.first + int(last.bytes / 2)) cancel.store(1);
    });
    EXPECT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferCancelled);
    EXPECT_EQ(progress.load(), e_.uploadSum);
    EXPECT_TRUE(
        std::all_of(device.image().All().begin(), device.image().All().end(), [](uint8_t b) { return b == 0; }));

    OnFrame(nullptr);
    ClearFrames();
    ASSERT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferDone);
    EXPECT_EQ(progress.load(), 100);
    std::vector<bool> mapped(model().imageSize, false);
    for (const tseries::BlockRow& block : model().blocks) {
        const std::vector<uint8_t> expected = bench.Bytes(block.first, block.bytes);
        const auto bytes = device.image().Bytes(block.at, block.bytes);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), expected.begin())) << block.first;
        std::fill_n(mapped.begin() + std::ptrdiff_t(block.at), block.bytes, true);
    }
    for (size_t i = 0; i < mapped.size(); ++i)
        if (!mapped[i]) {
            EXPECT_EQ(device.image().U8(i), 0) << "byte " << i << " belongs to no block";
        }
    EXPECT_EQ(MostRegisters(3), std::min(e_.readRegisters, LargestBlock()));
}

// The K55 checksum of a record: the sum of its bytes before the last four,
// plus the addend, little-endian in those four.
void ExpectChecksums(const std::vector<uint8_t>& block, int records, int first) {
    const size_t size = block.size() / size_t(records);
    for (size_t at = 0; at < block.size(); at += size) {
        uint32_t sum = kAddend;
        for (size_t i = at; i < at + size - 4; ++i) sum += block[i];
        const uint32_t stored = uint32_t(block[at + size - 4]) | uint32_t(block[at + size - 3]) << 8 |
                                uint32_t(block[at + size - 2]) << 16 | uint32_t(block[at + size - 1]) << 24;
        EXPECT_EQ(stored, sum) << "register " << first << " record at " << at;
    }
}

int K55Records(int first) { return first == 800 || first == 1600 ? 4 : first == 3000 ? 2 : 1; }

void Peer::Download() {
    SetGuards(e_);
    for (size_t i = 0; i < model().imageSize; ++i) device.image().SetU8(i, static_cast<uint8_t>(i * 7 + 1));

    // A cancel seen after the last block: every block's share, no commit.
    const tseries::BlockRow& last = LastBlock(true);
    OnFrame([&](const Frame& f) {
        if (f.first >= last.first && f.first < last.first + int(last.bytes / 2)) cancel.store(1);
    });
    ASSERT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferCancelled);
    EXPECT_EQ(progress.load(), e_.downloadSum);
    for (const Frame& f : Frames()) EXPECT_NE(f.first, e_.commitRegister);

    OnFrame(nullptr);
    ClearFrames();
    ASSERT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferDone) << device.LastError();
    EXPECT_EQ(progress.load(), 100);
    const std::vector<Frame> frames = Frames();
    ASSERT_FALSE(frames.empty());
    // The commit is the last frame: one register, the word low byte first.
    EXPECT_EQ(frames.back().first, e_.commitRegister);
    EXPECT_EQ(frames.back().count, 1);
    EXPECT_EQ(bench.Bytes(e_.commitRegister, 2), (std::vector<uint8_t>{kCommitWord & 0xFF, kCommitWord >> 8}));
    EXPECT_EQ(MostRegisters(16), std::min(e_.writeRegisters, LargestBlock()));

    for (const tseries::BlockRow& block : model().blocks) {
        const std::vector<uint8_t> written = bench.Bytes(block.first, block.bytes);
        if (block.readOnly) {
            EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](uint8_t b) { return b == 0; })) << block.first;
            continue;
        }
        const auto bytes = device.image().Bytes(block.at, block.bytes);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), written.begin())) << block.first;
        if (e_.commitRegister == 3600) ExpectChecksums(written, K55Records(block.first), block.first);
    }
}

// The display groups of the written display block say whether they show a channel.
void Peer::DisplayGroupFlags() {
    SetGuards(e_);
    const tseries::BlockRow* display = tseries::BlockOf(model(), 43800);
    ASSERT_NE(display, nullptr);
    const int groups = display->bytes == 84 ? 4 : 6;
    const size_t groupBytes = display->bytes == 84 ? 20 : 28;
    for (int g = 0; g < groups; ++g) {
        const size_t at = display->at + 4 + groupBytes * size_t(g);
        device.image().SetU8(at, g % 2 == 0 ? 1 : 0);  // stale flags
        device.image().SetU8(at + 1, 9);               // bytes beside the flag stay
        device.image().SetU8(at + 4 + 4 * size_t(g % 4), g < 2 ? 0 : static_cast<uint8_t>(g));  // group 0, 1: none
    }
    ASSERT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferDone);
    const std::vector<uint8_t> written = bench.Bytes(43800, display->bytes);
    for (int g = 0; g < groups; ++g) {
        EXPECT_EQ(written[4 + groupBytes * size_t(g)], g < 2 ? 0 : 1) << "group " << g;
        EXPECT_EQ(written[4 + groupBytes * size_t(g) + 1], 9);
    }
}

// A download without its guard values writes nothing and says why, in the
// build's language, naming the section and the settings file.
void Peer::MissingGuardValues() {
    const bool k55 = e_.commitRegister == 3600;
    for (const bool withWord : {false, true}) {
        if (withWord && !k55) continue;
        if (withWord) SetGuard(e_.section, "CommitWord", "7");
        EXPECT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferRefused);
        EXPECT_TRUE(Frames().empty());
        const std::string& why = device.LastError();
        EXPECT_NE(why.find(withWord ? "ChecksumAddend" : "CommitWord"), std::string::npos) << why;
        EXPECT_NE(why.find("[" + std::string(e_.section) + "]"), std::string::npos) << why;
        EXPECT_NE(why.find("Config.ini"), std::string::npos) << why;
    }
}

// The host stops a transfer by abandoning the link's waits: the frame under
// way is never answered, and the user is told cancelled, not failed, also
// when the frame was the commit. Only a stop that met the commit frame leaves
// the commit in doubt.
void Peer::StopsAreCancels() {
    SetGuards(e_);
    const auto stopAt = [&](int first) {
        OnFrame([this, first](const Frame& f) {
            if (f.first != first) return;
            instrument.silent = true;
            bench.link.AbandonWaits();
        });
    };
    const auto answerAgain = [&] {
        bench.link.CloseModbusR();  // waits again once open
        testing_support::OpenLinkTo(bench.link, *bench.server);
        std::lock_guard<std::mutex> lock(bench.slave.mutex());
        instrument.silent = false;
    };
    stopAt(model().blocks.front().first);
    EXPECT_EQ(device.Upload(&bench.link, &progress, &cancel), cfg::kTransferCancelled);
    EXPECT_EQ(device.LastError(), "");

    answerAgain();
    stopAt(LastBlock(true).first);
    EXPECT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferCancelled);
    EXPECT_FALSE(device.CommitInDoubt());
    EXPECT_EQ(device.LastError(), "");
    const std::vector<Frame> frames = Frames();
    EXPECT_TRUE(
        std::none_of(frames.begin(), frames.end(), [&](const Frame& f) { return f.first == e_.commitRegister; }));

    answerAgain();
    stopAt(e_.commitRegister);
    EXPECT_EQ(device.Download(&bench.link, &progress, &cancel), cfg::kTransferCancelled);
    EXPECT_TRUE(device.CommitInDoubt());
    // What the commit met, and no guard value blamed.
    const std::string& why = device.LastError();
    EXPECT_NE(why.find("commit word at register " + std::to_string(e_.commitRegister)), std::string::npos) << why;
    EXPECT_NE(why.find("stopped before the frame"), std::string::npos) << why;
    EXPECT_NE(why.find("may or may not have been taken"), std::string::npos) << why;
    EXPECT_EQ(why.find("did not confirm"), std::string::npos) << why;
}

TEST(Models, UploadTakesEveryBlockIntoItsPlace) {
    ForEachModel([](Peer& peer) { peer.Upload(); });
}

TEST(Models, DownloadWritesEveryWritableBlockThenCommits) {
    ForEachModel([](Peer& peer) { peer.Download(); });
}

TEST(Models, DisplayGroupFlagsFollowTheirEntries) {
    ForEachModel([](Peer& peer) { peer.DisplayGroupFlags(); }, false);
}

TEST(Models, AMissingGuardValueRefusesBeforeAnyFrame) {
    ForEachModel([](Peer& peer) { peer.MissingGuardValues(); });
}

TEST(Models, AStopMidFrameIsACancel) {
    ForEachModel([](Peer& peer) { peer.StopsAreCancels(); });
}

// Every model against the simulator's own instrument of that model, written
// apart from the descriptors: an upload takes its blocks, a download with the
// instrument's guard values is committed, and one with a wrong value is
// refused by the instrument, which then takes nothing.
TEST(Models, EachModelConfiguresTheSimulatedInstrument) {
    for (const bool wrong : {false, true}) {
        for (const Expected& e : AllExpected()) {
            SCOPED_TRACE(std::string(e.model->code) + (wrong ? " wrong guard" : ""));
            ClearSettings();
            SetGuards(e);
            const bool k55 = e.commitRegister == 3600;
            const sim::Model* played = sim::FindModel(e.model->code);
            ASSERT_NE(played, nullptr);
            // A wrong commit word, or for the K55 a wrong addend.
            const sim::Guards guards{static_cast<uint16_t>(wrong && !k55 ? kCommitWord + 1 : kCommitWord),
                                     k55 ? std::optional<uint32_t>(wrong ? kAddend + 1 : kAddend) : std::nullopt};
            SimBench bench(Line::kTcp, [&](sim::Slave& slave) { played->configure(slave, guards); });
            tseries::Device device(*e.model, tseries::kEnglishTexts);
            ASSERT_EQ(device.Upload(&bench.link, nullptr, nullptr), cfg::kTransferDone);
            for (const tseries::BlockRow& block : e.model->blocks) {
                const std::vector<uint8_t> held = bench.Bytes(block.first, block.bytes);
                const auto bytes = device.image().Bytes(block.at, block.bytes);
                EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), held.begin())) << block.first;
            }
            device.image().SetText(e.model->blocks[k55 ? 0 : 1].at, 8, 7, "Boiler");
            EXPECT_EQ(device.Download(&bench.link, nullptr, nullptr),
                      wrong ? cfg::kTransferFailed : cfg::kTransferDone);
            EXPECT_EQ(bench.Record(sim::transfer::kCommitsAt), wrong ? 0 : 1);
            // Each try of the commit frame is refused.
            EXPECT_EQ(bench.Record(sim::transfer::kCommitsRefusedAt), wrong ? tseries::CBlockComm::kTries : 0);
        }
    }
}

const Expected& ExpectedOf(const char* code) {
    const auto all = tseries_test::NewModels();
    return *std::find_if(all.begin(), all.end(), [&](const Expected& e) { return std::string(e.model->code) == code; });
}

// Where a download finds its guard values: the family's section over the
// one the T-series families share; a T9HS model reads its T3HS counterpart's,
// a T9BS model the T7BS one; the K55 family shares none.
TEST(GuardSettings, EachFamilyReadsItsSectionsInTurn) {
    const struct {
        const char* model;
        std::vector<std::pair<const char*, const char*>> settings;  // section, CommitWord
        const char* addend;                                         // [K55] ChecksumAddend
        std::optional<uint16_t> sent;                               // nothing: refused
        const char* named;                                          // what the refusal names
    } cases[] = {
        {"T3BS550", {{"TSeries", "0x1111"}}, nullptr, 0x1111, nullptr},
        {"T3BS550", {{"TSeries", "0x1111"}, {"T3BS", "0x2222"}}, nullptr, 0x2222, nullptr},
        {"T3BS550", {{"TSeries", "0x1111"}, {"T3BS", "junk"}}, nullptr, std::nullopt, "\"junk\" in the [T3BS]"},
        {"T3BS550", {{"T3HS", "0x1111"}}, nullptr, std::nullopt, "[T3BS] / [TSeries]"},
        {"T9HS772", {{"T9HS", "0x3333"}}, nullptr, std::nullopt, "[T3HS] / [TSeries]"},
        {"T9HS772", {{"T9HS", "0x3333"}, {"T3HS", "0x4444"}}, nullptr, 0x4444, nullptr},
        {"T9BS572", {{"T9BS", "1"}, {"T7BS", "0x0102"}}, nullptr, 0x0102, nullptr},
        {"K55T757", {{"TSeries", "0x1111"}}, "5", std::nullopt, "in the [K55] section"},
        {"K55T757", {{"K55", "0x1111"}}, "-1", std::nullopt, "addend \"-1\""},
        {"K55T757", {{"K55", "0x1111"}}, "0x10", 0x1111, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        ClearSettings();
        for (const auto& [section, word] : c.settings) SetGuard(section, "CommitWord", word);
        if (c.addend != nullptr) SetGuard("K55", "ChecksumAddend", c.addend);
        const Expected& e = ExpectedOf(c.model);
        SimBench bench(Line::kTcp, NoPersonality);
        FakeInstrument instrument(bench.slave, e);
        tseries::Device device(*e.model, tseries::kEnglishTexts);
        const int result = device.Download(&bench.link, nullptr, nullptr);
        if (c.sent) {
            EXPECT_EQ(result, cfg::kTransferDone) << device.LastError();
            EXPECT_EQ(bench.Bytes(e.commitRegister, 2),
                      (std::vector<uint8_t>{uint8_t(*c.sent), uint8_t(*c.sent >> 8)}));
        } else {
            EXPECT_EQ(result, cfg::kTransferRefused);
            EXPECT_EQ(bench.server->RequestsReceived(), 0);
            EXPECT_NE(device.LastError().find(c.named), std::string::npos) << device.LastError();
        }
    }
}

// The Chinese build says it in Chinese.
TEST(GuardSettings, TheReasonIsInTheBuildsLanguage) {
    ClearSettings();
    SetGuard("K55", "CommitWord", "1");
    const Expected& e = ExpectedOf("K55T742");
    SimBench bench(Line::kTcp, NoPersonality);
    tseries::Device device(*e.model, tseries::kChineseTexts);
    EXPECT_EQ(device.Download(&bench.link, nullptr, nullptr), cfg::kTransferRefused);
    EXPECT_NE(device.LastError().find("校验和加数未设置"), std::string::npos) << device.LastError();
}

// An instrument that never confirms the commit has not taken the
// configuration: the download fails although every block went out.
TEST(GuardSettings, AnUnconfirmedCommitFails) {
    for (const char* code : {"T3HS742", "K55B544"}) {
        const Expected& e = ExpectedOf(code);
        SetGuards(e);
        SimBench bench(Line::kTcp, NoPersonality);
        // Every block frame acknowledged, the commit never.
        bench.slave.setHandler(16, [&](sim::Slave&, const Bytes& pdu) -> std::optional<Bytes> {
            if (Word(pdu, 1) == e.commitRegister) return std::nullopt;
            return Bytes(pdu.begin(), pdu.begin() + 5);
        });
        std::atomic<int> progress{0};
        tseries::Device device(*e.model, tseries::kEnglishTexts);
        EXPECT_EQ(device.Download(&bench.link, &progress, nullptr), cfg::kTransferFailed) << code;
        EXPECT_EQ(progress.load(), e.downloadSum) << code;
    }
}

// A failed frame says why, up to the device's message in the build's
// language: the block, the register of the frame that failed, and what its
// last try met, an exception with its code's meaning (one the standard does
// not define too).
TEST(FrameFailures, EachReasonReachesTheMessage) {
    using Handler = std::function<std::optional<Bytes>(sim::Slave&, const Bytes&)>;
    const Handler silent = [](sim::Slave&, const Bytes&) -> std::optional<Bytes> { return std::nullopt; };
    const Handler refused = [](sim::Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        return sim::ExceptionPdu(pdu[0], 2);
    };
    const Handler undefined = [](sim::Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        return sim::ExceptionPdu(pdu[0], 255);
    };
    const Handler shortReply = [](sim::Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        return Bytes{pdu[0], static_cast<uint8_t>(2 * Word(pdu, 3)), 0};
    };
    const Handler otherPlace = [](sim::Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        return Bytes{pdu[0], pdu[1], static_cast<uint8_t>(pdu[2] + 1), pdu[3], pdu[4]};
    };
    const Handler noCommit = [](sim::Slave&, const Bytes& pdu) -> std::optional<Bytes> {
        if (Word(pdu, 1) == 48500) return sim::ExceptionPdu(16, 3);
        return Bytes(pdu.begin(), pdu.begin() + 5);
    };
    const struct {
        const char* model;
        bool chinese;
        bool download;
        Handler answer;  // to every frame of the transfer's function
        bool closed;     // the link is closed before the transfer
        std::string expected;
    } cases[] = {
        {"T3BS550", false, false, silent, false,
         "The block at register 40000 could not be read: the instrument did not answer the frame at register 40000 "
         "in time."},
        {"T3BS550", false, false, refused, false,
         "The block at register 40000 could not be read: the instrument refused the frame at register 40000 with "
         "exception 2 (illegal data address)."},
        {"T3BS550", false, false, shortReply, false,
         "The block at register 40000 could not be read: the reply to the frame at register 40000 was short or "
         "malformed."},
        {"T3BS550", false, true, refused, false,
         "The block at register 40000 could not be written: the instrument "
         "refused the frame at register 40000 with exception 2"},
        {"K55T757", false, true, otherPlace, false,
         "could not be written: the instrument's reply to the frame at register 0 named other registers than the "
         "frame."},
        {"T3BS550", false, false, nullptr, true, "The block at register 40000 could not be read: the link is closed."},
        {"T3BS550", false, true, noCommit, false,
         "The commit word at register 48500 was not taken: the instrument refused the frame at register 48500 with "
         "exception 3 (illegal data value)."},
        {"T3BS550", true, false, silent, false, "无法读取寄存器 40000 处的块：仪表未及时应答寄存器 40000 处的帧。"},
        {"T3BS550", true, true, refused, false,
         "无法写入寄存器 40000 处的块：仪表以异常码 2（非法数据地址）拒绝了寄存器 40000 处的帧。"},
        {"K55T757", false, false, undefined, false,
         "could not be read: the instrument refused the frame at register 0 with exception 255 (a code the Modbus "
         "standard does not define)."},
        {"K55T757", true, false, undefined, false,
         "仪表以异常码 255（Modbus 标准未定义的异常码）拒绝了寄存器 0 处的帧。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        ClearSettings();
        const Expected& e = ExpectedOf(c.model);
        SetGuards(e);
        SimBench bench(Line::kTcp, NoPersonality);
        if (c.answer) bench.slave.setHandler(c.download ? 16 : 3, c.answer);
        if (c.closed) bench.link.CloseModbusR();
        tseries::Device device(*e.model, c.chinese ? tseries::kChineseTexts : tseries::kEnglishTexts);
        const int result =
            c.download ? device.Download(&bench.link, nullptr, nullptr) : device.Upload(&bench.link, nullptr, nullptr);
        EXPECT_EQ(result, cfg::kTransferFailed);
        EXPECT_NE(device.LastError().find(c.expected), std::string::npos) << device.LastError();
    }
}

}  // namespace
