// The court's tuning file: values the balloons cannot be drawn with are refused with the file
// and the place, before a trial starts.
#include "scenes/court_tuning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/errors.h"
#include "support/test_data.h"

namespace verdict::testing {
namespace {

// Each case overrides a single value in tuning/court.json and expects reading to fail with a
// ContentError at that place.
TEST(CourtTuningTest, BalloonsThatCannotBeDrawnAreRefusedNamingThePlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // The first five cases are proper numbers that are refused for their value, such as a width of
    // 0 or a text height of 1.5. The last has the wrong type. A bad width or text box is expected
    // at the balloon as a whole, a bad minFontSize or type at the field itself.
    const std::vector<Case> cases{
        {R"({"counselBalloon": {"minFontSize": 80}})", "tuning/court.json: $.counselBalloon.minFontSize"},
        {R"({"witnessBalloon": {"width": 0}})", "tuning/court.json: $.witnessBalloon"},
        {R"({"accusedBalloon": {"textBox": -5}})", "tuning/court.json: $.accusedBalloon"},
        {R"({"balloonTextHeight": 1.5})", "tuning/court.json: $.balloonTextHeight"},
        {R"({"balloonTextWidth": 0})", "tuning/court.json: $.balloonTextWidth"},
        {R"({"counselBalloon": {"height": "tall"}})", "tuning/court.json: $.counselBalloon.height"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TestData data;
        data.Write("tuning/court.json", c.text);
        try {
            ReadCourtTuning();
            // Runs only if the broken value was accepted; the loop then goes on with the next
            // case.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace verdict::testing
