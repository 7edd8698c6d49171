#include "handed_over_write.h"

#include "no_wait.h"

namespace pawvane::server {
namespace {

thread_local HandOverScope* current = nullptr;

} // namespace

HandOverScope::HandOverScope(SqlDatabase& db) : db_(db), outer_(current) {
    current = this;
}

HandOverScope::~HandOverScope() {
    current = outer_;
}

void WriteOrHandOver(SqlDatabase& db, std::function<void(SqlSession&)> work) {
    HandOverScope* scope = current;
    if (scope && &scope->db_ == &db && db.WritesLater()) {
        if (scope->write_) throw MustWait{}; // one write a request; with two it runs on the pool
        scope->write_ = std::move(work);
        return;
    }
    db.Transaction(TxKind::Write, work);
}

} // namespace pawvane::server
