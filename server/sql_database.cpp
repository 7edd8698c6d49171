/*
 * Holds the storage interface's engine-independent parts: a WriteLater that runs at once on the
 * caller's thread, and readers for text cells.
 */
#include "sql_database.h"

#include <charconv>

namespace pawvane::server {

void SqlDatabase::WriteLater(std::function<void(SqlSession&)> work,
                             std::function<void(std::exception_ptr)> done) {
    std::exception_ptr error;
    try {
        Transaction(TxKind::Write, work);
    } catch (...) {
        error = std::current_exception();
    }
    // Outside the try, so an exception from `done` itself can't make it run twice.
    done(error);
}

int64_t CellInt(const SqlCell& cell, int64_t fallback) {
    if (!cell) return fallback;
    int64_t value = 0;
    const char* begin = cell->data();
    const char* end = begin + cell->size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end ? value : fallback;
}

std::string CellText(const SqlCell& cell) {
    return cell ? *cell : std::string();
}

} // namespace pawvane::server
