/*
 * Lets the user put together an ODBC connection text and hands it back once a connection with it
 * has succeeded. ODBCDriverConnect passes the given text to SetConnectText, shows the dialog and
 * returns the completed text. In between, the text field holds the state: the two boxes change
 * entries in it through SetEntry, and ConnectText reads it for the test and for OK. The password
 * is kept apart in its own field and joined on at the end.
 */
#include "dialogs/fodbcverbindung.h"

#include "controls/buttonpictures.h"
#include "controls/orvane2dedit.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "controls/passwordecho.h"
#include "data/odbcdatabase.h"
#include "data/odbcfunctions.h"
#include "dialogs/dialogparts.h"
#include "forms/f_msgdlg.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

// Both keys count, in upper or lower case, so the password is kept out of the visible text
// whichever one is used.
bool isPasswordKey(const QString &key)
{
    return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
           key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

} // namespace

TFODBCVerbindung::TFODBCVerbindung(QWidget *parent) : TFVorDLG(parent)
{
    setObjectName(QStringLiteral("FODBCVerbindung"));
    setWindowTitle(QStringLiteral("ODBC-Verbindung"));
    resize(480, 330);

    Panel1 = new TPanel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 464, 284);

    const QString comboStyle = QStringLiteral("QComboBox { background: white; border: 1px solid rgb(210, 133, 41); "
                                              "padding: 1px 4px; }");
    cbTreiber = new QComboBox(Panel1);
    cbTreiber->setObjectName(QStringLiteral("cbTreiber"));
    cbTreiber->setGeometry(11, 24, 442, 22);
    cbTreiber->setStyleSheet(comboStyle);
    // Index 0 means no choice. The handlers test for index > 0 and SetConnectText falls back to 0,
    // so both boxes need the blank entry first.
    cbTreiber->addItem(QString());
    cbTreiber->addItems(TOdbcDatabase::InstalledDrivers());
    MakeFieldLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("T&reiber"), cbTreiber, QPoint(11, 8));

    cbDatenquelle = new QComboBox(Panel1);
    cbDatenquelle->setObjectName(QStringLiteral("cbDatenquelle"));
    cbDatenquelle->setGeometry(11, 72, 442, 22);
    cbDatenquelle->setStyleSheet(comboStyle);
    cbDatenquelle->addItem(QString());
    // The data is the bare name: a source Verein with the description Access is shown as "Verein
    // (Access)" but written as DSN=Verein.
    for (const TOdbcDataSource &source : OdbcDataSources())
        cbDatenquelle->addItem(source.Description.isEmpty()
                                   ? source.Name
                                   : source.Name + QStringLiteral(" (") + source.Description + QLatin1Char(')'),
                               source.Name);
    MakeFieldLabel(Panel1, QStringLiteral("Label2"), QStringLiteral("&Datenquelle"), cbDatenquelle, QPoint(11, 56));

    MemoVerbindung = new QPlainTextEdit(Panel1);
    MemoVerbindung->setObjectName(QStringLiteral("MemoVerbindung"));
    MemoVerbindung->setGeometry(11, 120, 442, 90);
    MemoVerbindung->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: white; border: 1px solid rgb(210, 133, 41); }"));
    MemoVerbindung->setTabChangesFocus(true);
    MakeFieldLabel(Panel1, QStringLiteral("Label3"), QStringLiteral("&Verbindungstext (ohne Passwort)"), MemoVerbindung,
                   QPoint(11, 104));

    EPassword = new TOrvane2DEdit(Panel1);
    EPassword->setObjectName(QStringLiteral("EPassword"));
    EPassword->setGeometry(11, 236, 249, 22);
    SetPasswordEcho(EPassword);
    MakeFieldLabel(Panel1, QStringLiteral("Label4"), QStringLiteral("&Passwort"), EPassword, QPoint(11, 220));

    btnTesten = new TOrvaneImageButton(Panel1);
    btnTesten->setObjectName(QStringLiteral("btnTesten"));
    SetButtonPictures(btnTesten, QStringLiteral("&Testen"));
    btnTesten->setGeometry(344, 234, 109, 25);
    connect(btnTesten, &TOrvaneImageButton::clicked, this, [this] { btnTestenClick(); });

    // activated is sent for a choice by the user, not for setCurrentIndex, so setting a box from
    // code does not rewrite the text.
    connect(cbTreiber, &QComboBox::activated, this, [this](int index) { cbTreiberActivated(index); });
    connect(cbDatenquelle, &QComboBox::activated, this, [this](int index) { cbDatenquelleActivated(index); });

    setTabOrder(cbTreiber, cbDatenquelle);
    setTabOrder(cbDatenquelle, MemoVerbindung);
    setTabOrder(MemoVerbindung, EPassword);
    setTabOrder(EPassword, btnTesten);
    setTabOrder(btnTesten, OkButton);
}

// The key of the password is remembered, so that ConnectText writes it back under the same one;
// PWD is the default.
void TFODBCVerbindung::SetConnectText(const QString &text)
{
    QList<TOdbcEntry> entries = OdbcSplitConnectText(text);
    QString password;
    m_passwordKey = QStringLiteral("PWD");
    // Runs backwards so that removeAt does not shift entries still to be visited. The first
    // password in the text wins: with PWD=x;Password=y, y is read first and then replaced by x.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (isPasswordKey(entries.at(i).Key)) {
            password = OdbcEntryValue({entries.at(i)}, entries.at(i).Key);
            m_passwordKey = entries.at(i).Key;
            entries.removeAt(i);
        }
    }
    MemoVerbindung->setPlainText(OdbcJoinConnectText(entries));
    EPassword->setText(password);
    // The match ignores case. A driver that is not installed gives -1, so the box shows the blank
    // entry while the text keeps its DRIVER.
    cbTreiber->setCurrentIndex(
        std::max(0, cbTreiber->findText(OdbcEntryValue(entries, QStringLiteral("DRIVER")), Qt::MatchFixedString)));
    cbDatenquelle->setCurrentIndex(std::max(0, cbDatenquelle->findData(OdbcEntryValue(entries, QStringLiteral("DSN")),
                                                                       Qt::UserRole, Qt::MatchFixedString)));
}

// simplified turns line breaks into blanks, so the text may be typed over several lines. A
// password typed there is dropped in favour of the field: DSN=a;PWD=x with y in the field gives
// DSN=a;PWD=y.
QString TFODBCVerbindung::ConnectText() const
{
    QList<TOdbcEntry> entries = OdbcSplitConnectText(MemoVerbindung->toPlainText().simplified());
    entries.removeIf([](const TOdbcEntry &e) { return isPasswordKey(e.Key); });
    if (!EPassword->text().isEmpty())
        entries.append({m_passwordKey, TOdbcDatabase::QuoteValue(EPassword->text())});
    return OdbcJoinConnectText(entries);
}

// Sets key to value, or removes it when value is empty, and drops otherKey, as a driver and a data
// source exclude each other here. Choosing driver X Y turns DSN=a;UID=b into DRIVER={X Y};UID=b.
void TFODBCVerbindung::SetEntry(const QString &key, const QString &value, const QString &otherKey)
{
    QList<TOdbcEntry> entries = OdbcSplitConnectText(MemoVerbindung->toPlainText().simplified());
    // Removed before the search below, so that the index found fits the shortened list.
    entries.removeIf([&](const TOdbcEntry &e) { return e.Key.compare(otherKey, Qt::CaseInsensitive) == 0; });
    qsizetype at = -1;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).Key.compare(key, Qt::CaseInsensitive) == 0)
            at = i;
    if (value.isEmpty()) {
        if (at >= 0)
            entries.removeAt(at);
    } else {
        // Driver names are braced as usual (they often hold blanks); other values only when they must be.
        QString quoted = value;
        // A closing brace inside the name is doubled, so A}B becomes {A}}B}.
        if (key.compare(QLatin1String("DRIVER"), Qt::CaseInsensitive) == 0)
            quoted = QLatin1Char('{') + quoted.replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}');
        else
            quoted = TOdbcDatabase::QuoteValue(value);
        if (at >= 0)
            entries[at].Value = quoted;
        else
            entries.prepend({key, quoted});
    }
    MemoVerbindung->setPlainText(OdbcJoinConnectText(entries));
}

// Choosing a driver also blanks the data source box, to agree with the text, from which SetEntry
// has removed the DSN.
void TFODBCVerbindung::cbTreiberActivated(int index)
{
    SetEntry(QStringLiteral("DRIVER"), index > 0 ? cbTreiber->itemText(index) : QString(), QStringLiteral("DSN"));
    if (index > 0)
        cbDatenquelle->setCurrentIndex(0);
}

void TFODBCVerbindung::cbDatenquelleActivated(int index)
{
    SetEntry(QStringLiteral("DSN"), index > 0 ? cbDatenquelle->itemData(index).toString() : QString(),
             QStringLiteral("DRIVER"));
    if (index > 0)
        cbTreiber->setCurrentIndex(0);
}

// The completed text is dropped here; a test changes neither the fields nor the result of the
// dialog.
void TFODBCVerbindung::btnTestenClick()
{
    QString completed;
    if (OdbcTryConnect(ConnectText(), completed))
        MsgHinweis(QStringLiteral("Die Verbindung wurde erfolgreich hergestellt."));
}

// A failed connection returns before the base handler, so the dialog stays open with what was
// entered. CompletedText is set before that handler confirms.
void TFODBCVerbindung::OKButtonClick()
{
    QString completed;
    if (!OdbcTryConnect(ConnectText(), completed))
        return;
    CompletedText = completed;
    TFVorDLG::OKButtonClick();
}

// connectText is left untouched unless the dialog was confirmed; then it gets the text completed
// by OdbcTryConnect, not the one typed.
bool ODBCDriverConnect(QWidget *owner, QString &connectText)
{
    TFODBCVerbindung dialog(owner);
    dialog.SetConnectText(connectText);
    dialog.exec();
    if (!dialog.Confirmed)
        return false;
    connectText = dialog.CompletedText;
    return true;
}
