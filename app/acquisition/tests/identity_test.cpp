// The identity request: the three reply forms, replies that name bytes they do
// not hold, and three tries against a simulated instrument.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "acquisition/identity.h"
#include "modbus_r.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

namespace acquisition_test {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds a whole reply as received: the address, the function and any form bytes in head, then the
// text. The tail is a std::string, so it can carry zero bytes.
Bytes Reply(std::initializer_list<uint8_t> head, const std::string& tail = {}) {
    Bytes reply(head);
    reply.insert(reply.end(), tail.begin(), tail.end());
    return reply;
}

// Each reply is parsed for address 7. A raw text needs eight bytes, while a counted one takes just
// its length: 0, 5 before "H7MD7ZZ" yields "H7MD7". A reply that breaks a rule yields an empty
// identity, not a partial one.
TEST(Identity, RepliesOfEveryForm) {
    // As long as the length byte 40 in its case claims, so that only the cut to 31 is at work
    // there and not the check against the received bytes.
    const std::string longText(40, 'A');
    struct Case {
        const char* what;
        Bytes reply;
        std::string identity;
    } cases[] = {
        {"raw ZM: eight bytes, whatever follows", Reply({7, 0x41}, std::string("ZM447440XYZ", 11)), "ZM447440"},
        {"raw K04", Reply({7, 0x41}, "K04T7715"), "K04T7715"},
        {"raw form ends at a zero byte", Reply({7, 0x41}, std::string("ZM44\0\0\0\0", 8)), "ZM44"},
        {"raw form shorter than eight bytes", Reply({7, 0x41}, "ZM4474"), ""},
        {"zero, then length", Reply({7, 0x41, 0, 5}, "H7MD7ZZ"), "H7MD7"},
        {"length first", Reply({7, 0x41, 7}, "K55T744"), "K55T744"},
        {"length 0", Reply({7, 0x41, 0, 0}, "abc"), ""},
        {"length past the received bytes", Reply({7, 0x41, 9}, "K55T7"), ""},
        {"zero form without its length byte", Reply({7, 0x41, 0}), ""},
        {"32 bytes or more are cut to 31", Reply({7, 0x41, 40}, longText), std::string(31, 'A')},
        {"another address", Reply({8, 0x41, 3}, "ABC"), ""},
        {"another function", Reply({7, 0x42, 3}, "ABC"), ""},
        {"an exception", Reply({7, 0xC1, 2}), ""},
        {"too short", Reply({7, 0x41}), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(acquisition::ParseIdentityReply(c.reply.data(), static_cast<int>(c.reply.size()), 7), c.identity)
            << c.what;
    }
    // No buffer at all counts as a reply that is too short.
    EXPECT_EQ(acquisition::ParseIdentityReply(nullptr, 0, 7), "");
}

TEST(Identity, ReadFromASimulatedInstrumentInThreeTries) {
    sim::Slave slave(5);
    // Atomic because the server's thread runs the handler while the test reads and sets them. They
    // and the slave are declared before the server, so they outlive it.
    std::atomic<int> asked{0};
    std::atomic<bool> answer{false};
    slave.setHandler(0x41, [&](sim::Slave&, const sim::Bytes&) -> std::optional<sim::Bytes> {
        ++asked;
        if (!answer) return sim::Bytes{0x41, 0};  // a length of 0: a failed try
        return sim::Bytes{0x41, 0, 4, 'W', '5', '4', 'N'};
    });
    auto server = sim::Server::StartPty(slave);
    CModbusR link;
    testing_support::OpenLinkTo(link, *server, 5);
    link.SetEquipIdentity(5, 1);
    EXPECT_EQ(acquisition::ReadIdentity(&link), "");
    // An unusable reply is asked for again, and the third failure ends the attempt with an empty
    // identity.
    EXPECT_EQ(asked, 3);
    answer = true;
    EXPECT_EQ(acquisition::ReadIdentity(&link), "W54N");

    // A closed link and a null one give the same empty result as an instrument that fails to
    // identify itself.
    link.CloseModbusR();
    EXPECT_EQ(acquisition::ReadIdentity(&link), "");
    EXPECT_EQ(acquisition::ReadIdentity(nullptr), "");
}

}  // namespace
}  // namespace acquisition_test
