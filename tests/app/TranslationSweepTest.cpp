// Every window and dialog in each of the eight languages: each visible text
// (labels, group boxes, buttons, titles, menus, list items, the status bar)
// must come from that language's library; only names such as the program's
// own, file names and numbers may stand as they are.
#include "MainFormFixture.h"

#include "controls/StatusBar.h"
#include "dialogs/VXRecover.h"
#include "dialogs/VXText.h"
#include "dialogs/VXTrimImage.h"
#include "framework/FormManager.h"
#include "framework/LanguageManager.h"
#include "platform/Folders.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibrary>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A shown text reduced to what a reader sees: no accelerator marks (also the
// "(&F)" form), no trailing ellipsis or colon-space differences.
QString Seen(QString Text)
{
    static const QRegularExpression Accel(QStringLiteral("\\(&[A-Za-z0-9]\\)"));
    Text.remove(Accel);
    Text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    Text.remove('&');
    Text.replace(QChar(1), '&');
    Text = Text.trimmed();
    for (const QString &Tail : {QStringLiteral("..."), QStringLiteral("…")})
        if (Text.endsWith(Tail)) Text = Text.chopped(Tail.size()).trimmed();
    return Text;
}

// A message box's standard buttons speak the platform's own texts, in the
// language the program set for them.
bool StockButton(const QString &Shown)
{
    for (const char *Text : {"&Yes", "&No", "Cancel", "OK", "&OK", "Close", "Save", "Discard"})
        if (Seen(QCoreApplication::translate("QPlatformTheme", Text)) == Shown) return true;
    return false;
}

// The texts of one language library, as literal texts and as patterns for
// those with placeholders.
struct TLibraryTexts
{
    QSet<QString> Plain;
    std::vector<QRegularExpression> Formats;

    explicit TLibraryTexts(TLanguage Language)
    {
        QLibrary Lib(LibraryFolder() + '/' + LanguageFileName(Language));
        auto Get = reinterpret_cast<int (*)(int, char16_t *, int)>(Lib.resolve("GetResStr"));
        if (Get == nullptr) return;
        char16_t Buffer[4096];
        for (int ID = 1; ID < 40000; ++ID) {
            const int N = Get(ID, Buffer, 4096);
            if (N <= 0) continue;
            const QString Whole = QString::fromUtf16(Buffer, N);
            for (const QString &Part : Whole.split('|'))
                Add(Part);
        }
    }

    void Add(const QString &Text)
    {
        static const QRegularExpression Placeholder(QStringLiteral("%(\\d|d|s|%)"));
        const QString S = Seen(Text);
        if (!S.contains(Placeholder)) {
            Plain.insert(S);
            // A label the program follows with a value.
            if (S.endsWith(':')) Formats.emplace_back('^' + QRegularExpression::escape(S) + " .*$");
            return;
        }
        QString Pattern;
        qsizetype Last = 0;
        for (auto It = Placeholder.globalMatch(S); It.hasNext();) {
            const auto M = It.next();
            Pattern += QRegularExpression::escape(S.mid(Last, M.capturedStart() - Last));
            Pattern += M.captured(1) == "%" ? QStringLiteral("%") : QStringLiteral(".*");
            Last = M.capturedEnd();
        }
        Pattern += QRegularExpression::escape(S.mid(Last));
        Formats.emplace_back('^' + Pattern + '$');
    }

    bool Has(const QString &Shown) const
    {
        const QString S = Seen(Shown);
        static const QRegularExpression Neutral(QStringLiteral("^[-+0-9.,:;%x×#$ /()A-F]*$"));
        // Names: the program with its version (after a document's name in the
        // window title), the maker's addresses, and each
        // language by its own name in the language list.
        static const QSet<QString> Names = {"English", "Deutsch", "Français", "Italiano",
                                            "Español", "Русский", "日本語",   "中文"};
        static const QRegularExpression Program(QStringLiteral("^(\\S.* — )?Vexlo( [0-9.]+)?$"));
        static const QRegularExpression Address(QStringLiteral("^\\S+(@|://)\\S+$"));
        if (S.isEmpty() || S.contains(Neutral) || S.contains(Program) || S.contains(Address) ||
            Names.contains(S) || Plain.contains(S) || StockButton(S))
            return true;
        return std::any_of(Formats.begin(), Formats.end(),
                           [&](const QRegularExpression &R) { return R.match(S).hasMatch(); });
    }
};

// The visible texts of a window and its children, each with where it was seen.
QStringList VisibleTexts(QWidget *Window)
{
    QStringList Texts;
    auto Add = [&](QObject *Where, const QString &Text) {
        if (!Text.isEmpty()) Texts << Where->objectName() + '\t' + Text;
    };
    Add(Window, Window->windowTitle());
    for (QWidget *W : Window->findChildren<QWidget *>()) {
        if (!W->isVisibleTo(Window)) continue;
        if (auto *L = qobject_cast<QLabel *>(W)) Add(L, L->text());
        if (auto *B = qobject_cast<QAbstractButton *>(W)) {
            auto *T = qobject_cast<QToolButton *>(W);
            if (!T || T->toolButtonStyle() != Qt::ToolButtonIconOnly || T->icon().isNull())
                Add(B, B->text());
        }
        if (auto *G = qobject_cast<QGroupBox *>(W)) Add(G, G->title());
        if (auto *Tabs = qobject_cast<QTabBar *>(W))
            for (int i = 0; i < Tabs->count(); ++i)
                Add(Tabs, Tabs->tabText(i));
        if (auto *C = qobject_cast<QComboBox *>(W))
            for (int i = 0; i < C->count(); ++i)
                Add(C, C->itemText(i));
        if (auto *List = qobject_cast<QListWidget *>(W))
            for (int i = 0; i < List->count(); ++i)
                Add(List, List->item(i)->text());
        if (auto *Tree = qobject_cast<QTreeWidget *>(W))
            for (int i = 0; i < Tree->columnCount(); ++i)
                Add(Tree, Tree->headerItem()->text(i));
        if (auto *Bar = qobject_cast<QMenuBar *>(W))
            for (QAction *A : Bar->actions())
                Add(A->menu() ? static_cast<QObject *>(A->menu()) : A, A->text());
    }
    for (QMenu *M : Window->findChildren<QMenu *>())
        for (QAction *A : M->actions())
            if (!A->isSeparator()) Add(A, A->text());
    return Texts;
}

class TranslationSweepTest : public TMainFormTest, public testing::WithParamInterface<TLanguage>
{
protected:
    void SetUp() override
    {
        TFormManager::SetLanguage(GetParam());
        TMainFormTest::SetUp();
    }
    void TearDown() override
    {
        TMainFormTest::TearDown();
        TFormManager::SetLanguage(lgEnglish);
    }

    void Check(const QString &Where, const QStringList &Texts, const TLibraryTexts &Library)
    {
        for (const QString &Entry : Texts) {
            const QString Text = Entry.section('\t', 1);
            EXPECT_TRUE(Library.Has(Text))
                << qPrintable(Where + " / " + Entry.section('\t', 0, 0) + ": \"" + Text + '"');
        }
    }

    // The texts of the dialog that Open brings up; the dialog is then cancelled.
    QStringList DialogTexts(const std::function<void()> &Open)
    {
        QStringList Texts;
        AnswerNextDialog([&](QWidget *W) {
            Texts = VisibleTexts(W);
            if (auto *D = qobject_cast<QDialog *>(W))
                D->reject();
            else
                W->close();
        });
        Open();
        return Texts;
    }
};

TEST_P(TranslationSweepTest, EveryWindowShowsOnlyItsLanguagesTexts)
{
    const TLibraryTexts Library(GetParam());
    ASSERT_FALSE(Library.Plain.isEmpty());
    AddImage(16, 16, QStringLiteral("icon.png"));
    QApplication::processEvents();

    Check("main window", VisibleTexts(Form.get()), Library);
    // The status bar's panels, with the cursor over a cell and a button down.
    auto *Box = Form->Part<TPixelBox>("PixelBox");
    auto *Bar = Form->Part<TStatusBar>("StatusBar1");
    QTest::mousePress(Box, Qt::LeftButton, {}, QPoint(5, 5));
    QCursor::setPos(Box->mapToGlobal(QPoint(30, 30)));
    QStringList Panels;
    const QFontMetrics Metrics(Bar->font());
    for (int P = 0; P < 5; ++P) {
        const QString Text = Bar->PanelText(P);
        EXPECT_FALSE(Text.isEmpty()) << P;
        // The panel shows all of it.
        EXPECT_LE(Metrics.horizontalAdvance(Text) + 4, Bar->PanelWidths()[size_t(P)])
            << qPrintable(Text);
        Panels << "StatusBar1\t" + Text;
    }
    QTest::mouseRelease(Box, Qt::LeftButton, {}, QPoint(30, 30));
    Check("status bar", Panels, Library);

    const char *Commands[] = {"NewAction1",
                              "RotateFreeAction1",
                              "ChangeColorsAction1",
                              "ChangeSizeAction1",
                              "BrighteningDarkeningFilterAction1",
                              "ContrastFilterAction1",
                              "BlockFilterAction1",
                              "ColorSaturationFilterAction1",
                              "SplitBlurFilterAction1",
                              "ColorNoiseFilterAction1",
                              "ColorizeFilterAction1",
                              "VignetteFilterAction1",
                              "CustomFilterAction1",
                              "SettingsAction1",
                              "InfoAction1",
                              "PrintAction1"};
    for (const char *Name : Commands)
        Check(Name, DialogTexts([&] { EXPECT_TRUE(Trigger(Name)); }), Library);
    Check("TTextForm", DialogTexts([&] { TTextForm(Form.get()).exec(); }), Library);
    Check("TTrimImageForm", DialogTexts([&] { TTrimImageForm(Form.get()).exec(); }), Library);
    std::vector<TRecoveryOrphan> Orphans(1);
    Orphans[0].Copy.FileName = QStringLiteral("Unbenannt1");
    Check("TRecoverForm", DialogTexts([&] { TRecoverForm(Orphans, Form.get()).exec(); }), Library);

    // The help window, and its message when the help folder is missing.
    ASSERT_TRUE(Trigger("ContentAction1"));
    auto *Help = Form->findChild<QWidget *>(QStringLiteral("HelpForm"));
    ASSERT_NE(Help, nullptr);
    Check("HelpForm", VisibleTexts(Help), Library);
    Help->close();
    const QString HelpRoot = Form->HelpRoot;
    Form->HelpRoot = DataHome.path() + QStringLiteral("/no-help");
    Check("help missing", DialogTexts([&] { EXPECT_TRUE(Trigger("ContentAction1")); }), Library);
    Form->HelpRoot = HelpRoot;
}

// The program's message boxes that a person meets in everyday work.
TEST_P(TranslationSweepTest, MessageBoxesShowOnlyTheirLanguagesTexts)
{
    const TLibraryTexts Library(GetParam());
    ASSERT_FALSE(Library.Plain.isEmpty());

    // A picture that cannot be read.
    const QString Bad = DataHome.path() + QStringLiteral("/broken.png");
    QFile File(Bad);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("not a picture");
    File.close();
    Check("open failed", DialogTexts([&] { Form->OpenImageFile(Bad); }), Library);

    // Closing a changed picture asks whether to save it (cancelled: it stays).
    AddImage(16, 16, QStringLiteral("icon.png"));
    Form->CurrentImage->HasChanged = true;
    Form->UpdateControls();
    Check("save query", DialogTexts([&] { EXPECT_TRUE(Trigger("CloseAction1")); }), Library);
    EXPECT_EQ(Form->Documents().Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, TranslationSweepTest,
                         testing::Values(lgEnglish, lgGerman, lgFrench, lgItalian, lgSpanish,
                                         lgRussian, lgJapanese, lgChinese));

} // namespace
