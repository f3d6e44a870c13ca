/*
 * Checks the conversion between game enumerations and their names, and pins the numbers and
 * spellings that other parts rely on. The typed tests run the same three checks for each
 * enumeration in one type list: names read back, near misses are refused, and values outside have
 * no name. The plain tests then compare chosen members, name counts and the order of names with
 * literals, so that adding, moving or renaming a member there shows up as a failure.
 */
#include "state/GameEnums.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Every game enumeration: each one's names must read back to its members.
using AllGameEnums =
    ::testing::Types<eGAME_STATE, eCURRENT_SCENE, eMENU_STATE, e_CAMERA_MODE, eTRIGGER_STATE, e_INSTRUCTION_STATE,
                     e_INSTRUCTION_TRIGGER, eDIRECTION_TO_CHANGE, e_TRAIN_SIGNAL, e_POPUP_STATE,
                     e_TRAINSELECTIONPAGE_sSTATE, e_TRAINSELECTION_CAMERA, e_CAMERA_Follow, CAMERA_MODE, eCAMERA_MODE,
                     eADS_STATE, eACHIEVEMENTS_STATE, eACHIEVEMENTSTAG, eBUTTON_CALL_STATE>;

// Holds no state; gtest needs a class template to instantiate per type. An enumeration added to
// AllGameEnums gets all the typed tests without further code.
template <class E>
class StateEnumNamesTest : public ::testing::Test {};
TYPED_TEST_SUITE(StateEnumNamesTest, AllGameEnums);

TYPED_TEST(StateEnumNamesTest, EveryNameParsesBackToItsMember) {
    using E = TypeParam;
    const auto names = EnumNames<E>();
    // Without this an empty name list would skip the loop and pass.
    ASSERT_FALSE(names.empty());
    for (std::string_view name : names) {
        std::optional<E> parsed = ParseEnum<E>(name);
        ASSERT_TRUE(parsed.has_value()) << name;
        // Going back to the name also catches two names that share one value, since EnumName can
        // return only one of them.
        EXPECT_EQ(EnumName(*parsed), name);
    }
}

TYPED_TEST(StateEnumNamesTest, UnknownOrWronglyCasedNamesAreRejected) {
    using E = TypeParam;
    for (std::string_view name : EnumNames<E>()) {
        std::string flipped(name);
        // Only the first letter changes case, so "Rate" becomes "rate". The casts to unsigned char
        // are needed because these functions are undefined for negative char values.
        flipped[0] = static_cast<char>(std::isupper(static_cast<unsigned char>(flipped[0]))
                                           ? std::tolower(static_cast<unsigned char>(flipped[0]))
                                           : std::toupper(static_cast<unsigned char>(flipped[0])));
        EXPECT_FALSE(ParseEnum<E>(flipped).has_value()) << flipped;
        // The whole text must match: neither "Rate " is trimmed nor "Ratex" accepted for its
        // beginning.
        EXPECT_FALSE(ParseEnum<E>(std::string(name) + " ").has_value()) << name;
        EXPECT_FALSE(ParseEnum<E>(std::string(name) + "x").has_value()) << name;
    }
    EXPECT_FALSE(ParseEnum<E>("").has_value());
    EXPECT_FALSE(ParseEnum<E>("NotAMember").has_value());
}

TYPED_TEST(StateEnumNamesTest, ValueOutsideTheEnumHasNoName) {
    using E = TypeParam;
    // One value above the members and one below, so a lookup by value has to hold at both ends.
    EXPECT_EQ(EnumName(static_cast<E>(999)), "");
    EXPECT_EQ(EnumName(static_cast<E>(-1)), "");
}

// Values are stored, compared and sent to the host, so they are fixed numbers.
TEST(StateEnumValuesTest, MembersKeepTheirFixedValues) {
    struct Case {
        std::int32_t actual;
        std::int32_t expected;
        const char* what;
    };
    // The numbers are written out rather than derived, so inserting a member before one of these
    // fails here. `what` names the member in the message, where two bare integers would not.
    const Case cases[] = {
        {static_cast<std::int32_t>(eGAME_STATE::Rate), 11, "eGAME_STATE::Rate"},
        {static_cast<std::int32_t>(eGAME_STATE::None), 12, "eGAME_STATE::None"},
        {static_cast<std::int32_t>(eTRIGGER_STATE::AICurveTrigger), 15, "eTRIGGER_STATE::AICurveTrigger"},
        {static_cast<std::int32_t>(eBUTTON_CALL_STATE::Exit), 17, "eBUTTON_CALL_STATE::Exit"},
        {static_cast<std::int32_t>(eBUTTON_CALL_STATE::MoreGames), 7, "eBUTTON_CALL_STATE::MoreGames"},
        {static_cast<std::int32_t>(eMENU_STATE::TrainSelection), 4, "eMENU_STATE::TrainSelection"},
        {static_cast<std::int32_t>(eMENU_STATE::updatepop), 13, "eMENU_STATE::updatepop"},
        {static_cast<std::int32_t>(e_POPUP_STATE::ratepop), 5, "e_POPUP_STATE::ratepop"},
        {static_cast<std::int32_t>(e_INSTRUCTION_TRIGGER::NoTrigger), 6, "e_INSTRUCTION_TRIGGER::NoTrigger"},
        {static_cast<std::int32_t>(e_CAMERA_MODE::smoothfollow6), 17, "e_CAMERA_MODE::smoothfollow6"},
        {static_cast<std::int32_t>(eACHIEVEMENTS_STATE::Achievement30), 30, "eACHIEVEMENTS_STATE::Achievement30"},
        {static_cast<std::int32_t>(eCURRENT_SCENE::GamePlay), 3, "eCURRENT_SCENE::GamePlay"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
}

TEST(StateEnumValuesTest, NamesAreListedInDeclarationOrderWithEveryMember) {
    EXPECT_EQ(EnumNames<eGAME_STATE>().size(), 13u);
    EXPECT_EQ(EnumNames<eTRIGGER_STATE>().size(), 16u);
    EXPECT_EQ(EnumNames<e_CAMERA_MODE>().size(), 18u);
    EXPECT_EQ(EnumNames<eACHIEVEMENTS_STATE>().size(), 31u);
    // 14 names although Exit is 17: the values of this enumeration have gaps, so a position in the
    // name list is not a member's value.
    EXPECT_EQ(EnumNames<eBUTTON_CALL_STATE>().size(), 14u);
    const std::vector<std::string_view> scenes{"Menu", "TrainSelection", "LevelSelection", "GamePlay"};
    // Comparing the whole list checks order, spelling and count at once.
    EXPECT_EQ(EnumNames<eCURRENT_SCENE>(), scenes);
}

TEST(StateEnumValuesTest, NamesKeepTheirExactSpelling) {
    EXPECT_EQ(ParseEnum<e_CAMERA_MODE>("smoothfollow2"), e_CAMERA_MODE::smoothfollow2);
    EXPECT_FALSE(ParseEnum<e_CAMERA_MODE>("SmoothFollow2").has_value());
    // The spelling is the member's own, and the text has to match it letter for letter.
    EXPECT_EQ(ParseEnum<eMENU_STATE>("InititalAniamtion"), eMENU_STATE::InititalAniamtion);
    EXPECT_EQ(EnumName(eBUTTON_CALL_STATE::shareunlocktrains), "shareunlocktrains");
    EXPECT_EQ(EnumName(eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars), "Complete_All_Levels_With_3_Stars");
}

} // namespace
