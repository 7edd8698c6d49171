// The network side shared by the HTTP clients of the backend and of the games service: one
// worker thread that sends JSON requests in the order they were made over one keep-alive
// connection (TCP_NODELAY), and a queue of finished replies that the main thread empties.
//
// A reply is delivered by DeliverReplies() on the thread that calls it (the main thread, once per
// frame), never inside the call that made the request. Offline (Device::IsNetworkReachable false
// when the request is made) the request is not sent and answers "offline" at the next delivery.
// Connection and read timeouts answer with an error too.
//
// Before it stops, the queue sends what it still holds (Finish): the game's last save is made at
// quit, a moment before the queue is destroyed. That wait is bounded: each request's timeouts are
// cut to the time left, a request still in flight at the deadline is cut off, and what could not
// go answers with an error. Destroying the queue finishes it (kStopSeconds) and drops the replies
// nobody delivered.
//
// The client stays on cpp-httplib while the server moved to Boost.Beast: one player's game sends
// one request at a time from one thread, so a blocking client with timeouts is all it needs, and
// an event loop would buy it nothing. cpp-httplib also checks a kept connection before reusing it,
// so the server closing an idle one (after its keep-alive time) costs a reconnect, not a failed
// request (http_backend_client_test.cpp).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace httplib {
class Client;
}

namespace pawvane {

class Device;

struct HttpClientOptions {
    std::string baseUrl; // "http://127.0.0.1:8080"
    double connectTimeoutSeconds = 5;
    double readTimeoutSeconds = 10;
};

class HttpRequestQueue {
public:
    // `reply` is the parsed reply object on success; otherwise `error` says why (a transport
    // failure, a malformed reply, or the server's error code and message).
    using Done = std::function<void(const nlohmann::json& reply, const std::string& error)>;

    // `device` may be null (then the network counts as reachable); not owned.
    HttpRequestQueue(HttpClientOptions options, const Device* device);
    ~HttpRequestQueue();
    HttpRequestQueue(const HttpRequestQueue&) = delete;
    HttpRequestQueue& operator=(const HttpRequestQueue&) = delete;

    void Post(std::string path, nlohmann::json body, std::string bearer, Done done);
    // Post for a request only a signed-in player may make: without a session token (`bearer`
    // empty) it answers "not signed in" at the next delivery, without sending anything.
    void PostSignedIn(std::string path, nlohmann::json body, std::string bearer, Done done);
    // PostSignedIn of a body that is already JSON text (a batch of the analytics journal's
    // lines, which need no parsing and writing again on the main thread).
    void PostSignedInText(std::string path, std::string bodyText, std::string bearer, Done done);
    // Answers with `error` at the next delivery, without sending anything.
    void Fail(std::string error, Done done);
    // Runs the callbacks of every finished request, in the order the requests were made.
    void DeliverReplies();
    // Requests made and not yet delivered.
    size_t outstanding() const;

    using Clock = std::chrono::steady_clock;
    // How long destroying the queue may spend sending what it still holds.
    static constexpr double kStopSeconds = 3;
    // While finishing, a request is sent only with at least this much time left.
    static constexpr double kShortestTrySeconds = 0.05;
    // Sends every waiting request before `deadline` and returns whether all of them went out
    // and were answered (well or with an error) in time. What ran out of time answers kNotSent,
    // or the network error of being cut off, at the next delivery. Afterwards the queue works as
    // before.
    bool Finish(Clock::time_point deadline);
    static constexpr const char* kNotSent = "not sent: the game was closing";

    // The Done of a request whose callback takes a reply struct `R` (hasErrors, error): `fill`
    // reads a successful reply into it and may be empty.
    template <class R>
    static Done Answer(std::function<void(const R&)> done,
                       std::function<void(const nlohmann::json&, R&)> fill) {
        return [done = std::move(done), fill = std::move(fill)](const nlohmann::json& reply,
                                                                const std::string& error) {
            R out;
            out.hasErrors = !error.empty();
            out.error = error;
            if (!out.hasErrors && fill) fill(reply, out);
            if (done) done(out);
        };
    }

private:
    struct Job {
        std::string path;
        std::string body;
        std::string bearer;
        Done done;
        bool cutOff = false; // Finish ran out of time: answer kNotSent without sending
    };
    struct Finished {
        Done done;
        nlohmann::json reply;
        std::string error;
    };

    void Enqueue(std::string path, std::string bodyText, std::string bearer, Done done);
    void Work();
    Finished Send(Job& job, std::optional<Clock::time_point> deadline);
    // The worker's client, made on first use (under the lock, so that Finish can cut it off).
    httplib::Client* ClientOrNull();

    HttpClientOptions options_;
    const Device* device_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Finished> finished_;
    std::condition_variable idle_; // the worker has nothing waiting and nothing in flight
    size_t outstanding_ = 0;
    bool busy_ = false;  // a request is in flight
    size_t notSent_ = 0; // requests answered kNotSent, ever
    bool stopping_ = false;
    std::optional<Clock::time_point> deadline_; // while finishing
    // Used by the worker; made and reset under the lock, which Finish takes to cut it off.
    std::unique_ptr<httplib::Client> client_;
    std::thread worker_;
};

} // namespace pawvane
