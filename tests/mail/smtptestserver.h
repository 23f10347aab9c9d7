#pragma once
// A throwaway SMTP server for the mail tests: tests/mail/smtpserver.py run by
// Debian's python3 with aiosmtpd on 127.0.0.1 and a port of its own choosing,
// STARTTLS with a self-signed certificate made here with openssl, and a login.
// The server stops with this object, and by itself should the test die.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TSmtpTestServer
{
public:
    static inline const QString Benutzer = QStringLiteral("buero");
    static inline const QString Kennwort = QStringLiteral("Ge-heim!7x");

    /** Makes the certificate in folder (kept for the object's life). */
    explicit TSmtpTestServer(const QString &folder) : m_folder(folder)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), KeyFile(), QStringLiteral("-out"),
                       CertFile(), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
        CertOk = openssl.waitForFinished(60000) && openssl.exitCode() == 0 && QFile::exists(CertFile());
        if (!CertOk)
            Error = QString::fromLocal8Bit(openssl.readAllStandardError());
    }
    ~TSmtpTestServer() { Stop(); }
    TSmtpTestServer(const TSmtpTestServer &) = delete;
    TSmtpTestServer &operator=(const TSmtpTestServer &) = delete;

    QString CertFile() const { return m_folder + QStringLiteral("/cert.pem"); }
    QString KeyFile() const { return m_folder + QStringLiteral("/key.pem"); }
    QString OutFolder() const { return m_folder + QStringLiteral("/eingang"); }

    /** Starts the server with an empty incoming folder; false with Error. */
    bool Start()
    {
        Stop();
        QDir(OutFolder()).removeRecursively();
        QDir().mkpath(OutFolder());
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({QStringLiteral(MIVO_SOURCE_DIR "/tests/mail/smtpserver.py"), QStringLiteral("--cert"),
                                CertFile(), QStringLiteral("--key"), KeyFile(), QStringLiteral("--user"), Benutzer,
                                QStringLiteral("--password"), Kennwort, QStringLiteral("--out"), OutFolder()});
        m_process.start();
        if (!m_process.waitForStarted(20000)) {
            Error = m_process.errorString();
            return false;
        }
        QByteArray line;
        while (!line.endsWith('\n')) {
            if (!m_process.waitForReadyRead(30000)) {
                Error = QStringLiteral("Der Testserver meldet keinen Port: ") +
                        QString::fromLocal8Bit(m_process.readAllStandardError());
                Stop();
                return false;
            }
            line += m_process.readAllStandardOutput();
        }
        Port = line.trimmed().mid(5).toInt();
        return Port > 0;
    }

    /** Stops the server (its standard input closes) and waits for it; killed when it does not go. */
    void Stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    /** The mails taken, in order: what the server wrote about each. */
    QList<QJsonObject> Mails() const
    {
        QList<QJsonObject> mails;
        for (int n = 1;; ++n) {
            QFile file(OutFolder() + QStringLiteral("/%1.json").arg(n));
            if (!file.open(QIODevice::ReadOnly))
                return mails;
            mails << QJsonDocument::fromJson(file.readAll()).object();
        }
    }

    /** Everything the server received, raw, in one piece. */
    QByteArray Raw() const
    {
        QByteArray raw;
        for (const QString &name : QDir(OutFolder()).entryList({QStringLiteral("*.eml")})) {
            QFile file(OutFolder() + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly))
                raw += file.readAll();
        }
        return raw;
    }

    bool CertOk = false;
    int Port = 0;
    QString Error;

private:
    QString m_folder;
    QProcess m_process;
};
