// The shipped language libraries, opened from the test program's folder the
// way the editor opens them. English is the reference: every other library
// must answer the same numbers with texts of the same shape.
#include "framework/ResourceManager.h"

#include "TestPrint.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Every text number the program asks a language library for.
const int TextNumbers[] = {
    1001,  1002,  1053,  1054,  10202, 10203, 10204, 10205, 10206, 10207, 10210, 10211, 10212,
    10213, 10214, 10215, 10216, 10217, 10218, 10219, 10220, 10221, 10222, 10223, 10250, 10251,
    10252, 10256, 10257, 10258, 10259, 20010, 20011, 20012, 20013, 20014, 20015, 20016, 20017,
    20018, 20019, 20020, 20021, 20030, 20031, 20032, 20033, 20034, 20035, 20036, 20037, 20038,
    20039, 20040, 20050, 20051, 20052, 20053, 20070, 20071, 20072, 20073, 20074, 20075, 20076,
    20077, 20078, 20079, 20080, 20081, 20090, 20091, 20092, 20093, 20094, 20095, 20096, 20097,
    20098, 20099, 20100, 20101, 20102, 20103, 20104, 20105, 20106, 20107, 20108, 20130, 20131,
    20150, 20151, 20152, 20160, 20161, 20201, 20202, 20203, 20204, 20205, 20210, 20211, 20212,
    20250, 20300, 20301, 20350, 20351, 20352, 20400, 20401, 20402, 20550, 20602, 20603, 30000,
    30001, 30002, 30003, 30004, 30005, 30006, 30007, 30008, 30009, 30010, 30011, 30020, 30021,
    30022, 30023, 30024, 30025, 30030, 30031, 30032, 30033, 30034, 30035, 30036, 30037, 30038,
    30039, 30040, 30041, 30042, 30043, 30044, 30045, 30046, 30047, 30050, 30060, 30150, 30151,
    30152, 30153, 30154, 30155, 30156, 30157, 30158, 30159, 30160, 30161, 30162, 30163, 30164,
    30165, 30166, 30200, 30201, 30202, 30203, 30204, 30260, 30261, 30262, 30263, 30264, 30265,
    30266, 30267, 30268, 30269, 30400, 30401, 30402, 30403, 30404, 30405, 30410, 30411, 30412,
    30413, 30414, 30415, 30416, 30417, 30418, 30419, 30420, 30430, 30431, 30432, 30433, 30434,
    30435, 30436, 30600, 30601, 30602, 30603, 30604, 30605, 30700, 30701, 30702, 30703, 30704,
    30705, 30706};

// Texts shown whole: window titles, menus, buttons, labels, hints set by code
// and format texts. A "Caption|Hint" there would show its bar and hint.
const int WholeTexts[] = {
    1001,  1002,  1053,  1054,  10202, 10203, 10204, 10210, 10211, 10212, 10213, 10214, 10215,
    10216, 10217, 10218, 10219, 10220, 10221, 10222, 10223, 10250, 10251, 10252, 10256, 10257,
    10258, 10259, 20010, 20011, 20030, 20050, 20070, 20073, 20080, 20081, 20090, 20096, 20097,
    20098, 20099, 20102, 20103, 20104, 20108, 20130, 20131, 20150, 20160, 20161, 20201, 20202,
    20203, 20204, 20205, 20210, 20211, 20212, 20250, 20300, 20301, 20350, 20351, 20352, 20400,
    20401, 20402, 20550, 20602, 20603, 30000, 30001, 30002, 30003, 30004, 30005, 30006, 30007,
    30008, 30009, 30010, 30011, 30020, 30021, 30022, 30023, 30024, 30025, 30030, 30031, 30032,
    30033, 30034, 30035, 30036, 30037, 30038, 30039, 30040, 30041, 30042, 30043, 30044, 30045,
    30046, 30047, 30050, 30060, 30153, 30154, 30155, 30156, 30157, 30158, 30163, 30164, 30165,
    30166, 30200, 30201, 30202, 30203, 30204, 30260, 30261, 30262, 30263, 30264, 30265, 30266,
    30267, 30268, 30269, 30400, 30401, 30402, 30403, 30404, 30405, 30410, 30411, 30412, 30413,
    30414, 30415, 30416, 30417, 30418, 30419, 30420, 30430, 30431, 30432, 30433, 30434, 30435,
    30436, 30600, 30601, 30602, 30603, 30604, 30605, 30700, 30701, 30702, 30703, 30704, 30705,
    30706};

// Texts shown side by side, whose accelerators must differ: the menu bar, the
// buttons of a dialog, the print preview's tool bar.
const std::vector<int> AcceleratorGroups[] = {
    {20010, 20030, 20050, 20070, 20090, 20130, 20150},
    {1001, 1002},
    {10205, 10206, 10207, 30700, 30704, 30705},
};

// Numbers are looked for up to here; the program's own texts lie below.
constexpr int HighestTextNumber = 65535;

// One shipped library. Each entry becomes one instance of every LanguageLibrary test.
struct TLibraryCase
{
    // A bare file name. SetUp opens it, and its first five characters name the test instance.
    const char *File;
    const char16_t *PrintPreview; // text 10202: proves the library is the right language
    // When false, the shape test asks every text to be one part, even where English has a hint.
    bool Hints;                   // carries the hints after "|"; the German one has none
};

// Google Test finds this overload through the argument type, so failure messages name a case by
// its file alone.
void PrintTo(const TLibraryCase &Case, std::ostream *Out)
{
    *Out << Case.File;
}

// English is listed too, so it is also checked against its own cached texts.
const TLibraryCase Libraries[] = {
    {"lgeng.so", u"Print Preview", true},
    {"lgger.so", u"Druckvorschau", false},
    {"lgfre.so", u"Aperçu avant impression", true},
    {"lgita.so", u"Anteprima di stampa", true},
    {"lgspa.so", u"Vista previa de impresión", true},
    {"lgrus.so", u"Предварительный просмотр", true},
    {"lgjap.so", u"印刷プレビュー", true},
    {"lgchi.so", u"打印预览", true},
};

// Format placeholders in order, with anything after a "%" as its kind, so a
// stray "%" or a changed kind shows up as a difference.
QStringList Placeholders(const QString &Text)
{
    // Matches a "%" together with the one character after it, if there is one. "Page %d of %d"
    // gives {"%d", "%d"}, "50%%" gives {"%%"}, and a "%" at the end gives {"%"}. It is static so
    // that it is compiled only once.
    static const QRegularExpression Format(QStringLiteral("%.?"));
    QStringList Found;
    for (const QRegularExpressionMatch &M : Format.globalMatch(Text))
        Found << M.captured();
    return Found;
}

struct TAccelerators
{
    QString Keys; // the characters after a single "&", folded
    // Set by any "&&", the escaped literal ampersand. Translations must not contain one.
    bool Doubled = false;
    // Set by an "&" at the end of the text or before a character that is neither letter nor digit,
    // for example "& ".
    bool OnNonLetter = false;
};

// Scans from left to right. A "&&" pair is used up whole, so its second "&" never starts a marker.
// For "Copy && &Paste" the result is Keys "p" with Doubled true. Keys are case-folded, so "&P" and
// "&p" count as the same key in the group test.
TAccelerators Accelerators(const QString &Text)
{
    TAccelerators A;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (Text[i] != u'&') continue;
        if (i + 1 < Text.size() && Text[i + 1] == u'&') {
            A.Doubled = true;
            ++i;
            continue;
        }
        // The bounds test comes first, so Text[i + 1] is only read inside the text.
        if (i + 1 >= Text.size() || !Text[i + 1].isLetterOrNumber()) {
            A.OnNonLetter = true;
            continue;
        }
        A.Keys += Text[i + 1].toCaseFolded();
    }
    return A;
}

// Asks for every number from 1 to HighestTextNumber and keeps only the answers that are not empty.
// An empty answer therefore counts as no text. Each call makes 65535 look-ups.
std::map<int, QString> AllTexts(const TResourceManager &Library)
{
    std::map<int, QString> Texts;
    for (int ID = 1; ID <= HighestTextNumber; ++ID)
        if (QString Text = Library.GetResourceStr(ID); !Text.isEmpty()) Texts.emplace(ID, Text);
    return Texts;
}

std::set<int> Numbers(const std::map<int, QString> &Texts)
{
    std::set<int> Result;
    for (const auto &[ID, Text] : Texts)
        Result.insert(ID);
    return Result;
}

// Built once per process on first use, from a manager that lives only inside the lambda. The map
// keeps its own QStrings, so later tests don't repeat the full scan of English.
const std::map<int, QString> &EnglishTexts()
{
    static const std::map<int, QString> Texts = [] {
        TResourceManager English;
        // Success is not checked. If the library fails to open, the map stays empty, every
        // TextNumbers check fails, and En.at throws std::out_of_range, which Google Test reports
        // as a failure of the test.
        English.OpenResourceDll(QStringLiteral("lgeng.so"));
        return AllTexts(English);
    }();
    return Texts;
}

// Checks the reference library on its own: every number the program uses exists, the texts shown
// whole carry no "|", and three format texts have exactly the placeholders the code fills in.
TEST(LanguageLibraryTest, EnglishHasEveryNumberTheProgramUsesWithItsShape)
{
    const auto &En = EnglishTexts();
    for (int ID : TextNumbers)
        EXPECT_TRUE(En.count(ID)) << "no English text " << ID;
    for (int ID : WholeTexts)
        EXPECT_FALSE(En.at(ID).contains(u'|')) << ID;
    // One number followed by a literal percent sign written as "%%".
    EXPECT_EQ(Placeholders(En.at(10203)), QStringList({"%d", "%%"}));
    EXPECT_EQ(Placeholders(En.at(10204)), QStringList({"%d", "%d"}));
    EXPECT_EQ(Placeholders(En.at(10250)), QStringList({"%s", "%s", "%s"}));
}

// Each test opens its library anew in SetUp. The manager goes away with the fixture.
class LanguageLibrary : public testing::TestWithParam<TLibraryCase>
{
protected:
    void SetUp() override { Library.OpenResourceDll(QString::fromLatin1(GetParam().File)); }
    TResourceManager Library;
};

// The ASSERT stops the test when nothing loaded and prints the loader's last error. The checks
// after it would mean nothing without texts.
TEST_P(LanguageLibrary, LoadsWithItsExportAndItsLanguage)
{
    ASSERT_TRUE(Library.HasTexts()) << Library.LibraryManager().GetLastError().toStdString();
    EXPECT_EQ(Library.GetResourceStr(10202), QString::fromUtf16(GetParam().PrintPreview));
    EXPECT_EQ(Library.GetResourceStr(4711), QString()); // no such number
}

TEST_P(LanguageLibrary, AnswersExactlyTheEnglishNumbers)
{
    // Each AllTexts call scans the whole number range of this library. The English set comes from
    // the cache.
    const std::set<int> Own = Numbers(AllTexts(Library)), English = Numbers(EnglishTexts());
    // Checked both ways, so both a missing text and a text English lacks are reported.
    for (int ID : English)
        EXPECT_TRUE(Own.count(ID)) << GetParam().File << " lacks " << ID;
    for (int ID : Own)
        EXPECT_TRUE(English.count(ID)) << GetParam().File << " has " << ID << ", English has not";
}

TEST_P(LanguageLibrary, EveryTextHasTheShapeOfTheEnglishOne)
{
    // Walks only the English numbers. Numbers that only this library has are left to
    // AnswersExactlyTheEnglishNumbers.
    for (const auto &[ID, En] : EnglishTexts()) {
        const QString Text = Library.GetResourceStr(ID);
        SCOPED_TRACE(testing::Message()
                     << GetParam().File << " " << ID << ": " << Text.toStdString());
        // Trimming first also rejects texts made only of blanks.
        EXPECT_FALSE(Text.trimmed().isEmpty());
        EXPECT_TRUE(Text.isValidUtf16());
        // U+FFFD stands where bytes could not be decoded, so its presence means the text was
        // stored in a wrong encoding.
        EXPECT_FALSE(Text.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(Placeholders(Text), Placeholders(En));
        // A label followed by a value keeps its separating space.
        EXPECT_EQ(Text.endsWith(u' '), En.endsWith(u' '));

        const TAccelerators A = Accelerators(Text), AEn = Accelerators(En);
        // Only the count is compared, because the letters differ by language. A text with one
        // accelerator in English needs exactly one in each language.
        EXPECT_EQ(A.Keys.size(), AEn.Keys.size()) << "accelerators";
        EXPECT_FALSE(A.Doubled);
        EXPECT_FALSE(A.OnNonLetter);

        // Splits at every "|", so "a|b|c" gives three parts and fails the two-part check.
        const QStringList Parts = Text.split(u'|');
        if (En.contains(u'|') && GetParam().Hints) {
            EXPECT_EQ(Parts.size(), 2);
            EXPECT_FALSE(Parts.front().trimmed().isEmpty());
            EXPECT_FALSE(Parts.back().trimmed().isEmpty());
            // The accelerator belongs in the caption part. The hint must have none.
            EXPECT_TRUE(Accelerators(Parts.back()).Keys.isEmpty()) << "accelerator in the hint";
        } else {
            EXPECT_EQ(Parts.size(), 1) << "hint where English shows the text whole";
        }
    }
}

// Within each group the folded keys must all differ, and every text must have exactly one key.
TEST_P(LanguageLibrary, AcceleratorsDifferWithinWhatIsShownTogether)
{
    for (const std::vector<int> &Group : AcceleratorGroups) {
        std::map<QString, int> Seen;
        for (int ID : Group) {
            const QString Key = Accelerators(Library.GetResourceStr(ID)).Keys;
            // The ASSERT ends the whole test at the first text without exactly one key, so the
            // groups after it go unchecked.
            ASSERT_EQ(Key.size(), 1) << GetParam().File << " " << ID;
            // emplace fails when the key is already present. It then points at the earlier number,
            // so the message names both texts.
            const auto [It, Inserted] = Seen.emplace(Key, ID);
            EXPECT_TRUE(Inserted) << GetParam().File << ": " << ID << " and " << It->second
                                  << " share the accelerator " << Key.toStdString();
        }
    }
}

// Names each instance after the first five characters of its file, for example "lgeng". Google
// Test needs these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageLibrary, testing::ValuesIn(Libraries),
                         [](const testing::TestParamInfo<TLibraryCase> &Info) {
                             return std::string(Info.param.File).substr(0, 5);
                         });

} // namespace
