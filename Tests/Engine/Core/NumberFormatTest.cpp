/*
 * Checks how text becomes a float under a pair of decimal and group separators, and how those
 * separators are found from a locale. ReadFloatInvariant has a fixed format, while ReadFloat uses
 * the format passed to it or else the one installed by ScopedCurrent. Refused text gives nullopt,
 * which keeps it apart from a zero that was read. The last test builds a real locale and reads its
 * separators in a child process.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "Engine/Core/NumberFormat.h"
#include "Support/TempFolder.h"

using namespace Engine;

namespace {

const NumberFormat CommaDecimal{",", "."};      // as in de_DE
// U+202F takes three bytes in UTF-8, so a separator has to be a string and not a single char.
const NumberFormat SpaceGroups{",", "\u202F"};  // as in fr_FR

struct Case {
    std::string text;
    std::optional<float> value;
};

}  // namespace

TEST(NumberFormatTest, InvariantReadsPointDecimalsWithoutGroups) {
    // The whole text must be one number apart from surrounding white space. Where std::from_chars
    // would read the front of "1e" or "1.2.3" and stop, the leftover characters here refuse the
    // text.
    const Case cases[] = {
        {"2", 2.0f},
        {"0.5", 0.5f},
        {" \t-1.25\n", -1.25f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1e3", 1000.0f},
        {"2.5E-1", 0.25f},
        {"1e+2", 100.0f},
        {"0.1", 0.1f},
        {"1e-60", 0.0f},  // too small: zero
        {"", std::nullopt},
        {"  ", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"x", std::nullopt},
        {"1,000", std::nullopt},
        {"0,5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1.2.3", std::nullopt},
        {"--1", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"Infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1e39", std::nullopt},  // too large for a float
        {"1e999999999999", std::nullopt},
        {"\u3000"
         "1",
         std::nullopt},        // only ASCII white space surrounds a number
        {"１", std::nullopt},  // full-width digits are not digits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFloatInvariant(c.text), c.value) << '"' << c.text << '"';
    }
    // The smallest float above zero is about 1.4e-45, so this underflows to zero but keeps its
    // sign. -0.0 == 0.0 holds, so only signbit can tell.
    auto negativeZero = ReadFloatInvariant("-1e-99");
    ASSERT_TRUE(negativeZero.has_value());
    EXPECT_TRUE(std::signbit(*negativeZero));
    EXPECT_EQ(ReadFloatInvariant("3.4028235e38"), std::numeric_limits<float>::max());
}

TEST(NumberFormatTest, UserFormatAllowsGroupSeparatorsBeforeTheDecimal) {
    // Group separators are skipped without checking group sizes, so "1,,2" is 12. One may not come
    // before the first digit or, as in "1.000,5", after the decimal point. "-2,500e-3" is -2500 /
    // 1000 = -2.5.
    const Case invariantCases[] = {
        {"1,000", 1000.0f},   {"1,000.5", 1000.5f},      {"1,,2", 12.0f},      {"1,", 1.0f},
        {",1", std::nullopt}, {"1.000,5", std::nullopt}, {"-2,500e-3", -2.5f},
    };
    for (const Case& c : invariantCases) {
        EXPECT_EQ(ReadFloat(c.text, NumberFormat::Invariant()), c.value) << c.text;
    }
    // The roles are swapped here: the point in "0.5" is a group separator and drops out, leaving
    // "05", which is 5. "1,2,3" has two decimal separators and is refused.
    const Case commaCases[] = {
        {"0,5", 0.5f}, {"1.000,5", 1000.5f},    {"1.000", 1000.0f}, {"0.5", 5.0f},
        {"2", 2.0f},   {"1,2,3", std::nullopt}, {",5", 0.5f},       {"1,5e1", 15.0f},
    };
    for (const Case& c : commaCases) {
        EXPECT_EQ(ReadFloat(c.text, CommaDecimal), c.value) << c.text;
    }
    EXPECT_EQ(ReadFloat("1\u202F"
                        "234,5",
                        SpaceGroups),
              1234.5f);
}

TEST(NumberFormatTest, CurrentFormatIsInjectableAndInvariantReaderIgnoresIt) {
    ScopedCurrent<const NumberFormat> scope(CommaDecimal);
    EXPECT_EQ(NumberFormat::Current(), CommaDecimal);
    EXPECT_EQ(ReadFloat("1,5"), 1.5f);
    EXPECT_EQ(ReadFloat("1.5"), 15.0f);
    EXPECT_EQ(ReadFloatInvariant("1.5"), 1.5f);
    EXPECT_EQ(ReadFloatInvariant("1,5"), std::nullopt);
    {
        // ScopedCurrent installs the object itself and not a copy, so the format needs a name that
        // outlives inner.
        const NumberFormat invariant = NumberFormat::Invariant();
        ScopedCurrent<const NumberFormat> inner(invariant);
        EXPECT_EQ(ReadFloat("1.5"), 1.5f);
    }
    EXPECT_EQ(NumberFormat::Current(), CommaDecimal);
}

TEST(NumberFormatTest, LocaleComesFromTheEnvironmentInPrecedenceOrder) {
    // The first argument that is neither null nor empty wins, and "C" stands in when none is.
    EXPECT_EQ(NumberFormat::ResolveLocaleName("de_DE.UTF-8", "fr_FR", "en_US"), "de_DE.UTF-8");
    EXPECT_EQ(NumberFormat::ResolveLocaleName("", "fr_FR", "en_US"), "fr_FR");
    EXPECT_EQ(NumberFormat::ResolveLocaleName(nullptr, nullptr, "en_US"), "en_US");
    EXPECT_EQ(NumberFormat::ResolveLocaleName(nullptr, "", ""), "C");

    // A name that is not an installed locale gives the invariant format instead of an error.
    for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8", "", "xx_NOWHERE.UTF-8"}) {
        EXPECT_EQ(NumberFormat::FromLocaleName(name), NumberFormat::Invariant()) << name;
    }
}

TEST(NumberFormatTest, ReadsTheSeparatorsOfAnInstalledLocale) {
    // The machine may have no locales but C; compile one into a temporary folder when the tools are there.
    TestSupport::TempFolder folder;
    // The quotes keep a folder path with spaces in one piece for the shell. A missing localedef
    // also makes the command return nonzero, which skips the test.
    std::string command =
        "localedef -i de_DE -f UTF-8 '" + (folder.Path() / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot build de_DE here";
    // Read it in a child process: glibc keeps the search path of LOCPATH for good, which the leak checker of
    // sanitizer builds would report, and the test leaves this process's environment as it was.
    int channel[2];
    // The pipe must exist before the fork so that parent and child share it.
    ASSERT_EQ(pipe(channel), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv("LOCPATH", folder.Path().c_str(), 1);
        NumberFormat german = NumberFormat::FromLocaleName("de_DE.UTF-8");
        std::string answer = german.decimalSeparator + "|" + german.groupSeparator;
        ssize_t written = write(channel[1], answer.data(), answer.size());
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, so
        // the child neither carries on as a test run nor prints output twice. Status 0 means the
        // whole answer was written.
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    // read reports the end only once every write end is closed; with this one open the loop below
    // would wait forever.
    close(channel[1]);
    std::string answer;
    char buffer[64];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, count);
    close(channel[0]);
    int status = 0;
    // Waiting comes after reading to the end, so the child cannot be stuck on a full pipe
    // meanwhile; it also reaps the child.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(answer, CommaDecimal.decimalSeparator + "|" + CommaDecimal.groupSeparator);
}
