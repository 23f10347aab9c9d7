/*
 * Holds the table of documents the program can make and answers queries on it by name or by place.
 * MakeRegistry fills the entries in listing order, and DocumentRegistry builds them once and
 * shares them. FindDocument and DocumentsAt hand out pointers into that shared table, so callers
 * must not delete them. An entry's MakeData turns the collected arguments into the data source for
 * its template.
 */
#include "documents/documentregistry.h"

#include "documents/katalogprintdata.h"
#include "documents/meldprintdata.h"
#include "documents/pruefbericht.h"
#include "documents/taekprintdata.h"
#include "documents/urkundeprintdata.h"

#include <algorithm>

namespace {

std::vector<TDocumentEntry> MakeRegistry()
{
    std::vector<TDocumentEntry> documents;

    TDocumentEntry katalog;
    katalog.Name = QStringLiteral("katalog");
    katalog.Template = QStringLiteral("KATALOG.PLX");
    // Names the argument to be collected before MakeData is called. Here that is the day, which
    // the function below reads from args.Tag.
    katalog.Needs = NeedsTag;
    katalog.Place = TDocumentPlace::Button;
    katalog.Position = 1;
    katalog.Caption = QStringLiteral("&Katalog ausgestellter Tiere ...");
    katalog.ObjectName = QStringLiteral("btn_Katalog");
    katalog.HotKey = QStringLiteral("K");
    // MakeData is a plain function pointer, so the lambda must not capture anything and takes all
    // it needs from its parameters. The written return type is required too: without it the lambda
    // would return a pointer to the derived class and would not fit the field.
    katalog.MakeData = [](TAusStellung *a, const TDocumentArguments &args) -> std::unique_ptr<TPrintData> {
        return std::make_unique<TKatalogPrintData>(a, args.Tag);
    };
    documents.push_back(katalog);

    TDocumentEntry urkunde;
    urkunde.Name = QStringLiteral("urkunde");
    urkunde.Template = QStringLiteral("URKUNDE.PLX");
    urkunde.Needs = NeedsTierMeldung;
    urkunde.Place = TDocumentPlace::RowMenu;
    // Positions count within one place and are independent of the order of insertion. This entry
    // is added before "meld" and "taek" but follows them in the row menu, with 2 against 0 and 1.
    urkunde.Position = 2;
    urkunde.Caption = QStringLiteral("&Urkunde drucken");
    urkunde.ObjectName = QStringLiteral("Urkundedrucken1");
    urkunde.Shortcut = QKeySequence(Qt::CTRL | Qt::Key_U);
    // Uses three arguments: the registration's key, and the class and judgement that belong to it.
    // NeedsTierMeldung stands for all three together.
    urkunde.MakeData = [](TAusStellung *a, const TDocumentArguments &args) -> std::unique_ptr<TPrintData> {
        return std::make_unique<TUrkundePrintData>(a, args.TierMeldungID, args.Klasse, args.Bewertung);
    };
    documents.push_back(urkunde);

    TDocumentEntry meld;
    meld.Name = QStringLiteral("meld");
    meld.Template = QStringLiteral("MELD.PLX");
    meld.Needs = NeedsAussteller;
    // Set here and for "alle", which contains the same confirmations. "taek" also works on one
    // exhibitor but leaves the flag at false, so printing the control list alone does not count as
    // a confirmation.
    meld.MarksConfirmationPrinted = true;
    meld.Place = TDocumentPlace::RowMenu;
    meld.Position = 0;
    meld.Caption = QStringLiteral("&Meldebestätigung drucken");
    meld.ObjectName = QStringLiteral("Meld1");
    meld.Shortcut = QKeySequence(Qt::Key_F8);
    meld.MakeData = [](TAusStellung *a, const TDocumentArguments &args) -> std::unique_ptr<TPrintData> {
        return std::make_unique<TMeldPrintData>(a, args.AusstellerID);
    };
    documents.push_back(meld);

    TDocumentEntry taek;
    taek.Name = QStringLiteral("taek");
    taek.Template = QStringLiteral("TAEK.PLX");
    taek.Needs = NeedsAussteller;
    taek.Place = TDocumentPlace::RowMenu;
    taek.Position = 1;
    taek.Caption = QStringLiteral("&Tierärztliche Einlasskontrolle");
    taek.ObjectName = QStringLiteral("ierrztlicheEinlasskontrolle1");
    taek.Shortcut = QKeySequence(Qt::Key_F7);
    taek.MakeData = [](TAusStellung *a, const TDocumentArguments &args) -> std::unique_ptr<TPrintData> {
        return std::make_unique<TTaekPrintData>(a, args.AusstellerID);
    };
    documents.push_back(taek);

    // Beyond the original: the check of the open show before the show day.
    TDocumentEntry pruef;
    // Needs keeps its default NeedsShowOnly, since the data source is made from the show alone and
    // ignores the arguments.
    pruef.Name = QStringLiteral("pruef");
    pruef.Template = QStringLiteral("PRUEF.PLX");
    pruef.Place = TDocumentPlace::ExtrasMenu;
    pruef.Position = 0;
    pruef.Caption = QStringLiteral("&Prüfbericht...");
    pruef.ObjectName = QStringLiteral("Pruefbericht1");
    pruef.MakeData = [](TAusStellung *a, const TDocumentArguments &) -> std::unique_ptr<TPrintData> {
        return std::make_unique<TPruefPrintData>(a);
    };
    documents.push_back(pruef);

    // All papers of the open show in one job, made of the "meld" and "taek" documents.
    TDocumentEntry alle;
    // Template stays empty and MakeData stays nullptr for this kind. Code that walks the registry
    // has to look at Kind before it calls MakeData.
    alle.Name = QStringLiteral("alle");
    alle.Kind = TDocumentKind::Book;
    alle.Needs = NeedsEinlasskontrolle;
    alle.MarksConfirmationPrinted = true;
    alle.Place = TDocumentPlace::ExtrasMenu;
    alle.Position = 1;
    alle.Caption = QStringLiteral("&Alle Meldebestätigungen...");
    alle.ObjectName = QStringLiteral("AlleMeldebestaetigungen1");
    documents.push_back(alle);

    // Like the book it has no template and no data source. Position 0 puts its button ahead of the
    // catalogue's, which has 1, although it is added last.
    TDocumentEntry tabelle;
    tabelle.Name = QStringLiteral("tabelle");
    tabelle.Kind = TDocumentKind::Table;
    tabelle.Place = TDocumentPlace::Button;
    tabelle.Position = 0;
    tabelle.Caption = QStringLiteral("&Tabelle ausgestellter Tiere ...");
    tabelle.ObjectName = QStringLiteral("btn_tiertabelle");
    tabelle.HotKey = QStringLiteral("T");
    documents.push_back(tabelle);

    return documents;
}

} // namespace

const std::vector<TDocumentEntry> &DocumentRegistry()
{
    // Built on the first call, and C++ guarantees that this happens once even with several
    // threads. The vector is const and never grows afterwards, which keeps pointers to its entries
    // valid.
    static const std::vector<TDocumentEntry> documents = MakeRegistry();
    return documents;
}

const TDocumentEntry *FindDocument(const QString &name)
{
    for (const TDocumentEntry &entry : DocumentRegistry()) {
        // The comparison is exact and respects case: "meld" is found, "Meld" gives nullptr.
        if (entry.Name == name)
            return &entry;
    }
    return nullptr;
}

std::vector<const TDocumentEntry *> DocumentsAt(TDocumentPlace place)
{
    std::vector<const TDocumentEntry *> entries;
    for (const TDocumentEntry &entry : DocumentRegistry()) {
        if (entry.Place == place)
            entries.push_back(&entry);
    }
    // std::sort does not keep the order of equal elements, so two entries of one place must not
    // share a Position. For the row menu the result is "meld", "taek", "urkunde".
    std::sort(entries.begin(), entries.end(),
              [](const TDocumentEntry *a, const TDocumentEntry *b) { return a->Position < b->Position; });
    return entries;
}
