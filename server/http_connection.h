// One client connection of HttpServer (http_server.h), internal to it: reads requests one after
// another (a pipelined one straight from what is already buffered), answers those the router
// can answer from memory itself and hands the rest to the handler pool, and writes the replies
// in the order the requests came. A request that handed its write over (handed_over_write.h)
// waits for it without a thread: the database's thread posts its reply back to the loop.
//
// Deadlines: the first byte of a request must come within the idle time (keepAliveSeconds), and
// from then on the whole request within requestSeconds; the reply's write has requestSeconds too.
#pragma once

#include "api_router.h"
#include "connection_counter.h"
#include "http_server.h"

#include <atomic>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <list>
#include <string>

namespace pawvane::server {

class HttpConnection;

// What every connection of one server shares.
struct HttpTransport {
    ApiRouter& router;
    const HttpServerOptions& options;
    boost::asio::thread_pool& handlers;
    // Set when the server stops: each connection closes after the reply it is working on.
    std::atomic<bool> stopping{false};
    // Handed-over writes not yet answered: the server outlives their answers, which reach into
    // the event loops.
    std::atomic<int> writesInFlight{0};
};

// One event loop and the connections it serves. `open` is touched by the loop's thread only.
struct EventLoop {
    std::list<HttpConnection*> open; // before `context`: its coroutines leave the list as they end
    boost::asio::io_context context{1};
};

class HttpConnection {
public:
    HttpConnection(HttpTransport& transport, EventLoop& loop, boost::asio::ip::tcp::socket socket,
                   ConnectionCounter::Slot slot);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    // Runs on the loop's thread until the connection closes.
    boost::asio::awaitable<void> Serve();
    // On the loop's thread, when the server stops: an idle connection closes now, a busy one
    // after its reply.
    void Close();
    // Waiting for a request and not closing yet: closing it loses nothing (on the loop's thread).
    bool idle() const { return idle_ && !closing_; }

private:
    // Reads, answers and logs one request; false when the connection must close.
    boost::asio::awaitable<bool> ServeOne();
    // Answers a request the transport refused; the connection closes after it.
    boost::asio::awaitable<bool> Refuse(ApiResponse reply);
    boost::asio::awaitable<bool> Write(ApiResponse& reply, unsigned version, bool keepAlive);
    boost::asio::awaitable<void> CloseGently();
    void Log(std::string_view method, std::string_view target, const ApiResponse& reply,
             double ms) const;
    bool closing() const { return closing_ || transport_.stopping.load(); }

    HttpTransport& transport_;
    EventLoop& loop_;
    boost::beast::tcp_stream stream_;
    ConnectionCounter::Slot slot_;
    boost::beast::flat_buffer buffer_;
    std::list<HttpConnection*>::iterator place_;
    bool registered_ = false;
    bool idle_ = false;
    bool closing_ = false;
    bool refused_ = false;
};

} // namespace pawvane::server
