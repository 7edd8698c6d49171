// pawvane_synth: writes every sound clip of the game as a WAV file.
//
//   pawvane_synth OUTPUT_DIR [--stamp FILE] [--only NAME]
//
// A file whose bytes would not change is left alone, so a rebuild keeps its time stamp. The
// stamp file, written last, tells the build that the whole set is there.
#include "clip_set.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool SameBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    return old == bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR [--stamp FILE] [--only NAME]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::string stamp, only;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--stamp") == 0)
            stamp = argv[i + 1];
        else if (std::strcmp(argv[i], "--only") == 0)
            only = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }
    int written = 0, kept = 0;
    for (const pawvane::synth::ClipEntry& clip : pawvane::synth::AllClips()) {
        if (!only.empty() && clip.name != only) continue;
        const std::vector<uint8_t> bytes = pawvane::synth::RenderClipWav(clip);
        const std::filesystem::path path = out / (std::string(clip.name) + ".wav");
        if (SameBytes(path, bytes)) {
            ++kept;
            continue;
        }
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("pawvane_synth: %d clips written, %d unchanged, in %s\n", written, kept,
                out.c_str());
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << written + kept << " clips\n";
    return 0;
}
