/*
 * Supplies the windows behind the TConnectionDialogs interface. The constructor registers the
 * object as the current provider and remembers the previous one, which the destructor puts back.
 * The kind and connection dialogs are built anew for each call, while the file dialog is created
 * on first use and kept for later calls.
 */
#include "dialogs/iado.h"

#include "data/databasesetup.h"
#include "dialogs/fodbcverbindung.h"
#include "dialogs/fzradoart.h"
#include "dialogs/fzradoda400.h"
#include "dialogs/fzradosqlsvr.h"
#include "forms/f_msgdlg.h"
#include "forms/startprogress.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

TIAdo::TIAdo()
{
    setObjectName(QStringLiteral("IAdo"));
    m_previous = SetConnectionDialogs(this);
    StartStep(1, QStringLiteral("Laden...."));
}

TIAdo::~TIAdo()
{
    // Restores the previous provider only while this object is still the registered one. If
    // another was installed later, that one stays in place.
    if (ConnectionDialogs() == this)
        SetConnectionDialogs(m_previous);
}

QFileDialog *TIAdo::OpenDialog1()
{
    if (!m_openDialog1) {
        m_openDialog1 = std::make_unique<QFileDialog>();
        m_openDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        // Qt's own dialog: the same on every desktop, and tests can drive it.
        m_openDialog1->setOption(QFileDialog::DontUseNativeDialog);
        m_openDialog1->setAcceptMode(QFileDialog::AcceptOpen);
        m_openDialog1->setFileMode(QFileDialog::AnyFile);
        m_openDialog1->setWindowTitle(QStringLiteral("Datenbankdatei öffnen oder neu anlegen"));
    }
    return m_openDialog1.get();
}

bool TIAdo::ChooseArt(QObject *, const QString &caption, int &typ)
{
    TFZrADOArt dialog;
    return dialog.ChooseArt(caption, typ);
}

bool TIAdo::ODBCDriverConnect(QObject *owner, QString &connectText)
{
    // The leading :: selects the free function. Without it the name would resolve to this method,
    // which would call itself without end. An owner that is no widget is passed on as a null
    // parent.
    return ::ODBCDriverConnect(qobject_cast<QWidget *>(owner), connectText);
}

bool TIAdo::ChooseDatabaseFile(QObject *, QString &fileName)
{
    const QFileInfo current(fileName);
    if (!fileName.isEmpty()) {
        OpenDialog1()->setDirectory(current.absolutePath());
        OpenDialog1()->selectFile(current.fileName());
    } else {
        OpenDialog1()->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    // Cancelling or an empty selection ends the loop with false and leaves fileName untouched. An
    // existing file or a newly created one ends it with true. A declined question or a failed
    // creation shows the dialog again.
    for (;;) {
        if (OpenDialog1()->exec() != QDialog::Accepted || OpenDialog1()->selectedFiles().isEmpty())
            return false;
        // Made absolute before the existence test, so the test, the question, the creation and the
        // result all use the same path.
        const QString chosen = QFileInfo(OpenDialog1()->selectedFiles().constFirst()).absoluteFilePath();
        if (QFileInfo::exists(chosen)) {
            fileName = chosen;
            return true;
        }
        if (MsgFrage(QStringLiteral("Die Datei \"%1\" gibt es noch nicht.\r\nSoll dort eine neue, leere "
                                    "Datenbank angelegt werden?")
                         .arg(chosen))) {
            QString message;
            if (CreateDatabase(chosen, message)) {
                fileName = chosen;
                return true;
            }
            MsgFehler(message);
        }
        // Back to the dialog, so that the user can choose another file.
    }
}

bool TIAdo::EditSqlServer(TZrADOTable &db)
{
    TFZrAdoSqlSVR dialog;
    return dialog.EditConnection(db);
}

bool TIAdo::EditDA400(TZrADOTable &db)
{
    TFZrADODA400 dialog;
    return dialog.EditConnection(db);
}
