#include "analytics_uploader.h"

#include "http_backend_client.h"
#include "platform/analytics_journal.h"
#include "platform/log.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string_view>

namespace pawvane {
namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The server's answers (400 and 413) to a batch that is wrong in itself: sending it again
// cannot help. Everything else (the network, a session that ended, the rate limit, the storage)
// is tried again later.
constexpr std::array<std::string_view, 8> kRefusals{
    "bad_request",   "unknown_event", "invalid_value",  "wrong_type",
    "missing_field", "unknown_field", "malformed_json", "body_too_large"};

bool IsRefusal(std::string_view error) {
    const std::string_view code = error.substr(0, error.find(':'));
    return std::find(kRefusals.begin(), kRefusals.end(), code) != kRefusals.end();
}

} // namespace

AnalyticsUploader::AnalyticsUploader(AnalyticsJournal& journal, HttpBackendClient& backend,
                                     Options options, Clock clock)
    : journal_(journal), backend_(backend), options_(options),
      clock_(clock ? std::move(clock) : Clock(SteadySeconds)) {}

void AnalyticsUploader::Pump() {
    // Before the boot's sign-in a request could only fail: wait for it without counting tries.
    if (sending_ || !backend_.signedIn() || clock_() < nextTry_) return;
    AnalyticsJournal::Batch batch = journal_.Oldest(oneByOne_ ? 1 : options_.batchSize);
    if (batch.count == 0) return;
    sending_ = true;
    std::weak_ptr<AnalyticsUploader*> weak = self_;
    backend_.SendAnalytics(std::move(batch.events),
                           [weak, count = batch.count, last = batch.last](const EventReply& r) {
                               if (const auto self = weak.lock())
                                   (*self)->Answered(count, last, r.error);
                           });
}

void AnalyticsUploader::Answered(size_t count, uint64_t last, const std::string& error) {
    sending_ = false;
    if (error.empty() || (IsRefusal(error) && count == 1)) {
        if (!error.empty()) {
            ++refused_;
            PV_LOG_WARN("analytics: the server refused an event (%s); it is dropped",
                        error.c_str());
        }
        journal_.Acknowledge(last);
        failures_ = 0;
        nextTry_ = 0;
        if (oneByOne_) --oneByOne_;
        return;
    }
    if (IsRefusal(error)) {
        oneByOne_ = count; // find the one it will not take, and send the others
        return;
    }
    const double wait =
        std::min(options_.maxRetrySeconds,
                 options_.firstRetrySeconds * std::ldexp(1.0, std::min(failures_, 30)));
    ++failures_;
    nextTry_ = clock_() + wait;
    PV_LOG_DEBUG("analytics: %zu event(s) not sent (%s); again in %.1f s", count, error.c_str(),
                 wait);
}

} // namespace pawvane
