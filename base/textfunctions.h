#pragma once
/**
 * Shared text and date functions of the program. Dates are always written
 * and read with German conventions (dd.MM.yyyy, HH:mm:ss), whatever the
 * machine's locale is.
 */

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>

/** Raised when a text cannot be converted into a date or a number. */
class EConvertError : public std::exception
{
public:
    explicit EConvertError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    /** The German message, e.g. "'31.02.2009' ist kein gültiges Datum". */
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

/** The code letters of a cat's sex, in the order of GeschlechtTexte. */
inline const QString GeschlechtCodes = QStringLiteral("MmWwX");

/** The texts of the sexes, numbered 1 to 5 in the order of GeschlechtCodes (index 0 is unused). */
extern const QStringList GeschlechtTexte;

/**
 * The text of a settings file or template written by any editor: bytes that
 * are valid UTF-8 are read as UTF-8 (a leading byte-order mark is dropped),
 * anything else as Windows-1252.
 */
QString TextVonDatei(const QByteArray &bytes);

/** The text for a sex code, or an empty text for an unknown or empty code. */
QString GeschlechtText(const QString &code);

/** Removes one trailing separator ("\" or "/"); other texts come back unchanged. */
QString OhneBackslash(const QString &text);

/** Replaces every occurrence of oldText by newText, case-sensitive, left to right, never rescanning inserted text. */
QString ErsetzeAlle(const QString &text, const QString &oldText, const QString &newText);

/** "DD.MM.YYYY HH:NN:SS". */
QString DatumZeitText(const QDateTime &value);

/** "DD.MM.YYYY" of the date part. */
QString DatumText(const QDateTime &value);
QString DatumText(const QDate &value);

/**
 * A date and time of day as a wall-clock value, tied to no time zone: stored
 * times are read and written as they stand, so no hour is skipped or doubled
 * by a summer-time change of the machine's zone.
 */
QDateTime WandUhrZeit(const QDate &date, const QTime &time = QTime(0, 0));
/**
 * Reads text in the given QDateTime format (for example "yyyy-MM-dd HH:mm:ss")
 * as a wall-clock value; invalid when the text does not match.
 */
QDateTime WandUhrZeitAusText(const QString &text, const QString &format);
/**
 * The parts year, month, day, hour, minute, second of a date in the form the database stores it,
 * "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" (in UTF-8 or Latin-1); false for any other text and for a
 * day or time that does not exist.
 */
bool StoredDateParts(QByteArrayView text, int (&parts)[6]);
/**
 * The stored form of a date and time, "yyyy-MM-dd HH:mm:ss", with ".zzz"
 * when it has milliseconds; written without a format parser, for a backup or
 * a restore writes one for nearly every row.
 */
QString SpeicherText(const QDateTime &value);
/**
 * Reads a date, optionally followed by a time, with German conventions.
 * Throws EConvertError("'%s' ist keine gültige Datums- und Uhrzeitangabe").
 */
QDateTime TextZuDatumZeit(const QString &text);

/** Reads a date with German conventions. Throws EConvertError("'%s' ist kein gültiges Datum"). */
QDate TextZuDatum(const QString &text);

/** The part of text from position (1-based) to its end; empty beyond the end. */
QString TextAb(const QString &text, int position);

/** 1-based position of the last occurrence of c in text, or -1. */
int LetztePos(QChar c, const QString &text);

/** Program name derived from a program file path: file name without folder and extension, upper case. */
QString ProgrammNameVon(const QString &programFilePath);

/** The name of the running program file without folder and extension, in upper case ("MIVO"). */
QString ProgrammName();
