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

# The window, renderer and audio output (src/render) and the windowed app. The headless build,
# the tests of the game logic and the server never link them; -DPAWVANE_RENDER=OFF builds
# without SDL and OpenGL at all.
option(PAWVANE_RENDER "Build the window, renderer and audio output (SDL2, OpenGL)" ON)
if(PAWVANE_RENDER)
    set(OpenGL_GL_PREFERENCE GLVND)
    find_package(OpenGL REQUIRED)
    find_package(SDL2 REQUIRED)
    find_package(SDL2_ttf REQUIRED)
    find_package(SDL2_mixer REQUIRED)
    # Debian's SDL2_image version file is broken: ask for the package without a version.
    find_package(SDL2_image REQUIRED)
    find_package(Fontconfig REQUIRED)
    # Glyph positions, which SDL2_ttf does not hand out (src/render/font_set.h).
    pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
    # ALSA itself, only to hush the lines it prints while SDL looks for a sound card.
    pkg_check_modules(ALSA IMPORTED_TARGET alsa)
endif()
