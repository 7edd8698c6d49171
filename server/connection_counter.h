// The server's open connections, in all and per client address, so that one address (or a
// flood from many) cannot take every connection the process can hold. A connection from one of
// our own proxies carries many players, so it counts in the total only.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace pawvane::server {

class ConnectionCounter {
public:
    enum class Admission { Admitted, ServerFull, AddressFull };

    ConnectionCounter(int maxTotal, int maxPerAddress)
        : maxTotal_(maxTotal), maxPerAddress_(maxPerAddress) {}

    // One slot of a connection, given back when it is destroyed.
    class Slot {
    public:
        Slot() = default;
        Slot(Slot&& other) noexcept { *this = std::move(other); }
        Slot& operator=(Slot&& other) noexcept;
        ~Slot() { Release(); }

        const std::string& address() const { return address_; }

    private:
        friend class ConnectionCounter;
        void Release();

        ConnectionCounter* counter_ = nullptr;
        std::string address_;
        bool perAddress_ = false;
    };

    // Takes a slot for `address` (counted per address unless `proxy`); `slot` is left empty
    // unless the answer is Admitted. `beyondTotal`: the caller has just closed a connection to
    // make room, and its slot is on the way back, so only the address's limit applies.
    Admission Admit(const std::string& address, bool proxy, Slot& slot, bool beyondTotal = false);
    size_t total() const;

private:
    void Release(const std::string& address, bool perAddress);

    const size_t maxTotal_;
    const size_t maxPerAddress_;
    mutable std::mutex mutex_;
    size_t total_ = 0;
    std::unordered_map<std::string, size_t> perAddress_;
};

} // namespace pawvane::server
