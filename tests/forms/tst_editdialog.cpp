/*
 * Drives record edit dialogs from opening to closing and checks what reaches the controls, the
 * record, the database and the message list. A probe record and a probe dialog with one control
 * per adapter kind stand in for real ones; the last test uses a real dialog. NewRecord and
 * EditRecord return only when the dialog is done, so each test first hands its clicks and checks
 * to WhenShown and then opens the dialog. On OK the adapters check the input in list order, then
 * the values go into the record, and the record is saved unless SaveOnOk is off.
 */
#include "tests/support/windowtestsupport.h"

#include "base/textfunctions.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvanedatetimepicker.h"
#include "controls/orvaneimagebutton.h"
#include "dialogs/fausklassedit.h"
#include "forms/fvsqldlg.h"
#include "forms/sqlcurrfield.h"
#include "forms/sqldatefield.h"
#include "forms/sqldoublefield.h"
#include "forms/sqlintegerfield.h"
#include "forms/sqlorvanedatepickerfield.h"
#include "forms/sqlstringfield.h"
#include "records/ausklasse.h"
#include "records/sqlobj.h"

#include <QStandardPaths>
#include <QTest>

namespace {

/** A row of the test table Probe, with one column per adapter kind. */
class TProbe : public TSqlObj
{
public:
    // The key and column names must match the CREATE TABLE statement in init(). Name, Datum and
    // Land are given no default, so a new record holds empty text there.
    TProbe() : TSqlObj(Optionen.DB(), QStringLiteral("ProbeID"), QStringLiteral("Probe"))
    {
        AddField(QStringLiteral("Name"), sqlText);
        AddField(QStringLiteral("Zahl"), sqlInteger, QStringLiteral("0"));
        AddField(QStringLiteral("Datum"), sqlText);
        AddField(QStringLiteral("Betrag"), sqlDecimal, QStringLiteral("0"));
        AddField(QStringLiteral("Wert"), sqlDecimal, QStringLiteral("0"));
        AddField(QStringLiteral("Tag"), sqlDate, QStringLiteral("01.01.2000"));
        AddField(QStringLiteral("Land"), sqlText);
    }
    QString ClassName() const override { return QStringLiteral("TProbe"); }
};

/** A record edit dialog with one control per adapter kind, in this order. */
class TProbeDlg : public TFVSQLDLG
{
public:
    TProbeDlg()
    {
        setObjectName(QStringLiteral("FProbeDlg"));
        // Loops over the addresses of the member pointers, so each pointer itself is set. The
        // dialog is the Qt parent and deletes the controls.
        for (auto **edit : {&EName, &EZahl, &EDatum, &EBetrag, &EWert}) {
            *edit = new TOrvane2DEdit(this);
        }
        // The names let a data row pick its control through findChild.
        EName->setObjectName(QStringLiteral("EName"));
        EZahl->setObjectName(QStringLiteral("EZahl"));
        EDatum->setObjectName(QStringLiteral("EDatum"));
        EBetrag->setObjectName(QStringLiteral("EBetrag"));
        EWert->setObjectName(QStringLiteral("EWert"));
        ETag = new TOrvaneDateTimePicker(this);
        ELand = new TOrvaneComboBox(this);
        ELand->SetItems({QStringLiteral("Deutschland"), QStringLiteral("Österreich")});
        int y = 8;
        for (QWidget *control : std::initializer_list<QWidget *>{EName, EZahl, EDatum, EBetrag, EWert, ETag, ELand}) {
            control->setGeometry(8, y, 200, 22);
            y += 26;
        }
    }

    void CreateFields() override
    {
        // The flags are read when the adapters are created, not in the constructor, so a test can
        // set WithFields and AllowEmptyDate on the finished dialog, but must do so before opening
        // it.
        if (!WithFields)
            return;
        // The order of these entries decides which wrong field is reported first. The number is
        // the typing limit of the control, and the last argument tells whether it may stay empty,
        // so a blank Name is refused while an empty Wert passes.
        FieldList.push_back(
            std::make_unique<TSQLstringfield>(EName, 10, QStringLiteral("name"), QStringLiteral("Name"), false));
        FieldList.push_back(
            std::make_unique<TSQLIntegerfield>(EZahl, 5, QStringLiteral("Zahl"), QStringLiteral("Zahl"), true));
        FieldList.push_back(std::make_unique<TSQLDatefield>(EDatum, 10, QStringLiteral("Datum"),
                                                            QStringLiteral("Datum"), AllowEmptyDate));
        FieldList.push_back(
            std::make_unique<TSQLCurrfield>(EBetrag, 12, QStringLiteral("Betrag"), QStringLiteral("Betrag"), true));
        FieldList.push_back(
            std::make_unique<TSQLDoublefield>(EWert, 12, QStringLiteral("Wert"), QStringLiteral("Wert"), true));
        FieldList.push_back(
            std::make_unique<TSQLOrvaneDatePickerfield>(ETag, 20, QStringLiteral("Tag"), QStringLiteral("Tag"), true));
        FieldList.push_back(
            std::make_unique<TSQLstringfield>(ELand, 30, QStringLiteral("Land"), QStringLiteral("Land"), true));
    }

    // Keeps the name the record holds at this moment, which shows that the controls were copied
    // into the record before the hook ran.
    void BeforeSave(TSqlObj &record) override { NameBeforeSave = record.GetValue(QStringLiteral("Name")); }

    bool WithFields = true;
    bool AllowEmptyDate = false;
    QString NameBeforeSave;
    TOrvane2DEdit *EName, *EZahl, *EDatum, *EBetrag, *EWert;
    TOrvaneDateTimePicker *ETag;
    TOrvaneComboBox *ELand;
};

/** Fills every control with valid values. */
void FillValid(TProbeDlg &dlg)
{
    // Numbers and dates are in German notation, as the adapters expect. Tests call this first and
    // then spoil single controls, so a refusal can only come from those.
    dlg.EName->setText(QStringLiteral("Probe"));
    dlg.EZahl->setText(QStringLiteral("42"));
    dlg.EDatum->setText(QStringLiteral("01.02.2026"));
    dlg.EBetrag->setText(QStringLiteral("1,5"));
    dlg.EWert->setText(QStringLiteral("2,25"));
    dlg.ETag->SetDate(QDate(2026, 5, 6));
    dlg.ELand->SetText(QStringLiteral("Österreich"));
}

} // namespace

class TestEditDialog : public QObject, TWindowTestFixture
{
    Q_OBJECT

private:

private slots:
    void initTestCase()
    {
        // Redirects the standard paths to test locations, so it has to run before anything asks
        // for a path.
        QStandardPaths::setTestModeEnabled(true);
        RegisterFontSubstitutions();
    }

    void init()
    {
        SetUpWindowTest();
        // A failed check inside SetUpWindowTest only leaves that function. Without this test the
        // code would go on and use m_db although the setup did not finish.
        if (QTest::currentTestFailed())
            return;
        // Runs before each test and each data row. A plain CREATE TABLE needs a database without
        // this table, and the first row inserted gets ProbeID 1, which later tests rely on.
        QVERIFY(m_db->Exec(QStringLiteral("CREATE TABLE Probe (ProbeID INTEGER PRIMARY KEY AUTOINCREMENT, "
                                          "Name TEXT NOT NULL, Zahl INTEGER NOT NULL, Datum TEXT NOT NULL, "
                                          "Betrag NUMERIC NOT NULL, Wert NUMERIC NOT NULL, Tag DATETIME NOT NULL, "
                                          "Land TEXT NOT NULL)")));
    }

    void cleanup()
    {
        TearDownWindowTest();
    }

    void invalidInputIsNamedAndFocused_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowEmptyDate");
        QTest::addColumn<QString>("message");
        // An empty message column means that the input is accepted and the record saved.
        QTest::newRow("text empty") << "EName" << QString() << false
                                    << QStringLiteral("Name: Das Feld darf nicht leer sein!");
        QTest::newRow("text of blanks") << "EName" << QStringLiteral("  ") << false << QString();
        // Blanks are not treated alike: one after the digits is refused, one before them is
        // accepted in the next row.
        QTest::newRow("integer with trailing blank")
            << "EZahl" << QStringLiteral("12 ") << false << QStringLiteral("Zahl: Der Inhalt ist keine Zahl!");
        QTest::newRow("integer with leading blank") << "EZahl" << QStringLiteral(" 12") << false << QString();
        QTest::newRow("integer with letters")
            << "EZahl" << QStringLiteral("1a") << false << QStringLiteral("Zahl: Der Inhalt ist keine Zahl!");
        QTest::newRow("integer negative") << "EZahl" << QStringLiteral("-7") << false << QString();
        QTest::newRow("date impossible") << "EDatum" << QStringLiteral("31.02.2026") << false
                                         << QStringLiteral("Datum: Das Datum ist ungültig!");
        // The bare input mask counts as an empty date, not as an invalid one, so AllowEmptyDate
        // decides about it.
        QTest::newRow("date mask only") << "EDatum" << QStringLiteral("__.__.____") << false
                                        << QStringLiteral("Datum: Das Feld darf nicht leer sein!");
        QTest::newRow("date mask only, allowed") << "EDatum" << QStringLiteral("__.__.____") << true << QString();
        QTest::newRow("amount with a point") << "EBetrag" << QStringLiteral("1.5") << false
                                             << QStringLiteral("Betrag: Der Inhalt ist kein gültiger Wert!");
        QTest::newRow("amount with blanks") << "EBetrag" << QStringLiteral(" 3,75 ") << false << QString();
        QTest::newRow("number not a number")
            << "EWert" << QStringLiteral("viel") << false << QStringLiteral("Wert: Der Inhalt ist kein gültiger Wert!");
        QTest::newRow("amount infinite") << "EBetrag" << QStringLiteral("inf") << false
                                         << QStringLiteral("Betrag: Der Inhalt ist kein gültiger Wert!");
        QTest::newRow("number not a number, spelt nan")
            << "EWert" << QStringLiteral("nan") << false << QStringLiteral("Wert: Der Inhalt ist kein gültiger Wert!");
        QTest::newRow("picker incomplete")
            << "ETag" << QStringLiteral("12.05.") << false << QStringLiteral("Tag: Das Datum ist ungültig!");
    }

    void invalidInputIsNamedAndFocused()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(bool, allowEmptyDate);
        QFETCH(QString, message);
        TProbeDlg dlg;
        dlg.AllowEmptyDate = allowEmptyDate;
        TProbe probe;
        bool saved = false;
        // Must be set up before NewRecord, which does not return until the dialog closes. The
        // captured references stay valid because all of it happens inside this function.
        WhenShown(&dlg, [&] {
            FillValid(dlg);
            // The picker is given no object name and is a composite control, so its inner edit is
            // addressed directly.
            if (control == QLatin1String("ETag"))
                dlg.ETag->DateEdit()->setText(text);
            else
                dlg.findChild<QLineEdit *>(control)->setText(text);
            dlg.OkButton->Click();
            // Accepted input closes the dialog by itself. After a refusal it stays open and has to
            // be cancelled, or NewRecord would not return.
            if (!message.isEmpty()) {
                QVERIFY(dlg.isVisible());
                QWidget *expected = dlg.findChild<QWidget *>(control == QLatin1String("ETag") ? QString() : control);
                if (control == QLatin1String("ETag"))
                    expected = dlg.ETag->DateEdit();
                // focusWidget() names the dialog's own focus child and works even if the window is
                // not the active one.
                QCOMPARE(dlg.focusWidget(), expected);
                // Nothing reached the record while the input was refused.
                QCOMPARE(probe.GetValue(QStringLiteral("Name")), QString());
                dlg.CancelButton->Click();
            }
        });
        saved = dlg.NewRecord(probe, QStringLiteral("Probe"));
        // Comparing the whole list also catches a second message or an unexpected one.
        QCOMPARE(m_messages->Texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(m_db->Count(QStringLiteral("Probe")), message.isEmpty() ? 1 : 0);
    }

    void onlyTheFirstFailingFieldIsReported()
    {
        TProbeDlg dlg;
        TProbe probe;
        WhenShown(&dlg, [&] {
            FillValid(dlg);
            // The later field is spoilt first, so the report for Zahl shows that the adapter order
            // counts and not the order of the changes.
            dlg.EBetrag->setText(QStringLiteral("x"));
            dlg.EZahl->setText(QStringLiteral("y"));
            dlg.OkButton->Click();
            QCOMPARE(dlg.focusWidget(), static_cast<QWidget *>(dlg.EZahl));
            dlg.CancelButton->Click();
        });
        QVERIFY(!dlg.EditRecord(probe, QStringLiteral("Probe")));
        QCOMPARE(m_messages->Texts(), QStringList{QStringLiteral("Zahl: Der Inhalt ist keine Zahl!")});
    }

    void valuesTravelBetweenControlsAndColumns()
    {
        // The empty string stays text in the NUMERIC column and stands for an amount without a
        // value. {d '...'} is the ODBC date escape, which the database layer has to turn into a
        // stored date.
        QVERIFY(m_db->Exec(QStringLiteral("INSERT INTO Probe (Name,Zahl,Datum,Betrag,Wert,Tag,Land) VALUES "
                                          "('Alt',7,'03.04.2025',12.5,'',{d '2024-02-29'},'Deutschland')")));
        TProbeDlg dlg;
        TProbe probe;
        QVERIFY2(probe.Load(1), qPrintable(probe.LastError));
        WhenShown(&dlg, [&] {
            // The title is the second argument of EditRecord.
            QCOMPARE(dlg.windowTitle(), QStringLiteral("Probe ändern"));
            QCOMPARE(dlg.EName->text(), QStringLiteral("Alt"));
            QCOMPARE(dlg.EName->TypingLimit(), 10);
            QCOMPARE(dlg.EZahl->text(), QStringLiteral("7"));
            QCOMPARE(dlg.EDatum->text(), QStringLiteral("03.04.2025"));
            // A stored 12.5 shows as 12,50; an empty amount column gives an empty control.
            QCOMPARE(dlg.EBetrag->text(), QStringLiteral("12,50"));
            QCOMPARE(dlg.EWert->text(), QString());
            QCOMPARE(dlg.ETag->Date().date(), QDate(2024, 2, 29));
            QCOMPARE(dlg.ELand->Text(), QStringLiteral("Deutschland"));
            dlg.EName->setText(QStringLiteral("Neu"));
            dlg.EBetrag->setText(QStringLiteral("1,5"));
            // Three decimals must survive here, whereas the amount in EBetrag is shown with two.
            dlg.EWert->setText(QStringLiteral("-0,125"));
            dlg.ETag->SetDate(QDate(2026, 12, 24));
            dlg.ELand->SetText(QStringLiteral("Österreich"));
            dlg.OkButton->Click();
        });
        QVERIFY(dlg.EditRecord(probe, QStringLiteral("Probe ändern")));
        QVERIFY(m_messages->Messages.isEmpty());
        QCOMPARE(dlg.NameBeforeSave, QStringLiteral("Neu"));
        // The record holds the number with a decimal point, while Value returns it with a comma.
        QCOMPARE(probe.GetValue(QStringLiteral("Betrag")), QStringLiteral("1.5"));
        QCOMPARE(m_db->Value(QStringLiteral("Select Betrag from Probe")), QStringLiteral("1,5"));
        QCOMPARE(m_db->Value(QStringLiteral("Select Wert from Probe")), QStringLiteral("-0,125"));
        QCOMPARE(m_db->Value(QStringLiteral("Select Tag from Probe")), QStringLiteral("24.12.2026"));
        QCOMPARE(m_db->Value(QStringLiteral("Select Land from Probe")), QStringLiteral("Österreich"));

        // Loaded again, the amount shows with two decimals.
        TProbe again;
        QVERIFY(again.Load(1));
        WhenShown(&dlg, [&] {
            QCOMPARE(dlg.EBetrag->text(), QStringLiteral("1,50"));
            dlg.CancelButton->Click();
        });
        QVERIFY(!dlg.EditRecord(again, QStringLiteral("Probe ändern")));
    }

    void anUnreadablePickerDateShowsAndStoresToday()
    {
        TProbeDlg dlg;
        TProbe probe;
        probe.SetValue(QStringLiteral("Tag"), QStringLiteral("kein Datum"));
        WhenShown(&dlg, [&] {
            QCOMPARE(dlg.ETag->Date().date(), QDate::currentDate());
            FillValid(dlg);
            // FillValid has just put another date into the picker, so today is set again before
            // saving.
            dlg.ETag->SetDate(QDate::currentDate());
            dlg.OkButton->Click();
        });
        QVERIFY(dlg.NewRecord(probe, QStringLiteral("Probe")));
        QCOMPARE(probe.GetValue(QStringLiteral("Tag")), DatumText(QDate::currentDate()));
    }

    void cancelAndSaveOnOkLeaveTheDatabaseAlone()
    {
        TProbeDlg dlg;
        TProbe probe;
        probe.SetValue(QStringLiteral("Name"), QStringLiteral("Vorher"));
        WhenShown(&dlg, [&] {
            dlg.EName->setText(QStringLiteral("Nachher"));
            dlg.CancelButton->Click();
        });
        QVERIFY(!dlg.NewRecord(probe, QStringLiteral("Probe")));
        // Cancel leaves the record as it was; the changed text stays in the control only.
        QCOMPARE(probe.GetValue(QStringLiteral("Name")), QStringLiteral("Vorher"));

        // With SaveOnOk off, OK still checks the input and copies it into the record, and
        // NewRecord returns true. No row is written, so the ID keeps its unsaved value of -1.
        dlg.SaveOnOk = false;
        WhenShown(&dlg, [&] {
            FillValid(dlg);
            dlg.OkButton->Click();
        });
        QVERIFY(dlg.NewRecord(probe, QStringLiteral("Probe")));
        QCOMPARE(probe.GetValue(QStringLiteral("Name")), QStringLiteral("Probe"));
        QCOMPARE(probe.ID, -1);
        QCOMPARE(m_db->Count(QStringLiteral("Probe")), 0);
        QVERIFY(m_messages->Messages.isEmpty());
    }

    void aDialogWithoutAdaptersSavesTheRecordAsItIs()
    {
        TProbeDlg dlg;
        dlg.WithFields = false;
        TProbe probe;
        probe.SetValue(QStringLiteral("Name"), QStringLiteral("Unverändert"));
        WhenShown(&dlg, [&] { dlg.OkButton->Click(); });
        QVERIFY(dlg.NewRecord(probe, QStringLiteral("Probe")));
        QVERIFY(dlg.FieldList.empty());
        // The record was inserted as row 1 although the controls were empty, since without
        // adapters nothing is checked or copied. Datum and Land were never set, so they must be
        // written as empty text to satisfy NOT NULL.
        QCOMPARE(probe.ID, 1);
        QCOMPARE(m_db->Value(QStringLiteral("Select Name from Probe")), QStringLiteral("Unverändert"));
    }

    void aFailedSaveIsReportedAndTheDialogKeepsTheInput()
    {
        // A class with empty sheet row and column passes the checks but cannot be written.
        TFAusKlassEdit dlg;
        TAusKlasse klasse;
        WhenShown(&dlg, [&] {
            TypeText(dlg.Ebez, QStringLiteral("Ohne Platz"));
            dlg.OkButton->Click();
            // Unlike a refused input, this error comes from the database after the checks have
            // passed. The dialog must stay open all the same, so that the user can correct the
            // entry.
            QVERIFY(dlg.isVisible());
            QCOMPARE(m_messages->Messages.size(), 1);
            // Only the start is compared, because the reason given by the database follows it.
            QVERIFY2(m_messages->Texts().first().startsWith(
                         QStringLiteral("Fehler beim Speichern:\r\nTAusKlasse: execSQL fehlgeschlagen! Grund:\r\n")),
                     qPrintable(m_messages->Texts().first()));
            QCOMPARE(dlg.Ebez->text(), QStringLiteral("Ohne Platz"));
            dlg.CancelButton->Click();
        });
        QVERIFY(!dlg.NewRecord(klasse, QStringLiteral("Neue Ausstellungsklasse")));
        // Cancelling after the error must not report it a second time.
        QCOMPARE(m_messages->Messages.size(), 1);
        QCOMPARE(m_db->Count(QStringLiteral("AusKlassen"), QStringLiteral("Bez='Ohne Platz'")), 0);
    }
};

QTEST_MAIN(TestEditDialog)
#include "tst_editdialog.moc"
