/*
 * Lists the registrations of a show and mails the confirmations of the ticked lines one after the
 * other. Laden must run before the window is shown: it reads the settings, lets Versand collect
 * its Zeilen and draws one table row for each, so row and Zeilen index are the same number.
 * SendenClick takes the ticks over, then prepares, sends and notes line by line, with each mail
 * sent in a thread of its own while a local event loop keeps the window alive. The atomic
 * Versand->Abbruch is the link between the buttons, the loop and the SMTP object.
 */
#include "app/fmailversand.h"

#include "base/textfunctions.h"
#include "forms/f_msgdlg.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace {

// The order is that of the header labels and of the cells in ZeileZeigen. Spalten stands last and
// so equals the number of columns, 5.
enum { SpalteAussteller, SpalteEmail, SpalteVersandt, SpalteStand, SpalteErgebnis, Spalten };

} // namespace

// Versand starts with default settings; Laden replaces them with those of the settings file.
TFMailVersand::TFMailVersand(TAusStellung *ausstellung, QWidget *parent)
    : QDialog(parent), Versand(std::make_unique<TBestaetigungsVersand>(ausstellung, TMailEinstellungen()))
{
    setObjectName(QStringLiteral("FMailVersand"));
    setWindowTitle(QStringLiteral("Meldebestätigungen per E-Mail"));
    Liste = new QTableWidget(0, Spalten, this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setHorizontalHeaderLabels({QStringLiteral("Aussteller"), QStringLiteral("E-Mail"),
                                      QStringLiteral("Versandt am"), QStringLiteral("Stand"),
                                      QStringLiteral("Ergebnis")});
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->horizontalHeader()->setStretchLastSection(true);
    Liste->verticalHeader()->hide();
    // Widths for the first four columns; the fifth, the result, stretches over the rest.
    const int widths[] = {200, 200, 140, 170};
    for (int c = 0; c < 4; ++c)
        Liste->setColumnWidth(c, widths[c]);
    CbEinlasskontrolle = new QCheckBox(QStringLiteral("Tierärztliche &Einlasskontrolle beilegen"), this);
    CbEinlasskontrolle->setObjectName(QStringLiteral("CbEinlasskontrolle"));
    Fortschritt = new QProgressBar(this);
    Fortschritt->setObjectName(QStringLiteral("Fortschritt"));
    Fortschritt->setValue(0);
    LabelStand = new QLabel(this);
    LabelStand->setObjectName(QStringLiteral("LabelStand"));
    BtnSenden = new QPushButton(QStringLiteral("&Senden"), this);
    BtnSenden->setObjectName(QStringLiteral("BtnSenden"));
    BtnAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BtnAbbrechen->setObjectName(QStringLiteral("BtnAbbrechen"));
    BtnAbbrechen->setEnabled(false);
    BtnSchliessen = new QPushButton(QStringLiteral("S&chließen"), this);
    BtnSchliessen->setObjectName(QStringLiteral("BtnSchliessen"));
    connect(BtnSenden, &QPushButton::clicked, this, [this] { SendenClick(); });
    // Only raises the flag. The running mail is left to the SMTP object, which has a pointer to
    // the flag, and SendenClick checks it before each further mail.
    connect(BtnAbbrechen, &QPushButton::clicked, this, [this] { Versand->Abbruch.store(true); });
    connect(BtnSchliessen, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(CbEinlasskontrolle);
    buttons->addStretch();
    buttons->addWidget(BtnSenden);
    buttons->addWidget(BtnAbbrechen);
    buttons->addWidget(BtnSchliessen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Liste);
    layout->addWidget(Fortschritt);
    layout->addWidget(LabelStand);
    layout->addLayout(buttons);
    resize(960, 540);
}

TFMailVersand::~TFMailVersand() = default;

bool TFMailVersand::Laden()
{
    QString error;
    Versand->Einstellungen.Load(Optionen.OpenIni(), &error);
    // An error of the load takes precedence over the check for missing entries. Either one blocks
    // sending but still lets the list be filled and looked at.
    const QString fehlt = error.isEmpty() ? Versand->Einstellungen.Fehlt() : error;
    if (!fehlt.isEmpty())
        LabelStand->setText(fehlt + QStringLiteral(" (Extras / Einstellungen / E-Mail-Versand)"));
    BtnSenden->setEnabled(fehlt.isEmpty());
    if (!Versand->Laden()) {
        MsgFehler(Versand->LastError);
        return false;
    }
    Liste->setRowCount(int(Versand->Zeilen.size()));
    for (int i = 0; i < int(Versand->Zeilen.size()); ++i)
        ZeileZeigen(i);
    return true;
}

void TFMailVersand::ZeileZeigen(int index)
{
    const TVersandZeile &zeile = Versand->Zeilen[size_t(index)];
    const QString cells[] = {zeile.Name, zeile.Email,
                             BestaetigungVersandt(zeile.Versandt) ? DatumZeitText(zeile.Versandt) : QString(),
                             BestaetigungsStandText(zeile.Stand), zeile.Ergebnis};
    for (int c = 0; c < Spalten; ++c) {
        // The first call for a row creates its items, later calls only change their texts, so a
        // row can be redrawn after each mail without losing its tick.
        QTableWidgetItem *item = Liste->item(index, c);
        if (!item) {
            item = new QTableWidgetItem;
            Liste->setItem(index, c, item);
        }
        item->setText(cells[c]);
    }
    // A long answer of the server does not fit its column.
    Liste->item(index, SpalteErgebnis)->setToolTip(zeile.Ergebnis);
    QTableWidgetItem *first = Liste->item(index, SpalteAussteller);
    first->setFlags(first->flags() | Qt::ItemIsUserCheckable);
    if (!m_sendet)
        first->setCheckState(zeile.Ausgewaehlt ? Qt::Checked : Qt::Unchecked);
}

void TFMailVersand::SendenClick()
{
    TBestaetigungsVersand &v = *Versand;
    int total = 0;
    for (int i = 0; i < int(v.Zeilen.size()); ++i) {
        // The ticks live in the table until here. They are copied to the lines because the loop
        // below and the final pass over the ticks work with Ausgewaehlt.
        v.Zeilen[size_t(i)].Ausgewaehlt = Liste->item(i, SpalteAussteller)->checkState() == Qt::Checked;
        total += v.Zeilen[size_t(i)].Ausgewaehlt ? 1 : 0;
    }
    if (total == 0) {
        MsgHinweis(
            QStringLiteral("Bitte haken Sie die Aussteller an, denen die Meldebestätigung gesendet werden soll."));
        return;
    }
    v.MitEinlasskontrolle = CbEinlasskontrolle->isChecked();
    // A flag left over from a cancelled run would mark every mail of this run as cancelled.
    v.Abbruch.store(false);
    // From here on reject asks for a stop instead of closing, which has to hold before the local
    // event loop can deliver Escape or a click on the close button.
    m_sendet = true;
    BtnSenden->setEnabled(false);
    BtnSchliessen->setEnabled(false);
    BtnAbbrechen->setEnabled(true);
    Liste->setEnabled(false);
    Fortschritt->setRange(0, total);
    Fortschritt->setValue(0);
    int done = 0;
    int gesendet = 0;
    TSmtpVersand smtp(v.Einstellungen);
    smtp.Abbruch = &v.Abbruch;
    for (int i = 0; i < int(v.Zeilen.size()); ++i) {
        TVersandZeile &zeile = v.Zeilen[size_t(i)];
        if (!zeile.Ausgewaehlt)
            continue;
        Liste->scrollToItem(Liste->item(i, 0));
        LabelStand->setText(QStringLiteral("Sende an %1 (%2 von %3) ...").arg(zeile.Name).arg(done + 1).arg(total));
        TMailNachricht nachricht;
        QDateTime geaendert;
        // A cancel does not leave the loop: the remaining ticked lines are passed through and
        // marked. With ten ticked and a cancel during the fourth, lines five to ten get this text
        // and the progress bar still reaches ten.
        if (v.Abbruch.load()) {
            zeile.Ergebnis = QStringLiteral("Abgebrochen.");
        } else if (v.Vorbereiten(zeile, nachricht, geaendert)) {
            // The server's answer may take a while: the window stays responsive, Abbrechen stops the mail.
            bool ok = false;
            QEventLoop loop;
            // The thread works on ok, smtp and nachricht by reference, so wait must return before
            // they go out of scope or are read here. The loop belongs to the window's thread, so
            // finished is queued for it; a thread that ends before exec still ends the loop.
            const std::unique_ptr<QThread> thread(QThread::create([&] { ok = smtp.Sende(nachricht); }));
            connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
            thread->start();
            loop.exec();
            thread->wait();
            if (ok) {
                ++gesendet;
                // Passes on the change time that came with Vorbereiten for this same line,
                // together with the time of sending.
                v.Vermerken(zeile, VersandZeitJetzt(), geaendert);
            } else {
                zeile.Ergebnis = smtp.LastError;
            }
        }
        ZeileZeigen(i);
        Fortschritt->setValue(++done);
    }
    LabelStand->setText(QStringLiteral("%1 von %2 Meldebestätigungen gesendet.").arg(gesendet).arg(total));
    m_sendet = false;
    BtnSenden->setEnabled(true);
    BtnSchliessen->setEnabled(true);
    BtnAbbrechen->setEnabled(false);
    Liste->setEnabled(true);
    // What failed stays ticked for another try.
    for (int i = 0; i < int(v.Zeilen.size()); ++i) {
        const TVersandZeile &zeile = v.Zeilen[size_t(i)];
        Liste->item(i, SpalteAussteller)
            ->setCheckState(zeile.Ausgewaehlt && !zeile.Gesendet ? Qt::Checked : Qt::Unchecked);
    }
}

void TFMailVersand::reject()
{
    // Escape or the window's close button while mails go out: stop them, close afterwards.
    if (m_sendet) {
        // Closing at once would hide the window while SendenClick is still inside its loop. The
        // request ends the run, and the user closes the window again after it.
        Versand->Abbruch.store(true);
        return;
    }
    QDialog::reject();
}
