// A request that cannot be carried out: its HTTP status, a stable error code for programs and a
// message for people. Thrown anywhere below the router, which turns it into the error reply
// {"hasErrors":true,"error":code,"message":message}. Nothing of the request is stored.
#pragma once

#include <stdexcept>
#include <string>

namespace pawvane::server {

class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string code, const std::string& message)
        : std::runtime_error(message), status_(status), code_(std::move(code)) {}
    int status() const { return status_; }
    const std::string& code() const { return code_; }

private:
    int status_;
    std::string code_;
};

} // namespace pawvane::server
