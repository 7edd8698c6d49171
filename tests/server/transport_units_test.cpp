// The transport's small pieces: log-safe text, trusted proxies and the client address behind
// them, the connection counts.
#include "client_address.h"
#include "connection_counter.h"
#include "log_text.h"

#include <gtest/gtest.h>

namespace pawvane::server {
namespace {

TEST(LogText, WritesEveryByteOutsidePrintableAsciiAsAnEscape) {
    // Two inputs need care in C++. The literal after \x9b is split because the hex escape would
    // otherwise take in the digits 31, and the text with a NUL is given its length of 5 because
    // the constructor without one stops at the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"/v1/events", "/v1/events"},
        {"a\nb\r\n", "a\\x0ab\\x0d\\x0a"},
        {"\x1b[2J", "\\x1b[2J"},
        {"\x7f", "\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"back\\x0a", "back\\\\x0a"}, // cannot pass for an escape
    };
    for (const auto& [raw, logged] : cases)
        EXPECT_EQ(LogText(raw), logged) << raw;
}

TEST(TrustedProxies, ParsesAddressesAndNetworksAndRefusesTheRest) {
    TrustedProxies proxies;
    std::string error;
    ASSERT_TRUE(
        TrustedProxies::Parse("10.0.0.5, 10.1.0.0/16,::1,fd00::/8,192.0.2.128/25", proxies, error))
        << error;
    const std::pair<const char*, bool> members[] = {
        {"10.0.0.5", true},    {"10.0.0.6", false},       {"10.1.255.7", true},
        {"10.2.0.1", false},   {"::ffff:10.0.0.5", true}, {"::1", true},
        {"::2", false},        {"fdab::1", true},         {"fe00::1", false},
        {"192.0.2.200", true}, {"192.0.2.100", false},    {"not an address", false},
    };
    for (const auto& [address, trusted] : members)
        EXPECT_EQ(proxies.Contains(address), trusted) << address;

    TrustedProxies all;
    ASSERT_TRUE(TrustedProxies::Parse("0.0.0.0/0", all, error));
    EXPECT_TRUE(all.Contains("203.0.113.9"));
    EXPECT_FALSE(all.Contains("2001:db8::1")) << "an IPv4 network holds no IPv6 address";

    for (const char* bad : {"10.0.0.300", "10.0.0.0/33", "::1/129", "proxy.local", "10.0.0.0/",
                            "10.0.0.1,,10.0.0.2", "10.0.0.0/8x"}) {
        // A new object and a cleared error each round, so nothing left from an earlier input can
        // satisfy the checks. A refused list must leave no entries behind, even when its first
        // address is valid, as in the one with the empty item.
        TrustedProxies untouched;
        error.clear();
        EXPECT_FALSE(TrustedProxies::Parse(bad, untouched, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_TRUE(untouched.empty()) << bad;
    }
}

TEST(ClientAddress, ReadsForwardedForFromTheRightAndOnlyFromOurProxies) {
    TrustedProxies proxies;
    std::string error;
    ASSERT_TRUE(TrustedProxies::Parse("10.0.0.0/8", proxies, error));
    struct Case {
        const char* peer;
        const char* forwardedFor;
        const char* client;
    };
    const Case cases[] = {
        {"203.0.113.1", "198.51.100.7", "203.0.113.1"}, // not a proxy: the header means nothing
        {"10.0.0.2", "", "10.0.0.2"},
        {"10.0.0.2", "198.51.100.7", "198.51.100.7"},
        {"10.0.0.2", "1.2.3.4, 198.51.100.7", "198.51.100.7"},  // the client wrote the first
        {"10.0.0.2", "198.51.100.7, 10.0.0.9", "198.51.100.7"}, // through two of our proxies
        {"10.0.0.2", "10.0.0.8,10.0.0.9", "10.0.0.8"},
        {"10.0.0.2", "junk, 198.51.100.7", "198.51.100.7"},
        {"10.0.0.2", "198.51.100.7, junk", "10.0.0.2"}, // nothing past what cannot be read
        {"10.0.0.2", " ::ffff:198.51.100.7 ", "198.51.100.7"},
        {"10.0.0.2", "2001:db8::7", "2001:db8::7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientAddress(c.peer, c.forwardedFor, proxies), c.client)
            << c.peer << " / " << c.forwardedFor;
    EXPECT_EQ(NormalAddress("::ffff:10.0.0.5"), "10.0.0.5");
}

TEST(ConnectionCounter, CountsPerAddressAndInAllAndGivesSlotsBack) {
    using Admission = ConnectionCounter::Admission;
    // Three connections in all, two for one address.
    ConnectionCounter counter(3, 2);
    ConnectionCounter::Slot a1, a2, a3, proxy, b1, b2;
    EXPECT_EQ(counter.Admit("a", false, a1), Admission::Admitted);
    EXPECT_EQ(counter.Admit("a", false, a2), Admission::Admitted);
    EXPECT_EQ(counter.Admit("a", false, a3), Admission::AddressFull);
    EXPECT_EQ(counter.Admit("p", true, proxy), Admission::Admitted); // counted in all only
    // b holds nothing yet, but a1, a2 and proxy already fill the three places.
    EXPECT_EQ(counter.Admit("b", false, b1), Admission::ServerFull);
    EXPECT_EQ(counter.total(), 3u);
    // Assigning an empty slot over a1 gives its place back, which is what lets b in next.
    a1 = ConnectionCounter::Slot();
    EXPECT_EQ(counter.Admit("b", false, b1), Admission::Admitted);
    {
        // Moving a slot hands over its place without counting it twice, so the total stays 3. The
        // place is freed when moved leaves the scope, which leaves a with none and makes room for
        // a3.
        ConnectionCounter::Slot moved = std::move(a2);
        EXPECT_EQ(counter.total(), 3u);
    }
    EXPECT_EQ(counter.Admit("a", false, a3), Admission::Admitted);
    EXPECT_EQ(counter.Admit("b", false, b2), Admission::ServerFull);
    EXPECT_EQ(b1.address(), "b");
    // Room being made: the total may run over for a moment, the address's limit still holds.
    EXPECT_EQ(counter.Admit("b", false, b2, true), Admission::Admitted);
    // The four are proxy, b1, a3 and b2, one above the limit of three.
    EXPECT_EQ(counter.total(), 4u);
    ConnectionCounter::Slot b3;
    EXPECT_EQ(counter.Admit("b", false, b3, true), Admission::AddressFull);
}

} // namespace
} // namespace pawvane::server
