/*
 * Builds one print job holding the confirmations of a show's exhibitors, each followed by the
 * entry check if that is wanted. Build reads the exhibitors, tests the show's date, then has the
 * document registry make the data for each exhibitor, loads it and adds it to the book with its
 * template. Loading faults are collected over all exhibitors and reported in one message, while a
 * part the book refuses ends the job at once. In both cases the caller gets a null pointer and the
 * reason in LastError, never a partly filled book.
 */
#include "documents/sammeldruck.h"

#include "data/recordset.h"
#include "data/zradotable.h"
#include "documents/documentfields.h"
#include "documents/documentregistry.h"
#include "print/plxbook.h"
#include "print/printdata.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include <exception>

using DocumentFields::AusstellerName;
using DocumentFields::Text;

namespace {

// Exhibitors with at least one cat in the show, in the overview's order; the key keeps namesakes apart.
const char *const AusstellerSql =
    "Select distinct Aussteller.AusstellerID AusstellerID, Aussteller.Nachname Nachname, Aussteller.Vorname Vorname "
    "from ((Aussteller inner join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID) "
    "inner join TierMeldungen on TierMeldungen.MeldungID=Meldungen.MeldungID) "
    "inner join Tiere on TierMeldungen.TierID=Tiere.TierID "
    "where Meldungen.AusstellungID=%1%2 "
    "order by Nachname, Vorname, AusstellerID";

/** Loads data; false with the reason in error, a conversion error (a cat without birth date) included. */
bool LoadData(TPrintData &data, QString &error)
{
    // Load can fail by returning false or by throwing; both end up as false with a text, so one
    // faulty exhibitor does not break off the loop in Build.
    try {
        if (data.Load())
            return true;
        error = data.ErrorText;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    return false;
}

} // namespace

TSammeldruck::TSammeldruck(TAusStellung *ausstellung, bool mitEinlasskontrolle)
    : Ausstellung(ausstellung), MitEinlasskontrolle(mitEinlasskontrolle)
{
}

QString TSammeldruck::Titel(bool mitEinlasskontrolle)
{
    return mitEinlasskontrolle ? QStringLiteral("Meldebestätigungen und Einlasskontrollen")
                               : QStringLiteral("Meldebestätigungen");
}

QString TSammeldruck::KeineKatzeText()
{
    return QStringLiteral("Zu dieser Ausstellung ist noch keine Katze gemeldet; es gibt keine Meldebestätigung zu "
                          "drucken.");
}

bool TSammeldruck::LoadAussteller()
{
    Aussteller.clear();
    TZrADOTable &db = Optionen.DB();
    // %2 takes either nothing or a further condition. NurAussteller of -1 selects all exhibitors;
    // 7, for instance, adds " and Aussteller.AusstellerID=7" and limits the job to that one.
    std::unique_ptr<TRecordset> rs = db.OpenSQL(
        QString::fromLatin1(AusstellerSql)
            .arg(Ausstellung->ID)
            .arg(NurAussteller == -1 ? QString()
                                     : QStringLiteral(" and Aussteller.AusstellerID=%1").arg(NurAussteller)));
    if (!rs) {
        LastError = db.LastError;
        return false;
    }
    try {
        for (; !rs->Eof(); rs->MoveNext())
            Aussteller.push_back({rs->Fields().Item(QStringLiteral("AusstellerID")).AsInteger(), AusstellerName(*rs)});
    } catch (const std::exception &e) {
        // The set is closed on this path as well as after the loop. Aussteller may then be partly
        // filled, which is why Build goes by the return value.
        rs->Close();
        LastError = QString::fromUtf8(e.what());
        return false;
    }
    rs->Close();
    return true;
}

std::unique_ptr<TPlxBook> TSammeldruck::Build(double scale)
{
    LastError.clear();
    if (!LoadAussteller())
        return nullptr;
    // The query itself succeeded here, so the message speaks of missing cats and not of a database
    // error.
    if (Aussteller.empty()) {
        LastError = KeineKatzeText();
        return nullptr;
    }
    try {
        // The confirmations print the show's dates: a show without a valid date stops here, not halfway through.
        Ausstellung->Datum();
    } catch (const std::exception &e) {
        LastError = QString::fromUtf8(e.what());
        return nullptr;
    }

    auto book = std::make_unique<TPlxBook>(Titel(MitEinlasskontrolle), scale);
    QStringList fehler;
    // The result tells the loop whether to go on, not whether the part was added. A loading fault
    // returns true so that the remaining exhibitors are tested too; false means stop now, with
    // LastError already set.
    auto addPart = [&](const TSammelAussteller &aussteller, std::unique_ptr<TPrintData> data,
                       const QString &templateName) {
        QString error;
        if (!LoadData(*data, error)) {
            fehler << QStringLiteral("%1 (%2): %3").arg(aussteller.Name, data->Title, error);
            return true;
        }
        if (!fehler.isEmpty())
            return true; // the job stops anyway; only the remaining exhibitors are still looked at
        const QString path = Optionen.VorlagenPfad() + QLatin1Char('/') + templateName;
        // The move hands the data over to the book, so it must not be touched afterwards; the
        // title for the fault text is read before this point.
        if (!book->AddPart(std::move(data), path)) {
            LastError = book->ErrorText;
            return false;
        }
        return true;
    };

    // Both entries are looked up once for the whole job. They are dereferenced below, so the
    // registry has to know "meld", and "taek" whenever the entry check is wanted.
    const TDocumentEntry *meld = FindDocument(QStringLiteral("meld"));
    const TDocumentEntry *taek = FindDocument(QStringLiteral("taek"));
    for (const TSammelAussteller &aussteller : Aussteller) {
        TDocumentArguments arguments;
        arguments.AusstellerID = aussteller.AusstellerID;
        if (!addPart(aussteller, meld->MakeData(Ausstellung, arguments), meld->Template))
            return nullptr;
        // Comes right after the same exhibitor's confirmation, so the papers of one exhibitor lie
        // together. Without the flag, && keeps this data from being made at all.
        if (MitEinlasskontrolle && !addPart(aussteller, taek->MakeData(Ausstellung, arguments), taek->Template))
            return nullptr;
    }
    if (!fehler.isEmpty()) {
        // A fault that hits every exhibitor must not make a message taller than the screen.
        constexpr qsizetype MaxZeilen = 15;
        if (fehler.size() > MaxZeilen) {
            // Has to be worked out before the erase changes the size. With 20 faults it is 5: the
            // first 15 lines stay and "... und 5 weitere" becomes the sixteenth.
            const qsizetype weitere = fehler.size() - MaxZeilen;
            fehler.erase(fehler.begin() + MaxZeilen, fehler.end());
            fehler << QStringLiteral("... und %1 weitere").arg(weitere);
        }
        LastError = QStringLiteral("Die Meldebestätigungen wurden nicht gedruckt: Die Daten dieser Aussteller "
                                   "konnten nicht geladen werden.\r\n\r\n") +
                    fehler.join(QStringLiteral("\r\n")) +
                    QStringLiteral("\r\n\r\nBitte die Angaben berichtigen (der Prüfbericht zeigt, was fehlt) und "
                                   "den Druck erneut starten.");
        // The book built so far is dropped with its parts, so nothing is printed until all
        // exhibitors load.
        return nullptr;
    }
    return book;
}
