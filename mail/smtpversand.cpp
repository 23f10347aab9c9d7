/*
 * Turns a TMailNachricht into a MIME message and hands it to the configured server in one blocking
 * libcurl transfer. Sende first checks settings, host name and recipient, then sets up the
 * connection, the header lines and the body, and finally translates curl's result into a German
 * LastError. The helpers before it keep names and subjects on one logical header line and encode
 * them. The caller's Abbruch flag is polled during the transfer through curl's progress callback.
 */
#include "mail/smtpversand.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>
#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// curl's global setup must precede the first handle and may not be safe to run twice at once;
// call_once lets objects be created on several threads.
void GlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One deleter for the three kinds of curl object; the overload matching the pointer picks the
// right release function.
struct TCurlDeleter
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

/** A header or name without line breaks, so that it stays one header line. */
QString OhneZeilenumbruch(const QString &text)
{
    QString result = text;
    // A whole run becomes a single blank: "A", CR, LF, tab, "B" gives "A B".
    result.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    return result.trimmed();
}

/** "Name <address>" with the name encoded where it needs it; just the address without name. */
QByteArray Adresse(const QString &name, const QString &address)
{
    // Cleaned before the test, so a name of nothing but blanks or line breaks counts as empty and
    // gives the bare address.
    const QString plain = OhneZeilenumbruch(name);
    if (plain.isEmpty())
        return address.toUtf8();
    return TSmtpVersand::KopfText(plain) + " <" + address.toUtf8() + '>';
}

// Any result other than 0 makes curl give up the transfer with CURLE_ABORTED_BY_CALLBACK. Without
// a flag (null) the transfer simply goes on.
int Fortschritt(void *clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto *abbruch = static_cast<std::atomic<bool> *>(clientp);
    return abbruch && abbruch->load() ? 1 : 0;
}

bool IstRechnerName(const QString &host)
{
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$|^\\[[0-9A-Fa-f:.]+\\]$"));
    return host.size() <= 253 && form.match(host).hasMatch();
}

} // namespace

// Keeps its own copy of the settings, so later changes to the caller's object do not reach this
// sender.
TSmtpVersand::TSmtpVersand(const TMailEinstellungen &einstellungen) : m_einstellungen(einstellungen)
{
    GlobalInit();
}

QByteArray TSmtpVersand::KopfText(const QString &text)
{
    const QString plain = OhneZeilenumbruch(text);
    bool ascii = true;
    // Letters, digits and the characters an unquoted header phrase may hold.
    static const QString erlaubt = QStringLiteral(" !#$%&'*+-/=?^_`{|}~");
    for (const QChar c : plain) {
        // Dots, commas, quotes and brackets are missing from erlaubt because they have a meaning
        // in an address header; "Dr. Muster" is therefore encoded although it is ASCII.
        if (c.unicode() > 0x7e || (!c.isLetterOrNumber() && !erlaubt.contains(c))) {
            ascii = false;
            break;
        }
    }
    // A plain "=?" could be taken by the reader for the start of an encoded word, so such a text
    // is encoded as well.
    if (ascii && !plain.contains(QStringLiteral("=?")))
        return plain.toLatin1();
    // Encoded words of at most 75 characters (45 bytes of text each), split between whole characters.
    QByteArray result;
    QByteArray word;
    auto flush = [&] {
        if (word.isEmpty())
            return;
        // The line break followed by a blank folds the header. Readers drop the white space
        // between neighbouring encoded words, so the text joins up again without a gap.
        if (!result.isEmpty())
            result += "\r\n ";
        // 45 bytes become 60 base64 characters; with the 10 before and the 2 after them the word
        // has 72, within the limit of 75.
        result += "=?UTF-8?B?" + word.toBase64() + "?=";
        word.clear();
    };
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // A character outside the basic plane takes two QChars, which must be converted together;
        // half a pair has no UTF-8 form.
        const qsizetype n = plain[i].isHighSurrogate() && i + 1 < plain.size() ? 2 : 1;
        const QByteArray bytes = plain.mid(i, n).toUtf8();
        // With 44 bytes collected, a two-byte "ü" would make 46, so it starts the next word.
        if (word.size() + bytes.size() > 45)
            flush();
        word += bytes;
        i += n - 1;
    }
    flush();
    return result;
}

bool TSmtpVersand::Sende(const TMailNachricht &nachricht)
{
    LastError.clear();
    const TMailEinstellungen &e = m_einstellungen;
    // All checks come before any network use, so a refused mail costs no connection.
    const QString fehlt = e.Fehlt();
    if (!fehlt.isEmpty()) {
        LastError = fehlt;
        return false;
    }
    if (!IstRechnerName(e.Server)) {
        LastError = QStringLiteral("Der Mailserver \"%1\" ist kein gültiger Rechnername.").arg(e.Server);
        return false;
    }
    if (!IstMailAdresse(nachricht.An)) {
        LastError = QStringLiteral("\"%1\" ist keine gültige E-Mail-Adresse.").arg(nachricht.An);
        return false;
    }

    std::unique_ptr<CURL, TCurlDeleter> curl(curl_easy_init());
    if (!curl) {
        LastError = QStringLiteral("Der Mailversand konnte nicht vorbereitet werden.");
        return false;
    }
    CURL *c = curl.get();
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(e.Verschluesselung == TMailEinstellungen::Tls ? QStringLiteral("smtps")
                                                                                   : QStringLiteral("smtp"),
                                    e.Server)
                               .arg(e.WirksamerPort())
                               .toUtf8();
    const QByteArray benutzer = e.Benutzer.toUtf8();
    const QByteArray kennwort = e.Kennwort.toUtf8();
    const QByteArray zertifikate = e.ZertifikatDatei.toLocal8Bit();
    const QByteArray absender = '<' + e.AbsenderAdresse.toUtf8() + '>';
    const QByteArray empfaenger = '<' + nachricht.An.toUtf8() + '>';
    // Zeroed, so that it reads as empty when curl writes no message. curl keeps only the pointer
    // to it, as with the recipient and header lists, so these must live until the transfer is
    // over.
    char fehlerText[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Never in clear: STARTTLS is required, not just tried.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!zertifikate.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, zertifikate.constData());
    // Without a user no login is attempted, and a stored password is ignored.
    if (!benutzer.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, benutzer.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, kennwort.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, absender.constData());
    std::unique_ptr<curl_slist, TCurlDeleter> rcpt(curl_slist_append(nullptr, empfaenger.constData()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());
    // Keeps curl from using signals for timeouts, which would be unsafe with several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Connecting may take 30 seconds; ZeitLimit bounds the whole transfer including that.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, ZeitLimit);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fehlerText);
    // curl's progress reports are off by default; without this line Fortschritt would not be
    // called and Abbruch would have no effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Fortschritt);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, Abbruch);

    // The header lines; curl's MIME adds MIME-Version and the content type.
    const QString domain = e.AbsenderAdresse.section(QLatin1Char('@'), 1);
    const QByteArray kopf[] = {
        "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1(),
        "From: " + Adresse(e.AbsenderName, e.AbsenderAdresse),
        "To: " + Adresse(nachricht.AnName, nachricht.An),
        "Subject: " + KopfText(nachricht.Betreff),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' + domain.toUtf8() + '>',
    };
    curl_slist *headerList = nullptr;
    // curl copies each line into the list.
    for (const QByteArray &line : kopf)
        headerList = curl_slist_append(headerList, line.constData());
    std::unique_ptr<curl_slist, TCurlDeleter> headers(headerList);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, TCurlDeleter> mime(curl_mime_init(c));
    QString text = nachricht.Text;
    // Existing CRLF pairs are reduced first; otherwise the next step would turn them into CR CR
    // LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray textBytes = text.toUtf8();
    curl_mimepart *part = curl_mime_addpart(mime.get());
    curl_mime_data(part, textBytes.constData(), size_t(textBytes.size()));
    curl_mime_type(part, "text/plain; charset=UTF-8");
    // Carries umlauts as ASCII and breaks long lines, so the text also passes servers limited to 7
    // bits.
    curl_mime_encoder(part, "quoted-printable");
    QByteArray anhangName;
    if (!nachricht.Anhang.isEmpty()) {
        part = curl_mime_addpart(mime.get());
        // The size is given explicitly because a PDF may contain zero bytes.
        curl_mime_data(part, nachricht.Anhang.constData(), size_t(nachricht.Anhang.size()));
        curl_mime_type(part, "application/pdf");
        curl_mime_encoder(part, "base64");
        anhangName = OhneZeilenumbruch(nachricht.AnhangName).toUtf8();
        curl_mime_filename(part, anhangName.constData());
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK)
        return true;

    // Stays 0 when the server never answered.
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    const QString detail = QString::fromUtf8(fehlerText).trimmed();
    const QString server = QStringLiteral("%1:%2").arg(e.Server).arg(e.WirksamerPort());
    switch (result) {
    case CURLE_ABORTED_BY_CALLBACK:
        LastError = QStringLiteral("Abgebrochen.");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        LastError = QStringLiteral("Der Mailserver %1 wurde nicht gefunden.").arg(e.Server);
        break;
    case CURLE_COULDNT_CONNECT:
        LastError = QStringLiteral("Der Mailserver %1 ist nicht erreichbar.").arg(server);
        break;
    case CURLE_OPERATION_TIMEDOUT:
        LastError = QStringLiteral("Der Mailserver %1 antwortet nicht.").arg(server);
        break;
    case CURLE_LOGIN_DENIED:
        LastError = QStringLiteral("Der Mailserver hat die Anmeldung abgelehnt: Benutzer oder Kennwort stimmen nicht.");
        break;
    case CURLE_USE_SSL_FAILED:
        LastError = QStringLiteral("Der Mailserver %1 bietet keine verschlüsselte Verbindung (STARTTLS) an.").arg(server);
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        LastError = QStringLiteral("Die verschlüsselte Verbindung zum Mailserver %1 kam nicht zustande; sein Zertifikat "
                                   "wird nicht als vertrauenswürdig anerkannt (%2).")
                        .arg(server, detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail);
        break;
    default:
        // Recipient and sender refusals are told apart by the start of curl's error text, "RCPT
        // failed" or "MAIL failed". Should that wording change, the general message below is used.
        if (detail.startsWith(QStringLiteral("RCPT failed")))
            LastError = QStringLiteral("Der Mailserver hat die Adresse %1 abgelehnt (Antwort %2).").arg(nachricht.An).arg(code);
        else if (detail.startsWith(QStringLiteral("MAIL failed")))
            LastError = QStringLiteral("Der Mailserver hat den Absender %1 abgelehnt (Antwort %2).")
                            .arg(e.AbsenderAdresse)
                            .arg(code);
        else
            LastError = QStringLiteral("Die Mail an %1 wurde nicht gesendet: %2")
                            .arg(nachricht.An, detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : detail);
        break;
    }
    return false;
}
