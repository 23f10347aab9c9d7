/*
 * Mails the confirmations of a show's registrations as PDF attachments and stores in Meldungen
 * when each went out. Laden fills Zeilen and preselects the rows that are due. Senden then takes
 * the selected rows one by one: Vorbereiten rereads the times and builds the mail, TSmtpVersand
 * delivers it, and Vermerken stores the sending time. The change time read before the PDF is built
 * travels from Vorbereiten to Vermerken, where it decides whether that time may be stored.
 * Confirmations that were printed are marked in the same column, without this condition.
 */
#include "mail/bestaetigungsversand.h"

#include "base/textfunctions.h"
#include "data/recordset.h"
#include "data/zradotable.h"
#include "documents/documentfields.h"
#include "documents/sammeldruck.h"
#include "print/pdfausgabe.h"
#include "print/plxbook.h"
#include "records/ausstellung.h"
#include "records/optionen.h"

#include <QBuffer>
#include <exception>
#include <memory>

using DocumentFields::AusstellerName;
using DocumentFields::Text;

namespace {

// The show's registrations with at least one cat (those the bulk job prints), in the overview's order.
const char *const ZeilenSql =
    "Select Meldungen.MeldungID MeldungID, Aussteller.AusstellerID AusstellerID, Aussteller.Nachname Nachname, "
    "Aussteller.Vorname Vorname, Aussteller.Anrede Anrede, Aussteller.email email, "
    "Meldungen.MeldeBestaetigungdruck Versandt, Meldungen.LetzteAenderung Geaendert "
    "from Aussteller inner join Meldungen on Aussteller.AusstellerID=Meldungen.AusstellerID "
    "where Meldungen.AusstellungID=%1 and exists (select TierMeldungen.TierMeldungID from TierMeldungen "
    "where TierMeldungen.MeldungID=Meldungen.MeldungID) "
    "order by Nachname, Vorname, AusstellerID";

/** A stored time as a wall-clock value; invalid for NULL. */
QDateTime Zeit(const TRecordset &rs, const char *name)
{
    const TField field = rs.Fields().Item(QLatin1String(name));
    if (field.IsNull())
        return {};
    const QDateTime value = field.AsDateTime();
    // Built with WandUhrZeit like VersandZeitJetzt, so that stored times and new ones compare as
    // the same kind of value.
    return WandUhrZeit(value.date(), value.time());
}

QString SqlZeit(const QDateTime &value)
{
    // Writes whole seconds: 14:07:09.512 becomes 14:07:09.
    return QStringLiteral("{ts '%1'}").arg(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

} // namespace

QDateTime VersandZeitJetzt()
{
    const QDateTime local = QDateTime::currentDateTime();
    // Cut to the second, the precision SqlZeit writes, so the value in memory equals the stored
    // one. A save stamped 14:07:09 and a sending at 14:07:09.8 thus compare as equal, which
    // BestaetigungVeraltet takes as changed.
    return WandUhrZeit(local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second()));
}

bool BestaetigungGedrucktVermerken(int ausstellungId, int ausstellerId, const QDateTime &versandt, QString &error)
{
    TZrADOTable &db = Optionen.DB();
    // An ausstellerId of -1 marks the whole show; any other value marks that exhibitor's
    // registration, with or without cats.
    QString sql = QStringLiteral("UPDATE Meldungen SET MeldeBestaetigungdruck=%1 WHERE AusstellungID=%2")
                      .arg(SqlZeit(versandt))
                      .arg(ausstellungId);
    // The bulk job prints the exhibitors with cats only.
    sql += ausstellerId == -1 ? QStringLiteral(" AND MeldungID IN (SELECT TierMeldungen.MeldungID FROM TierMeldungen)")
                              : QStringLiteral(" AND AusstellerID=%1").arg(ausstellerId);
    if (db.execSQL(sql))
        return true;
    error = db.LastError;
    return false;
}

TBestaetigungsVersand::TBestaetigungsVersand(TAusStellung *ausstellung, const TMailEinstellungen &einstellungen)
    : Ausstellung(ausstellung), Einstellungen(einstellungen)
{
}

bool TBestaetigungsVersand::Laden()
{
    Zeilen.clear();
    LastError.clear();
    TZrADOTable &db = Optionen.DB();
    std::unique_ptr<TRecordset> rs = db.OpenSQL(QString::fromLatin1(ZeilenSql).arg(Ausstellung->ID));
    if (!rs) {
        LastError = db.LastError;
        return false;
    }
    try {
        for (; !rs->Eof(); rs->MoveNext()) {
            TVersandZeile zeile;
            zeile.MeldungID = rs->Fields().Item(QStringLiteral("MeldungID")).AsInteger();
            zeile.AusstellerID = rs->Fields().Item(QStringLiteral("AusstellerID")).AsInteger();
            zeile.Name = AusstellerName(*rs);
            zeile.Anrede = Text(*rs, "Anrede");
            zeile.VollerName = (Text(*rs, "Vorname") + QLatin1Char(' ') + Text(*rs, "Nachname")).trimmed();
            zeile.Email = Text(*rs, "email");
            zeile.Versandt = Zeit(*rs, "Versandt");
            zeile.Geaendert = Zeit(*rs, "Geaendert");
            zeile.Stand = BestaetigungsStand(zeile.Versandt, zeile.Geaendert, zeile.Email);
            // Preselects the rows where a mail is due and an address is present. Whether the
            // address is well formed is tested only in Vorbereiten.
            zeile.Ausgewaehlt = zeile.Stand == TBestaetigungsStand::NieVersandt ||
                                zeile.Stand == TBestaetigungsStand::GeaendertSeitVersand;
            Zeilen.push_back(zeile);
        }
    } catch (const std::exception &e) {
        // Rows read before the exception stay in Zeilen, so after false the list may be
        // incomplete.
        rs->Close();
        LastError = QString::fromUtf8(e.what());
        return false;
    }
    rs->Close();
    return true;
}

bool TBestaetigungsVersand::StandNeuLesen(TVersandZeile &zeile)
{
    // Refreshes the two times and the state only; name, address and selection stay as Laden read
    // them.
    TZrADOTable &db = Optionen.DB();
    std::unique_ptr<TRecordset> rs =
        db.OpenSQL(QStringLiteral("Select MeldeBestaetigungdruck Versandt, LetzteAenderung Geaendert from Meldungen "
                                  "where MeldungID=%1")
                       .arg(zeile.MeldungID));
    if (!rs) {
        LastError = db.LastError;
        return false;
    }
    bool ok = false;
    try {
        // No row means the registration was deleted after Laden; the old times and state are left
        // in zeile.
        if (rs->Eof()) {
            LastError = QStringLiteral("Die Meldung von %1 wurde inzwischen gelöscht.").arg(zeile.Name);
        } else {
            zeile.Versandt = Zeit(*rs, "Versandt");
            zeile.Geaendert = Zeit(*rs, "Geaendert");
            zeile.Stand = BestaetigungsStand(zeile.Versandt, zeile.Geaendert, zeile.Email);
            ok = true;
        }
    } catch (const std::exception &e) {
        LastError = QString::fromUtf8(e.what());
    }
    rs->Close();
    return ok;
}

QByteArray TBestaetigungsVersand::Pdf(int ausstellerId, QString &error)
{
    // Builds the papers of this one exhibitor in memory. An empty result means failure, with the
    // reason in error.
    TSammeldruck job(Ausstellung, MitEinlasskontrolle);
    job.NurAussteller = ausstellerId;
    const std::unique_ptr<TPlxBook> book = job.Build(1.0);
    if (!book) {
        error = job.LastError;
        return {};
    }
    QByteArray bytes;
    // Writes straight into bytes, which is declared first so that it outlives the buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!SchreibePdf(*book, &buffer, error))
        return {};
    buffer.close();
    return bytes;
}

QString TBestaetigungsVersand::Fuellen(const QString &text, const TVersandZeile &zeile) const
{
    QString datum;
    try {
        datum = DatumText(Ausstellung->Datum());
    } catch (const std::exception &) {
        // A show without a valid date is stopped by the papers; the text stays readable.
    }
    const std::pair<const char *, QString> felder[] = {
        {"$Ausstellername$", zeile.VollerName},    {"$Anrede$", zeile.Anrede},
        {"$Ausstellung$", Ausstellung->Bez()},     {"$Ort$", Ausstellung->Ort()},
        {"$Datum$", datum},                        {"$Absender$", Einstellungen.AbsenderName},
    };
    // Case is ignored, so "$ANREDE$" is filled like "$Anrede$"; a placeholder that is not in the
    // table stays in the text as typed.
    QString result = text;
    for (const auto &[feld, wert] : felder)
        result.replace(QLatin1String(feld), wert, Qt::CaseInsensitive);
    return result;
}

QString TBestaetigungsVersand::AnhangName(const TVersandZeile &zeile) const
{
    QString name = QStringLiteral("Meldebestätigung %1.pdf").arg(zeile.VollerName);
    // No folder separators or characters that mail programs refuse in file names.
    static const QString verboten = QStringLiteral("/\\:*?\"<>|");
    // Replaces one character by one: the name "A/B" gives "Meldebestätigung A_B.pdf".
    for (QChar &c : name) {
        if (verboten.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return name;
}

bool TBestaetigungsVersand::Vorbereiten(TVersandZeile &zeile, TMailNachricht &nachricht, QDateTime &geaendert)
{
    zeile.Gesendet = false;
    // The fresh state does not stop the mail: a selected row that is Unveraendert is sent again.
    // Only a failed read or a deleted registration ends here.
    if (!StandNeuLesen(zeile)) {
        zeile.Ergebnis = LastError;
        return false;
    }
    // The address is tested before the papers are built, so no PDF is made for a row that cannot
    // be mailed.
    const QString an = zeile.Email.trimmed();
    if (an.isEmpty()) {
        zeile.Ergebnis = QStringLiteral("Keine E-Mail-Adresse.");
        return false;
    }
    if (!IstMailAdresse(an)) {
        zeile.Ergebnis = QStringLiteral("\"%1\" ist keine gültige E-Mail-Adresse.").arg(an);
        return false;
    }
    // The change time goes with the papers read now: a save after this makes the mail out of date.
    geaendert = zeile.Geaendert;
    QString error;
    nachricht = TMailNachricht();
    nachricht.Anhang = Pdf(zeile.AusstellerID, error);
    // Without papers there is no mail; the row shows the reason instead.
    if (nachricht.Anhang.isEmpty()) {
        zeile.Ergebnis = error;
        return false;
    }
    nachricht.An = an;
    nachricht.AnName = zeile.VollerName;
    nachricht.Betreff = Fuellen(Einstellungen.Betreff, zeile);
    nachricht.Text = Fuellen(Einstellungen.Text, zeile);
    nachricht.AnhangName = AnhangName(zeile);
    return true;
}

bool TBestaetigungsVersand::Vermerken(TVersandZeile &zeile, const QDateTime &versandt, const QDateTime &geaendert)
{
    // Set before the update, because the mail has left even if storing its time fails.
    zeile.Gesendet = true;
    TZrADOTable &db = Optionen.DB();
    // The time is stored only if the registration is still as it was when the papers were read.
    // Read at 10:00:00 and saved again at 10:00:20 during the sending, no row matches, and the old
    // sending time stays. NULL needs its own form, since a comparison with = never matches it.
    const QString bedingung = geaendert.isValid() ? QStringLiteral("LetzteAenderung=") + SqlZeit(geaendert)
                                                  : QStringLiteral("LetzteAenderung is null");
    if (!db.execSQL(QStringLiteral("UPDATE Meldungen SET MeldeBestaetigungdruck=%1 WHERE MeldungID=%2 AND %3")
                        .arg(SqlZeit(versandt))
                        .arg(zeile.MeldungID)
                        .arg(bedingung))) {
        zeile.Ergebnis = QStringLiteral("Gesendet, aber das Versanddatum konnte nicht gespeichert werden: ") + db.LastError;
        return false;
    }
    // Taken before StandNeuLesen runs the next query on the same database object.
    const bool vermerkt = db.RowsAffected() > 0;
    StandNeuLesen(zeile);
    zeile.Ergebnis = vermerkt ? QStringLiteral("Gesendet am %1.").arg(DatumZeitText(versandt))
                              : QStringLiteral("Gesendet am %1; die Meldung wurde währenddessen geändert und "
                                               "bleibt als geändert markiert.")
                                    .arg(DatumZeitText(versandt));
    return vermerkt;
}

int TBestaetigungsVersand::Senden()
{
    int gesendet = 0;
    TSmtpVersand smtp(Einstellungen);
    // The sender watches the same flag as the loop. Abbruch is only read here: if it is already
    // set at the start, the selected rows end as "Abgebrochen."
    smtp.Abbruch = &Abbruch;
    for (size_t i = 0; i < Zeilen.size(); ++i) {
        TVersandZeile &zeile = Zeilen[i];
        if (!zeile.Ausgewaehlt)
            continue;
        // The loop goes on after a cancel, so that the remaining selected rows also get their
        // result and their NachZeile call.
        if (Abbruch.load()) {
            zeile.Ergebnis = QStringLiteral("Abgebrochen.");
        } else {
            TMailNachricht nachricht;
            QDateTime geaendert;
            // On false, Vorbereiten has already put the reason into Ergebnis.
            if (Vorbereiten(zeile, nachricht, geaendert)) {
                // A trial run does everything up to the delivery, the PDF included, but sends,
                // stores and counts nothing.
                if (Probelauf) {
                    zeile.Ergebnis = QStringLiteral("Würde an %1 gesendet (%2, %3 Byte).")
                                         .arg(nachricht.An, nachricht.AnhangName)
                                         .arg(nachricht.Anhang.size());
                } else if (smtp.Sende(nachricht)) {
                    // Counts mails delivered, whether or not Vermerken can store the time.
                    ++gesendet;
                    Vermerken(zeile, VersandZeitJetzt(), geaendert);
                } else {
                    zeile.Ergebnis = smtp.LastError;
                }
            }
        }
        // Called with the index in Zeilen, for selected rows only, once their result is set.
        if (NachZeile)
            NachZeile(int(i));
    }
    return gesendet;
}
