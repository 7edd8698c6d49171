// Whose request it is, as an address, when the server may sit behind a proxy or a load balancer.
//
// X-Forwarded-For is only a claim: anyone can send it. It is read only on connections from the
// configured proxies (`--trusted-proxies`), and then from the right, the nearest hop first: the
// client is the first address not itself one of our proxies. Everything left of it was written
// by the client and is ignored. Without trusted proxies the header is never read and the client
// is the connection's peer. The address found is what the per-address limits count.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane::server {

class TrustedProxies {
public:
    // "10.0.0.5,10.1.0.0/16,::1": addresses or networks, comma-separated. False with `error`
    // set for an entry that is neither.
    static bool Parse(std::string_view text, TrustedProxies& out, std::string& error);

    bool empty() const { return networks_.empty(); }
    // `address` in text form, as ClientAddress returns it.
    bool Contains(std::string_view address) const;

private:
    struct Network {
        std::array<uint8_t, 16> bytes{}; // IPv4 as IPv4-mapped IPv6
        int prefixBits = 128;
    };
    std::vector<Network> networks_;
};

// The peer's address in text form, IPv4-mapped IPv6 written as plain IPv4 (a dual-stack
// listener sees "::ffff:10.0.0.5" for "10.0.0.5").
std::string NormalAddress(std::string_view address);

// The client's address for a request that came from `peer` with these X-Forwarded-For values
// (every field of that name, in order; empty when there is none).
std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                          const TrustedProxies& proxies);

} // namespace pawvane::server
