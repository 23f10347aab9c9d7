/*
 * Checks the dialog base class TFVorDLG: where its buttons sit, how Enter, Escape, arrows and hot
 * keys move the focus or close it, and where it appears on the screen. TFTestDlg adds five input
 * controls and counts confirmations. The key tests set the control tags, show the dialog, focus a
 * start control and send one key, then look at Confirmed, visibility and focus. Confirming and
 * cancelling both hide the dialog, so Confirmed is what tells them apart. Settings are temporary,
 * as showing and closing a dialog read and write its position.
 */
#include "controls/dialogkeys.h"
#include "controls/fonts.h"
#include "controls/orvane2dedit.h"
#include "controls/orvanecombobox.h"
#include "controls/orvaneimagebutton.h"
#include "forms/f_msgdlg.h"
#include "forms/fvordlg.h"
#include "forms/fvorform.h"
#include "forms/startprogress.h"
#include "records/optionen.h"
#include "tests/support/settingstestsupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

/**
 * A dialog with the fields E1, E2, Memo, E3, Land (combo box) in this tab
 * order before the OK and cancel buttons.
 */
class TFTestDlg : public TFVorDLG
{
public:
    TFTestDlg()
    {
        // Also the settings section in which the position is kept; positionOnly() reads and writes
        // it under this name.
        setObjectName(QStringLiteral("FTestDlg"));
        E1 = MakeEdit("E1", 10);
        E2 = MakeEdit("E2", 40);
        Memo = new QPlainTextEdit(this);
        Memo->setObjectName(QStringLiteral("Memo"));
        Memo->setGeometry(10, 70, 200, 50);
        E3 = MakeEdit("E3", 130);
        Land = new TOrvaneComboBox(this);
        Land->setObjectName(QStringLiteral("Land"));
        Land->move(10, 160);
        // Qt's default tab order is the order of construction, and the base class makes its
        // buttons before these fields exist. The chain is therefore laid pair by pair from E1 on,
        // and its last link puts OkButton behind Land, where Enter in the last field has to lead.
        setTabOrder(E1, E2);
        setTabOrder(E2, Memo);
        setTabOrder(Memo, E3);
        setTabOrder(E3, Land);
        setTabOrder(Land, OkButton);
    }

    void OKButtonClick() override
    {
        // Counted before the check, so refused attempts count too. While MayClose is false the
        // base method is not reached, Confirmed stays false and the dialog remains open.
        ++OkCalls;
        if (MayClose)
            TFVorDLG::OKButtonClick();
    }

    TOrvane2DEdit *E1;
    TOrvane2DEdit *E2;
    QPlainTextEdit *Memo;
    TOrvane2DEdit *E3;
    TOrvaneComboBox *Land;
    int OkCalls = 0;
    bool MayClose = true;

private:
    TOrvane2DEdit *MakeEdit(const char *name, int top)
    {
        auto *edit = new TOrvane2DEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->move(10, top);
        return edit;
    }
};

QString FocusName(QWidget *window)
{
    QWidget *focus = window->focusWidget();
    // The name is that of the control ControlOf returns for the focus widget, which need not be
    // the focus widget itself. Without a focus the result is empty.
    return focus ? ControlOf(focus)->objectName() : QString();
}

} // namespace

class TestFVorDLG : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTemporarySettings> m_settings;

private slots:
    void initTestCase() { RegisterFontSubstitutions(); }

    // Runs before each data row as well, so a position saved by one closing dialog cannot move the
    // dialog of the next row.
    void init()
    {
        m_settings = std::make_unique<TTemporarySettings>();
    }

    void cleanup()
    {
        m_settings.reset();
    }

    void design()
    {
        TFVorDLG dialog;
        QCOMPARE(dialog.size(), QSize(639, 229));
        QCOMPARE(dialog.OkButton->geometry(), QRect(396, 203, 109, 25));
        QCOMPARE(dialog.CancelButton->geometry(), QRect(522, 203, 109, 25));
        QCOMPARE(dialog.OkButton->HotKey(), QStringLiteral("o"));
        QCOMPARE(dialog.CancelButton->HotKey(), QStringLiteral("a"));
        QVERIFY(dialog.entertaste->isDefault());
        QCOMPARE(dialog.entertaste->size(), QSize(0, 0));
        QCOMPARE(dialog.Escapebutton->width(), 0);
        // A button of no width must not take the focus, or the focus would disappear from view
        // while tabbing.
        QCOMPARE(dialog.Escapebutton->focusPolicy(), Qt::NoFocus);
        // The buttons keep to the right and bottom edges.
        dialog.resize(700, 300);
        dialog.show();
        // The dialog has grown by 61 and 71 pixels from 639 by 229, and the buttons move by the
        // same amounts: 396 + 61 = 457 and 203 + 71 = 274.
        QCOMPARE(dialog.OkButton->geometry(), QRect(457, 274, 109, 25));
        QCOMPARE(dialog.CancelButton->geometry(), QRect(583, 274, 109, 25));
    }

    void keys_data()
    {
        // One digit for each field, so 01000 gives E2 the tag 1 and the others 0.
        QTest::addColumn<QString>("tags"); // E1, E2, Memo, E3, Land
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus"); // where the focus ends; empty when the dialog closed
        QTest::addColumn<bool>("confirmed");
        const int none = Qt::NoModifier;
        QTest::newRow("Enter moves on") << "00000"
                                        << "E1" << int(Qt::Key_Return) << none << "E2" << false;
        QTest::newRow("Enter on keypad moves on") << "00000"
                                                  << "E1" << int(Qt::Key_Enter) << none << "E2" << false;
        // A tag counts in the field where Enter is pressed: E3 is tagged here, yet Enter in E2
        // moves on to Memo.
        QTest::newRow("Enter into a tagged field only moves") << "00010"
                                                              << "E2" << int(Qt::Key_Return) << none << "Memo" << false;
        QTest::newRow("Enter in a tagged field confirms") << "01000"
                                                          << "E2" << int(Qt::Key_Return) << none << "" << true;
        QTest::newRow("Enter in a tagged combo box confirms") << "00001"
                                                              << "Land" << int(Qt::Key_Return) << none << "" << true;
        QTest::newRow("Enter in the last field moves to OK")
            << "00000"
            << "Land" << int(Qt::Key_Return) << none << "OkButton" << false;
        // Enter presses a focused button, like Space.
        QTest::newRow("Enter on the OK button confirms") << "00000"
                                                         << "OkButton" << int(Qt::Key_Return) << none << "" << true;
        QTest::newRow("Enter on the cancel button cancels")
            << "00000"
            << "CancelButton" << int(Qt::Key_Return) << none << "" << false;
        // In a memo Enter breaks the line and the arrow keys move the cursor; the focus stays.
        QTest::newRow("Enter in a memo stays") << "00000"
                                               << "Memo" << int(Qt::Key_Return) << none << "Memo" << false;
        QTest::newRow("Enter in a memo before a tagged field stays")
            << "00010"
            << "Memo" << int(Qt::Key_Return) << none << "Memo" << false;
        QTest::newRow("Down in a memo stays") << "00000"
                                              << "Memo" << int(Qt::Key_Down) << none << "Memo" << false;
        // E2 is tagged, so Enter would confirm there; Escape still cancels.
        QTest::newRow("Escape in an edit cancels") << "01010"
                                                   << "E2" << int(Qt::Key_Escape) << none << "" << false;
        QTest::newRow("Escape in a memo cancels") << "00000"
                                                  << "Memo" << int(Qt::Key_Escape) << none << "" << false;
        QTest::newRow("Escape on a button cancels") << "00000"
                                                    << "OkButton" << int(Qt::Key_Escape) << none << "" << false;
        QTest::newRow("Down moves on") << "00000"
                                       << "E1" << int(Qt::Key_Down) << none << "E2" << false;
        QTest::newRow("Up moves back") << "00000"
                                       << "E2" << int(Qt::Key_Up) << none << "E1" << false;
        // The tag that makes Enter confirm also leaves the arrow keys to the field, so Down does
        // not lead on to Memo.
        QTest::newRow("a tagged field keeps its arrows") << "01000"
                                                         << "E2" << int(Qt::Key_Down) << none << "E2" << false;
        QTest::newRow("Right on a button moves on")
            << "00000"
            << "OkButton" << int(Qt::Key_Right) << none << "CancelButton" << false;
        // Within a field the hot key needs Alt, because the plain letter is text. On a button the
        // letter alone is enough, as the last row shows.
        QTest::newRow("Alt+O in an edit confirms") << "00000"
                                                   << "E1" << int(Qt::Key_O) << int(Qt::AltModifier) << "" << true;
        QTest::newRow("o in an edit is typed") << "00000"
                                               << "E1" << int(Qt::Key_O) << none << "E1" << false;
        QTest::newRow("a on a button cancels") << "00000"
                                               << "OkButton" << int(Qt::Key_A) << none << "" << false;
    }
    void keys()
    {
        QFETCH(QString, tags);
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(bool, confirmed);

        TFTestDlg dialog;
        const QList<QWidget *> fields{dialog.E1, dialog.E2, dialog.Memo, dialog.E3, dialog.Land};
        for (int i = 0; i < fields.size(); ++i)
            SetControlTag(fields[i], tags[i].digitValue());
        dialog.show();
        auto *first = dialog.findChild<QWidget *>(start);
        QVERIFY(first);
        first->setFocus();
        // Sent to the widget that holds the focus now, which can be an inner one if the start
        // control hands its focus on.
        QTest::keyClick(dialog.focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(dialog.Confirmed, confirmed);
        QCOMPARE(dialog.isVisible(), !focus.isEmpty());
        if (!focus.isEmpty())
            QCOMPARE(FocusName(&dialog), focus);
        // An unmoved focus would not prove that the letter arrived, so the row that types o also
        // looks at the text.
        if (start == QLatin1String("E1") && key == Qt::Key_O && modifiers == Qt::NoModifier)
            QCOMPARE(dialog.E1->text(), QStringLiteral("o"));
    }

    // The rows of keys() show that the focus stays in the memo; this shows that the key also
    // reaches it as a line break and is not swallowed on the way.
    void enterInMemoStillBreaksTheLine()
    {
        TFTestDlg dialog;
        dialog.show();
        dialog.Memo->setFocus();
        QTest::keyClicks(dialog.Memo, QStringLiteral("ab"));
        QTest::keyClick(dialog.Memo, Qt::Key_Return);
        QCOMPARE(dialog.Memo->toPlainText(), QStringLiteral("ab\n"));
        QCOMPARE(FocusName(&dialog), QStringLiteral("Memo"));
    }

    void refusedConfirmationKeepsTheDialogOpen()
    {
        TFTestDlg dialog;
        dialog.MayClose = false;
        // With this tag Enter in E1 asks for confirmation just as the click on OkButton does,
        // which makes the two calls counted below.
        SetControlTag(dialog.E1, 1);
        dialog.show();
        dialog.E1->setFocus();
        QTest::keyClick(dialog.E1, Qt::Key_Return);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(dialog.OkCalls, 2);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.Confirmed);
    }

    void modalAnswers()
    {
        TFTestDlg dialog;
        // Queued before exec(), which returns once the dialog has closed; the click runs inside
        // its event loop.
        QTimer::singleShot(0, &dialog, [&] { QTest::mouseClick(dialog.OkButton, Qt::LeftButton, {}, QPoint(5, 5)); });
        dialog.exec();
        QVERIFY(dialog.Confirmed);

        // Shown again, the answer starts false; the close box cancels.
        QTimer::singleShot(0, &dialog, [&] {
            // Looked at before closing, since the true of the first run would still be there if
            // the new showing had not cleared it.
            QVERIFY(!dialog.Confirmed);
            dialog.close();
        });
        dialog.exec();
        QVERIFY(!dialog.Confirmed);
        // Closing the window does not go through OKButtonClick, so the count is still that of the
        // first run.
        QCOMPARE(dialog.OkCalls, 1);
    }

    void positionOnly()
    {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        {
            TIniFile ini = Optionen.OpenIni();
            ini.WriteInteger(QStringLiteral("FTestDlg"), QStringLiteral("Left"), 10);
            ini.WriteInteger(QStringLiteral("FTestDlg"), QStringLiteral("Top"), 20);
            // A stored size that the dialog must ignore: it keeps its own 639 by 229, and closing
            // it leaves the 999 in the settings untouched.
            ini.WriteInteger(QStringLiteral("FTestDlg"), QStringLiteral("Width"), 999);
            ini.WriteInteger(QStringLiteral("FTestDlg"), QStringLiteral("Height"), 999);
        }
        TFTestDlg dialog;
        dialog.show(); // first showing: centred
        dialog.hide();
        // From the second showing on the stored place applies. That it is still (10, 20) shows
        // that hide(), unlike close(), saves nothing.
        dialog.show();
        QCOMPARE(dialog.geometry(), QRect(10, 20, 639, 229));
        QCOMPARE(dialog.Color(), QColor(238, 233, 230));
        dialog.setGeometry(30, 40, 639, 229);
        dialog.close();
        TIniFile ini = Optionen.OpenIni();
        QCOMPARE(ini.ReadInteger(QStringLiteral("FTestDlg"), QStringLiteral("Left"), -1), 30);
        QCOMPARE(ini.ReadInteger(QStringLiteral("FTestDlg"), QStringLiteral("Top"), -1), 40);
        QCOMPARE(ini.ReadInteger(QStringLiteral("FTestDlg"), QStringLiteral("Width"), -1), 999);

        // Regression: a dialog stored beyond the screen (a smaller screen than
        // last time) must come back into reach.
        ini.WriteInteger(QStringLiteral("FTestDlg"), QStringLiteral("Left"), screen.width() - 10);
        ini.WriteInteger(QStringLiteral("FTestDlg"), QStringLiteral("Top"), screen.height() + 300);
        dialog.show();
        // On a screen of 1920 by 1080 the stored corner is (1910, 1380). Moved back just far
        // enough for the dialog to fit, it becomes (1281, 851).
        QCOMPARE(dialog.geometry().topLeft(), QPoint(screen.width() - 639, screen.height() - 229));
    }

    void splashSteps()
    {
        QList<std::pair<int, QString>> steps;
        // The receiver writes to steps by reference, so it has to be removed before steps goes out
        // of scope.
        SetStartProgress([&](int count, const QString &text) { steps.append({count, text}); });
        {
            TFVorForm form;
            // A plain TFVorForm reports no step; the two expected below come from TFVorDLG and
            // TF_MsgDlg.
            QCOMPARE(steps.size(), 0);
            TFVorDLG dialog;
            TF_MsgDlg message;
        }
        SetStartProgress({});
        QCOMPARE(steps.size(), 2);
        for (const auto &[count, text] : steps) {
            QCOMPARE(count, 1);
            QCOMPARE(text, QStringLiteral("Laden...."));
        }
        StartStep(1, QStringLiteral("ohne Empfänger")); // no receiver: nothing happens
    }
};

QTEST_MAIN(TestFVorDLG)
#include "tst_fvordlg.moc"
