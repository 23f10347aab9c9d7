#include "data/givendatabase.h"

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
        db.Typ = 1;
        db.FileName = QFileInfo(fileName).absoluteFilePath();
    } else {
        db.Typ = 0;
        db.ODBCdata = connectText;
    }
    if (!db.Connect()) {
        error = db.LastError;
        return false;
    }
    return true;
}
