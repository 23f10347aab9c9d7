/*
 * Keeps the classes as owned objects in the order of the query and hands out plain pointers and
 * references to them. Load and Clear free these objects, so a pointer from FindByID must not be
 * kept across either call.
 */
#include "records/ausklassenliste.h"

#include "base/notifier.h"
#include "records/optionen.h"
#include "data/zradotable.h"

TAusKlassenListe::TAusKlassenListe() = default;

TAusKlassenListe::~TAusKlassenListe() = default;

void TAusKlassenListe::Clear()
{
    m_items.clear();
}

TAusKlasse *TAusKlassenListe::FindByID(int key) const
{
    for (const auto &item : m_items) {
        if (item->ID == key)
            return item.get();
    }
    return nullptr;
}

bool TAusKlassenListe::Load()
{
    // Emptied before the query runs, so a query that cannot be opened leaves an empty list.
    Clear();
    TZrADOTable &db = Optionen.DB();
    std::unique_ptr<TRecordset> rs =
        db.OpenSQL(QStringLiteral("Select * from Ausklassen order by MeldebogenZeile,MeldeBogenSpalte"));
    if (!rs) {
        Notify(TMessageKind::Fehler, QStringLiteral("Fehler beim Laden der Ausstellungsklassen:") + db.LastError);
        return false;
    }
    while (!rs->Eof()) {
        auto klasse = std::make_unique<TAusKlasse>();
        if (!klasse->LoadFromRecordset(*rs)) {
            Notify(TMessageKind::Fehler,
                   QStringLiteral("Fehler beim Laden einer Ausstellungsklasse:\r\n") + klasse->LastError);
            rs->Close();
            return false;
        }
        // Added only after its columns were read, so a class that failed to load never enters the
        // list.
        m_items.push_back(std::move(klasse));
        rs->MoveNext();
    }
    rs->Close();
    return true;
}
