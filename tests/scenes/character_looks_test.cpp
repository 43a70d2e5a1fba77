/*
 * Checks how a named look is read from characters.json into a FigureLook. Most tests write a small
 * file through TestData, ask for a look by name and compare the fields or the error text. They
 * cover defaults for absent keys, a file rewritten between two calls, and errors that carry the
 * place. The last test turns to the data folder in the source tree instead, and has to put the
 * global resources back when it is done.
 */
#include "scenes/character_looks.h"

#include <gtest/gtest.h>

#include "platform/store/errors.h"
#include "support/test_data.h"

namespace verdict {
namespace {

TEST(CharacterLooks, ReadColoursHairAndSizesAndKeepDefaultsForTheRest) {
    testing::TestData data;
    data.Write("characters.json",
               R"({"looks":{"kid":{"hair":"bald","shirt":"#ff000080","child":true,"height":1.2}}})");
    engine::FigureLook look = CharacterLook("kid");
    EXPECT_EQ(look.hair, engine::FigureLook::Hair::Bald);
    EXPECT_FLOAT_EQ(look.shirt.r, 1);
    // The last two digits are the alpha: 0x80 is 128 / 255, about 0.502, hence the tolerance of
    // 0.01 around a half.
    EXPECT_NEAR(look.shirt.a, 0.5f, 0.01f);
    EXPECT_TRUE(look.child);
    EXPECT_FLOAT_EQ(look.height, 1.2f);
    // The file says nothing about trousers. Comparing with a default FigureLook keeps the test
    // right if that default changes.
    EXPECT_EQ(look.trousers, engine::FigureLook{}.trousers);
}

TEST(CharacterLooks, AFileChangedBetweenTwoLooksIsReadAgain) {
    testing::TestData data;
    data.Write("characters.json", R"({"looks":{"a":{"shirt":"#ff0000"}}})");
    EXPECT_FLOAT_EQ(CharacterLook("a").shirt.r, 1);
    // The second call, with the file unchanged, must give the same answer as the first.
    EXPECT_FLOAT_EQ(CharacterLook("a").shirt.r, 1);
    // Rewriting the file must be noticed at the next call: red drops from 1 to 0. The empty entry
    // "b" still counts as a look.
    data.Write("characters.json", R"({"looks":{"a":{"shirt":"#000000"},"b":{}}})");
    EXPECT_FLOAT_EQ(CharacterLook("a").shirt.r, 0);
    EXPECT_TRUE(HasCharacterLook("b"));
}

TEST(CharacterLooks, BrokenLooksNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* name;
        const char* message;
    };
    // Two values of the right type but unreadable, one name that is absent, and one value of the
    // wrong type.
    const Case cases[] = {
        {R"({"looks":{"a":{"shirt":"red"}}})", "a", "characters.json: $.looks.a.shirt: expected a colour"},
        {R"({"looks":{"a":{"hair":"mohawk"}}})", "a", "characters.json: $.looks.a.hair"},
        {R"({"looks":{}})", "b", "characters.json: $.looks.b: no look of that name"},
        {R"({"looks":{"a":{"height":"tall"}}})", "a", "$.looks.a.height"},
    };
    for (const auto& c : cases) {
        testing::TestData data;
        data.Write("characters.json", c.json);
        try {
            CharacterLook(c.name);
            ADD_FAILURE() << c.json;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(CharacterLooks, TheShippedPeopleAllHaveLooks) {
    engine::TextResources shipped(std::string(VERDICT_SOURCE_DIR) + "/data");
    // The resources are set by pointer to a local object, so they must be reset before the test
    // returns. The checks in between do not leave the test early, so the reset is reached.
    engine::SetResources(&shipped);
    for (const char* name : {"secretary", "agent1", "agent2", "agent3", "agent4", "agent5", "accused",
                             "witness", "lawyer", "prosecutor", "s1_lawyer"})
        EXPECT_NO_THROW(CharacterLook(name)) << name;
    engine::SetResources(nullptr);
}

}  // namespace
}  // namespace verdict
