// Benchmark, not part of ctest: a catalogue of 3,000 cats in the preview.
// Builds the demonstration database with 3,000 more cats shown on Saturday,
// then measures loading and paginating, paging and zooming, and printing
// into a PDF file, and writes pictures of the preview and of the progress
// window into the folder given as the first argument (default: current).
//
//   bench_catalogue [OUTDIR]

#include "tests/support/windowtestsupport.h"

#include "controls/fonts.h"
#include "controls/orvanecombobox.h"
#include "controls/orvaneimagebutton.h"
#include "data/transaction.h"
#include "dialogs/fdruckdlg.h"
#include "dialogs/fkatalogdlg.h"
#include "dialogs/fpreview.h"
#include "dialogs/furkundedlg.h"
#include "documents/katalogprintdata.h"
#include "print/plxprint.h"
#include "print/plxprintjob.h"
#include "records/ausstellung.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTextStream>

// The text order is not the run order. The preview's handler is only registered halfway down and
// runs inside the ShowPreview call near the end, after the catalogue and certificate dialogs have
// been pictured. A set-up step that fails returns 1; the timings are only written out and not
// compared with a limit.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RegisterFontSubstitutions();
    QTextStream out(stdout);
    const QDir outDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QTemporaryDir dir;
    // The database lives in the temporary folder and goes away with it; only the pictures and the
    // PDF file stay, in outDir.
    const QString db = dir.filePath(QStringLiteral("gross.db"));
    // QProcess::execute gives -2 when the program cannot be started and -1 when it crashes, so
    // comparing with 0 covers these as well as an error exit.
    if (QProcess::execute(QStringLiteral(MIVO_SETUPDB), {db, QStringLiteral("--demo")}) != 0)
        return 1;
    Optionen.SetIniFileNameOverride(dir.filePath(QStringLiteral("MIVO.INI")));
    if (!ConnectSchemaDatabase(db))
        return 1;
    Optionen.SetVorlagenPfad(QStringLiteral(MIVO_SOURCE_DIR "/templates"));
    {
        // Commit is reached only after all 6,000 inserts, two per cat, have succeeded. The block
        // ends the life of the transaction object before the show is loaded.
        TZrADOTable &connection = Optionen.DB();
        TTransaction transaction(connection);
        const int meldung = SchemaDatabaseValue(QStringLiteral("Select min(MeldungID) from Meldungen where "
                                                               "AusstellungID=1"))
                                .toInt();
        for (int i = 0; i < 3000; ++i) {
            // One arg call fills every %1, so i = 7 gives 'Mieze 7', chip number '2767', 'Kater 7'
            // and 'Katze 7'.
            const QString sql =
                QStringLiteral("INSERT INTO Tiere (TierName,Titel,Geburtsdatum,Rasse,FellFarbe,Geschlecht,Zuechter,"
                               "Chipnummer,Vater,Mutter) VALUES ('Mieze %1','CH',{d '2021-04-01'},'Perser',"
                               "'blau','W','Zucht vom Main','276%1','Kater %1','Katze %1')")
                    .arg(i);
            if (!connection.execSQL(sql))
                return 1;
            // The highest TierID is taken as the key of the cat just inserted. That relies on
            // ascending keys and on no other writer using this database.
            const int tier = SchemaDatabaseValue(QStringLiteral("Select max(TierID) from Tiere")).toInt();
            // Every new cat hangs on the same registration, the lowest MeldungID of show 1. The
            // Saturday cages run from 200 to 3199, so no two of these cats share one.
            if (!connection.execSQL(QStringLiteral("INSERT INTO TierMeldungen (TierID,MeldungID,Samstag,Sonntag,"
                                                   "Ausklassen,KaefigNrSa,KaefigNrSo) VALUES (%1,%2,'J','N',"
                                                   "'Offene Klasse','%3','')")
                                        .arg(tier)
                                        .arg(meldung)
                                        .arg(200 + i)))
                return 1;
        }
        if (!transaction.Commit())
            return 1;
    }
    TAusStellung show;
    if (!show.Load(1))
        return 1;

    TF_MsgDlg msgDlg;
    TFPreview preview;
    TFDruckdlg druckdlg;
    // The global points at a local object, so it has to be cleared before main returns.
    Fdruckdlg = &druckdlg;
    // Answers each message at once; an open message window would otherwise hold up the unattended
    // run.
    SetMsgDlgShowHook([&out](TF_MsgDlg &dialog) {
        out << "Meldung: " << dialog.MsgText << Qt::endl;
        dialog.BtnOk->Click();
    });

    QElapsedTimer clock;
    bool progressSeen = false;
    QTimer progressShot;
    // The timer fires from whatever event loop is running, also while a modal window is open. The
    // cast gives null for other modal windows, and progressSeen limits the picture to the first
    // progress window met. The time reported can be late by about one 50 ms interval.
    QObject::connect(&progressShot, &QTimer::timeout, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (progress && progress->isVisible() && !progressSeen) {
            progressSeen = true;
            progress->grab().save(outDir.filePath(QStringLiteral("katalog-fortschritt.png")));
            out << "Fortschritt sichtbar nach " << clock.elapsed() << " ms: " << progress->labelText() << Qt::endl;
        }
    });
    progressShot.start(50);

    WhenShown(&preview, [&] {
        out << "Vorschau offen nach " << clock.elapsed() << " ms, " << preview.Document->PageCount << " Seiten, "
            << preview.Document->Data()->Rows.size() << " Zeilen" << Qt::endl;
        preview.grab().save(outDir.filePath(QStringLiteral("katalog-vorschau.png")));
        QElapsedTimer paging;
        paging.start();
        // Pages 2 to 21 are 20 page changes, hence the division by 20.0.
        for (int page = 2; page <= 21; ++page)
            preview.ShowPage(page);
        out << "Blättern: " << paging.elapsed() / 20.0 << " ms je Seite" << Qt::endl;
        preview.ShowPage(preview.Document->PageCount);
        preview.grab().save(outDir.filePath(QStringLiteral("katalog-letzte-seite.png")));
        paging.restart();
        preview.ApplyZoom(2.0);
        out << "Zoom 200 %: " << paging.elapsed() << " ms" << Qt::endl;
        preview.grab().save(outDir.filePath(QStringLiteral("katalog-zoom200.png")));
        preview.ApplyZoom(1.0);
        // Printed through the printer dialog into a PDF file, as the office would.
        TFDruckdlg::SetPdfFileQuestion(
            [&](QWidget *, const QString &) { return outDir.filePath(QStringLiteral("katalog.pdf")); });
        // Must be registered before btndruck is clicked, because that click returns only after the
        // printer dialog has been dealt with. The last entry of the list is the one that leads to
        // the PDF file.
        WhenShown(&druckdlg, [&] {
            druckdlg.DruckList->ChooseFromList(druckdlg.DruckList->ItemCount() - 1);
            druckdlg.grab().save(outDir.filePath(QStringLiteral("druckdialog.png")));
            druckdlg.OkButton->Click();
        });
        // The printing time includes opening the printer dialog and taking its picture. The clock
        // restarts too, so a progress window first seen now is timed from here.
        paging.restart();
        clock.restart();
        preview.btndruck->Click();
        out << "Gedruckt in eine PDF-Datei: " << paging.elapsed() << " ms" << Qt::endl;
        // Closing the preview lets ShowPreview return.
        preview.close();
    });
    // Pictures of the two dialogs before a catalogue and a certificate.
    TFKatalogDlg katalogDlg;
    WhenShown(&katalogDlg, [&] {
        katalogDlg.RadioSonntag->click();
        katalogDlg.grab().save(outDir.filePath(QStringLiteral("katalogdialog.png")));
        katalogDlg.CancelButton->Click();
    });
    katalogDlg.ChooseDay(show.Datum());
    TFUrkundeDlg urkundeDlg;
    urkundeDlg.Bewertung = QStringLiteral("Sehr gut entwickelt,\r\nausgezeichnetes Fell.");
    WhenShown(&urkundeDlg, [&] {
        urkundeDlg.ComboBoxKlasse->ChooseFromList(0);
        urkundeDlg.grab().save(outDir.filePath(QStringLiteral("urkundedialog.png")));
        urkundeDlg.CancelButton->Click();
    });
    // Takes the lowest entry that has a row in TierMeldungAusklassen.
    urkundeDlg.ShowForCat(
        SchemaDatabaseValue(QStringLiteral("Select min(TierMeldungID) from TierMeldungAusklassen")).toInt());

    QString printer;
    // Started directly before the call, so the time at which the preview opens includes loading
    // and paginating the catalogue.
    clock.start();
    // The print data keeps a pointer to show, which must therefore outlive the preview's document.
    preview.ShowPreview(QStringLiteral("KATALOG.PLX"), std::make_unique<TKatalogPrintData>(&show, 0), printer);
    Fdruckdlg = nullptr;
    // The hook holds a reference to the local stream and must not stay installed after main ends.
    SetMsgDlgShowHook({});
    DisconnectSchemaDatabase();
    Optionen.SetIniFileNameOverride(QString());
    return 0;
}
