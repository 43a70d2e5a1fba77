// The courtroom drawn over the kept still part of its scene is the courtroom drawn whole, frame
// by frame, through the trial's opening: cameras moving and standing, people moving, balloons
// and their typing.
#include <gtest/gtest.h>

#include "courtroom/court_fixture.h"
#include "platform/sdl/offscreen_canvas.h"

namespace verdict::testing {
namespace {

struct CourtStillLayerTest : CourtFixture {
    static engine::sdl::RenderSettings Whole() {
        engine::sdl::RenderSettings settings;
        settings.stillLayer = false;
        return settings;
    }
    engine::sdl::OffscreenCanvas kept{270, 480}, whole{270, 480, Whole()};
};

TEST_F(CourtStillLayerTest, EveryFrameIsTheFrameDrawnWhole) {
    Build();
    int framesWithDifferences = 0, firstDifferent = -1;
    for (int frame = 0; frame < 240; ++frame) {
        engine.Step();
        kept.Render(engine.world());
        whole.Render(engine.world());
        const engine::sdl::PixelImage a = kept.Pixels(), b = whole.Pixels();
        ASSERT_EQ(a.width, b.width);
        int differing = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) differing += a.Raw(x, y) != b.Raw(x, y);
        if (differing && firstDifferent < 0) firstDifferent = frame;
        framesWithDifferences += differing > 0;
    }
    EXPECT_EQ(framesWithDifferences, 0) << "the first at frame " << firstDifferent;
    // The layer really drew most of them, and the reference none.
    EXPECT_GT(kept.stats().stillFrames, 150u);
    EXPECT_EQ(whole.stats().stillFrames, 0u);
}

}  // namespace
}  // namespace verdict::testing
