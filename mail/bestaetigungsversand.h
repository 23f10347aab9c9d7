#pragma once

#include "mail/bestaetigungsstand.h"
#include "mail/mailsettings.h"
#include "mail/smtpversand.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

class TAusStellung;

/**
 * Notes that the confirmations of a show went out on paper at versandt: of
 * the exhibitor ausstellerId, or of every exhibitor with cats in the show
 * for -1. False with the reason in error.
 */
bool BestaetigungGedrucktVermerken(int ausstellungId, int ausstellerId, const QDateTime &versandt, QString &error);

/** The present moment in whole seconds, as the change times are kept. */
QDateTime VersandZeitJetzt();

/** One registration of the mailing list. */
struct TVersandZeile
{
    int MeldungID = -1;
    int AusstellerID = -1;
    /** "Nachname, Vorname" as the overview shows the exhibitor. */
    QString Name;
    /** Anrede and "Vorname Nachname", for the mail's greeting. */
    QString Anrede;
    QString VollerName;
    QString Email;
    /** MeldeBestaetigungdruck and LetzteAenderung as last read. */
    QDateTime Versandt;
    QDateTime Geaendert;
    TBestaetigungsStand Stand = TBestaetigungsStand::NieVersandt;
    /** Ticked for sending; by default the confirmations never sent and those changed since. */
    bool Ausgewaehlt = false;
    /** After sending: whether the server accepted the mail, and what happened in words. */
    bool Gesendet = false;
    QString Ergebnis;
};

/**
 * The confirmations of one show by mail: the show's registrations with cats,
 * each with where its confirmation stands, and the sending of one mail per
 * ticked exhibitor with one PDF attachment, the exhibitor's part of the bulk
 * job's pile (confirmation, optionally followed by the veterinary entry
 * control). A mail the server accepted sets the registration's
 * MeldeBestaetigungdruck to the time of sending, unless the registration was
 * saved in the meantime (then the mail showed the old state and it stays out
 * of date). A mail that fails sets nothing, and the next one is sent all the same.
 * Works on Optionen.DB() and the templates folder of Optionen.
 */
class TBestaetigungsVersand
{
public:
    /** The job for show (not owned) with the mail settings. */
    TBestaetigungsVersand(TAusStellung *ausstellung, const TMailEinstellungen &einstellungen);

    /** Reads the registrations into Zeilen and ticks the default ones; false with LastError. */
    bool Laden();

    /** Reads the registration's times again and sets its state; false with LastError. */
    bool StandNeuLesen(TVersandZeile &zeile);

    /**
     * The mail for zeile: subject and text with their fields filled, the PDF
     * attached; the time of the registration's last change as read for it goes
     * to geaendert. False with zeile.Ergebnis when there is nothing to send.
     */
    bool Vorbereiten(TVersandZeile &zeile, TMailNachricht &nachricht, QDateTime &geaendert);

    /**
     * Notes a mail the server accepted at versandt: MeldeBestaetigungdruck
     * becomes versandt, if the registration still carries the change time
     * geaendert. Sets zeile's result and state.
     */
    bool Vermerken(TVersandZeile &zeile, const QDateTime &versandt, const QDateTime &geaendert);

    /**
     * Sends every ticked line, one after the other; NachZeile is called after
     * each. Stops before the next line once Abbruch is set (a mail on its way
     * is stopped too and counts as not sent). Returns the number of mails
     * the server accepted. With Probelauf, nothing is sent and nothing set:
     * each line only says what would be sent.
     */
    int Senden();

    /** The PDF of one exhibitor's papers; empty with error when they cannot be loaded. */
    QByteArray Pdf(int ausstellerId, QString &error);

    /** text with its fields ($Ausstellername$, $Anrede$, $Ausstellung$, $Ort$, $Datum$, $Absender$) filled for zeile. */
    QString Fuellen(const QString &text, const TVersandZeile &zeile) const;

    /** The name of the attachment for zeile. */
    QString AnhangName(const TVersandZeile &zeile) const;

    TAusStellung *Ausstellung;
    TMailEinstellungen Einstellungen;
    bool MitEinlasskontrolle = false;
    bool Probelauf = false;
    std::vector<TVersandZeile> Zeilen;
    std::function<void(int index)> NachZeile;
    std::atomic<bool> Abbruch{false};
    QString LastError;
};
