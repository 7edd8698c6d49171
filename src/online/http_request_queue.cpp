/*
 * Moves HTTP calls off the calling thread. Post queues a job, Work takes it on the single worker
 * thread and hands it to Send, and the result waits in finished_ until DeliverReplies runs its
 * callback; Fail puts an answer straight into finished_. mutex_ guards both queues, outstanding_
 * and stopping_, while client_ is touched by the worker alone and needs no lock.
 */
#include "http_request_queue.h"

#include "json_scalar.h"
#include "platform/device.h"
#include "platform/log.h"

#include <cmath>

#include <httplib.h>

namespace pawvane {
namespace {

void SetTimeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    double whole = std::floor(seconds);
    set(static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6));
}

} // namespace

// worker_ is declared last in the class, so the thread starts only after the mutex, queues and
// flags it uses are constructed.
HttpRequestQueue::HttpRequestQueue(HttpClientOptions options, const Device* device)
    : options_(std::move(options)), device_(device), worker_([this] { Work(); }) {}

HttpRequestQueue::~HttpRequestQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the worker cannot check its wait condition, miss the change
        // and then sleep through the notification.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void HttpRequestQueue::Post(std::string path, nlohmann::json body, std::string bearer, Done done) {
    if (device_ && !device_->IsNetworkReachable()) {
        Fail("offline", std::move(done));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++outstanding_;
        jobs_.push_back({std::move(path), body.dump(), std::move(bearer), std::move(done)});
    }
    wake_.notify_one();
}

void HttpRequestQueue::PostSignedIn(std::string path, nlohmann::json body, std::string bearer,
                                    Done done) {
    if (bearer.empty()) {
        Fail("not signed in", std::move(done));
        return;
    }
    Post(std::move(path), std::move(body), std::move(bearer), std::move(done));
}

void HttpRequestQueue::Fail(std::string error, Done done) {
    std::lock_guard lock(mutex_);
    // DeliverReplies subtracts one for each finished entry, so an unsent request must be counted
    // too, or the unsigned counter would wrap below zero.
    ++outstanding_;
    finished_.push_back({std::move(done), nullptr, std::move(error)});
}

void HttpRequestQueue::DeliverReplies() {
    std::deque<Finished> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapping the queue out lets the callbacks run without the lock, so a callback may call
        // Post or Fail itself; a failure it adds waits for the next delivery.
        ready.swap(finished_);
        outstanding_ -= ready.size();
    }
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
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so callers can still post and collect replies during a slow
        // request.
        Finished result = Send(job);
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        finished_.push_back(std::move(result));
    }
}

HttpRequestQueue::Finished HttpRequestQueue::Send(Job& job) {
    Finished out{std::move(job.done), nullptr, {}};
    auto& client = client_;
    // Created at the first request and kept for later ones; an invalid address resets it, so the
    // next request tries again.
    if (!client) {
        client = std::make_unique<httplib::Client>(options_.baseUrl);
        if (!client->is_valid()) {
            client.reset();
            out.error = "bad backend address";
            return out;
        }
        client->set_tcp_nodelay(true);
        client->set_keep_alive(true);
        SetTimeout(options_.connectTimeoutSeconds,
                   [&](time_t s, time_t us) { client->set_connection_timeout(s, us); });
        SetTimeout(options_.readTimeoutSeconds,
                   [&](time_t s, time_t us) { client->set_read_timeout(s, us); });
        SetTimeout(options_.readTimeoutSeconds,
                   [&](time_t s, time_t us) { client->set_write_timeout(s, us); });
    }
    httplib::Headers headers;
    if (!job.bearer.empty()) headers.emplace("Authorization", "Bearer " + job.bearer);
    auto res = client->Post(job.path, headers, job.body, "application/json");
    if (!res) {
        out.error = "network: " + httplib::to_string(res.error());
        return out;
    }
    // With exceptions off, bad JSON yields a discarded value instead of a throw that would escape
    // the worker thread.
    auto reply = nlohmann::json::parse(res->body, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        out.error = "malformed reply (HTTP " + std::to_string(res->status) + ")";
        return out;
    }
    const auto flag = reply.find("hasErrors");
    // A reply whose hasErrors is missing or not a boolean counts as failed, even with status 200.
    const bool failed = flag == reply.end() || !flag->is_boolean() || flag->get<bool>();
    if (res->status != 200 || failed) {
        out.error = JsonMember<std::string>(reply, "error", {});
        // Status 500 with no error text and the message "busy" gives "http_500: busy".
        if (out.error.empty()) out.error = "http_" + std::to_string(res->status);
        std::string message = JsonMember<std::string>(reply, "message", {});
        if (!message.empty()) out.error += ": " + message;
        return out;
    }
    out.reply = std::move(reply);
    return out;
}

} // namespace pawvane
