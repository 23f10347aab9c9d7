#pragma once

#include "mail/mailsettings.h"

#include <QByteArray>
#include <QString>
#include <atomic>

/** One mail: one recipient, a plain text and at most one PDF attachment. */
struct TMailNachricht
{
    QString An;
    /** The recipient's name shown beside the address; may be empty. */
    QString AnName;
    QString Betreff;
    QString Text;
    /** The attachment's bytes; empty for a mail without attachment. */
    QByteArray Anhang;
    QString AnhangName;
};

/**
 * Sends mails through the outgoing server of the settings with libcurl's
 * SMTP: STARTTLS or TLS is required, the server's certificate and name are
 * checked, the message is built with curl's MIME functions. One connection
 * per mail, so that a server gone away fails only the mails sent to it.
 * Sende may run on any thread; it blocks until the server has accepted or
 * refused the mail.
 */
class TSmtpVersand
{
public:
    explicit TSmtpVersand(const TMailEinstellungen &einstellungen);

    /** True when the server accepted the mail; false with a German LastError. */
    bool Sende(const TMailNachricht &nachricht);

    /** Set from another thread to stop a mail on its way: it counts as not sent. */
    std::atomic<bool> *Abbruch = nullptr;
    /** The longest time a mail may take, in seconds. */
    long ZeitLimit = 120;
    QString LastError;

    /** The header value of text: as it stands when plain ASCII, otherwise as RFC 2047 encoded word(s). */
    static QByteArray KopfText(const QString &text);

private:
    TMailEinstellungen m_einstellungen;
};
