/*
 * Runs SQL work on pooled libpq connections. A transaction leases a connection, passes it to the
 * caller's work as an SqlSession and gives it back whether the work succeeds or throws. Each
 * statement is prepared once on its connection, bound with text parameters, and its rows are
 * copied out before the libpq result is freed. A failed result becomes an SqlConflict or SqlError,
 * which in write work leads to a rollback before it reaches the caller.
 */
#include "postgres_database.h"

#include "connection_pool.h"
#include "no_wait.h"

#include <unordered_map>

#include <libpq-fe.h>

namespace pawvane::server {
namespace {

constexpr std::string_view kUniqueViolation = "23505"; // SQLSTATE

// libpq messages end in a newline and can run over several lines; only the first is kept, and a
// null message gives an empty string.
std::string FirstLine(const char* message) {
    std::string text = message ? message : "";
    if (auto nl = text.find('\n'); nl != std::string::npos) text.resize(nl);
    return text;
}

class PostgresConnection final : public SqlSession {
public:
    explicit PostgresConnection(const std::string& conninfo)
        : conn_(PQconnectdb(conninfo.c_str())) {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // The message belongs to the connection, so it is copied before PQfinish frees it. The
            // destructor does not run for a constructor that throws, hence the explicit PQfinish.
            std::string why = conn_ ? FirstLine(PQerrorMessage(conn_)) : "out of memory";
            PQfinish(conn_);
            throw SqlError("cannot connect to PostgreSQL: " + why);
        }
        Simple("SET client_min_messages = warning");
    }
    ~PostgresConnection() override { PQfinish(conn_); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    bool healthy() const { return PQstatus(conn_) == CONNECTION_OK; }

    void Simple(const char* sql) {
        PGresult* res = PQexec(conn_, sql);
        Check(res);
        PQclear(res);
    }

    SqlResult Exec(std::string_view sql, std::span<const SqlParam> params) override {
        const std::string& name = Prepare(sql, static_cast<int>(params.size()));
        // Sized up front and never grown: values points into these strings, and a reallocation
        // would leave those pointers dangling. The integer 42 travels as the text "42", a string
        // as its own bytes up to the first NUL, and a null pointer stands for SQL NULL.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size());
        for (size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<int64_t>(&params[i])) {
                texts[i] = std::to_string(*n);
                values[i] = texts[i].c_str();
            } else if (const auto* s = std::get_if<std::string>(&params[i])) {
                values[i] = s->c_str();
            } else {
                values[i] = nullptr;
            }
        }
        PGresult* res = PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()),
                                       values.data(), nullptr, nullptr, 0);
        Check(res);
        SqlResult result;
        const int rows = PQntuples(res);
        const int columns = PQnfields(res);
        result.rows.reserve(static_cast<size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            SqlRow row;
            row.reserve(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(res, r, c)) {
                    row.emplace_back(std::nullopt);
                } else {
                    row.emplace_back(std::string(PQgetvalue(res, r, c),
                                                 static_cast<size_t>(PQgetlength(res, r, c))));
                }
            }
            result.rows.push_back(std::move(row));
        }
        // Points into the result, so it is read before PQclear. It is an empty string for a
        // command that reports no row count, which gives 0 here.
        const char* affected = PQcmdTuples(res);
        result.affectedRows = affected && *affected ? std::stoll(affected) : 0;
        PQclear(res);
        return result;
    }

private:
    // Names follow the size of the map: s1, then s2, and so on. A statement is stored only after
    // the server accepted it, so a failed one leaves its name free for the next. The returned
    // reference stays valid when the map grows, because unordered_map does not move its elements.
    const std::string& Prepare(std::string_view sql, int paramCount) {
        std::string key(sql);
        if (auto it = prepared_.find(key); it != prepared_.end()) return it->second;
        std::string name = std::to_string(prepared_.size() + 1);
        name.insert(0, 1, 's');
        PGresult* res = PQprepare(conn_, name.c_str(), key.c_str(), paramCount, nullptr);
        Check(res);
        PQclear(res);
        return prepared_.emplace(std::move(key), std::move(name)).first->second;
    }

    // On success the caller still owns the result and must clear it; on failure it is cleared here
    // before the throw. The SQLSTATE points into the result, so it is compared first.
    void Check(PGresult* res) {
        ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string why = res ? FirstLine(PQresultErrorMessage(res)) : "";
        if (why.empty()) why = FirstLine(PQerrorMessage(conn_));
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        const bool conflict = state && std::string_view(state) == kUniqueViolation;
        PQclear(res);
        if (conflict) throw SqlConflict("PostgreSQL: " + why);
        throw SqlError("PostgreSQL: " + why);
    }

    PGconn* conn_;
    std::unordered_map<std::string, std::string> prepared_;
};

} // namespace

struct PostgresDatabase::Impl {
    PostgresOptions options;
    ConnectionPool<PostgresConnection> pool;

    std::unique_ptr<PostgresConnection> Lease() {
        return pool.Lease(options.connections, [this] {
            return std::make_unique<PostgresConnection>(options.conninfo);
        });
    }

    void Return(std::unique_ptr<PostgresConnection> c) {
        // Read before the move, since c is empty once the pool has taken it.
        const bool healthy = c->healthy();
        pool.Return(std::move(c), healthy);
    }
};

PostgresDatabase::PostgresDatabase(const PostgresOptions& options)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    if (impl_->options.connections < 1) impl_->options.connections = 1;
    impl_->pool.Adopt(std::make_unique<PostgresConnection>(options.conninfo));
}

PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::Transaction(TxKind kind, const std::function<void(SqlSession&)>& work) {
    // Comes before the lease, so a MustWait leaves no connection to return and no work begun.
    CheckMayWait();
    auto c = impl_->Lease();
    const bool write = kind == TxKind::Write;
    try {
        if (write) c->Simple("BEGIN");
        work(*c);
        if (write) c->Simple("COMMIT");
    } catch (...) {
        // A failed COMMIT lands here too. On a broken connection ROLLBACK cannot be sent; the
        // server drops the open transaction when the session ends.
        if (write && c->healthy()) {
            try {
                c->Simple("ROLLBACK");
            } catch (const SqlError&) {
                // The connection is gone; Return drops it.
            }
        }
        impl_->Return(std::move(c));
        throw;
    }
    impl_->Return(std::move(c));
}

} // namespace pawvane::server
