/*
 * Admits connections against two limits and hands out a Slot that gives its count back when
 * destroyed. Slots point to their counter, which must therefore outlive them; one mutex guards
 * both counts.
 */
#include "connection_counter.h"

namespace pawvane::server {

ConnectionCounter::Slot& ConnectionCounter::Slot::operator=(Slot&& other) noexcept {
    if (this != &other) {
        Release();
        counter_ = other.counter_;
        address_ = std::move(other.address_);
        perAddress_ = other.perAddress_;
        // Leaves the source empty, so its destructor doesn't give the same slot back twice.
        other.counter_ = nullptr;
    }
    return *this;
}

void ConnectionCounter::Slot::Release() {
    if (counter_) counter_->Release(address_, perAddress_);
    counter_ = nullptr;
}

ConnectionCounter::Admission ConnectionCounter::Admit(const std::string& address, bool proxy,
                                                      Slot& slot, bool beyondTotal) {
    // Must come before the lock: emptying a held slot calls Release, which takes the same
    // non-recursive mutex.
    slot = Slot();
    std::lock_guard lock(mutex_);
    if (total_ >= maxTotal_ && !beyondTotal) return Admission::ServerFull;
    if (!proxy) {
        size_t& open = perAddress_[address];
        if (open >= maxPerAddress_) {
            // With a limit of 0, the lookup above has just inserted this entry; no slot would ever
            // remove it.
            if (open == 0) perAddress_.erase(address);
            return Admission::AddressFull;
        }
        ++open;
    }
    ++total_;
    slot.counter_ = this;
    slot.address_ = address;
    slot.perAddress_ = !proxy;
    return Admission::Admitted;
}

size_t ConnectionCounter::total() const {
    std::lock_guard lock(mutex_);
    return total_;
}

void ConnectionCounter::Release(const std::string& address, bool perAddress) {
    std::lock_guard lock(mutex_);
    --total_;
    if (!perAddress) return;
    auto it = perAddress_.find(address);
    if (it != perAddress_.end() && --it->second == 0) perAddress_.erase(it);
}

} // namespace pawvane::server
