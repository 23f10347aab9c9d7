/*
 * Moves the mail settings between memory and one ini section, and judges whether they suffice for
 * sending. Load and Save mirror each other: what Save escapes in the texts or protects in the
 * password, Load has to undo, so a change to one needs the matching change in the other. Both
 * report failure through their return value and, when given, an error string. Fehlt and
 * IstMailAdresse look at values in memory alone.
 */
#include "mail/mailsettings.h"

#include "base/inifile.h"
#include "base/secretstore.h"

#include <QRegularExpression>

namespace {

const QString KennwortSchluessel = QStringLiteral("Kennwort");

} // namespace

QString TMailEinstellungen::StandardBetreff()
{
    return QStringLiteral("Meldebestätigung $Ausstellung$ am $Datum$");
}

QString TMailEinstellungen::StandardText()
{
    return QStringLiteral("Guten Tag $Ausstellername$,\n\nim Anhang finden Sie die Bestätigung Ihrer Meldung zur "
                          "Ausstellung $Ausstellung$ am $Datum$ in $Ort$.\n\nMit freundlichen Grüßen\n$Absender$");
}

// A port that is set wins over the encryption: 2525 is used as it is, while 0 gives 465 with Tls
// and 587 with StartTls.
int TMailEinstellungen::WirksamerPort() const
{
    if (Port > 0)
        return Port;
    return Verschluesselung == Tls ? 465 : 587;
}

bool TMailEinstellungen::Load(const TIniFile &ini, QString *error)
{
    const QString section = Abschnitt();
    Server = ini.ReadString(section, QStringLiteral("Server")).trimmed();
    Port = ini.ReadInteger(section, QStringLiteral("Port"), 0);
    // An entry such as 70000 turns into 0, so WirksamerPort picks the usual port.
    if (Port < 0 || Port > 65535)
        Port = 0;
    Verschluesselung = ini.ReadInteger(section, QStringLiteral("Verschluesselung"), StartTls) == Tls ? Tls : StartTls;
    Benutzer = ini.ReadString(section, QStringLiteral("Benutzer"));
    AbsenderName = ini.ReadString(section, QStringLiteral("AbsenderName"));
    AbsenderAdresse = ini.ReadString(section, QStringLiteral("AbsenderAdresse")).trimmed();
    // The settings file keeps one line per key: the texts hold their line breaks as \n.
    auto readText = [&](const QString &key, const QString &defaultValue) {
        // Only a missing key brings the default; a text that was saved empty stays empty.
        if (!ini.ValueExists(section, key))
            return defaultValue;
        const QString stored = ini.ReadString(section, key);
        QString text;
        // One pass from left to right, so that an escaped backslash is used up before the letter
        // after it is looked at: backslash, backslash, n gives a backslash and an n, not a line
        // break. A single backslash at the very end is kept.
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (stored[i] == QLatin1Char('\\') && i + 1 < stored.size()) {
                const QChar next = stored[++i];
                text += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
            } else {
                text += stored[i];
            }
        }
        return text;
    };
    Betreff = readText(QStringLiteral("Betreff"), StandardBetreff());
    Text = readText(QStringLiteral("Text"), StandardText());
    ZertifikatDatei = ini.ReadString(section, QStringLiteral("Zertifikate"));
    // Read after all other fields, so these are loaded even when the password cannot be recovered
    // and the result is false.
    const std::optional<QString> plain = SecretStore::Unprotect(ini.ReadString(section, KennwortSchluessel));
    Kennwort = plain.value_or(QString());
    if (!plain && error)
        *error = QStringLiteral("Das Kennwort des Mailservers in der Datei %1 kann nicht entschlüsselt werden. "
                                "Bitte geben Sie es in den Einstellungen neu ein.")
                     .arg(ini.FileName());
    return plain.has_value();
}

bool TMailEinstellungen::Save(TIniFile &ini, QString *error) const
{
    QString reason;
    // Done before the first write, so a failure here leaves the section as it was.
    const QString kennwort = SecretStore::Protect(Kennwort, &reason);
    if (!Kennwort.isEmpty() && kennwort.isEmpty()) {
        if (error)
            *error = QStringLiteral("Das Kennwort des Mailservers kann nicht geschützt gespeichert werden: ") + reason;
        return false;
    }
    auto storedText = [](const QString &text) {
        QString stored = text;
        // The order matters: backslashes are doubled before line breaks become \n, otherwise the
        // backslash of that \n would be doubled too and Load would return no line break.
        stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        stored.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        stored.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        stored.remove(QLatin1Char('\r'));
        return stored;
    };
    const QString section = Abschnitt();
    // The chain ends at the first write that fails; the keys after it are not attempted.
    const bool ok = ini.WriteString(section, QStringLiteral("Server"), Server.trimmed()) &&
                    ini.WriteInteger(section, QStringLiteral("Port"), Port) &&
                    ini.WriteInteger(section, QStringLiteral("Verschluesselung"), Verschluesselung) &&
                    ini.WriteString(section, QStringLiteral("Benutzer"), Benutzer) &&
                    ini.WriteString(section, KennwortSchluessel, kennwort) &&
                    ini.WriteString(section, QStringLiteral("AbsenderName"), AbsenderName) &&
                    ini.WriteString(section, QStringLiteral("AbsenderAdresse"), AbsenderAdresse.trimmed()) &&
                    ini.WriteString(section, QStringLiteral("Betreff"), storedText(Betreff)) &&
                    ini.WriteString(section, QStringLiteral("Text"), storedText(Text)) &&
                    ini.WriteString(section, QStringLiteral("Zertifikate"), ZertifikatDatei);
    if (!ok && error)
        *error = ini.LastError();
    return ok;
}

// Names the first gap only. Benutzer may be empty, since TSmtpVersand then sends without logging
// in.
QString TMailEinstellungen::Fehlt() const
{
    if (Server.isEmpty())
        return QStringLiteral("In den Einstellungen ist kein Mailserver eingetragen.");
    if (!IstMailAdresse(AbsenderAdresse))
        return QStringLiteral("In den Einstellungen ist keine gültige Absenderadresse eingetragen.");
    return QString();
}

bool IstMailAdresse(const QString &address)
{
    static const QRegularExpression form(QStringLiteral("^[^@\\s<>,;:\"()\\[\\]\\\\]+@[^@\\s<>,;:\"()\\[\\]\\\\]+\\.[^@\\s<>,;:\"()\\[\\]\\\\.]+$"));
    return address.size() <= 254 && form.match(address).hasMatch();
}
