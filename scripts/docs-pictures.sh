#!/usr/bin/env bash
# Draws the README's pictures again (docs/*.png) from the render tests of today's build: each
# picture is what a test draws of a new player's game (tests/render, ShowInReadme), so the README
# shows what the game shows. Builds the render tests (debug, or PRESET), runs them all (they must
# pass: pictures of a failing build are not published) and copies the pictures to docs/.
#
# Needs a GL 3.3 window: Xvfb when there is a display, SDL's offscreen driver (Mesa) otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-debug}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target pawvane_render_tests
tests=build/$preset/tests/render
rm -rf "$tests/render-out/readme"
(cd "$tests" && ./pawvane_render_tests --gtest_brief=1)

drawn=$tests/render-out/readme
missing=()
for picture in $(grep -o 'docs/[A-Za-z0-9_.-]*\.png' README.md | sort -u); do
    [[ -f "$drawn/$(basename "$picture")" ]] || missing+=("$picture")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "docs-pictures: no test drew these (was the window skipped?):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
cp "$drawn"/*.png docs/
echo "docs-pictures: $(ls "$drawn" | wc -l) pictures written to docs/"
