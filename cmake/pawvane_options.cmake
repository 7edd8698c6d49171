# Compiler settings shared by every target of the project.
#
# -ffp-contract=off keeps floating point identical across builds and compilers: a run must be a
# pure function of its seed, profile and input, and fused multiply-adds would break that.

add_library(pawvane_options INTERFACE)
target_compile_options(pawvane_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused
    -Woverloaded-virtual -Wformat=2 -Wimplicit-fallthrough
    -ffp-contract=off)
# GoogleTest's assertion helpers trip GCC's optimiser-driven null-dereference warning in release
# builds, and GCC 12 reports string concatenation in test code as an overlapping copy (its
# -Wrestrict false positive at -O3), so test programs (PAWVANE_TEST set) go without those two;
# the game's own code keeps both.
target_compile_options(pawvane_options INTERFACE
    $<$<NOT:$<BOOL:$<TARGET_PROPERTY:PAWVANE_TEST>>>:-Wnull-dereference>
    $<$<AND:$<BOOL:$<TARGET_PROPERTY:PAWVANE_TEST>>,$<CXX_COMPILER_ID:GNU>>:-Wno-restrict>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(pawvane_options INTERFACE -Wduplicated-cond -Wlogical-op)
endif()
# Checked access to standard containers in debug builds: an index that is only expected to
# exist aborts loudly instead of reading past the end.
target_compile_definitions(pawvane_options INTERFACE $<$<CONFIG:Debug>:_GLIBCXX_ASSERTIONS>)

if(PAWVANE_SANITIZE)
    target_compile_options(pawvane_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(pawvane_options INTERFACE -fsanitize=address,undefined)
endif()

# Fuzz builds: every library carries libFuzzer's coverage hooks and the sanitizers, so the fuzz
# targets (fuzz/) see and check the code they drive.
if(PAWVANE_FUZZ)
    target_compile_options(pawvane_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    target_link_options(pawvane_options INTERFACE -fsanitize=address,undefined)
endif()

# Every source file of the project is written for these settings.
function(pawvane_target target)
    target_link_libraries(${target} PRIVATE pawvane_options)
endfunction()
