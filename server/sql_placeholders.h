// The SQL of the storage is written with PostgreSQL's numbered placeholders ($1, $2, ...);
// SQLite spells the same thing ?1, ?2, ... This turns one into the other outside quoted text.
#pragma once

#include <string>
#include <string_view>

namespace pawvane::server {

std::string ToNumberedQuestionMarks(std::string_view sql);

} // namespace pawvane::server
