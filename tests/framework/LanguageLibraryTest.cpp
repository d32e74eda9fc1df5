// The shipped language libraries, opened from the test program's folder the
// way the editor opens them.
#include "framework/ResourceManager.h"

#include "TestPrint.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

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
    20250, 20300, 20301, 20350, 20351, 20352, 20400, 20401, 20402, 20550, 20602, 20603};

// Texts shown whole: window titles, menus, buttons, labels, hints set by code
// and format texts. A "Caption|Hint" there would show its bar and hint.
const int WholeTexts[] = {1001,  1002,  1053,  1054,  10202, 10203, 10204, 10210, 10211, 10212,
                          10213, 10214, 10215, 10216, 10217, 10218, 10219, 10220, 10221, 10222,
                          10223, 10250, 10251, 10252, 10256, 10257, 10258, 10259, 20010, 20011,
                          20030, 20050, 20070, 20073, 20080, 20081, 20090, 20096, 20097, 20098,
                          20099, 20102, 20103, 20104, 20108, 20130, 20131, 20150, 20160, 20161,
                          20201, 20202, 20203, 20204, 20205, 20210, 20211, 20212, 20250, 20300,
                          20301, 20350, 20351, 20352, 20400, 20401, 20402, 20550, 20602, 20603};

QStringList Placeholders(const QString &Text)
{
    static const QRegularExpression Format(QStringLiteral("%[%ds]"));
    QStringList Found;
    for (const QRegularExpressionMatch &M : Format.globalMatch(Text))
        Found << M.captured();
    return Found;
}

struct TLibraries
{
    TResourceManager English, German;
    TLibraries()
    {
        English.OpenResourceDll(QStringLiteral("lgeng.so"));
        German.OpenResourceDll(QStringLiteral("lgger.so"));
    }
};

TEST(LanguageLibraryTest, BothLibrariesLoadWithTheirExport)
{
    TLibraries L;
    EXPECT_TRUE(L.English.HasTexts()) << L.English.LibraryManager().GetLastError().toStdString();
    EXPECT_TRUE(L.German.HasTexts()) << L.German.LibraryManager().GetLastError().toStdString();
    EXPECT_EQ(L.English.GetResourceStr(10202), QStringLiteral("Print Preview"));
    EXPECT_EQ(L.German.GetResourceStr(10202), QStringLiteral("Druckvorschau"));
    EXPECT_EQ(L.German.GetResourceStr(20013), QStringLiteral("Öffnen..."));
    EXPECT_EQ(L.English.GetResourceStr(20013), QStringLiteral("Open...|Open an image file"));
    EXPECT_EQ(L.English.GetResourceStr(4711), QString()); // no such number
}

TEST(LanguageLibraryTest, EveryNumberHasATextInBothWithTheSamePlaceholders)
{
    TLibraries L;
    for (int ID : TextNumbers) {
        const QString En = L.English.GetResourceStr(ID), De = L.German.GetResourceStr(ID);
        EXPECT_FALSE(En.trimmed().isEmpty()) << "English " << ID;
        EXPECT_FALSE(De.trimmed().isEmpty()) << "German " << ID;
        EXPECT_EQ(Placeholders(En), Placeholders(De)) << ID << ": " << En.toStdString();
        EXPECT_EQ(De.contains(u'&'), En.contains(u'&')) << "accelerator of " << ID;
    }
    EXPECT_EQ(Placeholders(L.English.GetResourceStr(10204)), QStringList({"%d", "%d"}));
    EXPECT_EQ(Placeholders(L.English.GetResourceStr(10250)), QStringList({"%s", "%s", "%s"}));
}

TEST(LanguageLibraryTest, TextsShownWholeCarryNoHint)
{
    TLibraries L;
    for (int ID : WholeTexts) {
        EXPECT_FALSE(L.English.GetResourceStr(ID).contains(u'|')) << ID;
        EXPECT_FALSE(L.German.GetResourceStr(ID).contains(u'|')) << ID;
    }
}

} // namespace
