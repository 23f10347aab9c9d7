// Texts through every edit field of the data dialogs: typed (pasted) into
// the control, saved by OK, loaded into a record, shown again in the
// dialog and saved once more, backed up and restored into a fresh
// database. Each text must come back identical, or be refused with the
// field's own message when it is longer than the field takes. A fixed set
// of awkward texts plus texts drawn by a seeded generator; real widgets, a
// real SQLite file (or the PostgreSQL test server when one is given). The
// amount adapters, which no data dialog binds to a text, get a dialog of
// their own; the date picker takes no text and is saved with every show.

#include "tests/support/windowtestsupport.h"

#include "controls/checklistview.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "dialogs/fausklassedit.h"
#include "dialogs/fausstelledit.h"
#include "dialogs/fausstelleredit.h"
#include "dialogs/ftieredit.h"
#include "dialogs/ftiermeldungedit.h"
#include "exchange/backupfile.h"
#include "forms/fvsqldlg.h"
#include "forms/sqlcurrfield.h"
#include "forms/sqldoublefield.h"
#include "records/ausklasse.h"
#include "records/ausstellung.h"
#include "records/aussteller.h"
#include "records/tier.h"
#include "records/tiermeldung.h"

#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

namespace {

enum class TKind { Text, Integer, Date, Amount };

enum class TDialog { Show, Class, Exhibitor, Cat, CatRegistration, Amount, Number };

/** One edit field of a data dialog. */
struct TFieldCase
{
    TDialog Dialog;
    const char *Control; // object name of the control in its dialog
    const char *Column;
    const char *DisplayName;
    int MaxLength;
    TKind Kind;
};

const TFieldCase Fields[] = {
    {TDialog::Show, "Ebez", "Bez", "Bezeichnung", 255, TKind::Text},
    {TDialog::Show, "EOrt", "Ort", "Ort", 255, TKind::Text},
    {TDialog::Class, "Ebez", "Bez", "Ausstellungsklasse", 255, TKind::Text},
    {TDialog::Class, "EZeile", "MeldebogenZeile", "Zeile im Meldeformular", 5, TKind::Integer},
    {TDialog::Class, "ESpalte", "MeldebogenSpalte", "Spalte im Meldeformular", 5, TKind::Integer},
    {TDialog::Exhibitor, "cbAnrede", "Anrede", "Anrede", 0, TKind::Text}, // a combo box takes any length
    {TDialog::Exhibitor, "EVorname", "Vorname", "Vorname", 100, TKind::Text},
    {TDialog::Exhibitor, "ENachname", "Nachname", "Nachname", 100, TKind::Text},
    {TDialog::Exhibitor, "EStrasse", "Strasse", "Straße", 100, TKind::Text},
    {TDialog::Exhibitor, "EHausNummer", "Hausnummer", "Hausnummer", 50, TKind::Text},
    {TDialog::Exhibitor, "EPLZ", "PLZ", "PLZ", 6, TKind::Text},
    {TDialog::Exhibitor, "EOrt", "Ort", "Ort", 100, TKind::Text},
    {TDialog::Exhibitor, "cbLand", "Land", "Land", 0, TKind::Text},
    {TDialog::Exhibitor, "ETel", "Tel", "Tel", 25, TKind::Text},
    {TDialog::Exhibitor, "EFax", "Fax", "Fax", 25, TKind::Text},
    {TDialog::Exhibitor, "Eemail", "Email", "Email", 100, TKind::Text},
    {TDialog::Exhibitor, "EVerein", "Verein", "Verein", 100, TKind::Text},
    {TDialog::Cat, "ETiername", "Tiername", "Name", 255, TKind::Text},
    {TDialog::Cat, "ETitel", "Titel", "Titel", 200, TKind::Text},
    {TDialog::Cat, "EGeburtsdatum", "Geburtsdatum", "Geburtsdatum", 20, TKind::Date},
    {TDialog::Cat, "ERasse", "Rasse", "Rasse", 100, TKind::Text},
    {TDialog::Cat, "EFellfarbe", "Fellfarbe", "Fellfarbe", 100, TKind::Text},
    {TDialog::Cat, "EAugenfarbe", "Augenfarbe", "Augenfarbe", 100, TKind::Text},
    {TDialog::Cat, "EZuechter", "Zuechter", "Züchter", 100, TKind::Text},
    {TDialog::Cat, "EZuchtbuchnummer", "Zuchtbuchnummer", "Zuchtbuchnummer", 50, TKind::Text},
    {TDialog::Cat, "EChipnr", "Chipnummer", "Chipnummer", 50, TKind::Text},
    {TDialog::Cat, "EVater", "Vater", "Vater", 100, TKind::Text},
    {TDialog::Cat, "EMutter", "Mutter", "Mutter", 100, TKind::Text},
    {TDialog::CatRegistration, "EKaefigNummerSa", "KaefignrSa", "Käfignummer Samstag", 50, TKind::Text},
    {TDialog::CatRegistration, "EKaefigNummerSo", "KaefignrSo", "Käfignummer Sonntag", 50, TKind::Text},
    // The amount adapters, which no dialog binds to a text, in a dialog of their own.
    {TDialog::Amount, "EBetrag", "MeldebogenZeile", "Betrag", 20, TKind::Amount},
    {TDialog::Number, "EBetrag", "MeldebogenZeile", "Wert", 20, TKind::Amount},
};

/** A record edit dialog with one edit under an amount adapter (TSQLCurrfield) or a number adapter (TSQLDoublefield). */
class TAmountDlg : public TFVSQLDLG
{
public:
    explicit TAmountDlg(bool currency) : m_currency(currency)
    {
        setObjectName(currency ? QStringLiteral("FAmountDlg") : QStringLiteral("FNumberDlg"));
        Edit = new TOrvane2DEdit(this);
        Edit->setObjectName(QStringLiteral("EBetrag"));
    }
    void CreateFields() override
    {
        if (m_currency)
            FieldList.push_back(std::make_unique<TSQLCurrfield>(Edit, 20, QStringLiteral("MeldebogenZeile"),
                                                                QStringLiteral("Betrag"), true));
        else
            FieldList.push_back(std::make_unique<TSQLDoublefield>(Edit, 20, QStringLiteral("MeldebogenZeile"),
                                                                  QStringLiteral("Wert"), true));
    }
    TOrvane2DEdit *Edit;

private:
    bool m_currency;
};

QString Describe(const QString &text)
{
    QString shown = text.size() > 40 ? text.left(40) + QStringLiteral("...(%1)").arg(text.size()) : text;
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

/** The hand-picked texts, then texts drawn from awkward pieces by a generator with a fixed seed. */
QStringList Texts()
{
    QString long250;
    while (long250.size() < 250)
        long250 += QStringLiteral("Groß-Überlänge ř %_' ");
    long250.truncate(250);
    QStringList texts = {
        QStringLiteral("O'Neill's \"Mieze\""),
        QStringLiteral("100% _Rabatt_"),
        QStringLiteral("Schwarz -- kein Kommentar"),
        QStringLiteral("{d"),
        QStringLiteral("{ts '2026-03-29 02:30:00'}"),
        QStringLiteral("Jürgen Größe Ärger Öl Übel"),
        QStringLiteral("Dvořák Řehoř"),
        QStringLiteral("Mieze 🐱 und 🐈‍⬛"),
        long250,
        QStringLiteral("  Leerzeichen vorn und hinten  "),
        QStringLiteral("'"),
        QStringLiteral("\\"),
        QStringLiteral("C:\\Katzen\\"),
        QStringLiteral("Tab\tTab"),
        QStringLiteral("a;b /* c */ $$d$$ [e] N'f'"),
    };
    const QStringList pieces = {
        QStringLiteral("a"),  QStringLiteral("Z"),   QStringLiteral("ä"),  QStringLiteral("Ö"),  QStringLiteral("ß"),
        QStringLiteral("ř"),  QStringLiteral("é"),   QStringLiteral("'"),  QStringLiteral("''"), QStringLiteral("%"),
        QStringLiteral("_"),  QStringLiteral("--"),  QStringLiteral("{d"), QStringLiteral("}"),  QStringLiteral("\\"),
        QStringLiteral("\t"), QStringLiteral(" "),   QStringLiteral("😺"), QStringLiteral(";"),  QStringLiteral("\""),
        QStringLiteral("["),  QStringLiteral("]"),   QStringLiteral("$"),  QStringLiteral("/*"), QStringLiteral("7"),
        QStringLiteral(","),  QStringLiteral("."),   QStringLiteral("?"),  QStringLiteral(":"),  QStringLiteral("N'"),
    };
    QRandomGenerator random(20261214);
    for (int i = 0; i < 12; ++i) {
        const int length = random.bounded(1, i % 4 == 3 ? 120 : 30);
        QString text;
        while (text.size() < length)
            text += pieces.at(random.bounded(int(pieces.size())));
        texts << text;
    }
    return texts;
}

/** A saved text: where it is and what it must read. */
struct TExpectation
{
    TDialog Dialog;
    int ID;
    QString Column;
    QString Text;
    QString Case; // field and text, for the report
};

class TCollectingObserver : public TBackupObserver
{
public:
    bool SetProgress(double) override { return true; }
    void Fehler(const QString &text) override { Errors << text; }
    void Hinweis(const QString &text) override { Notices << text; }
    QStringList Errors;
    QStringList Notices;
};

} // namespace

class TestRoundTrip : public QObject
{
    Q_OBJECT

private:
    // Fails the test when a window waited for never opened.
    std::unique_ptr<TWindowCheck> m_windowCheck;

private slots:
    void init() { m_windowCheck = std::make_unique<TWindowCheck>(); }
    void cleanup() { m_windowCheck.reset(); }

    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The offscreen platform says so at every dialog shown; hundreds of lines would hide the report.
        static QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (!message.contains(QLatin1String("propagateSizeHints")))
                    previous(type, context, message);
            });
        m_db = std::make_unique<TFreshDatabase>();
        QVERIFY2(m_db->Ok, qPrintable(m_db->Error));
        QVERIFY2(m_db->Connect(Optionen.DB()), qPrintable(Optionen.DB().LastError));
        m_messages = std::make_unique<TMessageRecorder>();
        m_show = std::make_unique<TFAusStellEdit>();
        m_class = std::make_unique<TFAusKlassEdit>();
        m_exhibitor = std::make_unique<TFAusstellerEdit>();
        m_cat = std::make_unique<TFTierEdit>();
        m_catRegistration = std::make_unique<TFTierMeldungEdit>();
        m_amount = std::make_unique<TAmountDlg>(true);
        m_number = std::make_unique<TAmountDlg>(false);
        // The cat registrations belong to one exhibitor's registration of one cat.
        QVERIFY(Optionen.DB().execSQL(
            QStringLiteral("INSERT INTO Aussteller (Anrede,Nachname) VALUES ('Frau','Halter')")));
        QVERIFY(Optionen.DB().execSQL(QStringLiteral("INSERT INTO Tiere (TierName,Geburtsdatum) VALUES "
                                                     "('Mieze',{d '2024-05-01'})")));
        m_exhibitorID = SchemaDatabaseValue(QStringLiteral("SELECT max(AusstellerID) FROM Aussteller")).toInt();
        m_catID = SchemaDatabaseValue(QStringLiteral("SELECT max(TierID) FROM Tiere")).toInt();
        QVERIFY(Optionen.DB().execSQL(
            QStringLiteral("INSERT INTO Meldungen (AusStellerID,AusStellungID) VALUES (%1,1)").arg(m_exhibitorID)));
        m_registrationID = SchemaDatabaseValue(QStringLiteral("SELECT max(MeldungID) FROM Meldungen")).toInt();
        QVERIFY(m_exhibitorID > 0 && m_catID > 0 && m_registrationID > 0);
        // A cat registration needs a class.
        QVERIFY(Optionen.DB().execSQL(QStringLiteral(
            "INSERT INTO AusKlassen (Bez,active,MeldebogenSpalte,MeldebogenZeile) VALUES ('Offene Klasse','J',1,1)")));
        QVERIFY(Optionen.AusKlassen().Load());
    }

    void cleanupTestCase()
    {
        m_number.reset();
        m_amount.reset();
        m_catRegistration.reset();
        m_cat.reset();
        m_exhibitor.reset();
        m_class.reset();
        m_show.reset();
        m_messages.reset();
        Optionen.AusKlassen().Clear();
        Optionen.DB().Disconnect();
        Optionen.DB().Reset();
        m_restored.reset();
        m_db.reset();
    }

    void everyTextThroughEveryFieldSaveLoadBackupRestore()
    {
        const QStringList texts = Texts();
        QStringList faults;
        std::vector<TExpectation> saved;

        // Entered and saved by OK: kept for the checks below, or refused with the field's message.
        for (const TFieldCase &field : Fields) {
            for (const QString &text : texts) {
                const QString name = QStringLiteral("%1.%2 %3").arg(TableOf(field.Dialog), field.Column, Describe(text));
                // Numbers and dates have round trips of their own; here only what a text does to them.
                if (field.Kind != TKind::Text && std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
                    continue;
                QString refusal;
                if (field.Kind == TKind::Integer)
                    refusal = text.size() > field.MaxLength ? TooLong(field) : QStringLiteral(": Der Inhalt ist keine Zahl!");
                else if (field.Kind == TKind::Date)
                    refusal = QStringLiteral(": Das Datum ist ungültig!");
                else if (field.Kind == TKind::Amount)
                    refusal = text.size() > field.MaxLength ? TooLong(field)
                                                            : QStringLiteral(": Der Inhalt ist kein gültiger Wert!");
                else if (field.MaxLength > 0 && text.size() > field.MaxLength)
                    refusal = TooLong(field);
                if (!refusal.isEmpty())
                    refusal.prepend(QString::fromUtf8(field.DisplayName));

                m_messages->Messages.clear();
                int id = -1;
                const bool ok = Enter(field, text, -1, &id);
                const QStringList shown = m_messages->Texts();
                if (!refusal.isEmpty()) {
                    if (ok || shown != QStringList{refusal})
                        faults << name + QStringLiteral(": expected the refusal \"%1\", got %2 and %3")
                                             .arg(refusal, ok ? QStringLiteral("a save") : QStringLiteral("no save"),
                                                  shown.join(QLatin1String(" | ")));
                    continue;
                }
                if (!ok || id <= 0) {
                    faults << name + QStringLiteral(": not saved: ") + shown.join(QLatin1String(" | "));
                    continue;
                }
                saved.push_back({field.Dialog, id, QString::fromLatin1(field.Column), text, name});
            }
        }
        QVERIFY2(!saved.empty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // Loaded into a record, shown in the dialog and saved once more through the field.
        for (const TExpectation &e : saved) {
            CompareStored(e, QStringLiteral("saved"), faults);
            const TFieldCase &field = FieldOf(e);
            m_messages->Messages.clear();
            QString shownText;
            if (!Enter(field, QString(), e.ID, nullptr, &shownText))
                faults << e.Case + QStringLiteral(": saving again failed: ") + m_messages->Texts().join(QLatin1String(" | "));
            if (shownText != e.Text)
                faults << e.Case + QStringLiteral(": the dialog shows ") + Describe(shownText);
            CompareStored(e, QStringLiteral("saved again"), faults);
        }

        // Backed up, restored into a fresh database, and read there.
        QTemporaryDir folder;
        TCollectingObserver observer;
        QString file;
        QVERIFY2(TBackupFile(Optionen.DB(), observer).Backup(folder.path(), &file),
                 qPrintable(observer.Errors.join(QLatin1Char('\n'))));
        Optionen.DB().Disconnect();
        m_restored = std::make_unique<TFreshDatabase>();
        QVERIFY2(m_restored->Ok, qPrintable(m_restored->Error));
        QVERIFY2(m_restored->Connect(Optionen.DB()), qPrintable(Optionen.DB().LastError));
        QVERIFY2(TBackupFile(Optionen.DB(), observer).Restore(file), qPrintable(observer.Errors.join(QLatin1Char('\n'))));
        for (const TExpectation &e : saved)
            CompareStored(e, QStringLiteral("restored"), faults);

        qInfo("%d texts x %d fields on %s: %d kept through every step, the rest refused with the field's message",
              int(texts.size()), int(std::size(Fields)), m_db->OnServer() ? "the server" : "a SQLite file",
              int(saved.size()));
        for (const QString &fault : std::as_const(faults))
            qInfo().noquote() << fault;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (listed above)").arg(faults.size())));
    }

    void storedTextLongerThanTheFieldIsShownWholeAndNotCut()
    {
        // A text stored longer than the field takes (an older database, a restore) is neither cut on opening
        // nor saved cut: OK names the limit, and cancel leaves the row as it was.
        const QString stored = QStringLiteral("Ř") + QString(118, QLatin1Char('x')) + QStringLiteral("😺");
        QVERIFY(Optionen.DB().execSQL(QStringLiteral("INSERT INTO Aussteller (Anrede,Vorname,Nachname) VALUES "
                                                     "('Frau',N'%1','Lang')")
                                          .arg(stored)));
        const int id = SchemaDatabaseValue(QStringLiteral("SELECT max(AusstellerID) FROM Aussteller")).toInt();
        m_messages->Messages.clear();
        QString shown;
        const TFieldCase &vorname = *std::find_if(std::begin(Fields), std::end(Fields), [](const TFieldCase &f) {
            return f.Column == QLatin1String("Vorname");
        });
        QVERIFY(!Enter(vorname, QString(), id, nullptr, &shown));
        QCOMPARE(shown, stored);
        QCOMPARE(m_messages->Texts(),
                 QStringList{QStringLiteral("Vorname: Der Text ist zu lang, höchstens 100 Zeichen sind möglich!")});
        TAusSteller exhibitor;
        QVERIFY(exhibitor.Load(id));
        QCOMPARE(exhibitor.GetValue(QStringLiteral("Vorname")), stored);
    }

private:
    static QString TooLong(const TFieldCase &field)
    {
        return QStringLiteral(": Der Text ist zu lang, höchstens %1 Zeichen sind möglich!").arg(field.MaxLength);
    }

    static QString TableOf(TDialog dialog)
    {
        switch (dialog) {
        case TDialog::Show:
            return QStringLiteral("Ausstellungen");
        case TDialog::Class:
        case TDialog::Amount:
        case TDialog::Number:
            return QStringLiteral("AusKlassen");
        case TDialog::Exhibitor:
            return QStringLiteral("Aussteller");
        case TDialog::Cat:
            return QStringLiteral("Tiere");
        case TDialog::CatRegistration:
            break;
        }
        return QStringLiteral("TierMeldungen");
    }

    static const TFieldCase &FieldOf(const TExpectation &e)
    {
        for (const TFieldCase &field : Fields)
            if (field.Dialog == e.Dialog && e.Column == QLatin1String(field.Column))
                return field;
        return Fields[0];
    }

    TFVSQLDLG *DialogOf(TDialog dialog) const
    {
        switch (dialog) {
        case TDialog::Show:
            return m_show.get();
        case TDialog::Class:
            return m_class.get();
        case TDialog::Amount:
            return m_amount.get();
        case TDialog::Number:
            return m_number.get();
        case TDialog::Exhibitor:
            return m_exhibitor.get();
        case TDialog::Cat:
            return m_cat.get();
        case TDialog::CatRegistration:
            break;
        }
        return m_catRegistration.get();
    }

    std::unique_ptr<TSqlObj> RecordOf(TDialog dialog)
    {
        switch (dialog) {
        case TDialog::Show:
            return std::make_unique<TAusStellung>();
        case TDialog::Class:
        case TDialog::Amount:
        case TDialog::Number:
            return std::make_unique<TAusKlasse>();
        case TDialog::Exhibitor:
            return std::make_unique<TAusSteller>();
        case TDialog::Cat:
            return std::make_unique<TTier>();
        case TDialog::CatRegistration:
            break;
        }
        return std::make_unique<TTierMeldung>(nullptr);
    }

    /** Fills the fields a dialog requires with plain values, so that only the field under test decides. */
    static void FillRequired(TFVSQLDLG *dialog, TDialog kind)
    {
        auto set = [dialog](const char *name, const QString &text) {
            if (auto *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(name)); edit && edit->text().isEmpty())
                edit->setText(text);
            if (auto *combo = dialog->findChild<TOrvaneComboBox *>(QString::fromLatin1(name));
                combo && combo->Text().isEmpty())
                combo->SetText(text);
        };
        switch (kind) {
        case TDialog::Show:
            set("Ebez", QStringLiteral("Schau"));
            set("EOrt", QStringLiteral("Ort"));
            break;
        case TDialog::Exhibitor:
            set("cbAnrede", QStringLiteral("Frau"));
            set("ENachname", QStringLiteral("Name"));
            break;
        case TDialog::Cat:
            set("ETiername", QStringLiteral("Name"));
            set("EGeburtsdatum", QStringLiteral("01.02.2020"));
            break;
        case TDialog::Class:
            // An empty sheet place cannot be saved (the insert would lack its number).
            set("EZeile", QStringLiteral("1"));
            set("ESpalte", QStringLiteral("1"));
            break;
        case TDialog::Amount:
        case TDialog::Number:
            break;
        case TDialog::CatRegistration:
            if (auto *registration = dynamic_cast<TFTierMeldungEdit *>(dialog); registration->AusKl->Count() > 0)
                registration->AusKl->SetChecked(0, true);
            break;
        }
    }

    /**
     * Runs the field's dialog on a new record (id -1) or on the record id:
     * pastes text into the field (a new record only), presses OK, and
     * cancels when the dialog refuses. True when the record was saved; its
     * key goes to newID, the text the field showed on opening to shownText.
     */
    bool Enter(const TFieldCase &field, const QString &text, int id, int *newID, QString *shownText = nullptr)
    {
        TFVSQLDLG *dialog = DialogOf(field.Dialog);
        std::unique_ptr<TSqlObj> record = RecordOf(field.Dialog);
        auto *registration = dynamic_cast<TTierMeldung *>(record.get());
        if (id > 0 && !record->Load(id))
            return false;
        if (registration && id <= 0) {
            auto cat = std::make_unique<TTier>();
            if (!cat->Load(m_catID))
                return false;
            registration->SetTier(std::move(cat));
            registration->SetValue(QStringLiteral("MeldungID"), QString::number(m_registrationID));
        }
        const QString controlName = QString::fromLatin1(field.Control);
        WhenShown(dialog, [=] {
            QWidget *control = dialog->findChild<QWidget *>(controlName);
            auto *edit = qobject_cast<QLineEdit *>(control);
            auto *combo = qobject_cast<TOrvaneComboBox *>(control);
            if (shownText)
                *shownText = edit ? edit->text() : combo ? combo->Text() : QStringLiteral("<no control>");
            if (id <= 0) {
                if (edit) {
                    // Pasted: the way a long text reaches an edit.
                    edit->clear();
                    edit->insert(text);
                } else if (combo) {
                    combo->SetText(text);
                }
            }
            FillRequired(dialog, field.Dialog);
            dialog->OkButton->Click();
            if (dialog->isVisible())
                dialog->CancelButton->Click();
        });
        const bool ok = id > 0 ? dialog->EditRecord(*record, QStringLiteral("Ändern"))
                               : dialog->NewRecord(*record, QStringLiteral("Neu"));
        // The cat registration dialog leaves saving to the registration, as the registration dialog does.
        if (ok && registration && !registration->Save())
            return false;
        if (newID)
            *newID = record->ID;
        return ok;
    }

    void CompareStored(const TExpectation &e, const QString &stage, QStringList &faults)
    {
        std::unique_ptr<TSqlObj> record = RecordOf(e.Dialog);
        if (!record->Load(e.ID)) {
            faults << e.Case + QStringLiteral(" (%1): not loaded: %2").arg(stage, record->LastError);
            return;
        }
        const QString stored = record->GetValue(e.Column);
        if (stored != e.Text)
            faults << e.Case + QStringLiteral(" (%1): reads ").arg(stage) + Describe(stored);
    }

    std::unique_ptr<TFreshDatabase> m_db;
    std::unique_ptr<TFreshDatabase> m_restored;
    std::unique_ptr<TMessageRecorder> m_messages;
    std::unique_ptr<TFAusStellEdit> m_show;
    std::unique_ptr<TFAusKlassEdit> m_class;
    std::unique_ptr<TFAusstellerEdit> m_exhibitor;
    std::unique_ptr<TFTierEdit> m_cat;
    std::unique_ptr<TFTierMeldungEdit> m_catRegistration;
    std::unique_ptr<TAmountDlg> m_amount;
    std::unique_ptr<TAmountDlg> m_number;
    int m_exhibitorID = -1;
    int m_catID = -1;
    int m_registrationID = -1;
};

QTEST_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
