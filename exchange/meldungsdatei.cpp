/*
 * Reads a table of registrations from a text file with separators or from an .xlsx workbook into
 * headings, rows and the line number of each row. Lesen picks the reader by suffix; LeseCsv and
 * LeseXlsx each build a raw table with a parallel list of line numbers. Both end in Abschliessen,
 * which drops empty rows, takes the first one left as the headings and checks the others against
 * it. Problems go through Fehler, which leaves a message and no rows, so a caller gets the whole
 * table or nothing. Cells with formulas are refused, as nothing is calculated here.
 */
#include "exchange/meldungsdatei.h"

#include "base/textfunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <unzip.h>

namespace {

/** The line (from 1) in which the byte at position lies. */
int LineOf(const QByteArray &bytes, qsizetype position)
{
    return int(bytes.left(position).count('\n')) + 1;
}

/** Position of the first complete UTF-8 sequence of two to four bytes, or -1. */
qsizetype FirstUtf8Sequence(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char lead = data[i];
        int following = 0;
        // C0 and C1 could only begin overlong forms, and F5 and above would go past U+10FFFF, so
        // they are no lead bytes. The UTF-8 pair C3 BC for 'ü' needs one following byte, while the
        // single Windows-1252 byte FC falls into none of the ranges.
        if (lead >= 0xC2 && lead <= 0xDF)
            following = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            following = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            following = 3;
        // The last following byte has the index i + following, so a sequence cut off by the end of
        // the data is passed over and nothing behind the array is read.
        if (following == 0 || i + following >= size)
            continue;
        bool complete = true;
        for (int k = 1; k <= following; ++k)
            complete = complete && (data[i + k] & 0xC0) == 0x80;
        if (complete)
            return i;
    }
    return -1;
}

/** Position of the first byte that is not valid UTF-8. */
qsizetype FirstInvalidUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Decoding growing prefixes would be slow; decoding line by line finds the line soon enough.
        const qsizetype end = bytes.indexOf('\n', i);
        // A UTF-8 letter of several bytes contains no line feed byte, so cutting after line feeds
        // splits no letter. The position returned is the start of the faulty piece, which is all
        // that LineOf needs.
        const qsizetype stop = end < 0 ? bytes.size() : end + 1;
        utf8.resetState();
        // The decoder works when its result is taken as a text.
        const QString decoded = utf8.decode(QByteArrayView(bytes).sliced(i, stop - i));
        if (utf8.hasError())
            return i;
        // The loop adds 1, so the next piece begins directly after the line feed.
        i = stop - 1;
    }
    return -1;
}

// Takes the character that occurs most often; on a tie the semicolon goes before the tab and the
// tab before the comma. The headings Name;Ort, Land;Rasse hold two semicolons and one comma, so
// the semicolon is chosen. With none of the three, as in a file of a single column, the result is
// the semicolon too.
QChar FindSeparator(const QString &text)
{
    // Counted in the heading line only, outside quotes.
    int semicolons = 0, commas = 0, tabs = 0;
    // A doubled quote inside a quoted heading switches this off and on again, so the state behind
    // it is still right.
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char(','))
            ++commas;
        else if (c == QLatin1Char('\t'))
            ++tabs;
    }
    if (semicolons >= commas && semicolons >= tabs && semicolons > 0)
        return QLatin1Char(';');
    if (tabs >= commas && tabs > 0)
        return QLatin1Char('\t');
    return commas > 0 ? QLatin1Char(',') : QLatin1Char(';');
}

/**
 * A workbook opened with zlib's minizip. (QuaZip is not used: it exports minizip's function names with
 * different arguments, and libxlsxwriter, which writes the exhibited-cats workbook in the same program, would call
 * into it and crash.)
 */
class TZipArchiv
{
public:
    // unzOpen64 returns null when the file cannot be opened or is no zip archive. IsOpen has to be
    // asked before Has or Read, which use the handle without testing it.
    explicit TZipArchiv(const QString &fileName) : m_file(unzOpen64(QFile::encodeName(fileName).constData())) {}
    ~TZipArchiv()
    {
        if (m_file)
            unzClose(m_file);
    }
    // A copy would close the same handle a second time.
    TZipArchiv(const TZipArchiv &) = delete;
    TZipArchiv &operator=(const TZipArchiv &) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    // On success this also makes the entry the archive's current one, which Read relies on for the
    // calls that follow. The 1 asks for an exact match of upper and lower case.
    bool Has(const QString &name) const { return unzLocateFile(m_file, name.toUtf8().constData(), 1) == UNZ_OK; }

    /** Reads an entry whole, refusing one that unpacks to more than five times the file limit. */
    bool Read(const QString &name, QByteArray &content, QString &error) const
    {
        const qint64 limit = 5 * TMeldungsDatei::GroesstesDatei;
        content.clear();
        if (!Has(name)) {
            error = QStringLiteral("Die Arbeitsmappe ist unvollständig: \"%1\" fehlt.").arg(name);
            return false;
        }
        // The size comes from the archive's directory, so an entry that is too large is refused
        // before anything is unpacked.
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.uncompressed_size > quint64(limit)) {
            error = QStringLiteral("Die Arbeitsmappe ist zu groß.");
            return false;
        }
        if (unzOpenCurrentFile(m_file) != UNZ_OK) {
            error = QStringLiteral("Die Arbeitsmappe kann nicht gelesen werden (\"%1\").").arg(name);
            return false;
        }
        char buffer[65536];
        int got = 0;
        // The size in the directory need not match the data, so the bytes really unpacked are
        // limited as well. The loop stops at most one buffer past the limit, and the test after it
        // then refuses the entry.
        while ((got = unzReadCurrentFile(m_file, buffer, sizeof buffer)) > 0 && content.size() <= limit)
            content.append(buffer, got);
        // Closing checks the entry's checksum.
        const int closed = unzCloseCurrentFile(m_file);
        if (got < 0 || closed != UNZ_OK || content.size() > limit) {
            error = QStringLiteral("Die Arbeitsmappe ist beschädigt (\"%1\").").arg(name);
            return false;
        }
        return true;
    }

private:
    unzFile m_file;
};

/** The column index from 0 of a cell reference such as "AB12"; -1 when it names none. */
int ColumnOfReference(QStringView reference)
{
    // The letters are digits to the base 26 that run from A = 1 to Z = 26, without a zero. For
    // AB12, A gives 1, B gives 1 * 26 + 2 = 28, and the index from 0 is 27. The first character
    // that is no letter ends the loop. A fourth letter is refused, which also keeps the number
    // small enough for an int.
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        column = column * 26 + (u - 'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

// Skips the letters and reads the rest as a number, so AB12 gives 12. A reference without a
// number, or with more letters behind it, gives -1.
int RowOfReference(QStringView reference)
{
    qsizetype i = 0;
    while (i < reference.size() && reference.at(i).isLetter())
        ++i;
    bool ok = false;
    const int row = reference.mid(i).toInt(&ok);
    return ok ? row : -1;
}

/** A number cell as the workbook holds it, without an exponent for whole numbers (long chip numbers). */
QString NumberText(const QString &value)
{
    // A number without an exponent keeps its digits as they stand and is not rounded by a detour
    // through double.
    if (!value.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return value;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // 2.76098100123456E+14 becomes 276098100123456, while 1.5E-6 is no whole number and comes back
    // unchanged.
    if (ok && std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e17)
        return QString::number(number, 'f', 0);
    return value;
}

/** All text of the <t> elements below the current element (a shared or inline string, rich text runs too). */
QString ReadStringItem(QXmlStreamReader &xml)
{
    QString text;
    // The element the reader stands on, si or is, is also the one whose end finishes the text.
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // A phonetic run (rPh) tells how the text is pronounced and has t elements of its own;
            // the counter keeps them out of the result.
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

} // namespace

// The reverse of ColumnOfReference. Index 27 gives n = 28: 27 % 26 = 1 is B, then n = 27 / 26 = 1
// puts A in front, so the name is AB. Taking 1 off in both places is what keeps index 25 a single
// Z.
QString SpaltenName(int index)
{
    QString name;
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// The result is false so that a reader can stop with return Fehler(...). Rows collected before the
// problem are thrown away, as half a table could be mistaken for a whole one.
bool TMeldungsDatei::Fehler(const QString &text)
{
    LastError = text;
    Ueberschriften.clear();
    Zeilen.clear();
    ZeilenNummern.clear();
    return false;
}

bool TMeldungsDatei::Lesen(const QString &fileName)
{
    LastError.clear();
    const QFileInfo info(fileName);
    if (!info.isFile())
        return Fehler(QStringLiteral("Die Datei \"%1\" gibt es nicht.").arg(fileName));
    if (info.size() > GroesstesDatei)
        return Fehler(QStringLiteral("Die Datei \"%1\" ist zu groß (%2 MB); eingelesen werden Dateien bis 10 MB.")
                          .arg(info.fileName())
                          .arg(info.size() / (1024 * 1024)));
    // The suffix alone decides, in capitals or not; a file with another suffix is read as text.
    if (info.suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return LeseXlsx(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Fehler(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(info.fileName(), file.errorString()));
    // Asks for one byte more than the limit, so that a file that has grown since the size test is
    // refused by LeseCsv instead of being cut off unnoticed.
    return LeseCsv(file.read(GroesstesDatei + 1));
}

// Goes through the text once and is either outside quotes, inside them (quoted) or behind a closed
// quote (wasQuoted). With the semicolon as separator, the line "a;""b""";c gives the two fields
// a;"b" and c.
bool TMeldungsDatei::LeseCsv(const QByteArray &bytes)
{
    LastError.clear();
    if (bytes.size() > GroesstesDatei)
        return Fehler(QStringLiteral("Die Datei ist zu groß; eingelesen werden Dateien bis 10 MB."));
    if (bytes.trimmed().isEmpty())
        return Fehler(QStringLiteral("Die Datei ist leer."));
    // A file with UTF-8 letters in it, or one that says it is UTF-8, must be UTF-8 throughout: a broken letter
    // would otherwise be read as two Windows-1252 letters and end up in the database.
    const qsizetype invalid = FirstInvalidUtf8(bytes);
    if (invalid >= 0 && (bytes.startsWith("\xEF\xBB\xBF") || FirstUtf8Sequence(bytes) >= 0))
        return Fehler(QStringLiteral("Zeile %1: Die Datei enthält ungültige UTF-8-Zeichen. Bitte speichern Sie "
                                     "sie als UTF-8 oder Windows-1252 (ANSI).")
                          .arg(LineOf(bytes, invalid)));
    // Plain ASCII has no invalid byte and is therefore called UTF-8. A file with the single byte
    // FC for 'ü' and no complete UTF-8 sequence is called Windows-1252.
    Kodierung = invalid >= 0 ? QStringLiteral("Windows-1252") : QStringLiteral("UTF-8");
    const QString text = TextVonDatei(bytes);
    if (text.contains(QChar(0)))
        return Fehler(QStringLiteral("Die Datei ist keine Textdatei."));
    Trenner = FindSeparator(text);

    QList<QStringList> table;
    QList<int> lines;
    QStringList record;
    QString field;
    int line = 1;
    int recordLine = 1;
    bool quoted = false;
    bool wasQuoted = false; // the current field was quoted and its quote is closed
    int quoteLine = 0;
    auto endField = [&] {
        record << field;
        field.clear();
        // Without this reset the next field could neither begin with a quote nor take any text.
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        table << record;
        lines << recordLine;
        record.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Two quotes stand for one character of the text. The second is skipped here, as
                // it would otherwise close the field.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            // Separators and line ends inside quotes belong to the text and must not reach the
            // tests below.
            continue;
        }
        if (c == Trenner) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A carriage return with a line feed behind it is one line end; either of them alone
            // counts as one too.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            ++line;
            recordLine = line;
        } else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            // A quote opens a quoted field only at the start of the field. Behind other
            // characters, as in 12" Korb, it is kept as text by the last branch.
            quoted = true;
            quoteLine = line;
        } else if (wasQuoted) {
            // Blanks between a closing quote and the separator are dropped. Other text there is
            // refused, because it would be unclear what belongs to the field.
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
                continue;
            return Fehler(QStringLiteral("Zeile %1: Nach einem Anführungszeichen folgt Text vor dem Trennzeichen "
                                         "\"%2\".")
                              .arg(line)
                              .arg(Trenner == QLatin1Char('\t') ? QStringLiteral("Tab") : QString(Trenner)));
        } else {
            field += c;
        }
    }
    if (quoted)
        return Fehler(QStringLiteral("Zeile %1: Ein Anführungszeichen wird nicht geschlossen.").arg(quoteLine));
    // The last line may lack its line end. wasQuoted covers a file that ends in an empty quoted
    // field; after a proper line end none of the three holds, so no extra record is added.
    if (!field.isEmpty() || !record.isEmpty() || wasQuoted)
        endRecord();
    return Abschliessen(std::move(table), lines);
}

// table and lines run in parallel: lines[i] is the line number of table[i]. kept holds indexes
// into both, so leaving out empty rows does not shift the numbers in the messages.
bool TMeldungsDatei::Abschliessen(QList<QStringList> table, const QList<int> &lines)
{
    Ueberschriften.clear();
    Zeilen.clear();
    ZeilenNummern.clear();
    // Blank lines and rows of empty cells (a spreadsheet writes those below its data) carry nothing.
    QList<int> kept;
    for (int i = 0; i < table.size(); ++i) {
        bool empty = true;
        for (const QString &cell : std::as_const(table[i]))
            empty = empty && cell.trimmed().isEmpty();
        if (!empty)
            kept << i;
    }
    if (kept.isEmpty())
        return Fehler(QStringLiteral("Die Datei ist leer."));
    for (const QString &heading : std::as_const(table[kept.first()]))
        Ueberschriften << heading.trimmed();
    // The headings Name;Ort; count as two fields. An empty heading between others stays and counts
    // as a field.
    while (!Ueberschriften.isEmpty() && Ueberschriften.last().isEmpty())
        Ueberschriften.removeLast();
    if (kept.size() == 1)
        return Fehler(QStringLiteral("Die Datei enthält nur die Überschriften und keine Meldungen."));
    const qsizetype width = Ueberschriften.size();
    for (int k = 1; k < kept.size(); ++k) {
        QStringList row = table[kept[k]];
        // Empty cells beyond the headings (a separator at the end of the line) are no further field.
        while (row.size() > width && row.last().trimmed().isEmpty())
            row.removeLast();
        // With two headings, Minka;Bonn; has been cut to two cells and is accepted, while Minka
        // alone is refused. Short rows are not filled up, since a lost separator may have moved
        // the values into the wrong columns.
        if (row.size() != width)
            return Fehler(QStringLiteral("Zeile %1: %2 Felder, die Überschriften haben %3. Bitte prüfen Sie "
                                         "Trennzeichen und Anführungszeichen.")
                              .arg(lines[kept[k]])
                              .arg(row.size())
                              .arg(width));
        for (int c = 0; c < row.size(); ++c) {
            // Trimmed before the formula test, so that a formula behind blanks is found as well. A
            // lone equals sign passes as text.
            row[c] = row[c].trimmed();
            // A cell that a spreadsheet would calculate is not taken as text (nor calculated here).
            if (row[c].startsWith(QLatin1Char('=')) && row[c].size() > 1)
                return Fehler(QStringLiteral("Zeile %1, Spalte %2: Die Zelle enthält eine Formel. Bitte speichern "
                                             "Sie die Datei mit Werten statt Formeln.")
                                  .arg(lines[kept[k]])
                                  .arg(SpaltenName(c)));
        }
        // Both lists grow together, so that ZeilenNummern[i] belongs to Zeilen[i].
        Zeilen << row;
        ZeilenNummern << lines[kept[k]];
    }
    return true;
}

// Follows the links inside the workbook: workbook.xml names the sheet by a relation id,
// workbook.xml.rels turns the id into a path, and text cells point by number into
// sharedStrings.xml, which is therefore read before the sheet. The cells become the same kind of
// raw table that LeseCsv builds.
bool TMeldungsDatei::LeseXlsx(const QString &fileName)
{
    LastError.clear();
    // A workbook has neither a separator nor a text encoding to report, and the values of a text
    // file read earlier must not remain.
    Trenner = QChar();
    Kodierung.clear();
    const TZipArchiv zip(fileName);
    if (!zip.IsOpen())
        return Fehler(QStringLiteral("Die Datei \"%1\" ist keine Excel-Arbeitsmappe (.xlsx).")
                          .arg(QFileInfo(fileName).fileName()));
    QString error;
    QByteArray content;

    // The first sheet of the workbook and the file that holds it.
    if (!zip.Read(QStringLiteral("xl/workbook.xml"), content, error))
        return Fehler(error);
    QString relation;
    {
        QXmlStreamReader xml(content);
        while (!xml.atEnd() && relation.isEmpty()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("sheet")) {
                for (const QXmlStreamAttribute &a : xml.attributes()) {
                    // r:id is the link into workbook.xml.rels; the sheetId of the same element is
                    // a different number.
                    if (a.name() == QLatin1String("id") && a.prefix() == QLatin1String("r"))
                        relation = a.value().toString();
                }
            }
        }
        if (relation.isEmpty())
            return Fehler(QStringLiteral("Die Arbeitsmappe enthält kein Tabellenblatt."));
    }
    QString sheetPath;
    if (!zip.Read(QStringLiteral("xl/_rels/workbook.xml.rels"), content, error))
        return Fehler(error);
    {
        QXmlStreamReader xml(content);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship") &&
                xml.attributes().value(QLatin1String("Id")) == relation) {
                const QString target = xml.attributes().value(QLatin1String("Target")).toString();
                // A target with a leading slash counts from the root of the archive, any other
                // from the folder xl: worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
                sheetPath = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
                break;
            }
        }
        if (sheetPath.isEmpty())
            return Fehler(QStringLiteral("Die Arbeitsmappe ist unvollständig: das erste Tabellenblatt fehlt."));
    }

    QStringList shared;
    // This entry is optional: a workbook without shared texts may lack it.
    if (zip.Has(QStringLiteral("xl/sharedStrings.xml"))) {
        if (!zip.Read(QStringLiteral("xl/sharedStrings.xml"), content, error))
            return Fehler(error);
        QXmlStreamReader xml(content);
        while (!xml.atEnd()) {
            // Each si element adds one entry, even when its text is empty, because cells refer to
            // the entries by position.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                shared << ReadStringItem(xml);
        }
        if (xml.hasError())
            return Fehler(QStringLiteral("Die Arbeitsmappe ist beschädigt (Texte): %1").arg(xml.errorString()));
    }

    if (!zip.Read(sheetPath, content, error))
        return Fehler(error);
    QList<QStringList> table;
    QList<int> lines;
    QXmlStreamReader xml(content);
    int rowNumber = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            // The format lets a row leave out its number; it then follows the row before it.
            rowNumber = ok ? r : rowNumber + 1;
            if (rowNumber > 1000000)
                return Fehler(QStringLiteral("Die Arbeitsmappe ist beschädigt (Zeilennummer)."));
            // Rows left out by the workbook are empty rows; only their line numbers count.
            table << QStringList();
            lines << rowNumber;
            continue;
        }
        if (xml.name() != QLatin1String("c") || table.isEmpty())
            continue;
        const QString reference = xml.attributes().value(QLatin1String("r")).toString();
        const QString type = xml.attributes().value(QLatin1String("t")).toString();
        // A cell without a reference comes right after the last cell stored in its row.
        int column = reference.isEmpty() ? int(table.last().size()) : ColumnOfReference(reference);
        // 16383 is the index of XFD, the last column of an .xlsx sheet; three letters alone could
        // reach further, up to ZZZ. The limit also bounds the filling of the row below. The row in
        // the reference has to agree with the row element, or messages would name the wrong line.
        if (column < 0 || column > 16383 || (!reference.isEmpty() && RowOfReference(reference) != rowNumber))
            return Fehler(QStringLiteral("Die Arbeitsmappe ist beschädigt (Zelle \"%1\").").arg(reference));
        QString value;
        bool formula = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("f"))
                formula = true;
            else if (xml.name() == QLatin1String("v"))
                value = xml.readElementText();
            else if (xml.name() == QLatin1String("is"))
                value = ReadStringItem(xml);
        }
        // Refused even when the workbook stores the last result in v beside the formula.
        if (formula)
            return Fehler(QStringLiteral("Zeile %1, Spalte %2: Die Zelle enthält eine Formel. Bitte speichern Sie "
                                         "die Datei mit Werten statt Formeln.")
                              .arg(rowNumber)
                              .arg(SpaltenName(column)));
        // What v holds depends on the type: for s an index into the shared texts, for b 0 or 1,
        // for e an error such as #DIV/0!. Types such as str and inlineStr already have their text
        // in value and pass through unchanged.
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= shared.size())
                return Fehler(QStringLiteral("Die Arbeitsmappe ist beschädigt (Zelle %1).").arg(reference));
            value = shared.at(index);
        } else if (type == QLatin1String("b")) {
            value = value == QLatin1String("1") ? QStringLiteral("ja") : QStringLiteral("nein");
        } else if (type == QLatin1String("e")) {
            return Fehler(QStringLiteral("Zeile %1, Spalte %2: Die Zelle enthält einen Fehlerwert (%3).")
                              .arg(rowNumber)
                              .arg(SpaltenName(column))
                              .arg(value));
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            value = NumberText(value);
        }
        QStringList &row = table.last();
        // A sheet may leave out empty cells. If C5 is the first cell of its row, two empty cells
        // go in before it, so that the value gets index 2.
        while (row.size() <= column)
            row << QString();
        row[column] = value;
    }
    // The loop also ends at a fault in the XML, so without this test a damaged sheet would pass as
    // a shorter one.
    if (xml.hasError())
        return Fehler(QStringLiteral("Die Arbeitsmappe ist beschädigt: %1").arg(xml.errorString()));
    // Every row as wide as the widest, so that the headings decide which cells are fields.
    qsizetype width = 0;
    for (const QStringList &row : std::as_const(table))
        width = std::max(width, row.size());
    for (QStringList &row : table) {
        while (row.size() < width)
            row << QString();
    }
    // A workbook has no field count: cells beyond the last heading must be empty.
    if (!table.isEmpty()) {
        // Starts at the full width and shrinks to the last heading that is not empty. With
        // headings in A to C and a widest row of five cells it ends at 3: a value in D7 is
        // reported, while blank cells in D and E are cut off. Equal row widths are what keep the
        // at() calls here within range.
        qsizetype headingWidth = width;
        // Looks for the first row that is not empty, the headings, and stops after handling it.
        // Empty rows above it stay in the table for Abschliessen to drop.
        for (int k = 0; k < table.size(); ++k) {
            bool empty = true;
            for (const QString &cell : std::as_const(table[k]))
                empty = empty && cell.trimmed().isEmpty();
            if (empty)
                continue;
            while (headingWidth > 0 && table[k].at(headingWidth - 1).trimmed().isEmpty())
                --headingWidth;
            for (int j = k + 1; j < table.size(); ++j) {
                for (qsizetype c = headingWidth; c < width; ++c) {
                    if (!table[j].at(c).trimmed().isEmpty())
                        return Fehler(QStringLiteral("Zeile %1, Spalte %2: Wert ohne Überschrift.")
                                          .arg(lines[j])
                                          .arg(SpaltenName(int(c))));
                }
                table[j] = table[j].mid(0, headingWidth);
            }
            table[k] = table[k].mid(0, headingWidth);
            break;
        }
    }
    return Abschliessen(std::move(table), lines);
}
