#include "http_connection.h"

#include "client_address.h"
#include "log_text.h"
#include "platform/log.h"

#include <array>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <iterator>
#include <memory>
#include <optional>

namespace pawvane::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;
using Parser = http::request_parser<http::string_body>;

constexpr auto kNoThrow = asio::as_tuple(asio::use_awaitable);
// Bytes asked of the socket while waiting for a request's first byte.
constexpr size_t kIdleRead = 1024;
// After a refusal (or with requests left unread), what the client still sends is read and
// dropped for a moment before the socket closes: closing with unread bytes resets the
// connection, and a reset can destroy the reply in the client's buffers before it has read it.
constexpr size_t kLingerBytes = 64 * 1024;
constexpr auto kLingerTime = std::chrono::seconds(1);

ApiResponse TransportError(int status, const char* code, const char* message) {
    ApiResponse reply;
    reply.status = status;
    reply.errorCode = code;
    reply.body = ApiRouter::ErrorBody(code, message);
    return reply;
}

// The reply for a request the parser refused, or none when the client went away or ran out of
// time (the stream has closed the socket then).
std::optional<ApiResponse> RefusalFor(beast::error_code ec) {
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
        return TransportError(431, "headers_too_large",
                              "the request's header is larger than the server takes");
    if (ec == http::error::body_limit)
        return TransportError(413, "body_too_large",
                              "the request body is larger than the server takes");
    if (ec == http::error::end_of_stream || ec == http::error::partial_message) return {};
    if (ec.category() == beast::http::make_error_code(http::error::bad_method).category())
        return TransportError(400, "bad_request", "the request is not well-formed HTTP/1.1");
    return {};
}

// What Beast's parser lets through and this server refuses: any transfer coding but a single
// "chunked" (the body's end would be unknown, or known differently to a proxy in front), and a
// transfer coding in HTTP/1.0, which has none. Conflicting, repeated-and-different or malformed
// Content-Length values, and Content-Length beside Transfer-Encoding, the parser refuses itself.
bool FramingIsSound(const Parser& parser) {
    const auto& request = parser.get();
    const size_t codings = request.count(http::field::transfer_encoding);
    if (codings == 0) return true;
    return codings == 1 && request.version() >= 11 && parser.chunked() &&
           beast::iequals(request[http::field::transfer_encoding], "chunked");
}

std::string ForwardedFor(const http::request_header<>& request) {
    std::string all;
    for (auto [it, end] = request.equal_range("X-Forwarded-For"); it != end; ++it) {
        if (!all.empty()) all += ',';
        all += it->value();
    }
    return all;
}

asio::awaitable<ApiResponse> Handle(ApiRouter& router, ApiRequest request) {
    co_return router.Handle(request);
}

// Waits for the write `reply` handed over; the database's thread that answers it posts the final
// reply to the loop of the coroutine.
asio::awaitable<ApiResponse> AwaitWrite(HttpTransport& transport, ApiResponse reply,
                                        const std::string& path) {
    auto start = [&](auto handler) {
        // Copyable for std::function; the handler itself runs once, on the loop.
        auto waiting = std::make_shared<decltype(handler)>(std::move(handler));
        ++transport.writesInFlight;
        transport.router.FinishWrite(
            std::move(reply), path, [&transport, waiting](ApiResponse done) mutable {
                auto loop = asio::get_associated_executor(*waiting);
                // The loop holds the only reference from here: should the server stop before it
                // runs, the coroutine goes with the loop, never on this thread.
                asio::post(loop, [waiting = std::move(waiting), done = std::move(done)]() mutable {
                    (*waiting)(std::move(done));
                });
                --transport.writesInFlight;
            });
    };
    co_return co_await asio::async_initiate<decltype(asio::use_awaitable), void(ApiResponse)>(
        start, asio::use_awaitable);
}

} // namespace

HttpConnection::HttpConnection(HttpTransport& transport, EventLoop& loop,
                               asio::ip::tcp::socket socket, ConnectionCounter::Slot slot)
    : transport_(transport), loop_(loop), stream_(std::move(socket)), slot_(std::move(slot)),
      // Room for the largest header plus one read; a body passes through in pieces.
      buffer_(transport.options.maxHeaderBytes + 64 * 1024) {}

HttpConnection::~HttpConnection() {
    if (registered_) loop_.open.erase(place_);
}

void HttpConnection::Close() {
    closing_ = true;
    if (idle_) stream_.cancel();
}

asio::awaitable<void> HttpConnection::Serve() {
    place_ = loop_.open.insert(loop_.open.end(), this);
    registered_ = true;
    const auto idleTime = std::chrono::seconds(transport_.router.settings().keepAliveSeconds);
    while (!closing()) {
        if (buffer_.size() == 0) {
            idle_ = true;
            stream_.expires_after(idleTime);
            auto [ec, n] = co_await stream_.async_read_some(buffer_.prepare(kIdleRead), kNoThrow);
            idle_ = false;
            if (ec) break;
            buffer_.commit(n);
        }
        if (!co_await ServeOne()) break;
    }
    co_await CloseGently();
}

asio::awaitable<bool> HttpConnection::ServeOne() {
    const HttpServerOptions& options = transport_.options;
    Parser parser;
    parser.header_limit(static_cast<std::uint32_t>(options.maxHeaderBytes));
    parser.body_limit(transport_.router.settings().maxBodyBytes);
    stream_.expires_after(std::chrono::seconds(options.requestSeconds));

    auto [headerError, headerBytes] =
        co_await http::async_read_header(stream_, buffer_, parser, kNoThrow);
    if (headerError) {
        if (auto reply = RefusalFor(headerError)) co_return co_await Refuse(std::move(*reply));
        co_return false;
    }
    const auto& header = parser.get();
    if (std::distance(header.begin(), header.end()) > options.maxHeaders) {
        co_return co_await Refuse(TransportError(431, "headers_too_large",
                                                 "the request has more header fields than "
                                                 "the server takes"));
    }
    if (!FramingIsSound(parser)) {
        co_return co_await Refuse(TransportError(
            400, "bad_request", "the request's Transfer-Encoding is not one the server takes"));
    }
    if (!parser.is_done() && beast::iequals(header[http::field::expect], "100-continue")) {
        http::response<http::empty_body> proceed{http::status::continue_, header.version()};
        auto [ec, n] = co_await http::async_write(stream_, proceed, kNoThrow);
        if (ec) co_return false;
    }
    if (!parser.is_done()) {
        auto [bodyError, bodyBytes] = co_await http::async_read(stream_, buffer_, parser, kNoThrow);
        if (bodyError) {
            if (auto reply = RefusalFor(bodyError)) co_return co_await Refuse(std::move(*reply));
            co_return false;
        }
    }

    auto& message = parser.get();
    const std::string method(message.method_string());
    const std::string target(message.target());
    const unsigned version = message.version();
    const bool keepAlive = message.keep_alive();
    ApiRequest request;
    request.method = method;
    request.path = target.substr(0, target.find('?'));
    request.body = std::move(message.body());
    request.authorization = std::string(message[http::field::authorization]);
    request.remoteAddress =
        options.trustedProxies.empty()
            ? slot_.address()
            : ClientAddress(slot_.address(), ForwardedFor(message), options.trustedProxies);

    const auto start = Clock::now();
    // Requests answered from memory are answered here: the trip to a handler thread and back
    // would cost more than they do (api_router.cpp says which). A plain if: GCC 12 frees a
    // temporary twice when co_await sits in a conditional expression.
    std::optional<ApiResponse> reply = transport_.router.HandleWithoutWaiting(request);
    if (reply && reply->write)
        reply = co_await AwaitWrite(transport_, std::move(*reply), request.path);
    if (!reply) {
        reply = co_await asio::co_spawn(transport_.handlers,
                                        Handle(transport_.router, std::move(request)),
                                        asio::use_awaitable);
    }
    const bool open = keepAlive && !closing();
    const bool written = co_await Write(*reply, version, open);
    Log(method, target, *reply,
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    co_return written&& open;
}

asio::awaitable<bool> HttpConnection::Refuse(ApiResponse reply) {
    refused_ = true;
    Log("-", "-", reply, 0);
    co_await Write(reply, 11, false);
    co_return false;
}

asio::awaitable<bool> HttpConnection::Write(ApiResponse& reply, unsigned version, bool keepAlive) {
    http::response<http::string_body> response{static_cast<http::status>(reply.status), version};
    response.set(http::field::content_type, "application/json");
    response.keep_alive(keepAlive);
    response.body() = std::move(reply.body);
    response.prepare_payload();
    stream_.expires_after(std::chrono::seconds(transport_.options.requestSeconds));
    auto [ec, n] = co_await http::async_write(stream_, response, kNoThrow);
    co_return !ec;
}

asio::awaitable<void> HttpConnection::CloseGently() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    if (!refused_ && buffer_.size() == 0) {
        stream_.close();
        co_return;
    }
    stream_.expires_after(kLingerTime);
    std::array<char, 4096> sink;
    for (size_t drained = 0; drained < kLingerBytes;) {
        auto [ec, n] = co_await stream_.async_read_some(asio::buffer(sink), kNoThrow);
        if (ec) break;
        drained += n;
    }
    stream_.close();
}

void HttpConnection::Log(std::string_view method, std::string_view target, const ApiResponse& reply,
                         double ms) const {
    if (!transport_.options.logRequests || GetLogLevel() > LogLevel::Info) return;
    PV_LOG_INFO("%s %s %d %.2fms %s%s%s", LogText(method).c_str(), LogText(target).c_str(),
                reply.status, ms, reply.subject.empty() ? "-" : LogText(reply.subject).c_str(),
                reply.errorCode.empty() ? "" : " error=", reply.errorCode.c_str());
}

} // namespace pawvane::server
