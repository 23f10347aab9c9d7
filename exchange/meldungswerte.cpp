#include "exchange/meldungswerte.h"

#include "base/textfunctions.h"
#include "data/sqlitedatabase.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <map>

namespace MeldungsWerte {

bool Gleich(const QString &a, const QString &b)
{
    return TSQLiteDatabase::CompareGerman(a.trimmed(), b.trimmed()) == 0;
}

QString NormierteUeberschrift(const QString &heading)
{
    QString text = heading.toLower();
    text.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ü"), QStringLiteral("ue"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
    QString result;
    for (const QChar c : std::as_const(text)) {
        if (c.isLetterOrNumber())
            result += c;
    }
    return result;
}

QDate LeseDatum(const QString &text)
{
    const QString t = text.trimmed();
    static const QRegularExpression dayNumber(QStringLiteral("^\\d{1,6}(\\.0+)?$"));
    if (dayNumber.match(t).hasMatch()) {
        // Day 1 of a spreadsheet is 1 January 1900, counted with its leap day of 1900 that never was.
        // Smaller numbers are no birth date of a living cat (10000 is in 1927), and a year alone is no date.
        const int days = int(t.toDouble());
        return days >= 10000 ? QDate(1899, 12, 30).addDays(days) : QDate();
    }
    const QDate iso = QDate::fromString(t.left(10), Qt::ISODate);
    if (iso.isValid() && (t.size() == 10 || t.at(10) == QLatin1Char(' ') || t.at(10) == QLatin1Char('T')))
        return iso;
    try {
        return TextZuDatumZeit(t).date();
    } catch (const EConvertError &) {
        return {};
    }
}

QString LeseTag(const QString &text)
{
    const QString t = text.trimmed().toLower();
    static const QStringList yes = {QStringLiteral("j"),    QStringLiteral("ja"),   QStringLiteral("x"),
                                    QStringLiteral("y"),    QStringLiteral("yes"),  QStringLiteral("1"),
                                    QStringLiteral("wahr"), QStringLiteral("true"), QStringLiteral("✓")};
    static const QStringList no = {
        QStringLiteral("n"), QStringLiteral("nein"),   QStringLiteral("no"),    QStringLiteral("0"),
        QStringLiteral("-"), QStringLiteral("falsch"), QStringLiteral("false"), QString()};
    if (yes.contains(t))
        return QStringLiteral("J");
    if (no.contains(t))
        return QStringLiteral("N");
    return {};
}

QString LeseGeschlecht(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() == 1 && GeschlechtCodes.contains(t.at(0)))
        return t;
    for (int i = 1; i < GeschlechtTexte.size(); ++i) {
        if (Gleich(t, GeschlechtTexte.at(i)))
            return GeschlechtCodes.mid(i - 1, 1);
    }
    const QString n = NormierteUeberschrift(t);
    static const std::map<QString, QString> words = {
        {QStringLiteral("maennlich"), QStringLiteral("M")},
        {QStringLiteral("kater"), QStringLiteral("M")},
        {QStringLiteral("male"), QStringLiteral("M")},
        {QStringLiteral("weiblich"), QStringLiteral("W")},
        {QStringLiteral("kaetzin"), QStringLiteral("W")},
        {QStringLiteral("female"), QStringLiteral("W")},
        {QStringLiteral("maennlichkastriert"), QStringLiteral("m")},
        {QStringLiteral("kastrat"), QStringLiteral("m")},
        {QStringLiteral("maennlichkastrat"), QStringLiteral("m")},
        {QStringLiteral("neutermale"), QStringLiteral("m")},
        {QStringLiteral("weiblichkastriert"), QStringLiteral("w")},
        {QStringLiteral("weiblichkastrat"), QStringLiteral("w")},
        {QStringLiteral("kastratin"), QStringLiteral("w")},
        {QStringLiteral("neuterfemale"), QStringLiteral("w")},
        {QStringLiteral("wurf"), QStringLiteral("X")},
        {QStringLiteral("litter"), QStringLiteral("X")},
    };
    const auto found = words.find(n);
    return found == words.end() ? QString() : found->second;
}

bool LeseBetrag(const QString &text, double &amount)
{
    QString t = text.trimmed();
    t.remove(QStringLiteral("€")).remove(QStringLiteral("EUR"), Qt::CaseInsensitive);
    t = t.trimmed();
    if (t.isEmpty()) {
        amount = 0;
        return true;
    }
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    amount = t.toDouble(&ok);
    return ok && std::isfinite(amount) && amount >= 0 && amount < 1e7;
}

bool LeseAnzahl(const QString &text, int &count)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        count = 0;
        return true;
    }
    bool ok = false;
    count = t.toInt(&ok);
    return ok && count >= 0 && count < 1000;
}

int Laenge(const QString &field)
{
    static const QHash<QString, int> widths = {
        {QStringLiteral("Anrede"), 30},
        {QStringLiteral("Vorname"), 50},
        {QStringLiteral("Nachname"), 50},
        {QStringLiteral("Strasse"), 80},
        {QStringLiteral("Hausnummer"), 10},
        {QStringLiteral("PLZ"), 10},
        {QStringLiteral("Ort"), 50},
        {QStringLiteral("Land"), 50},
        {QStringLiteral("Tel"), 30},
        {QStringLiteral("Fax"), 30},
        {QStringLiteral("email"), 80},
        {QStringLiteral("Verein"), 80},
        {QStringLiteral("TierName"), 80},
        {QStringLiteral("Titel"), 80},
        {QStringLiteral("Rasse"), 80},
        {QStringLiteral("FellFarbe"), 80},
        {QStringLiteral("Augenfarbe"), 50},
        {QStringLiteral("Zuechter"), 80},
        {QStringLiteral("ZuchtBuchNummer"), 50},
        {QStringLiteral("Chipnummer"), 50},
        {QStringLiteral("Vater"), 120},
        {QStringLiteral("Mutter"), 120},
        {QStringLiteral("KaefigNrSa"), 10},
        {QStringLiteral("KaefigNrSo"), 10},
    };
    return widths.value(field, 0);
}

} // namespace MeldungsWerte
