/*
 * Puts an ApiRouter behind an httplib server. The constructor installs all handlers, then Bind
 * must succeed before Run, which blocks until another thread calls Stop. For each request the
 * pre-routing handler resets a thread-local note, Serve or one of the error handlers fills it in,
 * and the logger reads it after the reply.
 */
#include "http_server.h"

#include "platform/log.h"

#include <chrono>
#include <stdexcept>

#include <httplib.h>

namespace pawvane::server {
namespace {

// What the request's handler learnt, for the log line that httplib's logger writes on the same
// thread once the reply is out.
struct RequestNote {
    std::chrono::steady_clock::time_point start;
    std::string subject;
    std::string errorCode;
};
// One per pool thread, so requests served at the same time do not mix their notes and no lock is
// needed.
thread_local RequestNote t_note;

// Gives a code to errors that did not come from the router. Statuses not listed fall into two
// groups: 503 gives internal_error, 431 gives http_error.
const char* ErrorCodeFor(int status) {
    switch (status) {
    case 400:
        return "bad_request";
    case 404:
        return "not_found";
    case 405:
        return "method_not_allowed";
    case 413:
        return "body_too_large";
    case 414:
        return "uri_too_long";
    default:
        return status >= 500 ? "internal_error" : "http_error";
    }
}

} // namespace

struct HttpServer::Impl {
    // Held by reference, so the router must outlive the server.
    ApiRouter& router;
    HttpServerOptions options;
    httplib::Server http;

    Impl(ApiRouter& r, HttpServerOptions o) : router(r), options(std::move(o)) {}

    void Serve(const httplib::Request& req, httplib::Response& res) {
        // Filled by position, so the order must match ApiRequest's fields. A request without an
        // Authorization header passes an empty string.
        ApiRequest request{req.method, req.path, req.body, req.get_header_value("Authorization"),
                           req.remote_addr};
        ApiResponse reply = router.Handle(request);
        // Only the log line needs these two; they are not part of what the client receives.
        t_note.subject = std::move(reply.subject);
        t_note.errorCode = std::move(reply.errorCode);
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    }
};

HttpServer::HttpServer(ApiRouter& router, HttpServerOptions options)
    : impl_(std::make_unique<Impl>(router, std::move(options))) {
    auto& http = impl_->http;
    // A pool without threads would never serve a connection, so zero and negative values become 1.
    const int threads = impl_->options.threads < 1 ? 1 : impl_->options.threads;
    http.new_task_queue = [threads] {
        // httplib takes ownership of this raw pointer and deletes the pool when listening ends.
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    http.set_tcp_nodelay(true);
    // httplib also sets SO_REUSEPORT by default, which lets a second server bind the same port
    // and silently take half the connections; only SO_REUSEADDR (quick restarts) is wanted.
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http.set_keep_alive_max_count(static_cast<size_t>(impl_->options.keepAliveRequests));
    http.set_keep_alive_timeout(router.settings().keepAliveSeconds);
    http.set_read_timeout(impl_->options.readTimeoutSeconds, 0);
    http.set_payload_max_length(router.settings().maxBodyBytes);
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        // Clears what the previous request on this thread left behind; otherwise a refused request
        // could be logged with another player's subject. Unhandled lets normal routing continue.
        t_note = RequestNote{std::chrono::steady_clock::now(), {}, {}};
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        impl_->Serve(req, res);
    };
    // Each pattern matches any path, so the router decides which paths exist.
    http.Get(".*", serve);
    http.Post(".*", serve);
    http.Put(".*", serve);
    http.Patch(".*", serve);
    http.Delete(".*", serve);
    http.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // httplib also calls this for error statuses set by Serve. A body that is already
            // there is the router's own error reply and must be kept.
            if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            t_note.errorCode = ErrorCodeFor(res.status);
            res.set_content(ApiRouter::ErrorBody(t_note.errorCode, "the request was refused"),
                            "application/json");
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Sends a fixed text, so the wording of the exception does not reach the client.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                  std::exception_ptr) {
        res.status = 500;
        t_note.errorCode = "internal_error";
        res.set_content(ApiRouter::ErrorBody("internal_error", "the server failed on this request"),
                        "application/json");
    });
    if (impl_->options.logRequests)
        http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // Checked per request, so a log level changed at run time takes effect and the timing
            // is skipped when the line would not be written.
            if (GetLogLevel() > LogLevel::Info) return;
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                  t_note.start)
                            .count();
            PV_LOG_INFO("%s %s %d %.2fms %s%s%s", req.method.c_str(), req.path.c_str(), res.status,
                        ms, t_note.subject.empty() ? "-" : t_note.subject.c_str(),
                        t_note.errorCode.empty() ? "" : " error=", t_note.errorCode.c_str());
        });
}

// A thread still inside Run() uses impl_, so the owner has to join it before destroying this
// object.
HttpServer::~HttpServer() {
    Stop();
}

int HttpServer::Bind() {
    auto& o = impl_->options;
    if (o.port == 0) {
        int port = impl_->http.bind_to_any_port(o.host);
        if (port <= 0) throw std::runtime_error("cannot listen on " + o.host);
        // Stores the port the system picked, so a configured 0 is replaced by the real number.
        o.port = port;
    } else if (!impl_->http.bind_to_port(o.host, o.port)) {
        throw std::runtime_error("cannot listen on " + o.host + ":" + std::to_string(o.port));
    }
    return o.port;
}

bool HttpServer::Run() {
    return impl_->http.listen_after_bind();
}

void HttpServer::Stop() {
    impl_->http.stop();
}

bool HttpServer::running() const {
    return impl_->http.is_running();
}

} // namespace pawvane::server
