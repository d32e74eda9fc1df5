/*
 * Table-driven checks of the text and number helpers: splitting caption and hint, cleaning and
 * reading integer and float text with a chosen decimal separator, writing floats back, splitting,
 * searching, small pickers, scaling and moving rectangles, and key state. The last test feeds
 * seeded random texts to the same helpers. Each row pairs an input with its exact expected output,
 * so the rows state the rules, and a changed row means a rule changed.
 */
#include "framework/Utils.h"

#include "platform/KeyState.h"
#include "tests/QtPrinters.h"

#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

struct TextCase
{
    QString In;
    QString Out;
};

// The caption is the text before the first "|" and the hint is everything after it, so a second
// bar stays in the hint.
TEST(UtilsTest, CaptionAndHintParts)
{
    const QString Cases[][3] = {{"Open|Opens a file", "Open", "Opens a file"},
                                {"Open", "Open", ""},
                                {"|Hint", "", "Hint"},
                                {"a|b|c", "a", "b|c"},
                                {"", "", ""}};
    for (const auto &C : Cases) {
        EXPECT_EQ(GetCaptionPart(C[0]), C[1]) << C[0].toStdString();
        EXPECT_EQ(GetHintPart(C[0]), C[2]) << C[0].toStdString();
    }
}

// Starts from the caption part, removes single "&" markers, turns "&&" into "&", and drops a
// trailing "..." together with the blank before it.
TEST(UtilsTest, TitlePartIsTheCaptionWithoutHintAcceleratorsAndEllipsis)
{
    const TextCase Cases[] = {{"Save As...|Save the image under a new name", "Save As"},
                              {"&Open...", "Open"},
                              {"About ...", "About"},
                              {"Copy && Paste|x...", "Copy & Paste"},
                              {"Mean|Blur...", "Mean"},
                              {"...", ""},
                              {"", ""}};
    for (const TextCase &C : Cases)
        EXPECT_EQ(GetTitlePart(C.In), C.Out) << C.In.toStdString();
}

// Keeps ASCII digits and one sign, and only when nothing but blanks comes before the sign: " +12a3
// " gives "+123", but "a-5" gives "5" and "1-2" gives "12". Other digit characters are dropped,
// leading zeros stay, and text without digits gives "0".
TEST(UtilsTest, CleanIntStr)
{
    const TextCase Cases[] = {
        {" +12a3 ", "+123"}, {"1-2", "12"},     {"-", "0"},       {"+", "0"},         {"", "0"},
        {"  \t ", "0"},      {"abc", "0"},      {"-007", "-007"}, {"\t-5\r\n", "-5"}, {"--5", "-5"},
        {"a-5", "5"},        {"1 000", "1000"}, {"٣4", "4"},      {"+-", "0"},
    };
    for (const TextCase &C : Cases)
        EXPECT_EQ(CleanIntStr(C.In), C.Out) << C.In.toStdString();
}

// Keeps only the first separator and the first exponent letter, and a letter only when a sign
// follows it. Zeros at the front of the exponent are dropped: "2e+007" gives "2e+7", and "1e+000"
// gives "1e+". A bare "1e+" loses its exponent, and the other separator is removed: "1.5" with ","
// gives "15".
TEST(UtilsTest, CleanFloatStr)
{
    struct Case
    {
        QString In;
        QChar Sep;
        QString Out;
    };
    const Case Cases[] = {
        {"1,5,6", u',', "1,56"},    {"2e+007", u'.', "2e+7"},
        {"3E5", u'.', "35"},        {" -1.5e-03x ", u'.', "-1.5e-3"},
        {"1e+000", u'.', "1e+"},    {"1e+0a5", u'.', "1e+5"},
        {"1e+", u'.', "1"},         {"E", u'.', "0"},
        {"e+5", u'.', "e+5"},       {".", u'.', "0"},
        {",", u',', "0"},           {"", u'.', "0"},
        {"-", u'.', "0"},           {"1.5", u',', "15"},
        {"1,5", u'.', "15"},        {"12.", u'.', "12."},
        {"1e+5e+6", u'.', "1e+56"}, {"+1E-2", u'.', "+1E-2"},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(CleanFloatStr(C.In, C.Sep), C.Out) << C.In.toStdString();
}

TEST(UtilsTest, StrToFloatSepReadsWithTheGivenSeparator)
{
    struct Case
    {
        QString In;
        QChar Sep;
        long double Out;
    };
    // "1e-99999" underflows to zero and is read rather than reported.
    const Case Cases[] = {
        {"1,5", u',', 1.5L},      {"1.5", u'.', 1.5L},          {"1.5", u',', 15.0L},
        {"2e+007", u'.', 2e7L},   {"-0,25e-2", u',', -0.0025L}, {"abc", u'.', 0.0L},
        {"", u',', 0.0L},         {" 7 ", u'.', 7.0L},          {"12.", u'.', 12.0L},
        {"1e-99999", u'.', 0.0L},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(StrToFloatSep(C.In, C.Sep), C.Out) << C.In.toStdString();
    // Extended precision is kept: 0.1 as a long double, not a double.
    EXPECT_EQ(StrToFloatSep("0.1", u'.'), 0.1L);
    // The program's locale plays no part.
    const std::string Old = setlocale(LC_NUMERIC, nullptr);
    if (setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(StrToFloatSep("2.5", u'.'), 2.5L);
        setlocale(LC_NUMERIC, Old.c_str());
    }
}

TEST(UtilsTest, StrToFloatSepReportsTextThatCleansToNoNumber)
{
    // Each of these texts cleans to a mantissa or exponent without digits ("1e+000" becomes
    // "1e+"), or to a value beyond the range. The exception's message must contain the original
    // text.
    for (const char *In : {"1e+000", "e+5", "+,", "-.", "1e-00", "1e+99999", "-9e+999999"}) {
        try {
            // Only "+," picks "," as its separator; all the others use ".".
            StrToFloatSep(In, In[1] == ',' ? u',' : u'.');
            ADD_FAILURE() << In << " was accepted";
        } catch (const EConvertError &E) {
            EXPECT_NE(std::string(E.what()).find(In), std::string::npos) << E.what();
        }
    }
}

TEST(UtilsTest, StrToFloatAnyPicksTheFirstSeparatorThatOccurs)
{
    EXPECT_EQ(StrToFloatAny("3.5", {u',', u'.'}), 3.5L);
    EXPECT_EQ(StrToFloatAny("3,5", {u',', u'.'}), 3.5L);
    EXPECT_EQ(StrToFloatAny("7", {u',', u'.'}), 7.0L);
    // Both occur: the list order decides, not the position in the text.
    EXPECT_EQ(StrToFloatAny("1.000,5", {u',', u'.'}), 1000.5L);
    EXPECT_EQ(StrToFloatAny("1.000,5", {u'.', u','}), 1.0005L);
    // None occurs: the first of the list is used.
    EXPECT_EQ(StrToFloatAny("2e+3", {u',', u'.'}), 2000.0L);
    // No separators: an integer.
    EXPECT_EQ(StrToFloatAny(" 3.9x", {}), 39.0L);
    EXPECT_EQ(StrToFloatAny("-", {}), 0.0L);
    // The most negative 64-bit integer reads exactly. The 23-digit value below is beyond that
    // range and is reported.
    EXPECT_EQ(StrToFloatAny("-9223372036854775808", {}), -9223372036854775808.0L);
    EXPECT_THROW(StrToFloatAny("99999999999999999999999", {}), EConvertError);
}

TEST(UtilsTest, FloatToStrSepRoundTrips)
{
    EXPECT_EQ(FloatToStrSep(1.5L, u','), "1,5");
    EXPECT_EQ(FloatToStrSep(0.1L, u'.'), "0.1");
    EXPECT_EQ(FloatToStrSep(-3.0L, u','), "-3");
    EXPECT_EQ(FloatToStrSep(1e20L, u','), "1e+20");
    // The fixed seed gives the same 200 values on every run. Each must come back exactly after
    // being written and read with either separator.
    std::mt19937 Gen(7);
    std::uniform_real_distribution<double> Dist(-1e6, 1e6);
    for (int I = 0; I < 200; ++I) {
        const double V = Dist(Gen);
        for (QChar Sep : {u',', u'.'})
            EXPECT_EQ(static_cast<double>(StrToFloatSep(FloatToStrSep(V, Sep), Sep)), V);
    }
}

// The list is replaced, so "old" must be gone. Empty pieces between separators are kept, but a
// final separator adds no empty piece, and the search goes on after each match, so "a:::b" gives
// ":b". Empty text gives no pieces, and an empty separator gives the whole text.
TEST(UtilsTest, SplitStr)
{
    struct Case
    {
        QString Text, Sep;
        QStringList Pieces;
    };
    const Case Cases[] = {
        {"a\t\tc", "\t", {"a", "", "c"}},
        {"a\tb\t", "\t", {"a", "b"}},
        {"\ta", "\t", {"", "a"}},
        {"\t", "\t", {""}},
        {"abc", "\t", {"abc"}},
        {"", "\t", {}},
        {"a::b::", "::", {"a", "b"}},
        {"a:::b", "::", {"a", ":b"}},
        {"abc", "", {"abc"}},
    };
    for (const Case &C : Cases) {
        QStringList List{"old"};
        SplitStr(C.Text, C.Sep, List);
        EXPECT_EQ(List, C.Pieces) << C.Text.toStdString();
    }
}

TEST(UtilsTest, PosFromAndRemoveChar)
{
    struct Case
    {
        int Start;
        QString Text, Sub;
        int Pos;
    };
    const Case Cases[] = {
        {1, "abcabc", "bc", 2}, {2, "abcabc", "bc", 2},   {3, "abcabc", "bc", 5},
        {6, "abcabc", "bc", 0}, {7, "abcabc", "c", 0},    {0, "abc", "a", 1},
        {-5, "abc", "c", 3},    {1, "abc", "", 0},        {1, "", "a", 0},
        {1, "ab", "abc", 0},    {INT32_MAX, "a", "a", 0}, {INT32_MIN, "a", "a", 1},
    };
    // Positions are 1-based, and 0 means not found. A start below 1 counts as 1, a match that
    // begins exactly at the start counts, and a start past the end, an empty Sub or a Sub longer
    // than the text all give 0.
    for (const Case &C : Cases)
        EXPECT_EQ(PosFrom(C.Start, C.Text, C.Sub), C.Pos) << C.Start << " " << C.Sub.toStdString();

    // With true every occurrence is removed; with false only the first.
    EXPECT_EQ(RemoveChar("a\rb\rc", u'\r', true), "abc");
    EXPECT_EQ(RemoveChar("a\rb\rc", u'\r', false), "ab\rc");
    EXPECT_EQ(RemoveChar("abc", u'x', true), "abc");
    EXPECT_EQ(RemoveChar("", u'x', false), "");
}

TEST(UtilsTest, PicksAndExtremes)
{
    EXPECT_EQ(IfThenInt(true, 1, 2), 1);
    EXPECT_EQ(IfThenStr(false, "a", "b"), "b");
    EXPECT_EQ(IfThenByte(false, 1, 255), 255);
    // An empty list gives 0 for both the minimum and the maximum.
    EXPECT_EQ(MinIntOf({}), 0);
    EXPECT_EQ(MaxIntOf({}), 0);
    EXPECT_EQ(MinIntOf({5, -3, 9}), -3);
    EXPECT_EQ(MaxIntOf({5, -3, 9}), 9);
    EXPECT_EQ(MinIntOf({7}), 7);
    const std::vector<int> V{INT32_MIN, INT32_MAX};
    EXPECT_EQ(MinIntOf(V), INT32_MIN);
    EXPECT_EQ(MaxIntOf(V), INT32_MAX);
}

// Each coordinate is multiplied by Percent / 100, halves are rounded to even, and results beyond
// the int range are held at its ends. For example, INT32_MAX at 200 % stays INT32_MAX, and a
// percent of INT32_MIN turns INT32_MAX into INT32_MIN.
TEST(UtilsTest, ScaleRectPercentRoundsTiesToEven)
{
    struct Case
    {
        TRect In;
        int Percent;
        TRect Out;
    };
    const Case Cases[] = {
        // 150 % of 1, 3, 5, 7: 1.5 -> 2, 4.5 -> 4, 7.5 -> 8, 10.5 -> 10
        {{1, 3, 5, 7}, 150, {2, 4, 8, 10}},
        {{-1, -3, -5, -7}, 150, {-2, -4, -8, -10}},
        {{10, 20, 30, 40}, 100, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, 0, {0, 0, 0, 0}},
        {{3, 7, 11, 13}, 33, {1, 2, 4, 4}},   // 0.99, 2.31, 3.63, 4.29
        {{1, 2, 3, 4}, -50, {0, -1, -2, -2}}, // -0.5, -1, -1.5, -2
        {{INT32_MAX, INT32_MIN, 1, -1}, 200, {INT32_MAX, INT32_MIN, 2, -2}},
        {{INT32_MAX, INT32_MIN, 0, 0}, INT32_MIN, {INT32_MIN, INT32_MAX, 0, 0}},
    };
    for (const Case &C : Cases)
        EXPECT_EQ(ScaleRectPercent(C.In, C.Percent), C.Out) << C.Percent;

    const std::vector<TPoint> Points{{1, 3}, {5, -7}, {0, 2}};
    const std::vector<TPoint> Expected{{2, 4}, {8, -10}, {0, 3}};
    // Points follow the same rule: 4.5 rounds to 4, 7.5 to 8 and -10.5 to -10.
    EXPECT_EQ(ScalePointsPercent(Points, 150), Expected);
    EXPECT_TRUE(ScalePointsPercent({}, 150).empty());
}

TEST(UtilsTest, OffsetRectBy)
{
    EXPECT_EQ(OffsetRectBy({1, 2, 3, 4}, 10, -20), (TRect{11, -18, 13, -16}));
    // The move is held at the int range as well: INT32_MAX - 1 plus 5 gives INT32_MAX.
    EXPECT_EQ(OffsetRectBy({INT32_MAX - 1, INT32_MIN + 1, 0, 0}, 5, -5),
              (TRect{INT32_MAX, INT32_MIN, 5, -5}));
}

TEST(UtilsTest, IsKeyDownFollowsTheKeyState)
{
    // The key-state tracker is installed before any key events, and the window must be exposed
    // before QTest sends it keys.
    InstallKeyState();
    QWindow Window;
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    EXPECT_FALSE(IsKeyDown(VK_F2));
    QTest::keyPress(&Window, Qt::Key_F2);
    EXPECT_TRUE(IsKeyDown(VK_F2));
    QTest::keyRelease(&Window, Qt::Key_F2);
    EXPECT_FALSE(IsKeyDown(VK_F2));
}

// Random texts from the characters that matter: nothing crashes, cleaned
// integers always read, and a float text either reads or is reported.
TEST(UtilsTest, AnyTextIsHandled)
{
    // Digits, signs, both separators, both exponent letters, blanks, a bar, a letter and two
    // non-ASCII characters.
    const QString Alphabet = QStringLiteral("0123456789+-.,eE \t|x\u00e4\u0663");
    std::mt19937 Gen(11);
    for (int I = 0; I < 3000; ++I) {
        QString Text;
        // The fixed seed makes the run repeatable, and the lengths range from 0 to 11.
        const int Length = int(Gen() % 12);
        for (int J = 0; J < Length; ++J)
            Text += Alphabet[Gen() % Alphabet.size()];
        const QString Int = CleanIntStr(Text);
        EXPECT_FALSE(Int.isEmpty());
        bool Ok = false;
        Int.toLongLong(&Ok);
        // toLongLong fails only when the value is out of range, and that is possible only with
        // more than 18 digits.
        EXPECT_TRUE(Ok || Int.size() > 18) << Text.toStdString();
        for (QChar Sep : {u'.', u','}) {
            try {
                const long double V = StrToFloatSep(Text, Sep);
                EXPECT_FALSE(std::isnan(V));
            } catch (const EConvertError &) {
                const QString Clean = CleanFloatStr(Text, Sep);
                // Only the documented failures: a mantissa or an exponent without
                // digits, or a value beyond the range.
                const qsizetype E = Clean.indexOf(QRegularExpression("[eE]"));
                const QString Mantissa = E < 0 ? Clean : Clean.left(E);
                // A positive exponent of four or more digits is counted as possibly beyond the
                // range.
                const bool Huge = E >= 0 && Clean[E + 1] == u'+' && Clean.mid(E + 2).size() >= 4;
                EXPECT_TRUE(Clean.endsWith(u'+') || Clean.endsWith(u'-') || Huge ||
                            !Mantissa.contains(QRegularExpression("[0-9]")))
                    << Text.toStdString() << " -> " << Clean.toStdString();
            }
        }
        // These calls use random separators, starts from -5 to 14 and substrings, and only have to
        // run without crashing. Their results are not checked.
        QStringList List;
        SplitStr(Text, Text.left(int(Gen() % 3)), List);
        PosFrom(int(Gen() % 20) - 5, Text, Text.mid(int(Gen() % 5), 2));
        RemoveChar(Text, u'e', Gen() % 2);
    }
}

} // namespace
