# Third-party libraries, all from Debian packages (scripts/install-deps.sh installs them).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)

if(PAWVANE_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(PAWVANE_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()
