#include "http_server.h"

#include "connection_counter.h"
#include "http_connection.h"
#include "platform/log.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace pawvane::server {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr auto kNoThrow = asio::as_tuple(asio::use_awaitable);

// The kernel caps a listen backlog at net.core.somaxconn; ask for all of it, so that a burst of
// new connections waits in the queue instead of being reset.
int ListenBacklog() {
    std::ifstream file("/proc/sys/net/core/somaxconn");
    int backlog = 0;
    if (file >> backlog && backlog > 0) return backlog;
    return SOMAXCONN;
}

// A refused connection gets its answer in one non-blocking write (it has sent nothing we must
// read yet, or we do not read it) and is closed: a flood must cost it more than us.
void Refuse(tcp::socket& socket, int status, const char* reason, const char* code,
            const char* message) {
    const std::string body = ApiRouter::ErrorBody(code, message);
    const std::string reply =
        "HTTP/1.1 " + std::to_string(status) + " " + reason +
        "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    boost::system::error_code ignored;
    socket.non_blocking(true, ignored);
    socket.write_some(asio::buffer(reply), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

asio::awaitable<void> RunConnection(std::unique_ptr<HttpConnection> connection) {
    co_await connection->Serve();
}

// On the loop's thread: closes the oldest of its connections that waits for a request, making
// room for a new client when the server is full. False when all of them are busy with one.
bool CloseAnIdleConnection(EventLoop& loop) {
    for (HttpConnection* connection : loop.open) {
        if (connection->idle()) {
            connection->Close();
            return true;
        }
    }
    return false;
}

} // namespace

struct HttpServer::Impl {
    HttpServerOptions options;
    ConnectionCounter counter;
    asio::thread_pool handlers;
    std::vector<std::unique_ptr<EventLoop>> loops;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepLoopsRunning;
    tcp::acceptor acceptor;
    HttpTransport transport;
    size_t nextLoop = 0;
    std::atomic<bool> running{false};
    std::mutex stopping;
    bool stopped = false;

    Impl(ApiRouter& router, HttpServerOptions o)
        : options(std::move(o)), counter(options.maxConnections, options.maxConnectionsPerAddress),
          handlers(static_cast<size_t>(std::max(1, options.threads))), loops(MakeLoops(options)),
          acceptor(loops.front()->context), transport{router, options, handlers, {}} {
        for (auto& loop : loops)
            keepLoopsRunning.push_back(asio::make_work_guard(loop->context));
    }

    ~Impl() {
        handlers.join();
        // A handed-over write's answer posts to its loop: the loops stay until every one is in.
        while (transport.writesInFlight.load() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    static std::vector<std::unique_ptr<EventLoop>> MakeLoops(const HttpServerOptions& options) {
        std::vector<std::unique_ptr<EventLoop>> loops;
        for (int i = 0; i < std::max(1, options.ioThreads); ++i)
            loops.push_back(std::make_unique<EventLoop>());
        return loops;
    }

    asio::awaitable<void> Accept() {
        asio::steady_timer pause(loops.front()->context);
        while (acceptor.is_open()) {
            EventLoop& loop = *loops[nextLoop++ % loops.size()];
            auto [ec, socket] = co_await acceptor.async_accept(loop.context, kNoThrow);
            if (!acceptor.is_open()) break;
            if (ec) {
                // Out of descriptors or memory: wait instead of spinning; the backlog holds the
                // clients meanwhile.
                PV_LOG_WARN("accepting a connection failed: %s", ec.message().c_str());
                pause.expires_after(std::chrono::milliseconds(50));
                co_await pause.async_wait(kNoThrow);
                continue;
            }
            Admit(loop, std::move(socket));
        }
    }

    void Admit(EventLoop& loop, tcp::socket socket) {
        boost::system::error_code ec;
        const tcp::endpoint peer = socket.remote_endpoint(ec);
        if (ec) return; // gone already
        std::string address = NormalAddress(peer.address().to_string());
        const bool proxy = options.trustedProxies.Contains(address);
        ConnectionCounter::Slot slot;
        const auto admission = counter.Admit(address, proxy, slot);
        if (admission != ConnectionCounter::Admission::ServerFull) {
            Serve(loop, std::move(socket), address, admission, std::move(slot));
            return;
        }
        // Full: an idle connection of the loop gives its place to the newcomer, so that a flood
        // of connections that send nothing cannot keep real clients out (an idle client loses
        // nothing: it connects again when it has a request). Only when all the loop's
        // connections are busy with a request is the newcomer refused.
        asio::post(loop.context, [this, &loop, socket = std::move(socket),
                                  address = std::move(address), proxy]() mutable {
            if (!CloseAnIdleConnection(loop)) {
                PV_LOG_DEBUG("refused a connection from %s: the server is full", address.c_str());
                Refuse(socket, 503, "Service Unavailable", "server_busy",
                       "the server holds all the connections it can; try again");
                return;
            }
            ConnectionCounter::Slot freed;
            const auto room = counter.Admit(address, proxy, freed, true);
            Serve(loop, std::move(socket), address, room, std::move(freed));
        });
    }

    void Serve(EventLoop& loop, tcp::socket socket, const std::string& address,
               ConnectionCounter::Admission admission, ConnectionCounter::Slot slot) {
        if (admission == ConnectionCounter::Admission::AddressFull) {
            PV_LOG_DEBUG("refused a connection from %s: too many from there", address.c_str());
            Refuse(socket, 429, "Too Many Requests", "too_many_connections",
                   "too many connections from this address");
            return;
        }
        boost::system::error_code ec;
        socket.set_option(tcp::no_delay(true), ec);
        asio::co_spawn(loop.context,
                       RunConnection(std::make_unique<HttpConnection>(
                           transport, loop, std::move(socket), std::move(slot))),
                       asio::detached);
    }
};

HttpServer::HttpServer(ApiRouter& router, HttpServerOptions options)
    : impl_(std::make_unique<Impl>(router, std::move(options))) {}

// A thread still inside Run() uses impl_, so the owner has to join it before destroying this
// object.
HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Bind() {
    auto& o = impl_->options;
    const std::string where = o.host + ":" + std::to_string(o.port);
    boost::system::error_code ec;
    tcp::resolver resolver(impl_->loops.front()->context);
    auto found = resolver.resolve(o.host, std::to_string(o.port),
                                  tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) throw std::runtime_error("cannot listen on " + where);
    const tcp::endpoint endpoint = found.begin()->endpoint();
    auto& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    // SO_REUSEADDR for quick restarts; never SO_REUSEPORT, which would let a second server bind
    // the same port and silently take half the connections.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(ListenBacklog(), ec);
    if (ec) {
        acceptor.close(ec);
        throw std::runtime_error("cannot listen on " + where + ": " + ec.message());
    }
    o.port = acceptor.local_endpoint().port();
    asio::co_spawn(impl_->loops.front()->context, impl_->Accept(), asio::detached);
    return o.port;
}

bool HttpServer::Run() {
    if (!impl_->acceptor.is_open()) return false;
    impl_->running = true;
    std::vector<std::thread> threads;
    for (size_t i = 1; i < impl_->loops.size(); ++i)
        threads.emplace_back([loop = impl_->loops[i].get()] { loop->context.run(); });
    impl_->loops.front()->context.run();
    for (auto& t : threads)
        t.join();
    impl_->running = false;
    return true;
}

void HttpServer::Stop() {
    Impl& s = *impl_;
    std::lock_guard lock(s.stopping);
    if (s.stopped) return;
    s.stopped = true;
    s.transport.stopping = true;
    asio::post(s.loops.front()->context, [&s] {
        boost::system::error_code ignored;
        s.acceptor.close(ignored);
    });
    for (auto& loop : s.loops) {
        asio::post(loop->context, [loop = loop.get()] {
            for (HttpConnection* connection : loop->open)
                connection->Close();
        });
    }
    // Requests being read or handled finish (their replies close the connections) unless they
    // take longer than a request may.
    const auto deadline = Clock::now() + std::chrono::seconds(s.options.requestSeconds);
    while (s.running && s.counter.total() > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    s.keepLoopsRunning.clear();
    for (auto& loop : s.loops)
        loop->context.stop();
}

bool HttpServer::running() const {
    return impl_->running;
}

size_t HttpServer::connections() const {
    return impl_->counter.total();
}

} // namespace pawvane::server
