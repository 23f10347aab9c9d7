/*
 * Drives the message dialog through MsgHinweis, MsgFehler and MsgFrage and checks its layout,
 * texts, buttons, answers and effect on the cursor. Those calls return once the dialog is closed,
 * so a test first creates a TAnswer: its hook runs while the dialog is open, records it in a TSeen
 * and then performs the key press or click under test. The assertions come afterwards and work on
 * the recorded values. TMsgDlgNotifier is tested through the same hook, while TMessageBoxNotifier
 * opens a QMessageBox and is answered from a timer.
 */
#include "base/notifier.h"
#include "base/textfunctions.h"
#include "controls/fonts.h"
#include "controls/orvaneimagebutton.h"
#include "controls/panel.h"
#include "forms/f_msgdlg.h"
#include "forms/messageboxnotifier.h"
#include "forms/msgdlgnotifier.h"
#include "records/optionen.h"
#include "tests/support/settingstestsupport.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <cmath>

namespace {

/** What a test saw of the message dialog while it was shown. */
struct TSeen
{
    // Adds up over the life of one TAnswer, as does the buttons list; texts and geometry are those
    // of the latest dialog.
    int shown = 0;
    QString caption;
    QString heading;
    QString text;
    QStringList buttons; // the visible and enabled ones
    QRect memo;
    QRect panel;
    QSize client;
    int displayedLines = 0;
    QMap<QString, QPoint> buttonPos;
    // Set when the action left the dialog open and the hook had to close it. Once true, it stays
    // true for later dialogs of the same TAnswer.
    bool stayedOpen = false;
    // True when no override cursor was active, which is not the same as an arrow having been set.
    bool arrowCursor = false;
};

/** Answers every message dialog with action after recording what it shows. */
class TAnswer
{
public:
    explicit TAnswer(std::function<void(TF_MsgDlg &)> action)
    {
        m_previous = SetMsgDlgShowHook([this, action](TF_MsgDlg &dialog) {
            ++seen.shown;
            seen.caption = dialog.windowTitle();
            seen.heading = dialog.Label1->text();
            seen.text = dialog.Memo1->toPlainText();
            for (TOrvaneImageButton *button : {dialog.BtnJa, dialog.btnNein, dialog.BtnOk}) {
                if (button->isVisible() && button->isEnabled())
                    seen.buttons << button->objectName();
                // Recorded for hidden buttons too, because layout() checks all three positions on
                // a notice that shows BtnOk alone.
                seen.buttonPos[button->objectName()] = button->pos();
            }
            seen.memo = dialog.Memo1->geometry();
            seen.panel = dialog.Panel1->geometry();
            seen.client = dialog.size();
            seen.arrowCursor = QGuiApplication::overrideCursor() == nullptr;
            // One TAnswer may see several dialogs; without the reset their line counts would add
            // up.
            seen.displayedLines = 0;
            for (QTextBlock block = dialog.Memo1->document()->begin(); block.isValid(); block = block.next())
                seen.displayedLines += block.layout()->lineCount();
            action(dialog);
            // Closes a dialog that the action did not close. Otherwise the message call would not
            // return and the test would hang instead of failing.
            if (dialog.isVisible()) {
                seen.stayedOpen = true;
                dialog.BtnOKClick();
            }
        });
    }
    // Puts back the hook found on construction, so overlapping objects must be destroyed in
    // reverse order of creation.
    ~TAnswer() { SetMsgDlgShowHook(m_previous); }
    // The hook holds this, so a copy would not receive any records, and its destructor would
    // restore the earlier hook too soon.
    TAnswer(const TAnswer &) = delete;
    TAnswer &operator=(const TAnswer &) = delete;

    TSeen seen;

private:
    TMsgDlgShowHook m_previous;
};

void PressKey(TF_MsgDlg &dialog, Qt::Key key)
{
    QWidget *target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

void ClickButton(TF_MsgDlg &dialog, const char *name)
{
    // The lookup is case-sensitive: BtnOk and BtnJa, but btnNein.
    auto *button = dialog.findChild<TOrvaneImageButton *>(QLatin1String(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
}

int TextWidth(const QString &text)
{
    // The advance is fractional and is rounded up, so 230.2 pixels give 231. Rounded down, the
    // line would lack room for its last character and wrap.
    return int(std::ceil(QFontMetricsF(PixelFont(QStringLiteral("Verdana"), 13, true)).horizontalAdvance(text)));
}

} // namespace

class TestF_MsgDlg : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTemporarySettings> m_settings;

private slots:
    void initTestCase()
    {
        // Has to come before text is measured, and layout_data() already calls TextWidth for its
        // expected values.
        RegisterFontSubstitutions();
        m_settings = std::make_unique<TTemporarySettings>();
    }

    void cleanupTestCase()
    {
        m_settings.reset();
    }

    void layout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("textWidth"); // w: 200 at least, 500 at most
        QTest::addColumn<int>("lines");     // 0: more than one, as wrapped
        const QString medium = QStringLiteral("Die Ausstellung hat noch keine Klassen");
        const QString longLine = QStringLiteral(
            "Beim Herstellen einer Verbindung zur Datenbank trat folgender Fehler auf: die Datei lässt sich "
            "nicht öffnen, weil sie fehlt oder schreibgeschützt ist");
        QTest::newRow("one short line") << "Hallo" << 200 << 1;
        QTest::newRow("two lines") << "Zeile eins\r\nZeile zwei" << 200 << 2;
        // The empty line after the break counts as well, so the memo is 2 * 16 = 32 pixels high.
        QTest::newRow("trailing line break") << "Hallo\r\n" << 200 << 2;
        QTest::newRow("line feed only") << "eins\nzwei\ndrei" << 200 << 3;
        QTest::newRow("empty") << "" << 200 << 1;
        QTest::newRow("medium line") << medium << TextWidth(medium) << 1;
        // Its width in whole pixels is a fraction short of what the text takes.
        const QString datum = QStringLiteral("Datum: Das Datum ist ungültig!");
        QTest::newRow("line a fraction wider than its rounded width") << datum << TextWidth(datum) << 1;
        QTest::newRow("long line wraps") << longLine << 500 << 0;
        // The widest line decides, so the short first line does not keep the memo from reaching
        // the full 500.
        QTest::newRow("long line among short ones") << "Achtung:\r\n" + longLine << 500 << 0;
    }
    void layout()
    {
        QFETCH(QString, text);
        QFETCH(int, textWidth);
        QFETCH(int, lines);
        // The measured rows depend on the fonts. Beyond the limits the dialog would use 200 or 500
        // instead, and the row would no longer test a width that follows the text.
        if (textWidth != 200 && textWidth != 500)
            QVERIFY2(textWidth > 200 && textWidth < 500, "the medium line must lie between the limits");

        TAnswer answer([](TF_MsgDlg &dialog) { ClickButton(dialog, "BtnOk"); });
        MsgHinweis(text);
        const TSeen &seen = answer.seen;
        QCOMPARE(seen.shown, 1);
        QVERIFY(!seen.stayedOpen);

        const int w = textWidth;
        QCOMPARE(seen.memo.width(), w + 8);
        if (lines > 0) {
            QCOMPARE(seen.memo.height(), 16 * lines);
        } else {
            // Where the text wraps depends on the font, so the height need only be a whole number
            // of lines, and at least two.
            QVERIFY(seen.memo.height() >= 32);
            QCOMPARE(seen.memo.height() % 16, 0);
        }
        // The memo shows exactly the lines it was made high enough for.
        if (!text.endsWith(QLatin1Char('\n')))
            QCOMPARE(seen.displayedLines * 16, seen.memo.height());
        QCOMPARE(seen.memo.topLeft(), QPoint(8, 35));
        // For one short line, w is 200 and the memo 16 high: the panel is then 216 by 59, the
        // window 240 by 108, and BtnOk sits at (65, 75), since (240 - 109) / 2 drops the half
        // pixel.
        QCOMPARE(seen.panel, QRect(8, 8, 8 + w + 8, 35 + seen.memo.height() + 8));
        QCOMPARE(seen.client, QSize(8 + w + 32, 8 + seen.panel.height() + 25 + 16));
        const int windowWidth = 8 + w + 32;
        const int top = 8 + seen.panel.height() + 8;
        QCOMPARE(seen.buttonPos.value(QStringLiteral("BtnOk")), QPoint((windowWidth - 109) / 2, top));
        // This pair leaves 4 pixels on either side of the middle: x = 7 and x = 124 in a window
        // 240 wide.
        QCOMPARE(seen.buttonPos.value(QStringLiteral("BtnJa")), QPoint(windowWidth / 2 - 4 - 109, top));
        QCOMPARE(seen.buttonPos.value(QStringLiteral("btnNein")), QPoint(windowWidth / 2 + 4, top));
    }

    // Repeats the smallest case with fixed numbers, so that a mistake in the formulas of layout()
    // cannot go unnoticed. It uses an error closed by Enter instead of a clicked notice.
    void oneShortLine()
    {
        TAnswer answer([](TF_MsgDlg &dialog) { PressKey(dialog, Qt::Key_Return); });
        MsgFehler(QStringLiteral("Kurz"));
        QCOMPARE(answer.seen.memo.size(), QSize(208, 16));
        QCOMPARE(answer.seen.client, QSize(240, 108));
        QCOMPARE(answer.seen.buttonPos.value(QStringLiteral("BtnOk")), QPoint(65, 75));
    }

    void answers_data()
    {
        QTest::addColumn<QString>("function");
        // Enter, Escape, a single character to type, or a button's object name; answers() tells
        // the last two apart by their length.
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("expected");
        QTest::newRow("question, Enter") << "Frage"
                                         << "Enter" << true;
        QTest::newRow("question, Escape") << "Frage"
                                          << "Escape" << false;
        QTest::newRow("question, Ja") << "Frage"
                                      << "BtnJa" << true;
        QTest::newRow("question, Nein") << "Frage"
                                        << "btnNein" << false;
        QTest::newRow("question, key j") << "Frage"
                                         << "j" << true;
        QTest::newRow("question, key n") << "Frage"
                                         << "n" << false;
        // Errors and notices give no answer, so false is expected throughout and the row tests
        // that the action closes the dialog.
        QTest::newRow("error, Enter") << "Fehler"
                                      << "Enter" << false;
        QTest::newRow("error, Escape") << "Fehler"
                                       << "Escape" << false;
        QTest::newRow("error, key o") << "Fehler"
                                      << "o" << false;
        QTest::newRow("error, OK") << "Fehler"
                                   << "BtnOk" << false;
        QTest::newRow("notice, Enter") << "Hinweis"
                                       << "Enter" << false;
        QTest::newRow("notice, Escape") << "Hinweis"
                                        << "Escape" << false;
    }
    void answers()
    {
        QFETCH(QString, function);
        QFETCH(QString, action);
        QFETCH(bool, expected);

        TAnswer answer([action](TF_MsgDlg &dialog) {
            if (action == QLatin1String("Enter"))
                PressKey(dialog, Qt::Key_Return);
            else if (action == QLatin1String("Escape"))
                PressKey(dialog, Qt::Key_Escape);
            else if (action.size() == 1)
                QTest::keyClick(dialog.focusWidget() ? dialog.focusWidget() : &dialog, action[0].toLatin1());
            else
                ClickButton(dialog, action.toLatin1().constData());
        });
        bool result = false;
        const QString text = QStringLiteral("Text der Meldung");
        if (function == QLatin1String("Frage"))
            result = MsgFrage(text);
        else if (function == QLatin1String("Fehler"))
            MsgFehler(text);
        else
            MsgHinweis(text);

        const TSeen &seen = answer.seen;
        // Comes first because a dialog closed by the hook would give an answer that the action did
        // not cause.
        QVERIFY2(!seen.stayedOpen, "the action did not close the dialog");
        QCOMPARE(result, expected);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.heading, function);
        const QString caption = function == QLatin1String("Frage")    ? QStringLiteral("Achtung")
                                : function == QLatin1String("Fehler") ? QStringLiteral("Warnung")
                                                                      : QStringLiteral("Information");
        QCOMPARE(seen.caption, caption);
        const QStringList buttons =
            function == QLatin1String("Frage") ? QStringList{"BtnJa", "btnNein"} : QStringList{"BtnOk"};
        QCOMPARE(seen.buttons, buttons);
    }

    void errorResetsTheCursor()
    {
        // Two overrides are stacked, so removing the topmost would not be enough: overrideCursor()
        // returns null once the stack is empty.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        {
            TAnswer answer([](TF_MsgDlg &dialog) { PressKey(dialog, Qt::Key_Return); });
            // A notice and a question leave the override in place while they are shown. The error
            // has cleared it by the time its dialog is visible, and it is not put back afterwards.
            MsgHinweis(QStringLiteral("Hinweis lässt den Zeiger"));
            QVERIFY(!answer.seen.arrowCursor);
            MsgFrage(QStringLiteral("Frage lässt den Zeiger"));
            QVERIFY(!answer.seen.arrowCursor);
            MsgFehler(QStringLiteral("Fehler setzt den Pfeil"));
            QVERIFY(answer.seen.arrowCursor);
        }
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void withoutProgramWindows()
    {
        // No window of the program needs to exist: the message makes its own dialog.
        TAnswer answer([](TF_MsgDlg &dialog) { ClickButton(dialog, "BtnJa"); });
        QVERIFY(MsgFrage(QStringLiteral("Ohne Dialog?")));
        QCOMPARE(answer.seen.heading, QStringLiteral("Frage"));
    }

    void msgDlgNotifier()
    {
        // A local object, so the previous notifier must be set again before this one is destroyed
        // at the end of the function.
        TMsgDlgNotifier notifier;
        TNotifier *previous = SetNotifier(&notifier);
        TAnswer answer([](TF_MsgDlg &dialog) { PressKey(dialog, Qt::Key_Return); });
        QVERIFY(Notify(TMessageKind::Frage, QStringLiteral("Löschen?")));
        QCOMPARE(answer.seen.heading, QStringLiteral("Frage"));
        QVERIFY(!Notify(TMessageKind::Fehler, QStringLiteral("Kaputt")));
        QCOMPARE(answer.seen.heading, QStringLiteral("Fehler"));
        QCOMPARE(answer.seen.text, QStringLiteral("Kaputt"));
        Notify(TMessageKind::Hinweis, QStringLiteral("Fertig"));
        QCOMPARE(answer.seen.heading, QStringLiteral("Hinweis"));
        QCOMPARE(answer.seen.shown, 3);
        SetNotifier(previous);
    }

    void messageBoxNotifier_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("expected");
        QTest::newRow("question, Ja") << int(TMessageKind::Frage) << "Ja" << true;
        QTest::newRow("question, Nein") << int(TMessageKind::Frage) << "Nein" << false;
        QTest::newRow("error") << int(TMessageKind::Fehler) << "OK" << false;
        QTest::newRow("notice") << int(TMessageKind::Hinweis) << "OK" << false;
    }
    void messageBoxNotifier()
    {
        QFETCH(int, kind);
        QFETCH(QString, button);
        QFETCH(bool, expected);
        TMessageBoxNotifier notifier;
        QString seenText;
        QString seenTitle;
        // Queued before Show, which blocks until the box is closed; the timer fires in the box's
        // own event loop. Writing to the locals by reference works because this function is still
        // waiting in Show at that moment.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenText = box->text();
            seenTitle = box->windowTitle();
            for (QAbstractButton *candidate : box->buttons()) {
                if (candidate->text() == button)
                    candidate->click();
            }
            // If no caption matched, the box is still open and would keep Show from returning.
            if (box->isVisible())
                box->reject();
        });
        QCOMPARE(notifier.Show(TMessageKind(kind), QStringLiteral("Datenbank fehlt")), expected);
        QCOMPARE(seenText, QStringLiteral("Datenbank fehlt"));
        QCOMPARE(seenTitle, ProgrammName());
    }
};

QTEST_MAIN(TestF_MsgDlg)
#include "tst_f_msgdlg.moc"
