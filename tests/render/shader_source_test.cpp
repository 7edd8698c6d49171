// The shaders compile as GLSL ES 3.00 (for phones) as well as desktop GLSL 3.30, checked by the
// reference compiler (glslangValidator, Debian's glslang-tools) without any GL context.
#include "render/shader_sources.h"
#include "render_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

// Looks in two fixed directories and ignores PATH. An empty result means not found, which the test
// turns into a skip, or a failure in CI.
std::string Validator() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin"}) {
        const std::filesystem::path p = std::filesystem::path(dir) / "glslangValidator";
        if (std::filesystem::exists(p)) return p.string();
    }
    return {};
}

// Runs the validator on one stage; returns its output, empty on success.
std::string Check(const std::string& validator, const std::string& source, const char* ext) {
    // The process id keeps test programs running at the same time off each other's file. The
    // extension must come last, because glslangValidator picks the shader stage from it.
    const auto file = std::filesystem::temp_directory_path() /
                      ("pawvane_shader_" + std::to_string(::getpid()) + ext);
    // The temporary stream closes at the end of this statement, so the source is on disk before
    // the validator opens it.
    std::ofstream(file) << source;
    std::string out;
    if (FILE* p = popen((validator + " " + file.string() + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        // The exit status decides, not the text: the validator prints the file name even when the
        // shader is fine.
        if (pclose(p) == 0) out.clear();
    } else {
        // Non-empty text here makes the caller's comparison with "" fail instead of passing
        // unchecked.
        out = "cannot run " + validator;
    }
    std::filesystem::remove(file);
    return out;
}

// The parameter is the GLSL dialect, so one test body covers every shader once per dialect.
class ShaderDialects : public ::testing::TestWithParam<ShaderDialect> {};

TEST_P(ShaderDialects, EveryShaderCompiles) {
    const std::string validator = Validator();
    if (validator.empty()) {
        if (testing::InCi()) FAIL() << "glslangValidator missing in CI (glslang-tools)";
        GTEST_SKIP() << "no glslangValidator here; install Debian's glslang-tools";
    }
    for (const ShaderPair* s : AllShaders()) {
        // Comparing with "" rather than testing a flag puts the compiler's log into the failure
        // message.
        EXPECT_EQ("", Check(validator, Source(*s, ShaderStage::Vertex, GetParam()), ".vert"))
            << s->name << " vertex";
        EXPECT_EQ("", Check(validator, Source(*s, ShaderStage::Fragment, GetParam()), ".frag"))
            << s->name << " fragment";
    }
}

INSTANTIATE_TEST_SUITE_P(Both, ShaderDialects,
                         ::testing::Values(ShaderDialect::Gl33Core, ShaderDialect::Es300),
                         [](const auto& p) {
                             // Readable suffixes give names such as
                             // Both/ShaderDialects.EveryShaderCompiles/Es300 instead of a bare
                             // index.
                             return std::string(p.param == ShaderDialect::Es300 ? "Es300"
                                                                                : "Gl33Core");
                         });

// GLSL ES 3.00 wants the version directive on the very first line, so find must return 0, not
// merely succeed.
TEST(ShaderSources, VersionLineComesFirst) {
    const std::string es = Source(MeshShader(), ShaderStage::Fragment, ShaderDialect::Es300);
    EXPECT_EQ(0u, es.find("#version 300 es\nprecision highp float;"));
    EXPECT_EQ(0u, Source(UiShader(), ShaderStage::Vertex, ShaderDialect::Gl33Core)
                      .find("#version 330 core\n"));
}

} // namespace
} // namespace pawvane::render
