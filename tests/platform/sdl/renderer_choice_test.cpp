// The window gives up an OpenGL renderer that runs on the processor, and only such a one.
#include "platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(RendererChoiceTest, OpenGlInSoftwareIsToldFromOpenGlOnAGraphicsCard) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"Apple M1", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::sdl::IsSoftwareOpenGl(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
