// The command line of pawvane-server. Secrets stay off it: the PostgreSQL connection string can
// come from the environment (PAWVANE_PG_CONNINFO) or from libpq's own variables, since a
// command line is visible to every user of the machine.
#pragma once

#include "database_options.h"
#include "http_server.h"
#include "platform/log.h"
#include "server_settings.h"

#include <string>
#include <vector>

namespace pawvane::server {

struct ServerOptions {
    HttpServerOptions http;
    DatabaseOptions database;
    ServerSettings settings;
    LogLevel logLevel = LogLevel::Info;
    bool help = false;
};

// Fills `out` from the arguments (without the program name). False with `error` set for an
// unknown option or a bad value. `env` is the PAWVANE_PG_CONNINFO value, or null.
bool ParseServerOptions(const std::vector<std::string>& args, const char* env, ServerOptions& out,
                        std::string& error);
std::string ServerHelpText();

} // namespace pawvane::server
