#pragma once

#include <QKeySequence>
#include <QString>
#include <memory>
#include <vector>

class TAusStellung;
class TPrintData;

/** What a document's data source is made from, besides the show. */
struct TDocumentArguments
{
    /** The catalogue's day: 0 Saturday, 1 Sunday. */
    int Tag = -1;
    int AusstellerID = -1;
    int TierMeldungID = -1;
    /** The certificate's class and judgement (lines separated by CR LF). */
    QString Klasse;
    QString Bewertung;
    /** The bulk confirmations with the veterinary control lists. */
    bool MitEinlasskontrolle = false;
};

/** How a document is made. */
enum class TDocumentKind {
    /** One template filled from one data source. */
    PrintData,
    /** Every exhibitor's confirmation, and on request control list, bound into one book (TSammeldruck). */
    Book,
    /** The exhibited-cats workbook: no template, no print data. */
    Table,
};

/** Where the main window offers a document. */
enum class TDocumentPlace {
    /** The main menu's "Extras", while a show is open. */
    ExtrasMenu,
    /** The grid's context menu, for the current row. */
    RowMenu,
    /** A button below the grid. */
    Button,
};

/** What a document asks for before it is made; the main window asks the user, mivo-render takes options. */
enum TDocumentNeed {
    NeedsShowOnly = 0,
    /** The catalogue's day (mivo-render --day). */
    NeedsTag = 1,
    /** The exhibitor of the current row (--exhibitor). */
    NeedsAussteller = 2,
    /** The cat of the current row with class and judgement from the certificate dialog (--tiermeldung, --klasse,
       --bewertung). */
    NeedsTierMeldung = 4,
    /** Whether the control lists come along (--taek, optional). */
    NeedsEinlasskontrolle = 8,
};

/**
 * One document of the program: its name on mivo-render's command line, its
 * template, its data source and where the main window offers it. Adding a
 * document takes one entry here, its data source and its template.
 */
struct TDocumentEntry
{
    /** The name mivo-render's --document takes. */
    QString Name;
    /** The template file in the templates folder ("MELD.PLX"); empty for a book and the table. */
    QString Template;
    TDocumentKind Kind = TDocumentKind::PrintData;
    /** TDocumentNeed flags. */
    int Needs = NeedsShowOnly;
    /** Printing it notes the confirmation as printed: of the exhibitor, or with none of every exhibitor. */
    bool MarksConfirmationPrinted = false;

    TDocumentPlace Place = TDocumentPlace::RowMenu;
    /** Its position among the documents of its place, from 0. */
    int Position = 0;
    /** The menu or button caption, with its accelerator. */
    QString Caption;
    /** The object name of the action or button. */
    QString ObjectName;
    QKeySequence Shortcut;
    /** The letter a button's picture underlines. */
    QString HotKey;

    /** Makes the data source of a PrintData document; nullptr for the others. */
    std::unique_ptr<TPrintData> (*MakeData)(TAusStellung *ausstellung, const TDocumentArguments &arguments) = nullptr;

    bool Has(TDocumentNeed need) const { return (Needs & need) != 0; }
};

/** Every document, in the order mivo-render lists them. */
const std::vector<TDocumentEntry> &DocumentRegistry();

/** The document of that mivo-render name, or nullptr. */
const TDocumentEntry *FindDocument(const QString &name);

/** The documents the main window offers in place, in their order there. */
std::vector<const TDocumentEntry *> DocumentsAt(TDocumentPlace place);
