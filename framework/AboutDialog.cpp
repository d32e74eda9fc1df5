/*
 * Builds the about box by hand: TAboutDialog carries the texts and the picture, and Execute runs a
 * TAboutForm modally. The form lays out an optional picture panel on the left and a fixed-width
 * text panel on the right, with the bottom block placed from the form's height. Labels start as
 * templates with %s slots; the form manager receives each control's name with a number, and only
 * after it has loaded are the slots filled from the dialog's fields. The two address labels look
 * like links and hand their address to the shell when clicked.
 */
#include "framework/AboutDialog.h"

#include "framework/FormManager.h"
#include "framework/ResourceManager.h"
#include "framework/Utils.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

TAboutDialog::TAboutDialog(QObject *Owner) : QObject(Owner)
{
}

void TAboutDialog::Execute(QWidget *Parent)
{
    // The form lives on the stack, so it is destroyed when exec returns.
    TAboutForm Form(*this, Parent);
    Form.exec();
}

namespace {

QLabel *MakeLabel(QWidget *Parent, const char *Name, const QString &Text, QRect Geometry)
{
    auto *L = new QLabel(Text, Parent);
    L->setObjectName(Name);
    L->setGeometry(Geometry);
    return L;
}

QFrame *MakeRule(QWidget *Parent, const char *Name, QRect Geometry)
{
    auto *F = new QFrame(Parent);
    F->setObjectName(Name);
    F->setFrameShape(QFrame::HLine);
    F->setFrameShadow(QFrame::Sunken);
    F->setGeometry(Geometry);
    return F;
}

// A label that looks and acts like a link; the click runs Open.
class TLinkLabel : public QLabel
{
public:
    TLinkLabel(QWidget *Parent, std::function<void()> Open) : QLabel(Parent), FOpen(std::move(Open))
    {
        QPalette P = palette();
        P.setColor(QPalette::WindowText, Qt::blue);
        setPalette(P);
        QFont F = font();
        F.setUnderline(true);
        setFont(F);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // A release of any mouse button on the label runs the action.
    void mouseReleaseEvent(QMouseEvent *) override { FOpen(); }

private:
    std::function<void()> FOpen;
};

constexpr int PanelWidth = 383;
constexpr int PanelHeight = 305;

} // namespace

TAboutForm::TAboutForm(const TAboutDialog &Dialog, QWidget *Parent)
    : QDialog(Parent), FMail(Dialog.Mail), FHttp(Dialog.Http)
{
    setObjectName("AboutForm");
    setWindowTitle(QString::fromUtf8("Über ..."));

    const bool HasPicture = !Dialog.Bitmap.isNull();
    // Example: a 100x80 picture gives W 499 and H 300, since 96 is raised to the 300 minimum;
    // without a picture the box is 383 by 305.
    const int W = HasPicture ? Dialog.Bitmap.width() + PanelWidth + 16 : PanelWidth;
    const int H = HasPicture ? std::max(Dialog.Bitmap.height() + 16, 300) : PanelHeight;
    setFixedSize(W, H);

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    // Without a picture this panel is 0 wide and hidden, so Panel2 starts at x 0.
    Panel1->setGeometry(0, 0, W - PanelWidth, H);
    Panel1->setVisible(HasPicture);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignCenter);
    // Held at 0 because W - PanelWidth - 16 is -16 when there is no picture.
    Image1->setGeometry(8, 8, std::max(0, W - PanelWidth - 16), H - 16);
    if (HasPicture) Image1->setPixmap(Dialog.Bitmap);

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(W - PanelWidth, 0, PanelWidth, H);
    const int Inner = PanelWidth - 16;

    // Top (65 high): title line, copyright line, rule.
    Label1 =
        MakeLabel(Panel2, "Label1", QString::fromUtf8("%s für %s (Build %s)"), {8, 8, Inner, 20});
    QFont Bold = Label1->font();
    Bold.setBold(true);
    Label1->setFont(Bold);
    Label2 = MakeLabel(Panel2, "Label2",
                       QString::fromUtf8("Copyright © %s %s. Alle Rechte vorbehalten."),
                       {8, 30, Inner, 20});
    MakeRule(Panel2, "Bevel1", {8, 8 + 65 - 4, Inner, 2});
    // Middle: the notice, wrapped.
    const int BottomTop = H - 8 - 145;
    Label3 =
        MakeLabel(Panel2, "Label3",
                  QString::fromUtf8("Dieses Programm wird ohne jede Gewährleistung bereitgestellt. "
                                    "Sie benutzen es auf eigene Verantwortung."),
                  {8, 8 + 65 + 4, Inner, BottomTop - (8 + 65 + 4)});
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Bottom (145 high): rule, contact and web lines, close button.
    MakeRule(Panel2, "Bevel2", {8, BottomTop, Inner, 2});
    Label9 = MakeLabel(Panel2, "Label9", "Kontakt:", {8, BottomTop + 14, 80, 20});
    auto *Mail = new TLinkLabel(Panel2, [this] { Label10Click(); });
    Mail->setObjectName("Label10");
    Mail->setGeometry(92, BottomTop + 14, Inner - 84, 20);
    Label10 = Mail;
    Label11 = MakeLabel(Panel2, "Label11", "Internet:", {8, BottomTop + 40, 80, 20});
    auto *Web = new TLinkLabel(Panel2, [this] { Label12Click(); });
    Web->setObjectName("Label12");
    Web->setGeometry(92, BottomTop + 40, Inner - 84, 20);
    Label12 = Web;
    Button1 = new QPushButton(QString::fromUtf8("&Schließen"), Panel2);
    Button1->setObjectName("Button1");
    // The default button rejects, so Enter as well as Escape closes the box.
    Button1->setGeometry(PanelWidth - 8 - 100, H - 8 - 30, 100, 30);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    FormManager1 = new TFormManager(this);
    FormManager1->SetData({"AboutForm\t10258\tSimpleUser", "Label1\t10250\tSimpleUser",
                           "Label2\t10251\tSimpleUser", "Label3\t10252\tSimpleUser",
                           "Label9\t10256\tSimpleUser", "Label11\t10257\tSimpleUser",
                           "Button1\t10259\tSimpleUser"});
    FormManager1->Loaded();
    // The window's own title is not a control the manager reaches.
    setWindowTitle(GetTitlePart(GetResStringDef(10258, windowTitle())));

    // The slots are filled only after the form manager has loaded, so the text each label holds by
    // then is the template that is formatted.
    Label1->setText(FormatText(
        Label1->text(), {QApplication::applicationDisplayName(), Dialog.SystemInfo, Dialog.Build}));
    Label2->setText(FormatText(Label2->text(), {Dialog.CopyrightYear, Dialog.CopyrightName}));
    Label10->setText(Dialog.Mail);
    Label12->setText(Dialog.Http);
}

void TAboutForm::Label10Click()
{
    // An empty address opens nothing; otherwise the shell gets it with a mailto: prefix.
    if (!FMail.isEmpty()) ShellOpen(QStringLiteral("mailto:") + FMail);
}

void TAboutForm::Label12Click()
{
    if (FHttp.startsWith(QLatin1String("https://"))) ShellOpen(FHttp);
}
