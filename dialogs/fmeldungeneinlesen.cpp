/*
 * Takes show entries from a table file into the database, by way of one shared state, Import, from
 * which both grids are drawn. DateiOeffnen reads the file and its column assignment, Pruefen
 * matches the rows against the database and FillZeilen draws the outcome. User changes run the
 * other way: boxes and ticks write into Import and queue a new Pruefen. OKButtonClick matches
 * again, writes, builds the report and shows it. Matching needs the show that Execute sets while
 * the window is open.
 */
#include "dialogs/fmeldungeneinlesen.h"

#include "base/inifile.h"
#include "controls/buttonpictures.h"
#include "controls/orvaneimagebutton.h"
#include "dialogs/dialogparts.h"
#include "dialogs/fpreview.h"
#include "forms/f_msgdlg.h"
#include "records/aussteller.h"
#include "records/ausstellung.h"
#include "records/optionen.h"
#include "records/tier.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace {

// An id that cannot be loaded appears as its number, for example #17, so the row still tells which
// record is meant.
QString AusstellerText(int id)
{
    TAusSteller aussteller;
    if (!aussteller.Load(id))
        return QStringLiteral("#%1").arg(id);
    // One arg call with three texts fills the markers in a single pass, so a % and digit inside a
    // name are not taken for a marker.
    return QStringLiteral("%1, %2 %3")
        .arg(aussteller.VollerName(), aussteller.GetValue(QStringLiteral("PLZ")),
             aussteller.GetValue(QStringLiteral("Ort")));
}

QString TierText(int id)
{
    TTier tier;
    if (!tier.Load(id))
        return QStringLiteral("#%1").arg(id);
    return QStringLiteral("%1, geb. %2").arg(tier.NameTitel(), tier.GetValue(QStringLiteral("Geburtsdatum")));
}

// Makes a read-only cell: without ItemIsEditable the text cannot be typed over. The table given
// the item by setItem owns it.
QTableWidgetItem *Item(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setToolTip(text);
    return item;
}

/** A choice among candidates for an ambiguous row: "bitte wählen", each candidate, "neu anlegen". */
QComboBox *WahlBox(const QList<int> &candidates, int chosen, QString (*text)(int))
{
    // The item data is the choice as Import stores it: -1 for undecided, 0 for a new record,
    // otherwise the id of a candidate. setCellWidget later makes the table the owner of the box.
    auto *box = new QComboBox;
    box->addItem(QStringLiteral("bitte wählen"), -1);
    for (const int id : candidates)
        box->addItem(text(id), id);
    box->addItem(QStringLiteral("neu anlegen"), 0);
    // With candidates 7 and 12 the data are -1, 7, 12, 0, so a choice of 12 selects index 2 and 0
    // selects index 3. A choice that is not among them falls back to index 0.
    const int index = box->findData(chosen);
    box->setCurrentIndex(index < 0 ? 0 : index);
    return box;
}

} // namespace

TFMeldungenEinlesen::TFMeldungenEinlesen(QWidget *parent) : TFVorDLG(parent)
{
    setObjectName(QStringLiteral("FMeldungenEinlesen"));
    setWindowTitle(QStringLiteral("Meldungen einlesen"));
    resize(1000, 640);

    btn_Datei = MakeImageButton(this, QStringLiteral("btn_Datei"), QStringLiteral("&Datei wählen..."),
                                QRect(8, 8, 130, 25), QStringLiteral("d"));
    connect(btn_Datei, &TOrvaneImageButton::clicked, this, [this] { btn_DateiClick(); });
    lDatei = new QLabel(this);
    lDatei->setObjectName(QStringLiteral("lDatei"));
    lDatei->setGeometry(148, 8, 844, 25);
    lDatei->setText(QStringLiteral("Bitte wählen Sie eine CSV-Datei oder eine Excel-Arbeitsmappe (.xlsx) mit einer "
                                   "Zeile je Katze."));

    auto *lZuordnung = new QLabel(QStringLiteral("Spalten der Datei"), this);
    lZuordnung->setObjectName(QStringLiteral("lZuordnung"));
    lZuordnung->setGeometry(8, 40, 260, 18);
    gridZuordnung = new QTableWidget(this);
    gridZuordnung->setObjectName(QStringLiteral("gridZuordnung"));
    gridZuordnung->setGeometry(8, 60, 260, 530);
    gridZuordnung->setColumnCount(2);
    gridZuordnung->setHorizontalHeaderLabels({QStringLiteral("Überschrift"), QStringLiteral("Feld")});
    gridZuordnung->verticalHeader()->setDefaultSectionSize(24);
    gridZuordnung->setColumnWidth(0, 110);
    gridZuordnung->horizontalHeader()->setStretchLastSection(true);

    auto *lZeilen = new QLabel(QStringLiteral("Zeilen der Datei und was in der Datenbank gefunden wurde"), this);
    lZeilen->setObjectName(QStringLiteral("lZeilen"));
    lZeilen->setGeometry(276, 40, 716, 18);
    gridZeilen = new QTableWidget(this);
    gridZeilen->setObjectName(QStringLiteral("gridZeilen"));
    gridZeilen->setGeometry(276, 60, 716, 530);
    gridZeilen->setColumnCount(8);
    // Headings and widths follow the order of TSpalte, whose values serve as column numbers; a new
    // column goes to the same place in all three.
    gridZeilen->setHorizontalHeaderLabels(
        {QStringLiteral("Einlesen"), QStringLiteral("Zeile"), QStringLiteral("Aussteller"), QStringLiteral("Katze"),
         QStringLiteral("Ergebnis"), QStringLiteral("Aussteller in der Datenbank"),
         QStringLiteral("Katze in der Datenbank"), QStringLiteral("Adresse übernehmen")});
    gridZeilen->verticalHeader()->hide();
    gridZeilen->verticalHeader()->setDefaultSectionSize(24);
    const QList<int> widths{55, 40, 110, 90, 360, 220, 200, 300};
    for (int c = 0; c < widths.size(); ++c)
        gridZeilen->setColumnWidth(c, widths[c]);
    // cellChanged is also sent when the program sets an item; m_filling lets ZeileGeaendert tell
    // the two apart.
    connect(gridZeilen, &QTableWidget::cellChanged, this, &TFMeldungenEinlesen::ZeileGeaendert);

    lSumme = new QLabel(this);
    lSumme->setObjectName(QStringLiteral("lSumme"));
    lSumme->setGeometry(8, 604, 500, 25);

    SetButtonPictures(OkButton, QStringLiteral("&Einlesen"));
    OkButton->SetHotKey(QStringLiteral("e"));
    OkButton->setGeometry(760, 604, 109, 25);
    SetButtonPictures(CancelButton, QStringLiteral("&Schließen"));
    CancelButton->SetHotKey(QStringLiteral("s"));
    CancelButton->setGeometry(883, 604, 109, 25);
    OkButton->setEnabled(false);
}

// Keeps the show only while the window is open, so a Pruefen still queued when it closes finds
// none and does nothing. Eingelesen is reset first, so the result covers this opening alone.
bool TFMeldungenEinlesen::Execute(TAusStellung *ausstellung)
{
    m_ausstellung = ausstellung;
    Eingelesen = false;
    exec();
    // The assignment is kept for the next file from the same form.
    if (!Import.Datei.Ueberschriften.isEmpty()) {
        // Saved even when nothing was taken, so closing the window does not lose the work of
        // assigning columns.
        TIniFile ini = Optionen.OpenIni();
        Import.ZuordnungSpeichern(ini);
    }
    m_ausstellung = nullptr;
    return Eingelesen;
}

void TFMeldungenEinlesen::btn_DateiClick()
{
    const QString fileName =
        QFileDialog::getOpenFileName(this, QStringLiteral("Datei mit Meldungen öffnen"), QString(),
                                     QStringLiteral("Meldungen (*.csv *.txt *.xlsx);;Alle Dateien (*)"));
    if (!fileName.isEmpty())
        DateiOeffnen(fileName);
}

// The result tells whether the file could be read, not whether its rows matched: after an error in
// Pruefen it is still true. The order matters, since the matching uses the assignment loaded for
// this file.
bool TFMeldungenEinlesen::DateiOeffnen(const QString &fileName)
{
    if (!Import.DateiLesen(fileName)) {
        MsgFehler(Import.LastError);
        gridZuordnung->setRowCount(0);
        gridZeilen->setRowCount(0);
        lDatei->setText(QStringLiteral("Nicht gelesen: ") + QFileInfo(fileName).fileName());
        OkButton->setEnabled(false);
        return false;
    }
    Import.ZuordnungLaden(Optionen.OpenIni());
    const TMeldungsDatei &datei = Import.Datei;
    lDatei->setText(QStringLiteral("%1: %2 Zeilen%3")
                        .arg(QFileInfo(fileName).fileName())
                        .arg(datei.Zeilen.size())
                        .arg(datei.Kodierung.isEmpty() ? QString() : QStringLiteral(", ") + datei.Kodierung));
    // The full path is more than a hint for the user: Bericht takes the file name from this
    // tooltip.
    lDatei->setToolTip(fileName);
    FillZuordnung();
    Pruefen();
    return true;
}

// Grid row i, heading i and Zuordnung entry i belong together. The whole grid is rebuilt after a
// choice, because one choice can also clear the box of another column.
void TFMeldungenEinlesen::FillZuordnung()
{
    m_filling = true;
    const QStringList &headings = Import.Datei.Ueberschriften;
    gridZuordnung->setRowCount(int(headings.size()));
    for (int i = 0; i < headings.size(); ++i) {
        QString example;
        // Finds the first filled cell of the column as an example. value(i) gives an empty text
        // for a row that is shorter than the heading line.
        for (const QStringList &row : std::as_const(Import.Datei.Zeilen)) {
            if (!row.value(i).isEmpty()) {
                example = row.value(i);
                break;
            }
        }
        auto *heading = Item(headings[i]);
        heading->setToolTip(QStringLiteral("Spalte %1, z. B. \"%2\"").arg(SpaltenName(i), example));
        gridZuordnung->setItem(i, 0, heading);
        auto *box = new QComboBox;
        box->setObjectName(QStringLiteral("Feld%1").arg(i));
        box->addItem(QStringLiteral("(nicht übernehmen)"), QString());
        for (const TImportFeld &f : ImportFelder())
            box->addItem(f.Gruppe + QStringLiteral(": ") + f.Anzeige, f.Name);
        // A field not found gives -1, which max turns into item 0, "(nicht übernehmen)". The index
        // is set before the signal is connected, so filling does not count as a choice.
        box->setCurrentIndex(std::max(0, box->findData(Import.Zuordnung.value(i))));
        connect(box, &QComboBox::currentIndexChanged, this, [this, i, box] {
            // One field takes one column: a field chosen again leaves its former column.
            const QString field = box->currentData().toString();
            // If column 0 holds a field and the user picks it for column 3, column 0 is cleared.
            // The empty field is exempt, since several columns may be ignored.
            for (int k = 0; k < Import.Zuordnung.size(); ++k) {
                if (k != i && !field.isEmpty() && Import.Zuordnung[k] == field)
                    Import.Zuordnung[k].clear();
            }
            Import.Zuordnung[i] = field;
            // Refilled once the signal is done: the refill replaces the box that sends it.
            QTimer::singleShot(0, this, [this] {
                FillZuordnung();
                Pruefen();
            });
        });
        gridZuordnung->setCellWidget(i, 1, box);
    }
    m_filling = false;
}

// Ticks and choices are read from Import, not from the grid, so they must be stored there before
// this runs. The rows are drawn after a failed match too.
void TFMeldungenEinlesen::Pruefen()
{
    if (!m_ausstellung || Import.Datei.Zeilen.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Import.Pruefen(m_ausstellung->ID);
    // Restored before a message can appear, so the message box is not shown under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!ok)
        MsgFehler(Import.LastError);
    FillZeilen();
}

// Grid row r is Import.Zeilen[r]; the handlers rely on this, so the grid must not be sorted on its
// own. The rows are counted on the way for the summary and the button.
void TFMeldungenEinlesen::FillZeilen()
{
    m_filling = true;
    gridZeilen->setRowCount(int(Import.Zeilen.size()));
    int einlesbar = 0, fehler = 0, gemeldet = 0, zweifel = 0;
    for (int r = 0; r < Import.Zeilen.size(); ++r) {
        const TImportZeile &row = Import.Zeilen[r];
        auto *tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(row.Angekreuzt ? Qt::Checked : Qt::Unchecked);
        gridZeilen->setItem(r, spEinlesen, tick);
        gridZeilen->setItem(r, spZeile, Item(QString::number(row.Zeile)));
        // trimmed removes the blank left over when one of the names is missing; with neither, the
        // e-mail stands in.
        const QString who =
            (row.Wert(QStringLiteral("Vorname")) + QLatin1Char(' ') + row.Wert(QStringLiteral("Nachname"))).trimmed();
        gridZeilen->setItem(r, spAussteller, Item(who.isEmpty() ? row.Wert(QStringLiteral("email")) : who));
        gridZeilen->setItem(r, spKatze, Item(row.Wert(QStringLiteral("TierName"))));

        // The choice of an ambiguous exhibitor is made on the first row of that exhibitor and holds for all.
        const TImportZeile &first = Import.Zeilen[row.Gruppe];
        // A box from the last fill would stay on top, as setItem does not remove a cell widget.
        // The empty items keep the cells read-only, because a cell without an item is editable by
        // default.
        gridZeilen->removeCellWidget(r, spAusstellerWahl);
        gridZeilen->removeCellWidget(r, spKatzeWahl);
        gridZeilen->setItem(r, spAusstellerWahl, Item(QString()));
        gridZeilen->setItem(r, spKatzeWahl, Item(QString()));
        // Gruppe is the index of the exhibitor's first row. If rows 4, 5 and 6 share an exhibitor
        // with two candidates, row 4 gets the box, while 5 and 6 show the record once their
        // AusstellerID is 0 or more.
        if (first.AusstellerKandidaten.size() > 1 && row.Gruppe == r) {
            QComboBox *box = WahlBox(row.AusstellerKandidaten, row.AusstellerWahl, &AusstellerText);
            box->setObjectName(QStringLiteral("AusstellerWahl%1").arg(r));
            // The matching is queued because FillZeilen removes the very box that sends this
            // signal.
            connect(box, &QComboBox::currentIndexChanged, this, [this, r, box] {
                Import.Zeilen[r].AusstellerWahl = box->currentData().toInt();
                QTimer::singleShot(0, this, &TFMeldungenEinlesen::Pruefen);
            });
            gridZeilen->setCellWidget(r, spAusstellerWahl, box);
        } else if (row.AusstellerID >= 0) {
            gridZeilen->setItem(r, spAusstellerWahl, Item(AusstellerText(row.AusstellerID)));
        }
        if (row.TierKandidaten.size() > 1) {
            QComboBox *box = WahlBox(row.TierKandidaten, row.TierWahl, &TierText);
            box->setObjectName(QStringLiteral("TierWahl%1").arg(r));
            connect(box, &QComboBox::currentIndexChanged, this, [this, r, box] {
                Import.Zeilen[r].TierWahl = box->currentData().toInt();
                QTimer::singleShot(0, this, &TFMeldungenEinlesen::Pruefen);
            });
            gridZeilen->setCellWidget(r, spKatzeWahl, box);
        } else if (row.TierID >= 0) {
            gridZeilen->setItem(r, spKatzeWahl, Item(TierText(row.TierID)));
        }

        // Once a row has a report, that replaces the match result. The first colour that fits
        // wins: red for an error, grey for already registered, orange for a row not yet takeable.
        QTableWidgetItem *result = Item(row.Bericht.isEmpty() ? row.ErgebnisText() : row.Bericht);
        if (!row.Fehler.isEmpty())
            result->setForeground(QColor(170, 0, 0));
        else if (row.Meldung == TImportZeile::BereitsGemeldet)
            result->setForeground(QColor(110, 110, 110));
        else if (!row.Einlesbar())
            result->setForeground(QColor(160, 90, 0));
        gridZeilen->setItem(r, spErgebnis, result);

        // The address can be ticked only where the file differs from the exhibitor found and the
        // cat is not yet registered; elsewhere the cell has no check box.
        if (!row.Abweichungen.isEmpty() && row.Meldung != TImportZeile::BereitsGemeldet) {
            auto *update = new QTableWidgetItem(row.Abweichungen.join(QStringLiteral("; ")));
            update->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            update->setCheckState(row.AusstellerAktualisieren ? Qt::Checked : Qt::Unchecked);
            update->setToolTip(row.Abweichungen.join(QLatin1Char('\n')));
            gridZeilen->setItem(r, spAdresse, update);
        } else {
            gridZeilen->setItem(r, spAdresse, Item(QString()));
        }

        // A row counts once at most, and a takeable row without a tick counts nowhere. Five rows,
        // of which one is registered, one faulty, one undecided and two takeable with one tick,
        // give 1, 1, 1 and 1.
        if (row.Meldung == TImportZeile::BereitsGemeldet)
            ++gemeldet;
        else if (!row.Fehler.isEmpty())
            ++fehler;
        else if (!row.Einlesbar())
            ++zweifel;
        else if (row.Angekreuzt)
            ++einlesbar;
    }
    lSumme->setText(QStringLiteral("%1 einzulesen, %2 mit Fehlern, %3 zu wählen, %4 bereits gemeldet")
                        .arg(einlesbar)
                        .arg(fehler)
                        .arg(zweifel)
                        .arg(gemeldet));
    OkButton->setEnabled(einlesbar > 0);
    m_filling = false;
}

// Carries a tick from the grid into Import. Without the m_filling check, the items set by
// FillZeilen would queue another match, which fills again, and so on without end.
void TFMeldungenEinlesen::ZeileGeaendert(int row, int column)
{
    if (m_filling || row < 0 || row >= Import.Zeilen.size())
        return;
    const QTableWidgetItem *item = gridZeilen->item(row, column);
    if (!item)
        return;
    if (column == spEinlesen)
        Import.Zeilen[row].Angekreuzt = item->checkState() == Qt::Checked;
    else if (column == spAdresse)
        Import.Zeilen[row].AusstellerAktualisieren = item->checkState() == Qt::Checked;
    else
        return;
    // The refill replaces the item whose change is being reported.
    QTimer::singleShot(0, this, &TFMeldungenEinlesen::Pruefen);
}

// The base handler is not called, so the window stays open for another file.
void TFMeldungenEinlesen::OKButtonClick()
{
    if (!m_ausstellung)
        return;
    // Matched once more right before writing, so that what is written is what the window shows now.
    Pruefen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Import.Einlesen();
    QApplication::restoreOverrideCursor();
    if (!ok) {
        MsgFehler(QStringLiteral("Es wurde nichts eingelesen:\r\n") + Import.LastError);
        FillZeilen();
        return;
    }
    // Stays true once set: 3 cats from one file and 0 from the next still make Execute return
    // true.
    Eingelesen = Eingelesen || Import.EingeleseneKatzen > 0;
    {
        TIniFile ini = Optionen.OpenIni();
        Import.ZuordnungSpeichern(ini);
    }
    // The report shows what was done; the window then shows the file as the database now has it.
    std::unique_ptr<TPrintData> bericht = Bericht();
    FillZeilen();
    // Preview must be set before this point, as calling an empty std::function throws an
    // exception.
    Preview().ShowPreview(QStringLiteral("EINLESEN.PLX"), std::move(bericht), Optionen.Drucker);
    Optionen.Save();
    Pruefen();
}

// Reads the rows and counters as Import holds them now, so call it after Einlesen and before the
// next Pruefen matches the rows anew.
std::unique_ptr<TPrintData> TFMeldungenEinlesen::Bericht() const
{
    return std::make_unique<TEinleseBerichtPrintData>(Import, m_ausstellung ? m_ausstellung->Bez() : QString(),
                                                      QFileInfo(lDatei->toolTip()).fileName());
}

// Copies the texts out of import, so a later matching cannot change a report that is already
// built. Rows not taken are listed too.
TEinleseBerichtPrintData::TEinleseBerichtPrintData(const TMeldungsImport &import, QString ausstellung, QString datei)
    : TPrintData(QStringLiteral("Meldungen eingelesen"), true, false), m_ausstellung(std::move(ausstellung)),
      m_datei(std::move(datei))
{
    for (const TImportZeile &row : import.Zeilen) {
        const QString who =
            (row.Wert(QStringLiteral("Vorname")) + QLatin1Char(' ') + row.Wert(QStringLiteral("Nachname"))).trimmed();
        m_zeilen << QStringList{QString::number(row.Zeile),
                                (who.isEmpty() ? row.Wert(QStringLiteral("email")) : who) + QStringLiteral(" - ") +
                                    row.Wert(QStringLiteral("TierName")),
                                row.Bericht.isEmpty() ? row.ErgebnisText() : row.Bericht};
    }
    m_summe = QStringLiteral("%1 Katzen eingelesen; %2 neue und %3 geänderte Aussteller, %4 neue Katzen, %5 neue und "
                             "%6 ergänzte Meldungen.")
                  .arg(import.EingeleseneKatzen)
                  .arg(import.NeueAussteller)
                  .arg(import.GeaenderteAussteller)
                  .arg(import.NeueKatzen)
                  .arg(import.NeueMeldungen)
                  .arg(import.ErgaenzteMeldungen);
}

// Clears Rows first, so loading again does not double them. The lines come from the constructor,
// which gives each of them exactly three texts; the database is not read.
bool TEinleseBerichtPrintData::Load()
{
    Rows.clear();
    for (const QStringList &line : std::as_const(m_zeilen)) {
        auto row = std::make_unique<TPlxDataRow>();
        row->ValueByName(QStringLiteral("Zeile")).Text = line[0];
        row->ValueByName(QStringLiteral("Betrifft")).Text = line[1];
        row->ValueByName(QStringLiteral("Ergebnis")).Text = line[2];
        Rows.push_back(std::move(row));
    }
    AfterLoad();
    return true;
}

// Answers three names itself and leaves the others to the base class. They are compared in the
// form PlxUpperName returns, so a new name is written here in capitals.
bool TEinleseBerichtPrintData::CustomValue(const QString &name, QString &text)
{
    const QString upper = PlxUpperName(name);
    if (upper == QLatin1String("AUSSTELLUNGSBEZEICHNUNG"))
        text = m_ausstellung;
    else if (upper == QLatin1String("DATEI"))
        text = m_datei;
    else if (upper == QLatin1String("ZUSAMMENFASSUNG"))
        text = m_summe;
    else
        return TPrintData::CustomValue(name, text);
    return true;
}
