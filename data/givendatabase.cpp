/*
 * Turns one of two command-line inputs, a database file or an ODBC connect text, into a connected
 * table object. The inputs are checked first, then the object is reset and filled in, and Connect
 * comes last because it works from those fields. Each failure returns false with a text in error.
 */
#include "data/givendatabase.h"

#include "data/odbcdatabase.h"
#include "data/odbcfunctions.h"
#include "data/zradotable.h"

#include <QFileInfo>

bool ConnectGivenDatabase(TZrADOTable &db, const QString &fileName, const QString &connectText, QString &error)
{
    if (!fileName.isEmpty() && !connectText.isEmpty()) {
        error = QStringLiteral("Bitte nur eine der Angaben --db und --connect.");
        return false;
    }
    if (fileName.isEmpty() && connectText.isEmpty()) {
        error = QStringLiteral("Die Angabe --db fehlt.");
        return false;
    }
    db.Reset();
    db.Silent = true;
    if (connectText.isEmpty()) {
        if (!QFileInfo(fileName).isFile()) {
            error = QStringLiteral("Die Datenbankdatei \"%1\" gibt es nicht.").arg(fileName);
            return false;
        }
        // The absolute path keeps naming the same file even if the working directory changes
        // later.
        db.Typ = 1;
        db.FileName = QFileInfo(fileName).absoluteFilePath();
    } else {
        db.Typ = 0;
        db.ODBCdata = WithPasswordFromEnvironment(connectText);
    }
    if (!db.Connect()) {
        error = db.LastError;
        return false;
    }
    return true;
}

QString WithPasswordFromEnvironment(const QString &connectText)
{
    // A password on the command line is visible to every user of the machine; from the environment it is not.
    if (!qEnvironmentVariableIsSet(PasswordVariable) || !OdbcConnectTextPasswords(connectText).isEmpty())
        return connectText;
    // The separator is added only where it is needed: "DSN=a" and "DSN=a;" both become
    // "DSN=a;PWD=...". QuoteValue keeps a ";" inside the password from ending the entry.
    QString text = connectText.trimmed();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    return text + QStringLiteral("PWD=") + TOdbcDatabase::QuoteValue(qEnvironmentVariable(PasswordVariable));
}
