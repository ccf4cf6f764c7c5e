// The T3HS and T9HS pages at each model's offsets: what each control shows
// and what an entry writes where, over the twenty models.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "t3hs_test_models.h"
#include "t3hs_texts.h"
#include "tseries_device.h"

namespace {

using t3hs_test::Expected;

// Each test builds a fresh bench per model, so the pages start from the default image and no entry
// carries over from one model to the next. Pages built on the same device share its image.
struct Bench {
    explicit Bench(const Expected& m) : device(*m.model, t3hs::EnglishTexts()) { device.InitDefault(); }
    // Returns a copy of the whole image, so a test can compare it with the image after an entry
    // and catch a write to any byte, not just to the expected one.
    std::vector<uint8_t> Bytes() const { return {device.image().All().begin(), device.image().All().end()}; }
    tseries::Image& image() { return device.image(); }
    tseries::Device device;
};

TEST(Pages, SystemPageEditsTheSystemAndRecordBlocks) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        Bench b(m);
        t3hs::SystemPage page(b.device);
        // The view is a snapshot of the defaults: the edits below do not change it, and it still
        // serves later for asking which controls the model has.
        const cfg::PageView view = page.View();
        EXPECT_EQ(view.at(5093).text, "Alias");
        EXPECT_EQ(view.at(5154).items.at(1), "02 s");
        EXPECT_EQ(view.at(5154).selection, 1);
        EXPECT_TRUE(page.Edit(5001, "-1.25").message.empty());
        // The field holds tenths, and a digit beyond them is dropped towards zero: -1.25 is 12.5
        // tenths below zero and is stored as -12.
        EXPECT_EQ(b.image().Get<int16_t>(m.system + 16), -12);
        EXPECT_TRUE(page.Edit(5001, "2.5").message.empty());
        EXPECT_EQ(b.image().Get<int16_t>(m.system + 16), 25);
        page.Select(5002, 1);
        EXPECT_EQ(b.image().U8(m.system + 18), 1);
        page.Select(5154, 9);  // 30 Min, stored as its index
        page.Select(5153, 2);
        // Ticking the automatic backup has to come before the backup time is entered below,
        // because the time takes no input while the box is off.
        page.Select(5155, 1);
        EXPECT_EQ(b.image().U8(m.record), 9);
        EXPECT_EQ(b.image().U8(m.record + 1), 2);
        EXPECT_EQ(b.image().U8(m.record + 2), 1);
        // A record block of six bytes has room for the backup hour in byte 3 and the minute in
        // byte 4; shorter blocks end before them, and the page then has no such controls.
        const bool backupTime = m.recordBytes == 6;
        EXPECT_EQ(view.count(5122) == 1, backupTime);
        if (backupTime) {
            page.Select(5122, 23);
            page.Select(5124, 59);
            EXPECT_EQ(b.image().U8(m.record + 3), 23);
            EXPECT_EQ(b.image().U8(m.record + 4), 59);
        }
        EXPECT_EQ(view.count(5094) == 1, m.compensationChannel);
        if (!m.compensationChannel) continue;
        // Manual starts at 25.0, Auto at 0, Chnl keeps the value and takes a channel.
        page.Select(5094, 1);
        // The field held 2.5 from the edit above, so 250 shows that choosing Manual replaces the
        // value with 25.0 instead of keeping what was there.
        EXPECT_EQ(b.image().Get<int16_t>(m.system + 16), 250);
        EXPECT_EQ(page.View().at(5001).text, "25.0");
        EXPECT_FALSE(page.View().at(5095).enabled);
        page.Select(5094, 2);
        EXPECT_EQ(b.image().Get<int16_t>(m.system + 16), 250);
        const cfg::PageView chosen = page.View();
        EXPECT_FALSE(chosen.at(5001).enabled);
        ASSERT_EQ(chosen.at(5095).items.size(), 16u);
        EXPECT_EQ(chosen.at(5095).items.front(), "Chnl1");
        // The channel is stored counting from zero, so item 7, the eighth channel, is stored as 7
        // in byte 20.
        page.Select(5095, 7);
        EXPECT_EQ(b.image().U8(m.system + 20), 7);
        page.Select(5094, 0);
        // The return to Auto clears the 250 that Manual left and Chnl kept, and sets the mode in
        // byte 19 back to 0.
        EXPECT_EQ(b.image().Get<int16_t>(m.system + 16), 0);
        EXPECT_EQ(b.image().U8(m.system + 19), 0);
    }
}

// The backup time takes input only while the automatic backup is on (the box
// ticked, byte 2 at 1); what it holds stays as it is meanwhile.
TEST(Pages, SystemPageBackupTimeFollowsAutoBackup) {
    const struct {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing; each gets the page,
        // the image and the record block's offset, so a case can act through the control or behind
        // the page's back.
        void (*act)(t3hs::SystemPage& page, tseries::Image& image, std::size_t record);
        bool enabled;
    } cases[] = {
        {"a new configuration", [](t3hs::SystemPage&, tseries::Image&, std::size_t) {}, false},
        {"the box ticked", [](t3hs::SystemPage& p, tseries::Image&, std::size_t) { p.Select(5155, 1); }, true},
        {"ticked, then not",
         [](t3hs::SystemPage& p, tseries::Image&, std::size_t) {
             p.Select(5155, 1);
             p.Select(5155, 0);
         },
         false},
        {"on as uploaded", [](t3hs::SystemPage&, tseries::Image& i, std::size_t r) { i.SetU8(r + 2, 1); }, true},
        {"a value the box does not know",
         [](t3hs::SystemPage&, tseries::Image& i, std::size_t r) { i.SetU8(r + 2, 7); }, false},
    };
    // Counts the models that were really tested, so that the test fails instead of passing empty
    // if the table ever has no model with a backup time.
    int withBackupTime = 0;
    for (const Expected& m : t3hs_test::Models()) {
        if (m.recordBytes != 6) continue;  // no backup time
        ++withBackupTime;
        SCOPED_TRACE(m.model->code);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Bench b(m);
            // 23 and 59 are written straight into the image, since the controls would not take
            // them while the backup is off.
            b.image().SetU8(m.record + 3, 23);
            b.image().SetU8(m.record + 4, 59);
            t3hs::SystemPage page(b.device);
            // The case acts after the page was built and before it is viewed, so a byte changed
            // directly in the image must still show in the controls.
            c.act(page, b.image(), m.record);
            const cfg::PageView view = page.View();
            EXPECT_EQ(view.at(5122).enabled, c.enabled);
            EXPECT_EQ(view.at(5124).enabled, c.enabled);
            EXPECT_EQ(view.at(5122).selection, 23);
            EXPECT_EQ(view.at(5124).selection, 59);
        }
    }
    EXPECT_GT(withBackupTime, 0);
}

TEST(Pages, AlarmRecordsOfTwentyFourBytes) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        Bench b(m);
        tseries::AlarmPage page(b.device);
        page.SelectChannel(2);
        // Records are 24 bytes long, so channel 2 starts 48 bytes into the alarm block.
        const std::size_t at = m.alarm + 48;
        EXPECT_TRUE(page.Edit(5015, "1.5").message.empty());
        EXPECT_EQ(b.image().Get<int16_t>(at + 4), 150);
        page.Select(5038, 2);  // point 2: L
        EXPECT_EQ(b.image().U8(at + 12), 2);
        EXPECT_TRUE(page.Edit(5018, "12.345").message.empty());
        // The limit has two decimals here and further digits are cut: 12.345 is stored as 1234 and
        // read back as 12.34.
        EXPECT_EQ(b.image().Get<int16_t>(at + 14), 1234);
        EXPECT_EQ(page.View().at(5018).text, "12.34");
        page.Select(5039, 12);
        // The relay is stored as its item number, so R12 is 12, whereas the item of control 5134
        // below is stored plus one: item 31 becomes 32.
        EXPECT_EQ(b.image().U8(at + 13), 12);
        EXPECT_EQ(page.View().at(5039).items.back(), "R12");
        page.Select(5134, 31);
        EXPECT_EQ(b.image().U8(at + 1), 32);
        // A point set OFF keeps its limit and relay, only disabled.
        page.Select(5038, 0);
        EXPECT_FALSE(page.View().at(5018).enabled);
        EXPECT_EQ(b.image().Get<int16_t>(at + 14), 1234);
        // Paste before any Copy changes nothing; after Copy it takes all 24 bytes.
        page.SelectChannel(5);
        // Taken after the channel change, so the comparison covers the paste alone.
        const std::vector<uint8_t> before = b.Bytes();
        page.Press(5058);
        EXPECT_EQ(b.Bytes(), before);
        page.SelectChannel(2);
        page.Press(5057);
        page.SelectChannel(5);
        page.Press(5058);
        // Channel 5's record starts at 5 * 24 = 120 bytes into the block and must equal channel
        // 2's in its whole length.
        EXPECT_TRUE(std::equal(b.image().All().begin() + static_cast<std::ptrdiff_t>(at),
                               b.image().All().begin() + static_cast<std::ptrdiff_t>(at + 24),
                               b.image().All().begin() + static_cast<std::ptrdiff_t>(m.alarm + 120)));
    }
}

TEST(Pages, DisplayPageOfTheFamilyAndOfT9HS) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        Bench b(m);
        tseries::DisplayPage page(b.device);
        const cfg::PageView view = page.View();
        // Brightness, background and first view are kept, never shown.
        EXPECT_EQ(view.count(5090), 0u);
        EXPECT_EQ(view.count(5089), 0u);
        // Sixteen channels and one item ahead of them, which is why the item number and the
        // channel number agree.
        ASSERT_EQ(view.at(5077).items.size(), 17u);
        EXPECT_EQ(view.at(5077).items.at(16), "Channel16");
        EXPECT_EQ(view.count(5078) == 1, !m.t9hs);
        page.Select(5091, 1);
        EXPECT_EQ(b.image().U8(m.display + 1), 1);
        page.SelectGroup(3);
        const std::vector<uint8_t> before = b.Bytes();
        page.Select(5079, 3);
        std::vector<uint8_t> expected = before;
        // The block is a 4-byte head followed by groups of 28 bytes, so byte 8 of group 3 lies at
        // 4 + 84 + 8 = 96. Comparing the whole image shows that the entry changes this one byte
        // and leaves the other groups alone.
        expected[m.display + 4 + 28 * 3 + 8] = 3;
        EXPECT_EQ(b.Bytes(), expected);
        // T3HS: a scale mode per group (group byte 1); T9HS: one in head byte 3.
        EXPECT_EQ(view.count(5097) == 1, m.groupScaleMode && !m.t9hs);
        EXPECT_EQ(view.count(5092) == 1, m.groupScaleMode && m.t9hs);
        if (m.groupScaleMode && !m.t9hs) {
            EXPECT_EQ(view.at(5097).items, (std::vector<std::string>{"Percent", "Value"}));
            page.Select(5097, 1);
            EXPECT_EQ(b.image().U8(m.display + 4 + 28 * 3 + 1), 1);
        }
        if (m.groupScaleMode && m.t9hs) {
            EXPECT_EQ(view.at(5092).items, (std::vector<std::string>{"Percent", "Value"}));
            page.Select(5092, 1);
            EXPECT_EQ(b.image().U8(m.display + 3), 1);
        }
        if (!m.t9hs) {
            page.Select(5080, 7);
            EXPECT_EQ(b.image().U8(m.display + 4 + 28 * 3 + 9), 7);
        }
        // The head's brightness byte and every colour byte stay as the defaults left them.
        EXPECT_EQ(b.image().U8(m.display), 10);
        // Group 0's byte 9 must still hold its default 1 even where group 3's was just set to 7.
        EXPECT_EQ(b.image().U8(m.display + 4 + 28 * 0 + 9), 1);
    }
}

TEST(Pages, ReportShiftsNeverWriteOnView) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        Bench b(m);
        t3hs::ReportPage page(b.device);
        // Count 3 with starts 8, 16, 0 and the last end 8: three shifts round
        // the clock, shown and kept as stored.
        for (const auto& [at, hour] : {std::pair{0, 3}, {1, 8}, {2, 16}, {3, 0}, {4, 8}})
            b.image().SetU8(m.report + static_cast<std::size_t>(at), static_cast<uint8_t>(hour));
        const std::vector<uint8_t> before = b.Bytes();
        const cfg::PageView view = page.View();
        EXPECT_EQ(b.Bytes(), before);
        // The midnight start is stored as 0 and must show as item 0, a real hour and not an empty
        // one; the row of shift 4 lies beyond the count and is disabled.
        EXPECT_EQ(view.at(5096).selection, 3);
        EXPECT_EQ(view.at(5021).selection, 0);
        EXPECT_TRUE(view.at(5021).enabled);
        EXPECT_FALSE(view.at(5023).enabled);
        // A count changed moves no hour.
        page.Select(5096, 2);
        EXPECT_EQ(b.image().U8(m.report), 2);
        // Shift 3's start is now out of use, but its byte keeps the 0, so the count can go back to
        // 3 without loss.
        EXPECT_EQ(b.image().U8(m.report + 3), 0);
        page.Select(5096, 3);
        // The fifth shift's "To" shows the byte it writes.
        page.Select(5096, 5);
        page.Select(5026, 8);
        // Five shifts use bytes 1 to 5 for the starts, which puts the last end in byte 6.
        EXPECT_EQ(b.image().U8(m.report + 6), 8);
        EXPECT_EQ(page.View().at(5026).selection, 8);
    }
}

// An hour is taken when the shifts in use stay in the order of the day from
// shift 1's start; otherwise refused with the reason, and nothing moves.
TEST(Pages, ReportHoursKeepTheOrderOfTheDay) {
    // The results follow from counting hours from shift 1's start round the clock. With a start of
    // 8, shift 3 at 2 lies 18 hours on, after shift 2 at 8 hours, and is taken; at 9 it lies 1
    // hour on, before shift 2, and is refused. A last end equal to the start counts as the full 24
    // hours.
    const struct {
        const char* what;
        int id;
        int hour;
        bool taken;
    } cases[] = {
        {"shift 2 later", 5019, 12, true},
        {"shift 2 before shift 1", 5019, 6, false},
        {"shift 3 past midnight", 5021, 2, true},
        {"shift 3 after shift 1's start comes round", 5021, 9, false},
        {"the last end an hour before shift 1's start", 5022, 7, true},
        {"the last end before shift 3 starts", 5022, 23, false},
        {"shift 1 later than shift 2", 5103, 17, false},
        {"shift 1 before the last end", 5103, 7, false},
        {"shift 1 an hour after the last end", 5103, 9, true},
    };
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        for (const auto& c : cases) {
            // A fresh bench for each case keeps an hour taken in one from shifting the order the
            // next is judged by.
            Bench b(m);
            t3hs::ReportPage page(b.device);
            // 08 - 16, 16 - 00, 00 - 08.
            for (const auto& [at, hour] : {std::pair{0, 3}, {1, 8}, {2, 16}, {3, 0}, {4, 8}})
                b.image().SetU8(m.report + static_cast<std::size_t>(at), static_cast<uint8_t>(hour));
            const std::vector<uint8_t> before = b.Bytes();
            const std::string message = page.Select(c.id, c.hour).message;
            EXPECT_EQ(message.empty(), c.taken) << c.what;
            // This check needs each accepted case to pick an hour other than the stored one, since
            // otherwise the image would stay equal although the entry was taken.
            EXPECT_EQ(b.Bytes() == before, !c.taken) << c.what;
            if (!c.taken) {
                EXPECT_NE(message.find("shift 1"), std::string::npos) << message;
            }
        }
    }
}

// A count above five shows no selection and leaves the rows enabled as they
// were: all five on a page that has known no count, else the last known.
TEST(Pages, AnUnknownShiftCountLeavesTheRowsAsTheyWere) {
    const t3hs_test::Expected& m = t3hs_test::Models().front();
    // Zero is a known count and disables the five rows, unlike 9 or 255. In the run 4, 255, 6 the
    // two unknown counts follow each other and the rows still stay at four.
    const struct {
        std::vector<uint8_t> counts;  // stored one after another, the page viewed after each
        int enabled;
    } cases[] = {{{9}, 5}, {{0}, 0}, {{2, 9}, 2}, {{4, 255, 6}, 4}, {{9, 3}, 3}};
    // The controls for the starts of shifts 1 to 5; their numbers are not evenly spaced, so they
    // are listed.
    const int from[] = {5103, 5019, 5021, 5023, 5025};
    for (const auto& c : cases) {
        Bench b(m);
        t3hs::ReportPage page(b.device);
        cfg::PageView view;
        for (const uint8_t count : c.counts) {
            b.image().SetU8(m.report, count);
            // The page must be viewed after each count, because viewing is how it learns the last
            // known one. That memory lives in the page and not in the image, so the same page
            // serves the whole run.
            view = page.View();
        }
        EXPECT_EQ(view.at(5096).selection, c.counts.back() <= 5 ? c.counts.back() : -1);
        for (int shift = 0; shift < 5; ++shift)
            EXPECT_EQ(view.at(from[shift]).enabled, shift < c.enabled) << int(c.counts.back()) << " " << shift;
    }
}

TEST(Pages, OutputPrintAndCommunicationAtTheirBlocks) {
    for (const Expected& m : t3hs_test::Models()) {
        SCOPED_TRACE(m.model->code);
        Bench b(m);
        tseries::OutputPage output(b.device);
        EXPECT_EQ(output.View().at(5150).items.size(), static_cast<std::size_t>(m.outputs));
        output.SelectOutput(m.outputs - 1);
        // Output records are 8 bytes long. Using the last output checks the model's count and the
        // spacing together.
        const std::size_t out = m.output + 8 * static_cast<std::size_t>(m.outputs - 1);
        output.Select(5149, 16);
        EXPECT_EQ(b.image().U8(out), 16);
        EXPECT_TRUE(output.Edit(5049, "1.005").message.empty());
        EXPECT_EQ(b.image().Get<int16_t>(out + 4), 100);
        // The range the page prints is the one it takes.
        EXPECT_FALSE(output.Edit(5050, "-99.999").message.empty());
        // -99.999 is refused outright and not cut to -99.99, and -99 is stored in hundredths as
        // -9900.
        EXPECT_TRUE(output.Edit(5050, "-99").message.empty());
        EXPECT_EQ(b.image().Get<int16_t>(out + 6), -9900);

        // Control numbers belong to a page: 5122 and 5123 here are not the system page's backup
        // hour or the communication page's control of the same number.
        tseries::PrintPage print(b.device);
        print.Select(5120, 1);
        print.Select(5122, 5);
        EXPECT_EQ(b.image().U8(m.print + 1), 1);
        EXPECT_EQ(b.image().U8(m.print + 4), 5);
        EXPECT_EQ(print.View().count(5123) == 1, m.fullPrint);
        if (m.fullPrint) {
            print.Select(5123, 2);
            EXPECT_EQ(b.image().U8(m.print + 7), 2);
        }

        tseries::CommPage comm(b.device);
        EXPECT_TRUE(comm.Edit(5115, "17").message.empty());
        EXPECT_EQ(b.image().U8(m.comm), 17);
        comm.Select(5111, 2);
        comm.Select(5109, 7);
        // The rate is stored as the number itself in 32 bits, since 115200 does not fit in 16;
        // item 7 stands for it in the list.
        EXPECT_EQ(b.image().Get<uint32_t>(m.comm + 4), 115200u);
        const bool twoPorts = m.commBytes == 40;
        // Control 5111 writes to a different byte by block size: byte 8 in the 40-byte block with
        // two ports, byte 2 in the short one.
        EXPECT_EQ(b.image().U8(m.comm + (twoPorts ? 8 : 2)), 2);
        EXPECT_EQ(comm.View().count(5116) == 1, twoPorts);
        if (!twoPorts) continue;
        EXPECT_TRUE(comm.Edit(5116, "10.0.0.7").message.empty());
        // The address is stored in the order it is written, 10 in byte 20 and 7 in byte 23, not as
        // a number in the machine's byte order.
        EXPECT_EQ(b.image().U8(m.comm + 20), 10);
        EXPECT_EQ(b.image().U8(m.comm + 23), 7);
        comm.Select(5114, 1);
        EXPECT_EQ(b.image().U8(m.comm + 16), 1);
        EXPECT_TRUE(comm.Edit(5117, "8080").message.empty());
        EXPECT_EQ(b.image().Get<uint16_t>(m.comm + 32), 8080);
        comm.Select(5123, 29);
        // This list starts at 1, so item 29 is stored as 30.
        EXPECT_EQ(b.image().Get<uint16_t>(m.comm + 34), 30);
        EXPECT_FALSE(comm.Edit(5115, "300").message.empty());
    }
}

// A register layout is read by register: a form that states what its blocks
// cannot hold, or lacks a block its pages edit, is refused (as a constant it
// does not compile).
TEST(RegisterLayouts, AFormItsBlocksCannotHoldIsRefused) {
    using t3hs::InputGroup;
    using t3hs::RegisterLayout;
    // T3HS742's blocks: a 20-byte system block, a 4-byte record block, one port.
    const std::span<const tseries::BlockRow> l5 = t3hs::kT3HS742.blocks;
    // Copies the rows except the flow block. The vector is declared out here so that it outlives
    // the case below that refers to it.
    std::vector<tseries::BlockRow> withoutFlow;
    std::copy_if(l5.begin(), l5.end(), std::back_inserter(withoutFlow),
                 [](const tseries::BlockRow& row) { return row.first != t3hs::reg::kFlow; });
    const RegisterLayout stated{.blocks = l5};
    const t3hs::PageTraits groupE{.group = InputGroup::kE};
    // The plain form must be accepted first; otherwise the refusals below could come from the
    // blocks themselves and not from what each case adds.
    EXPECT_EQ(t3hs::MakeForm(stated, groupE).pages.comm.block.at, t3hs::kT3HS742.layout->comm.block.at);

    struct Case {
        const char* what;
        RegisterLayout registers;
        t3hs::PageTraits traits;
    };
    // Each case departs from the accepted form in one point, a claim too large for its block or a
    // missing block, so a throw can be traced to that point.
    const Case cases[] = {
        {"two ports in 8 bytes", {.blocks = l5, .twoPorts = true}, groupE},
        {"a backup time in 4 bytes", {.blocks = l5, .backupTime = true}, groupE},
        {"a compensation channel in 20 bytes", stated, {.group = InputGroup::kE, .compensationChannel = true}},
        {"no flow block", {.blocks = withoutFlow}, groupE},
    };
    for (const Case& c : cases) EXPECT_ANY_THROW(t3hs::MakeForm(c.registers, c.traits)) << c.what;
}

}  // namespace
