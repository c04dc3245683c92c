/*
 * Checks how desktop GLSL becomes GLSL ES 3.00: a table of small sources with their exact results,
 * then the engine's own shaders, then the choice made for the platform the test runs on. The
 * rewrite depends on the first line, so a source with another version line, or none, has to come
 * out unchanged.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderShaders.h"
#include "engine/render/ShaderDialect.h"

using gw::ShaderDialect;

namespace {

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores, and it must be unique within the table.
struct DialectCase {
    const char* name;
    std::string source;
    std::string expected;
};

// ES fragment shaders have no default precision for float or for sampler2DShadow, so a desktop
// source without these lines would not compile. The text is matched exactly, order and line ends
// included.
const std::string kPrecisions = "precision highp float;\n"
                                "precision highp int;\n"
                                "precision highp sampler2D;\n"
                                "precision highp sampler2DShadow;\n";

class ShaderDialectCase : public ::testing::TestWithParam<DialectCase> {};

TEST_P(ShaderDialectCase, GivesTheEsForm) {
    EXPECT_EQ(ShaderDialect::toEs300(GetParam().source), GetParam().expected);
}

// VersionLineOnly has no line end in its source, yet the result needs one after the new version
// line, or the first precision statement would run into it.
INSTANTIATE_TEST_SUITE_P(
    Sources, ShaderDialectCase,
    ::testing::Values(DialectCase{"Body", "#version 330 core\nvoid main() {}\n",
                                  "#version 300 es\n" + kPrecisions + "void main() {}\n"},
                      // The lit program's switches follow the version line and stay after the precisions.
                      DialectCase{"Defines", "#version 330 core\n#define UNLIT 1\nout vec4 c;\n",
                                  "#version 300 es\n" + kPrecisions + "#define UNLIT 1\nout vec4 c;\n"},
                      DialectCase{"VersionLineOnly", "#version 330 core", "#version 300 es\n" + kPrecisions},
                      // Not the desktop form: left for the compiler to report as it stands.
                      DialectCase{"OtherVersion", "#version 450\nvoid main() {}\n",
                                  "#version 450\nvoid main() {}\n"},
                      DialectCase{"NoVersion", "void main() {}\n", "void main() {}\n"},
                      DialectCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<DialectCase>& info) { return info.param.name; });

TEST(ShaderDialect, EveryEngineShaderHasTheDesktopVersionLine) {
    // The translation keys on the first line; a shader written otherwise would reach WebGL as is.
    for (const char* source : {gw::RenderShaders::depthVertex, gw::RenderShaders::depthFragment,
                               gw::RenderShaders::skyVertex, gw::RenderShaders::skyFragment,
                               gw::RenderShaders::presentVertex, gw::RenderShaders::presentFragment}) {
        const std::string es = ShaderDialect::toEs300(source);
        // rfind with position 0 can match only at the start, so this tests for a prefix; the
        // directive may not follow anything but blanks and comments.
        EXPECT_EQ(es.rfind("#version 300 es\n", 0), 0u) << source;
        EXPECT_EQ(es.find("#version 330"), std::string::npos) << source;
    }
}

TEST(ShaderDialect, TheDesktopKeepsItsSource) {
    const char* source = "#version 330 core\nvoid main() {}\n";
    // This holds for a desktop build, where the source must come back with its 330 line in place.
    EXPECT_EQ(ShaderDialect::forThisPlatform(source), source);
}

} // namespace
