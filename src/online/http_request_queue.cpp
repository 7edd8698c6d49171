/*
 * Carries JSON requests from the calling threads to one worker thread and brings the replies back
 * as callbacks. A request enters `jobs_`, the worker takes it out, sends it with the lock released
 * and puts the result in `finished_`, and DeliverReplies runs the callback on its caller's thread.
 * Requests refused at once skip the worker and go straight to `finished_`. One mutex guards both
 * queues, the counters and the flags, and it is never held during a send or a callback.
 */
#include "http_request_queue.h"

#include "json_scalar.h"
#include "platform/device.h"
#include "platform/log.h"

#include <algorithm>
#include <cmath>

#include <httplib.h>

namespace pawvane {
namespace {

// Splits seconds into the whole seconds and microseconds httplib takes: 2.5 becomes 2 and 500000.
void SetTimeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    double whole = std::floor(seconds);
    set(static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6));
}

} // namespace

// `worker_` is the last member declared, so the thread starts only once the mutex, queues and
// flags that Work uses exist.
HttpRequestQueue::HttpRequestQueue(HttpClientOptions options, const Device* device)
    : options_(std::move(options)), device_(device), worker_([this] { Work(); }) {}

// Finish must come first: it bounds the sending and marks what is left as cut off. Work returns
// only when `jobs_` is empty, so the join still waits for those jobs to be answered.
HttpRequestQueue::~HttpRequestQueue() {
    Finish(Clock::now() + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(kStopSeconds)));
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

bool HttpRequestQueue::Finish(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    deadline_ = deadline;
    // `notSent_` is never reset, so only its growth counts. If it goes from 2 to 3 during the
    // wait, the result is false even though the queue became idle in time.
    const size_t notSentBefore = notSent_;
    const bool idle = idle_.wait_until(lock, deadline, [this] { return jobs_.empty() && !busy_; });
    if (!idle) {
        // The worker answers them without sending, after the one in flight: replies keep the
        // order of the requests.
        for (Job& job : jobs_)
            job.cutOff = true;
        // Shuts the socket of the request in flight, which then answers with its network error.
        if (busy_ && client_) client_->stop();
    }
    // Later requests get their full timeouts again. Jobs already marked keep their own `cutOff`
    // and need no deadline.
    deadline_.reset();
    return idle && notSent_ == notSentBefore;
}

void HttpRequestQueue::Post(std::string path, nlohmann::json body, std::string bearer, Done done) {
    Enqueue(std::move(path), body.dump(), std::move(bearer), std::move(done));
}

void HttpRequestQueue::PostSignedIn(std::string path, nlohmann::json body, std::string bearer,
                                    Done done) {
    PostSignedInText(std::move(path), body.dump(), std::move(bearer), std::move(done));
}

void HttpRequestQueue::PostSignedInText(std::string path, std::string bodyText, std::string bearer,
                                        Done done) {
    if (bearer.empty()) {
        Fail("not signed in", std::move(done));
        return;
    }
    Enqueue(std::move(path), std::move(bodyText), std::move(bearer), std::move(done));
}

void HttpRequestQueue::Enqueue(std::string path, std::string bodyText, std::string bearer,
                               Done done) {
    if (device_ && !device_->IsNetworkReachable()) {
        Fail("offline", std::move(done));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Counted under the same lock as the push, because DeliverReplies subtracts from this
        // unsigned count and would wrap it below zero if a reply got there first.
        ++outstanding_;
        jobs_.push_back({std::move(path), std::move(bodyText), std::move(bearer), std::move(done)});
    }
    wake_.notify_one();
}

void HttpRequestQueue::Fail(std::string error, Done done) {
    std::lock_guard lock(mutex_);
    ++outstanding_;
    finished_.push_back({std::move(done), nullptr, std::move(error)});
}

void HttpRequestQueue::DeliverReplies() {
    std::unique_lock lock(mutex_);
    // Most frames nothing has come: they return before making the deque below, whose
    // construction allocates, so that a steady frame of an online game allocates nothing.
    if (finished_.empty()) return;
    // Callbacks run without the lock, so they may post again without deadlocking on the mutex.
    // What they add to `finished_` waits for the next call. The count drops beforehand: with 3
    // outstanding and 2 ready, the callbacks see 1.
    std::deque<Finished> ready;
    ready.swap(finished_);
    outstanding_ -= ready.size();
    lock.unlock();
    for (auto& f : ready) {
        if (!f.error.empty()) PV_LOG_WARN("request failed: %s", f.error.c_str());
        if (f.done) f.done(f.reply, f.error);
    }
}

size_t HttpRequestQueue::outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

void HttpRequestQueue::Work() {
    for (;;) {
        Job job;
        std::optional<Clock::time_point> deadline;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return; // stopping, and Finish has sent or cut off the rest
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so Finish cannot find the queue empty and idle
            // while a job is in hand.
            busy_ = true;
            deadline = deadline_;
        }
        Finished result = Send(job, deadline);
        {
            std::lock_guard lock(mutex_);
            if (result.error == kNotSent) ++notSent_;
            // Stored before `busy_` clears, so once Finish sees the queue idle, every reply is
            // ready to deliver.
            finished_.push_back(std::move(result));
            busy_ = false;
        }
        idle_.notify_all();
    }
}

// An invalid client is not kept, so the next request tries to make one again.
httplib::Client* HttpRequestQueue::ClientOrNull() {
    std::lock_guard lock(mutex_);
    if (!client_) {
        auto client = std::make_unique<httplib::Client>(options_.baseUrl);
        if (!client->is_valid()) return nullptr;
        client->set_tcp_nodelay(true);
        client->set_keep_alive(true);
        client_ = std::move(client);
    }
    return client_.get();
}

HttpRequestQueue::Finished HttpRequestQueue::Send(Job& job,
                                                  std::optional<Clock::time_point> deadline) {
    // The callback moves into the result first, so every early return still carries it.
    Finished out{std::move(job.done), nullptr, {}};
    double connectSeconds = options_.connectTimeoutSeconds;
    double readSeconds = options_.readTimeoutSeconds;
    if (job.cutOff) {
        out.error = kNotSent;
        return out;
    }
    if (deadline) {
        // Finishing: no request may wait longer than the time that is left.
        const double left = std::chrono::duration<double>(*deadline - Clock::now()).count();
        // A request sent with only a few milliseconds left cannot be answered over a phone's
        // network; it would only fail as a network error and hide that it never really went.
        if (left < kShortestTrySeconds) {
            out.error = kNotSent;
            return out;
        }
        // With 2 seconds left, the default timeouts of 5 and 10 seconds both become 2.
        connectSeconds = std::min(connectSeconds, left);
        readSeconds = std::min(readSeconds, left);
    }
    httplib::Client* client = ClientOrNull();
    if (!client) {
        out.error = "bad backend address";
        return out;
    }
    SetTimeout(connectSeconds, [&](time_t s, time_t us) { client->set_connection_timeout(s, us); });
    SetTimeout(readSeconds, [&](time_t s, time_t us) { client->set_read_timeout(s, us); });
    SetTimeout(readSeconds, [&](time_t s, time_t us) { client->set_write_timeout(s, us); });
    httplib::Headers headers;
    if (!job.bearer.empty()) headers.emplace("Authorization", "Bearer " + job.bearer);
    auto res = client->Post(job.path, headers, job.body, "application/json");
    if (!res) {
        out.error = "network: " + httplib::to_string(res.error());
        return out;
    }
    // With exceptions off, bad JSON gives a discarded value instead of throwing, which would end
    // the program from this thread.
    auto reply = nlohmann::json::parse(res->body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        out.error = "malformed reply (HTTP " + std::to_string(res->status) + ")";
        return out;
    }
    const auto flag = reply.find("hasErrors");
    // A missing or non-boolean `hasErrors` counts as failure; only an explicit false passes.
    const bool failed = flag == reply.end() || !flag->is_boolean() || flag->get<bool>();
    if (res->status != 200 || failed) {
        out.error = JsonMember<std::string>(reply, "error", {});
        // A failure must never leave `error` empty, since Answer reads an empty one as success.
        // Status 500 without an error code gives "http_500", and a message "busy" makes it
        // "http_500: busy".
        if (out.error.empty()) out.error = "http_" + std::to_string(res->status);
        std::string message = JsonMember<std::string>(reply, "message", {});
        if (!message.empty()) out.error += ": " + message;
        return out;
    }
    out.reply = std::move(reply);
    return out;
}

} // namespace pawvane
