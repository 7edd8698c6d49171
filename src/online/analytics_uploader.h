// AnalyticsUploader: sends the analytics journal's lines to our server (server/analytics_api.h)
// in batches, through the backend client's request queue, so no frame waits for the network.
//
// - One batch at a time, the oldest lines first. The server's answer acknowledges them in the
//   journal, and the next batch goes at the next frame.
// - Nothing goes before the backend client is signed in (the boot's sign-in comes first).
// - A batch that did not arrive (offline, a session that ended, the server down or busy, rate
//   limited) stays in the journal and goes again after a wait that doubles with each failure in a
//   row, from firstRetrySeconds up to maxRetrySeconds; the first success resets it.
// - A batch the server refuses as malformed would be refused for ever, and would hold back every
//   line behind it: its lines go again one by one, and a single line that is refused is dropped
//   (logged and counted in refusedLines()).
// - Lines arrive exactly once: a batch whose answer is lost (the game stopped mid-upload) is sent
//   again by the next start under the same ids, which the server stores once.
//
// An EngineSystem: the app adds it after the backend client, so a frame first delivers the
// backend's replies and then sends what is due. Replies that arrive after it is gone are dropped.
#pragma once

#include "platform/engine_system.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace pawvane {

class AnalyticsJournal;
class HttpBackendClient;

class AnalyticsUploader final : public EngineSystem {
public:
    struct Options {
        size_t batchSize = 100; // the most events the server takes in one request
        double firstRetrySeconds = 2;
        double maxRetrySeconds = 120;
    };
    // Seconds of a monotonic clock (real time: waits run on while the game is paused).
    using Clock = std::function<double()>;

    // Both must outlive the uploader. `clock` empty: the steady clock.
    AnalyticsUploader(AnalyticsJournal& journal, HttpBackendClient& backend, Options options,
                      Clock clock = {});
    AnalyticsUploader(AnalyticsJournal& journal, HttpBackendClient& backend)
        : AnalyticsUploader(journal, backend, Options{}) {}

    // Sends the next batch when none is on its way and no wait is running.
    void Pump();
    void BeforeUpdate() override { Pump(); }

    bool sending() const { return sending_; }
    // Failed sends in a row (0 after a success).
    int failures() const { return failures_; }
    size_t refusedLines() const { return refused_; }

private:
    void Answered(size_t count, uint64_t last, const std::string& error);

    AnalyticsJournal& journal_;
    HttpBackendClient& backend_;
    Options options_;
    Clock clock_;
    bool sending_ = false;
    int failures_ = 0;
    double nextTry_ = 0;
    size_t oneByOne_ = 0; // lines still to send alone, after a refused batch
    size_t refused_ = 0;
    std::shared_ptr<AnalyticsUploader*> self_ = std::make_shared<AnalyticsUploader*>(this);
};

} // namespace pawvane
