// The network side shared by the HTTP clients of the backend and of the games service: one
// worker thread that sends JSON requests in the order they were made over one keep-alive
// connection (TCP_NODELAY), and a queue of finished replies that the main thread empties.
//
// A reply is delivered by DeliverReplies() on the thread that calls it (the main thread, once per
// frame), never inside the call that made the request. Offline (Device::IsNetworkReachable false
// when the request is made) the request is not sent and answers "offline" at the next delivery.
// Connection and read timeouts answer with an error too. Destroying the queue waits for the
// request in flight (bounded by the timeouts) and drops undelivered replies.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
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
    // Answers with `error` at the next delivery, without sending anything.
    void Fail(std::string error, Done done);
    // Runs the callbacks of every finished request, in the order the requests were made.
    void DeliverReplies();
    // Requests made and not yet delivered.
    size_t outstanding() const;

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
    };
    struct Finished {
        Done done;
        nlohmann::json reply;
        std::string error;
    };

    void Work();
    Finished Send(Job& job);

    HttpClientOptions options_;
    const Device* device_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Finished> finished_;
    size_t outstanding_ = 0;
    bool stopping_ = false;
    std::unique_ptr<httplib::Client> client_; // the worker's alone
    std::thread worker_;
};

} // namespace pawvane
