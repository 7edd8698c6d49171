/*
 * Parses the trusted proxy list and uses it to choose the address a request is counted under.
 * Addresses become 16 bytes, so IPv4 and IPv6 share one prefix comparison in Contains. Parse and
 * ClientAddress both walk comma-separated text through EachFromRight, whose callback returns false
 * to stop the walk.
 */
#include "client_address.h"

#include <boost/asio/ip/address.hpp>
#include <charconv>

namespace pawvane::server {
namespace {

namespace ip = boost::asio::ip;

// The address as 16 bytes (IPv4 mapped into IPv6), or false when `text` is no address.
bool AddressBytes(std::string_view text, std::array<uint8_t, 16>& out, bool& isV4) {
    boost::system::error_code ec;
    ip::address address = ip::make_address(std::string(text), ec);
    if (ec) return false;
    if (address.is_v4()) {
        out = ip::make_address_v6(ip::v4_mapped, address.to_v4()).to_bytes();
        isV4 = true;
    } else {
        out = address.to_v6().to_bytes();
        isV4 = address.to_v6().is_v4_mapped();
    }
    return true;
}

// Calls `each` with every comma-separated entry, trimmed, from the last to the first, until it
// returns false.
template <class F> void EachFromRight(std::string_view list, F each) {
    while (!list.empty()) {
        size_t comma = list.rfind(',');
        std::string_view entry = comma == std::string_view::npos ? list : list.substr(comma + 1);
        const size_t first = entry.find_first_not_of(" \t");
        // A blank entry between commas is passed on as empty, not skipped: Parse refuses it and
        // ClientAddress stops there.
        if (first == std::string_view::npos) {
            entry = {};
        } else {
            entry = entry.substr(first, entry.find_last_not_of(" \t") - first + 1);
        }
        if (!each(entry)) return;
        list = comma == std::string_view::npos ? std::string_view() : list.substr(0, comma);
    }
}

} // namespace

bool TrustedProxies::Parse(std::string_view text, TrustedProxies& out, std::string& error) {
    // Filled aside and moved into `out` only at the end, so a bad entry leaves the caller's list
    // as it was.
    TrustedProxies parsed;
    bool ok = true;
    EachFromRight(text, [&](std::string_view entry) {
        std::string_view address = entry;
        int prefix = -1;
        if (size_t slash = entry.find('/'); slash != std::string_view::npos) {
            address = entry.substr(0, slash);
            std::string_view bits = entry.substr(slash + 1);
            auto [end, ec] = std::from_chars(bits.data(), bits.data() + bits.size(), prefix);
            if (ec != std::errc() || end != bits.data() + bits.size()) prefix = 1000;
        }
        Network network;
        bool isV4 = false;
        if (!AddressBytes(address, network.bytes, isV4)) {
            ok = false;
        } else {
            const int maxBits = isV4 ? 32 : 128;
            if (prefix < 0) prefix = maxBits;
            ok = prefix <= maxBits;
            network.prefixBits = prefix + (isV4 ? 96 : 0);
        }
        if (!ok) {
            error = "not an address or a network: \"" + std::string(entry) + "\"";
            return false;
        }
        parsed.networks_.push_back(network);
        return true;
    });
    if (ok) out = std::move(parsed);
    return ok;
}

bool TrustedProxies::Contains(std::string_view address) const {
    std::array<uint8_t, 16> bytes{};
    bool isV4 = false;
    if (networks_.empty() || !AddressBytes(address, bytes, isV4)) return false;
    for (const Network& n : networks_) {
        int bits = n.prefixBits;
        size_t i = 0;
        for (; bits >= 8; ++i, bits -= 8) {
            if (bytes[i] != n.bytes[i]) break;
        }
        // Eight or more bits left means the loop broke on a differing byte.
        if (bits >= 8) continue;
        // The top `bits` bits of a byte: 4 left gives 0xff0, cut to 0xf0.
        const auto mask = static_cast<uint8_t>(0xff00 >> bits);
        // Testing for 0 first matters: after a full 128-bit match `i` is 16, past the end of the
        // array.
        if (bits == 0 || (bytes[i] & mask) == (n.bytes[i] & mask)) return true;
    }
    return false;
}

std::string NormalAddress(std::string_view address) {
    boost::system::error_code ec;
    ip::address parsed = ip::make_address(std::string(address), ec);
    if (ec) return std::string(address);
    if (parsed.is_v6() && parsed.to_v6().is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, parsed.to_v6()).to_string();
    return parsed.to_string();
}

std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                          const TrustedProxies& proxies) {
    if (forwardedFor.empty() || !proxies.Contains(peer)) return peer;
    // Stays the answer if the nearest entry is unreadable. With proxy p and header "a, b, p", the
    // walk passes p and stops at b; if every entry is a proxy, the leftmost is returned.
    std::string client = peer;
    EachFromRight(forwardedFor, [&](std::string_view entry) {
        std::array<uint8_t, 16> bytes{};
        bool isV4 = false;
        if (!AddressBytes(entry, bytes, isV4)) return false; // not ours to guess past
        client = NormalAddress(entry);
        return proxies.Contains(client);
    });
    return client;
}

} // namespace pawvane::server
