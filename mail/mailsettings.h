#pragma once

#include <QString>

class TIniFile;

/**
 * The outgoing mail server and the text of the confirmation mails, kept in
 * the settings file's section [Mail]. The password is stored protected (like
 * the database password) and held in clear only in memory.
 */
struct TMailEinstellungen
{
    enum TVerschluesselung { StartTls = 0, Tls = 1 };

    QString Server;
    /** 0: the usual port of the encryption (587 for STARTTLS, 465 for TLS). */
    int Port = 0;
    TVerschluesselung Verschluesselung = StartTls;
    QString Benutzer;
    QString Kennwort;
    QString AbsenderName;
    QString AbsenderAdresse;
    QString Betreff;
    QString Text;
    /** A file of trusted certificates in place of the system's (a server with a certificate of its own). */
    QString ZertifikatDatei;

    /** The settings section. */
    static QString Abschnitt() { return QStringLiteral("Mail"); }
    static QString StandardBetreff();
    static QString StandardText();

    /** The port to connect to: Port, or the usual one of the encryption. */
    int WirksamerPort() const;

    /**
     * Reads the section; an unreadable protected password leaves Kennwort
     * empty and returns false with the reason in error.
     */
    bool Load(const TIniFile &ini, QString *error = nullptr);
    /** Writes the section (the password protected); false with the reason in error. */
    bool Save(TIniFile &ini, QString *error = nullptr) const;

    /** What is missing before a mail can be sent; empty when the settings are complete. */
    QString Fehlt() const;
};

/**
 * True when address is a single plain mail address (local part, "@", domain;
 * no blanks, angle brackets, commas or line breaks), so that it cannot add
 * recipients or header lines.
 */
bool IstMailAdresse(const QString &address);
