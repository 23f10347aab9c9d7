#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

/**
 * The command behind mivo-render: renders one document of a show from a
 * database file and a templates folder into PNG pages (at the preview's
 * resolution) or a PDF file, with the same engine the program's preview
 * and printing use.
 *
 *   mivo-render --db FILE --templates DIR --document katalog --show ID --day 0 --out katalog.pdf
 *   mivo-render ... --document meld --exhibitor ID --out meld.png   (writes meld-1.png, meld-2.png, ...)
 *   mivo-render ... --document urkunde --tiermeldung ID --klasse TEXT [--bewertung TEXT] --out urkunde.pdf
 *   mivo-render ... --document alle [--taek ja] --out alle.pdf   (every exhibitor's confirmation in one file)
 *   mivo-render --db FILE --document tabelle --show ID --out tiere.xlsx   (the exhibited-cats table)
 */
class TRenderTool
{
public:
    /** Exit codes of Run. */
    enum { Ok = 0, Failed = 1, BadArguments = 2 };

    /** Messages go to err, the list of written files to out. */
    TRenderTool(QTextStream &out, QTextStream &err) : m_out(out), m_err(err) {}

    /** Runs the command for the arguments (without the program name); returns the exit code. */
    int Run(const QStringList &arguments);

    /** The usage text shown with argument errors. */
    static QString Usage();

private:
    int Render();
    bool ParseArguments(const QStringList &arguments);
    bool Fail(const QString &message);

    QTextStream &m_out;
    QTextStream &m_err;

    QString m_db;
    QString m_connect; // ODBC connect text, in place of m_db
    QString m_templates;
    QString m_document;
    QString m_outPath;
    int m_show = -1;
    int m_day = -1;
    int m_exhibitor = -1;
    int m_tierMeldung = -1;
    QString m_klasse;
    QString m_bewertung;
    bool m_taek = false;
    QStringList m_given;
};
