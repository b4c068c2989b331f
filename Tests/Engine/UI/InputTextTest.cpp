/*
 * Checks the editing behind an input field: what Insert lets through and how the caret moves and
 * deletes. The two table tests build a new InputText for each case, so no case affects another.
 * The caret test keeps one object through a chain of edits, so each expectation depends on the
 * text and caret left by the steps before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/UI/InputText.h"

using namespace Engine;

TEST(InputTextTest, ContentTypesFilterWhatIsTyped) {
    struct Case {
        InputContentType type;
        std::string start;
        std::string typed;
        std::string result;
    };
    const Case cases[] = {
        {InputContentType::Standard, "", "你好 ab\n1", "你好 ab1"},  // a line break never enters one line
        {InputContentType::IntegerNumber, "", "12ab3", "123"},
        {InputContentType::IntegerNumber, "", "-1-2", "-12"},
        {InputContentType::IntegerNumber, "5", "-", "5"},        // a sign only in front
        {InputContentType::IntegerNumber, "", "１２３", "123"},  // full-width digits from an input method
        {InputContentType::IntegerNumber, "", "一二", ""},
        {InputContentType::DecimalNumber, "", "-1.5.2", "-1.52"},
        {InputContentType::Pin, "", "-12x", "12"},
        {InputContentType::Alphanumeric, "", "a1_好B", "a1B"},
    };
    for (const Case& c : cases) {
        InputText input;
        input.Set(c.start);
        // Set leaves the caret at the end, so the "-" typed after "5" is not in front and is
        // dropped. The limit of 0 leaves the content type as the only filter.
        input.Insert(c.typed, c.type, 0);
        EXPECT_EQ(input.text, c.result) << c.typed;
    }
}

TEST(InputTextTest, CharacterLimitCountsUtf16UnitsAndNeverSplitsACharacter) {
    struct Case {
        std::string start;
        std::string typed;
        int limit;
        std::string result;
    };
    // The limit covers the old and new text together: "12" leaves room for two of "345". Three
    // emoji need six units, so with a limit of 5 two go in and the odd unit stays empty.
    const Case cases[] = {
        {"", "12345", 4, "1234"}, {"12", "345", 4, "1234"},
        {"1234", "5", 4, "1234"}, {"", "你好世界啊", 4, "你好世界"},
        {"abc", "😀", 4, "abc"},  // the emoji takes two units; one is left
        {"ab", "😀c", 4, "ab😀"},   {"", "😀😀😀", 5, "😀😀"},
        {"", "abc", 0, "abc"},  // 0: no limit
        {"", "abc", -3, "abc"},
    };
    for (const Case& c : cases) {
        InputText input;
        input.Set(c.start);
        input.Insert(c.typed, InputContentType::Standard, c.limit);
        EXPECT_EQ(input.text, c.result) << c.start << " + " << c.typed;
    }
}

TEST(InputTextTest, CaretEditsWholeCharacters) {
    InputText input;
    input.Insert("a好😀", InputContentType::Standard, 0);
    EXPECT_TRUE(input.DeleteBackward());
    EXPECT_EQ(input.text, "a好");
    input.MoveLeft();
    // The caret stands between "a" and "好" and ends up behind the new "b", so DeleteForward then
    // removes "好".
    input.Insert("b", InputContentType::Standard, 0);
    EXPECT_EQ(input.text, "ab好");
    EXPECT_TRUE(input.DeleteForward());
    EXPECT_EQ(input.text, "ab");
    EXPECT_FALSE(input.DeleteForward());
    input.MoveToStart();
    EXPECT_FALSE(input.DeleteBackward());
    // The content type filters the typed text only; the "ab" already there survives an integer
    // insert.
    input.Insert("-7", InputContentType::IntegerNumber, 0);
    EXPECT_EQ(input.text, "-7ab");
    input.MoveToStart();
    EXPECT_FALSE(input.Insert("5", InputContentType::IntegerNumber, 0));  // nothing goes in front of the sign
    EXPECT_EQ(input.text, "-7ab");
    // One star per character, not per byte.
    EXPECT_EQ(DisplayText("密码1", InputContentType::Password), "***");
}
