/*
 * Keeps one flag per thread, which a scope raises and puts back, so scopes can nest.
 */
#include "no_wait.h"

namespace pawvane::server {
namespace {

thread_local bool noWait = false;

} // namespace

NoWaitScope::NoWaitScope() : outer_(noWait) {
    noWait = true;
}

NoWaitScope::~NoWaitScope() {
    noWait = outer_;
}

void CheckMayWait() {
    if (noWait) throw MustWait{};
}

} // namespace pawvane::server
