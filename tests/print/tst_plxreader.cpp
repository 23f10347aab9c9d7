// Reading templates: line format, numbers, sections, every command's checks
// and messages, pictures loaded while reading.

#include "plxtestsupport.h"
#include "print/plxpicture.h"
#include "records/optionen.h"

#include <QTest>

// Feeds short templates to TPlxPrint::LoadTemplate and looks at what comes out: the list of
// command objects in Lines on success, or the exact ErrorText on failure. Read and LineAs are the
// way in for most tests; the drawing tests load a TPlxPicture directly. For the whole run the
// global template folder points to the test data, where GRAPHIC finds its files.
class TestPlxReader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // The template folder that was set before the suite began, kept for cleanupTestCase.
    QString m_savedTemplates;
    // The folder of the test pictures, without a slash at the end; paths built from it add their
    // own.
    QString m_pictures;

    /** Reads text as a template into a new interpreter on data; returns it. */
    std::unique_ptr<TPlxPrint> Read(const QString &text, TTestPrintData &data, bool &ok)
    {
        // The interpreter is built on the address of data, so data must live at least as long as
        // the returned object.
        auto print = std::make_unique<TPlxPrint>(&data, 2.5);
        // All calls write over the same file, so a test that reads two templates has only the
        // second one on disk afterwards.
        const QString path = m_dir.filePath(QStringLiteral("reader.plx"));
        WriteTemplate(path, text);
        // Success is handed out through ok and not checked here, because many tests expect a
        // failure. The interpreter is returned in either case, since the message is in its
        // ErrorText.
        ok = print->LoadTemplate(path);
        return print;
    }

    // Gives null when the line at this index belongs to another command, so a test that checks the
    // pointer also checks the kind. An index past the end throws in at().
    template <typename T> T *LineAs(TPlxPrint &print, int index)
    {
        return dynamic_cast<T *>(print.Lines.at(size_t(index)).get());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_pictures = QStringLiteral(MIVO_TEST_DATA_DIR "/print");
        m_savedTemplates = Optionen.VorlagenPfad();
        // Set once for all tests, because GRAPHIC looks up its file names in this folder.
        Optionen.SetVorlagenPfad(m_pictures);
    }
    // Runs after the last test and puts the global setting back.
    void cleanupTestCase() { Optionen.SetVorlagenPfad(m_savedTemplates); }

    // The rules for a number: a leading sign makes it relative to the current position, an empty
    // one means no movement, and the suffix PT converts points to centimetres. In rows that must
    // fail, the last two columns are mere fillers.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("relative");
        // Nothing at all reads as a relative zero, so an omitted coordinate keeps the current
        // position.
        QTest::newRow("empty") << "" << true << 0.0 << true;
        QTest::newRow("blanks") << "   " << true << 0.0 << true;
        QTest::newRow("absolute") << "1.5" << true << 1.5 << false;
        QTest::newRow("blanks around") << " 2 " << true << 2.0 << false;
        QTest::newRow("plus") << "+0.5" << true << 0.5 << true;
        // The sign alone decides: "+0" means stay here, while "0" would mean the edge of the page.
        QTest::newRow("plus zero") << "+0" << true << 0.0 << true;
        // The minus sign does two jobs: it makes the number relative and stays in the value.
        QTest::newRow("minus") << "-0.5" << true << -0.5 << true;
        // One point counts as 0.04 cm, so 10 points give 0.4 cm. The typographic point would give
        // about 0.35 cm; changing the factor would alter the text size of existing templates.
        QTest::newRow("points") << "10PT" << true << 0.4 << false;
        QTest::newRow("points lower case") << "10pt" << true << 0.4 << false;
        QTest::newRow("negative points") << "-10PT" << true << -0.4 << true;
        QTest::newRow("exponent") << "1e1" << true << 10.0 << false;
        QTest::newRow("leading point") << ".5" << true << 0.5 << false;
        // The suffix needs a number in front of it. What is left after removing PT is empty, yet
        // it is not accepted as the relative zero that an empty argument gives.
        QTest::newRow("PT alone") << "PT" << false << 0.0 << false;
        QTest::newRow("sign and PT") << "+PT" << false << 0.0 << false;
        QTest::newRow("decimal comma") << "1;5" << false << 0.0 << false;
        QTest::newRow("unit") << "1cm" << false << 0.0 << false;
        QTest::newRow("two points") << "1.2.3" << false << 0.0 << false;
        // Only decimal notation is accepted, although an exponent is allowed.
        QTest::newRow("hex") << "0x10" << false << 0.0 << false;
        QTest::newRow("inner blank") << "1 2" << false << 0.0 << false;
        // Blanks may surround the whole number but may not separate it from its unit.
        QTest::newRow("blank before PT") << "12 PT" << false << 0.0 << false;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        QFETCH(bool, relative);
        TPlxNumber number;
        QCOMPARE(TPlxNumber::FromText(text, number), ok);
        // Value and sign are looked at only for accepted texts, so nothing is promised about the
        // number after a failure.
        if (ok) {
            // Compared with a tolerance, because a product such as 10 times 0.04 has no exact
            // binary form.
            QVERIFY(qAbs(number.Value - value) < 1e-12);
            QCOMPARE(number.Relative, relative);
        }
    }

    void numbersIgnoreTheLocale()
    {
        // A default-constructed QLocale is a copy of the current default, which is what has to be
        // put back.
        const QLocale saved;
        // In German the comma is the decimal sign and the point groups thousands, so a reader that
        // followed the locale would not get 1.5 from this text.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TPlxNumber number;
        const bool ok = TPlxNumber::FromText(QStringLiteral("1.5"), number);
        // Restored before the checks, since a failing check leaves the function and the later
        // tests would run in German.
        QLocale::setDefault(saved);
        QVERIFY(ok);
        QCOMPARE(number.Value, 1.5);
    }

    // Each row is a template and the complete message it must produce. The messages are compared
    // character by character, including their uneven blanks, quotes and punctuation, so changing
    // any wording in the reader means changing it here as well.
    void readingErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const QString folder = QStringLiteral(MIVO_TEST_DATA_DIR "/print");
        // A "#" starts a comment only at the beginning of a line. Behind a command it belongs to
        // the argument, here the second one.
        QTest::newRow("comment after command") << "MOVETO 1,2 # note"
                                               << "Line 1: \"2 # note\" ist keine Zahl (2ter Parameter)";
        // Only a blank ends the command word. The tab becomes part of it, and the whole line is
        // reported as an unknown command.
        QTest::newRow("tab after command word") << "MOVETO\t1,2"
                                                << "Line 1: Unknown Command MOVETO\t1,2";
        // The comma at the end opens a third, empty argument, and that one counts.
        QTest::newRow("trailing comma") << "MOVETO 1,2,"
                                        << "Line 1: Invalid Argument count ( 2 expected, but 3 found)";
        QTest::newRow("unknown command on line 7")
            << "# head\r\n\r\n   # indented comment\r\nMOVETO 1,1\r\n\r\n#\r\nfoo 1,2\r\nMOVETO x,1"
            << "Line 7: Unknown Command FOO";
        // After a closing quote the comma must follow at once; even a blank in between is an
        // error.
        QTest::newRow("blank after closing quote") << "TEXTOUTRECT 1,1,5,0,LEFT,TOP,\"abc\" ,NONEWLINE"
                                                   << "Line 1: Missing closing \"!";
        // Inside a quoted argument a quote has to be doubled. The single one before the "c" ends
        // the argument too early.
        QTest::newRow("odd quotes") << "TEXTOUTRECT 1,1,5,0,LEFT,TOP,\"ab\"c\""
                                    << "Line 1: Missing closing \"!";
        // A quote in the middle of an argument also needs its partner. With the second one present
        // the argument is valid, as the row with x"y,z" further down shows.
        QTest::newRow("quote opened in the middle") << "TEXTOUTRECT 1,1,5,0,LEFT,TOP,a\"b"
                                                    << "Line 1: Missing closing \"!";
        QTest::newRow("setorientation 2") << "SETORIENTATION 2"
                                          << "Line 1: Invalid Argument (0 or 1 expected but \"2\" found)";
        // The quotes keep the leading blank that would be dropped from an unquoted argument. The
        // text is compared as it stands and not as a number, so " 1" is not 1.
        QTest::newRow("setorientation blank") << "SETORIENTATION \" 1\""
                                              << "Line 1: Invalid Argument (0 or 1 expected but \" 1\" found)";
        QTest::newRow("setorientation count") << "SETORIENTATION 1,0"
                                              << "Line 1: Invalid Argument count (1 expected, but 2 found)";
        // A command without anything behind it has no arguments, not one empty argument.
        QTest::newRow("setorientation none") << "SETORIENTATION"
                                             << "Line 1: Invalid Argument count (1 expected, but 0 found)";
        QTest::newRow("setborderbottom count") << "SETBORDERBOTTOM 1,5"
                                               << "Line 1: Invalid Argument count (1 expected, but 2 found)";
        QTest::newRow("setborderbottom number") << "SETBORDERBOTTOM 1cm"
                                                << "Line 1: \"1cm\" ist keine Zahl (1ter Parameter)";
        // The height may be left out, so the message names an upper limit.
        QTest::newRow("begindetail count") << "BEGINDETAIL 1,2"
                                           << "Line 1: Invalid Argument count (At most 1 expected, but 2 found)";
        QTest::newRow("begindetail number") << "BEGINDETAIL x"
                                            << "Line 1: \"x\" ist keine Zahl (1ter Parameter)";
        QTest::newRow("setfont name only") << "SETFONT Arial"
                                           << "Line 1: Invalid Argument count (at least 2 expected, but 1 found)";
        // The position in the message counts from the font name, so the size is the second
        // argument.
        QTest::newRow("setfont size") << "SETFONT Arial,zwölf"
                                      << "Line 1: \"zwölf\" ist keine Zahl (2ter Parameter)";
        // Styles are changed to upper case before they are looked up, and the message shows them
        // that way.
        QTest::newRow("setfont style") << "SETFONT Arial,12pt,bold,fett"
                                       << "Line 1: Invalid Fontstyle \"FETT\" in Argument 4";
        // Blanks at the end of an argument are kept, so "BOLD " is not the style BOLD.
        QTest::newRow("setfont style with blank") << "SETFONT Arial,12pt,bold ,italic"
                                                  << "Line 1: Invalid Fontstyle \"BOLD \" in Argument 3";
        QTest::newRow("setline none") << "SETLINE"
                                      << "Line 1: Invalid Argument count ( 1 expected, but 0 found)";
        // A decimal comma splits the number into two arguments, so the count is reported and not a
        // bad number.
        QTest::newRow("setline decimal comma") << "SETLINE 1,5"
                                               << "Line 1: Invalid Argument count ( 1 expected, but 2 found)";
        QTest::newRow("setline PT alone") << "SETLINE PT"
                                          << "Line 1: \"PT\" ist keine Zahl (1ter Parameter)";
        QTest::newRow("moveto one") << "MOVETO 1"
                                    << "Line 1: Invalid Argument count ( 2 expected, but 1 found)";
        QTest::newRow("lineto number") << "LINETO 1,2cm"
                                       << "Line 1: \"2cm\" ist keine Zahl (2ter Parameter)";
        // Seven arguments are required; the eighth is the optional NONEWLINE.
        QTest::newRow("textoutrect six") << "TEXTOUTRECT 1,1,5,0,LEFT,TOP"
                                         << "Line 1: Invalid Argument count (at least 7 or 8 expected, but 6 found)";
        QTest::newRow("textoutrect nine") << "TEXTOUTRECT 1,1,5,0,LEFT,TOP,a,NONEWLINE,x"
                                          << "Line 1: Invalid Argument count (at least 7 or 8 expected, but 9 found)";
        QTest::newRow("textoutrect height") << "TEXTOUTRECT 1,1,5,hoch,LEFT,TOP,a"
                                            << "Line 1: \"hoch\" ist keine Zahl (4ter Parameter)";
        // The blank before the comma stays in the argument and spoils the match.
        QTest::newRow("textoutrect left with blank")
            << "TEXTOUTRECT 1,1,5,0,LEFT ,TOP,a"
            << "Line 1: Invalid Parameter 5, only \"Left\",Right\" or \"Center\" allowed, but \"LEFT \" found ! ";
        // The horizontal "left" in lower case is accepted and reading goes on to argument 6. The
        // wrong word is quoted just as it was written, unlike a wrong font style.
        QTest::newRow("textoutrect valign")
            << "TEXTOUTRECT 1,1,5,0,left,middle,a"
            << "Line 1: Invalid Parameter 6, only \"TOP\",\"BOTTOM\" or \"Center\" allowed, but \"middle\" found ! ";
        QTest::newRow("textoutrect newline")
            << "TEXTOUTRECT 1,1,5,0,Left,Top,a,newline"
            << "Line 1: Invalid Parameter 8, only \"NoNewLine\", allowed, but \"newline\" found ! ";
        QTest::newRow("graphic count") << "GRAPHIC 1,1,4,0"
                                       << "Line 1: Invalid Argument count (at least 5 expected, but 4 found)";
        QTest::newRow("graphic number") << "GRAPHIC 1,y,4,0,colour-200x100.bmp"
                                        << "Line 1: \"y\" ist keine Zahl (2ter Parameter)";
        // The extension decides how a picture is read, and one that is not known is refused. The
        // message shows the full path, with the template folder in front.
        QTest::newRow("graphic gif") << "GRAPHIC 1,1,4,0,logo.gif"
                                     << "Line 1: invalid graphic format: " + folder + "/logo.gif";
        QTest::newRow("graphic no extension") << "GRAPHIC 1,1,4,0,logo"
                                              << "Line 1: invalid graphic format: " + folder + "/logo";
    }
    void readingErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        TTestPrintData data;
        // Starts as true, so the test passes only if Read really reports a failure.
        bool ok = true;
        auto print = Read(text, data, ok);
        QVERIFY(!ok);
        QCOMPARE(print->ErrorText, error);
    }

    // The reasons are just the beginning of the expected text.
    void pictureLoadErrors_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "fehlt.bmp"
                                 << "Cannot open file";
        QTest::newRow("broken bitmap") << "broken.bmp"
                                       << "Bitmap image is not valid";
        QTest::newRow("broken jpeg") << "broken.jpg"
                                     << "Not a JPEG file";
        QTest::newRow("broken metafile") << "broken.wmf"
                                         << "Metafile";
    }
    void pictureLoadErrors()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        TTestPrintData data;
        bool ok = true;
        // The GRAPHIC stands on the second line behind a valid command, so the test can see both
        // the line number and what remains of the lines read before.
        auto print = Read(QStringLiteral("MOVETO 1,1\r\nGRAPHIC 1,1,4,0,") + file, data, ok);
        QVERIFY(!ok);
        const QString path = m_pictures + QLatin1Char('/') + file;
        // Beginning and end are checked separately, which leaves room for further details between
        // the reason and the file name.
        QVERIFY2(print->ErrorText.startsWith(QStringLiteral("Line 2: Error loading graphic :") + reason),
                 qPrintable(print->ErrorText));
        QVERIFY2(print->ErrorText.endsWith(QStringLiteral(" File: ") + path), qPrintable(print->ErrorText));
        // The command read before the error stays; the failed one is not kept.
        QCOMPARE(print->Lines.size(), size_t(1));
    }

    // The kind is passed as a plain int, so the enum needs no registration as a test data type.
    void picturesOfEveryKind_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("kind");
        QTest::newRow("bitmap") << "colour-200x100.bmp" << int(TPlxPicture::TKind::Bitmap);
        QTest::newRow("jpeg") << "colour-200x100.jpg" << int(TPlxPicture::TKind::Jpeg);
        // The extension is recognised in upper case as well.
        QTest::newRow("grey jpeg, upper-case extension") << "GREY-200x100.JPG" << int(TPlxPicture::TKind::Jpeg);
        QTest::newRow("metafile by a drawing program") << "inkscape-200x100.wmf" << int(TPlxPicture::TKind::Metafile);
        // Templates may name files in the Windows manner. The backslash and the different case
        // must still lead to colour-200x100.bmp, even where file names are case-sensitive.
        QTest::newRow("backslash and other case") << ".\\Colour-200x100.Bmp" << int(TPlxPicture::TKind::Bitmap);
    }
    void picturesOfEveryKind()
    {
        QFETCH(QString, file);
        QFETCH(int, kind);
        TTestPrintData data;
        bool ok = false;
        auto print = Read(QStringLiteral("GRAPHIC 1,2,4,0,") + file, data, ok);
        QVERIFY2(ok, qPrintable(print->ErrorText));
        auto *graphic = LineAs<TPlxLineGraphic>(*print, 0);
        // Checks the command type and the loaded picture together, since the next lines use both
        // pointers.
        QVERIFY(graphic && graphic->Picture);
        QCOMPARE(int(graphic->Picture->Kind()), kind);
        // Width and height are those of the file itself; the 4 cm in the command do not change
        // them.
        QCOMPARE(graphic->Picture->Width(), 200);
        QCOMPARE(graphic->Picture->Height(), 100);
    }

    void jpegPixelsAreDecoded()
    {
        QString error;
        auto colour =
            TPlxPicture::Load(m_pictures + QStringLiteral("/colour-200x100.jpg"), TPlxPicture::TKind::Jpeg, error);
        QVERIFY2(colour, qPrintable(error));
        QImage drawn(200, 100, QImage::Format_RGB32);
        // Filled with black, which the later checks do not accept, so an area that was not painted
        // fails them.
        drawn.fill(Qt::black);
        QPainter painter(&drawn);
        colour->Draw(painter, QRect(0, 0, 200, 100));
        painter.end();
        // Red square on the left, blue ellipse on the right, white elsewhere (JPEG tolerance).
        const QColor red = drawn.pixelColor(50, 50);
        const QColor blue = drawn.pixelColor(150, 50);
        const QColor white = drawn.pixelColor(195, 5);
        QVERIFY2(red.red() > 180 && red.green() < 70 && red.blue() < 70, qPrintable(red.name()));
        QVERIFY2(blue.blue() > 180 && blue.red() < 70, qPrintable(blue.name()));
        QVERIFY2(white.red() > 230 && white.green() > 230 && white.blue() > 230, qPrintable(white.name()));
    }

    void metafileIsDrawn()
    {
        QString error;
        auto metafile = TPlxPicture::Load(m_pictures + QStringLiteral("/inkscape-200x100.wmf"),
                                          TPlxPicture::TKind::Metafile, error);
        QVERIFY2(metafile, qPrintable(error));
        QImage drawn(400, 200, QImage::Format_RGB32);
        // Green does not occur in the picture, so any spot left unpainted shows at once, the white
        // background included.
        drawn.fill(Qt::green);
        QPainter painter(&drawn);
        metafile->Draw(painter, QRect(0, 0, 400, 200));
        // Ends the painting before the pixels are read.
        painter.end();
        // Stretched to twice its size, in the drawing program's exact colours: red square (#d02020) at
        // (20..180), blue ellipse (#2040d0) around (300, 100), a white background, a black bar along the bottom.
        QCOMPARE(drawn.pixelColor(100, 100), QColor(0xd0, 0x20, 0x20));
        QCOMPARE(drawn.pixelColor(300, 100), QColor(0x20, 0x40, 0xd0));
        // This point lies between the two shapes and shows that the background is painted as well.
        QCOMPARE(drawn.pixelColor(200, 20), QColor(Qt::white));
        QCOMPARE(drawn.pixelColor(200, 196), QColor(Qt::black));
    }

    // A metafile of a whole page at 1200 dots per inch (9921 x 14031 pixels)
    // prints like a small one; the painter's scale keeps the test's own image small.
    void metafileOfAWholePageAtPrinterResolutionIsDrawn()
    {
        QString error;
        auto metafile = TPlxPicture::Load(m_pictures + QStringLiteral("/inkscape-200x100.wmf"),
                                          TPlxPicture::TKind::Metafile, error);
        QVERIFY2(metafile, qPrintable(error));
        QImage drawn(400, 200, QImage::Format_RGB32);
        drawn.fill(Qt::green);
        QPainter painter(&drawn);
        // The scale maps the 14031 by 7016 units of the target rectangle onto the 400 by 200
        // pixels of the image. Draw is thus asked for the size a printer would need, while the
        // same points as in the test before can be checked.
        painter.scale(400.0 / 14031, 200.0 / 7016);
        metafile->Draw(painter, QRect(0, 0, 14031, 7016));
        painter.end();
        // These are the same colours at the same points as at the small size, so a picture that is
        // cut off, shifted or left out at large sizes is noticed.
        QCOMPARE(drawn.pixelColor(100, 100), QColor(0xd0, 0x20, 0x20));
        QCOMPARE(drawn.pixelColor(300, 100), QColor(0x20, 0x40, 0xd0));
        QCOMPARE(drawn.pixelColor(200, 20), QColor(Qt::white));
        QCOMPARE(drawn.pixelColor(200, 196), QColor(Qt::black));
    }

    void emptyTemplatesAreValid_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty file") << "";
        // A line holding only blanks and a tab counts as blank, and a "#" behind blanks still
        // starts a comment.
        QTest::newRow("comments and blank lines") << "# Vorlage\r\n\r\n   \t\r\n  # eingerückt\r\n";
    }
    void emptyTemplatesAreValid()
    {
        QFETCH(QString, text);
        TTestPrintData data;
        bool ok = false;
        auto print = Read(text, data, ok);
        QVERIFY2(ok, qPrintable(print->ErrorText));
        // A template without commands is a success with an empty list, not an error.
        QVERIFY(print->Lines.empty());
        QVERIFY(print->ErrorText.isEmpty());
    }

    void missingTemplateFile()
    {
        TTestPrintData data;
        TPlxPrint print(&data, 2.5);
        // A file that cannot be opened gives false and a message, not an empty template.
        QVERIFY(!print.LoadTemplate(m_dir.filePath(QStringLiteral("gibtsnicht.plx"))));
        QVERIFY(!print.ErrorText.isEmpty());
    }

    // Each row is one raw argument and the text that must be stored for it.
    void argumentsAreSplitAndUnquoted_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("text");
        // Commas between quotes do not separate arguments, and a doubled quote stands for a single
        // one.
        QTest::newRow("quoted commas and doubled quotes") << "\"a, \"\"b\"\" c\""
                                                          << "a, \"b\" c";
        QTest::newRow("empty quotes") << "\"\""
                                      << "";
        // Of the four quotes the outer two enclose the argument and the inner pair is one quote
        // character.
        QTest::newRow("only a doubled quote") << "\"\"\"\""
                                              << "\"";
        // Leading blanks go, so a template may have a blank after each comma. All others belong to
        // the text.
        QTest::newRow("blanks before dropped, inside and after kept") << "   a  b  "
                                                                      << "a  b  ";
        // The argument does not begin with a quote, so its quotes stay in the text, but they still
        // keep the comma from splitting it.
        QTest::newRow("quotes inside an unquoted argument stay") << "x\"y,z\""
                                                                 << "x\"y,z\"";
        // Reading stores the reference unchanged; no value from the data is put in at this stage.
        QTest::newRow("field reference") << "$Vorname$"
                                         << "$Vorname$";
        // Only blanks are dropped in front, so a tab remains.
        QTest::newRow("tab is a character") << "\tTab"
                                            << "\tTab";
        QTest::newRow("Windows-1252") << "Grüße €"
                                      << "Grüße €";
    }
    void argumentsAreSplitAndUnquoted()
    {
        QFETCH(QString, argument);
        QFETCH(QString, text);
        TTestPrintData data;
        bool ok = false;
        // The argument stands between two others, and the word behind it must still be recognised.
        // A wrong split would change the count or leave NewLine true.
        auto print =
            Read(QStringLiteral("TEXTOUTRECT 1,1,5,0,left,Top,") + argument + QStringLiteral(",NoNewLine"), data, ok);
        QVERIFY2(ok, qPrintable(print->ErrorText));
        auto *box = LineAs<TPlxLineTextOutRect>(*print, 0);
        QVERIFY(box);
        QCOMPARE(box->Text, text);
        QVERIFY(!box->NewLine);
    }

    // Templates saved by another editor: UTF-8 with or without byte-order mark
    // is read as UTF-8, anything else as Windows-1252.
    void templateEncodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // These bytes are not valid UTF-8, which is what sends the reader to Windows-1252. The
        // literal is broken before the "e" because that letter would otherwise be taken as another
        // digit of the hexadecimal escape.
        QTest::newRow("Windows-1252") << QByteArray("TEXTOUTRECT 1,1,5,0,LEFT,TOP,Gr\xfc\xdf"
                                                    "e \x80\r\n");
        QTest::newRow("UTF-8") << QByteArray("TEXTOUTRECT 1,1,5,0,LEFT,TOP,Gr\xc3\xbc\xc3\x9f"
                                             "e \xe2\x82\xac\r\n");
        // The mark has to be removed before the first command is read; otherwise it would stick to
        // the word and make it unknown.
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xef\xbb\xbfTEXTOUTRECT 1,1,5,0,LEFT,TOP,Gr\xc3\xbc\xc3\x9f"
                          "e \xe2\x82\xac\r\n");
    }
    void templateEncodings()
    {
        QFETCH(QByteArray, bytes);
        // Written byte by byte and not through WriteTemplate, so that the file has exactly the
        // encoding under test.
        const QString path = m_dir.filePath(QStringLiteral("encoding.plx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the bytes to disk before the template is opened for reading.
        file.close();
        TTestPrintData data;
        TPlxPrint print(&data, 2.5);
        QVERIFY2(print.LoadTemplate(path), qPrintable(print.ErrorText));
        auto *box = LineAs<TPlxLineTextOutRect>(print, 0);
        QVERIFY(box);
        QCOMPARE(box->Text, QStringLiteral("Grüße €"));
    }

    void commandsAndTheirFields()
    {
        TTestPrintData data;
        bool ok = false;
        // LF line ends and lower-case words work as well.
        auto print = Read(QStringLiteral("setfont Arial,12pt,bold,italic,Bold\n"
                                         "SETLINE 0.05\n"
                                         "MOVETO ,+0.5\n"
                                         "LINETO 2,-0.5\n"
                                         "TEXTOUTRECT +1,5,-2,0,Right,Bottom,Text\n"
                                         "TEXTOUTRECT 1,1,5,0.5,CENTER,CENTER,\"\"\n"
                                         "SETBORDERBOTTOM 2.5\n"
                                         "SETBORDERBOTTOM 1.5\n"
                                         "SETORIENTATION 1\n"),
                          data, ok);
        QVERIFY2(ok, qPrintable(print->ErrorText));
        // Nine lines leave six commands. SETBORDERBOTTOM and SETORIENTATION take effect while
        // reading, on the interpreter and on the data, and add nothing to the list.
        QCOMPARE(print->Lines.size(), size_t(6));
        auto *font = LineAs<TPlxLineSetFont>(*print, 0);
        QVERIFY(font);
        QCOMPARE(font->FontName, QStringLiteral("Arial"));
        // 12 points at 0.04 cm each are 0.48 cm.
        QVERIFY(qAbs(font->Size - 0.48) < 1e-12);
        // Naming bold twice does no harm, and the style that was not named stays off.
        QCOMPARE(font->Style, (TPlxFontStyle{true, true, false}));
        QCOMPARE(LineAs<TPlxLineSetLine>(*print, 1)->Width, 0.05);
        auto *move = LineAs<TPlxLineMoveTo>(*print, 2);
        // dynamic_cast accepts derived classes too, so the second half makes sure that this is not
        // a LINETO.
        QVERIFY(move && !dynamic_cast<TplxLineLineTo *>(move));
        // The argument before the comma is empty and therefore a relative zero: the horizontal
        // position stays.
        QVERIFY(move->X.Relative && move->X.Value == 0.0);
        QVERIFY(move->Y.Relative && move->Y.Value == 0.5);
        auto *line = LineAs<TplxLineLineTo>(*print, 3);
        QVERIFY(line);
        // One command may mix the two kinds, here an absolute X with a relative Y.
        QVERIFY(!line->X.Relative && line->X.Value == 2.0);
        QVERIFY(line->Y.Relative && line->Y.Value == -0.5);
        auto *box = LineAs<TPlxLineTextOutRect>(*print, 4);
        QVERIFY(box->X.Relative && box->X.Value == 1.0);
        QCOMPARE(box->Width.Value, -2.0); // widths use the signed value
        QCOMPARE(int(box->HAlign), int(TPlxHAlign::Right));
        QCOMPARE(int(box->VAlign), int(TPlxVAlign::Bottom));
        QVERIFY(box->NewLine);
        auto *centred = LineAs<TPlxLineTextOutRect>(*print, 5);
        QCOMPARE(int(centred->HAlign), int(TPlxHAlign::Center));
        QCOMPARE(int(centred->VAlign), int(TPlxVAlign::Center));
        // Empty quotes are a valid seventh argument, which satisfies the count and leaves the text
        // empty.
        QVERIFY(centred->Text.isEmpty());
        QCOMPARE(print->BottomBorder, 1.5); // the last one wins
        QVERIFY(!data.Portrait);
    }

    void orientationLastOneWins()
    {
        TTestPrintData data;
        bool ok = false;
        auto print = Read(QStringLiteral("SETORIENTATION 1\r\nSETORIENTATION 0\r\n"), data, ok);
        QVERIFY(ok);
        QVERIFY(data.Portrait);
        // Set to landscape by hand, so that a reader that fell back to portrait by itself would be
        // noticed.
        data.Portrait = false;
        auto untouched = Read(QStringLiteral("MOVETO 1,1\r\n"), data, ok);
        QVERIFY(ok);
        QVERIFY(!data.Portrait); // without SETORIENTATION the data source's own orientation holds
    }

    // Sections do not nest: a line that opens one replaces the section before it, and an END line
    // returns to every page. The IF lines and their END lines leave no command, while BEGINDETAIL
    // and ENDDETAIL do, so the list below has 13 entries for ten MOVETO lines.
    void sections()
    {
        TTestPrintData data;
        bool ok = false;
        auto print = Read(QStringLiteral("MOVETO 0,0\r\n" // every page
                                         "IFFIRSTPAGE\r\n"
                                         "MOVETO 0,1\r\n"                  // first page
                                         "BEGINDETAIL 0.5\r\n"             // detail
                                         "MOVETO 0,2\r\n"                  // detail
                                         "ENDDETAIL ignored,arguments\r\n" // detail
                                         "MOVETO 0,3\r\n"                  // every page
                                         "IFLASTPAGE whatever\r\n"
                                         "MOVETO 0,4\r\n" // last page
                                         "ENDDETAIL\r\n"  // last page (closes no detail)
                                         "MOVETO 0,5\r\n" // every page
                                         "IFFIRSTPAGE\r\n"
                                         "ENDFIRSTPAGE\r\n"
                                         "MOVETO 0,6\r\n" // every page
                                         "IFLASTPAGE\r\n"
                                         "ENDLASTPAGE\r\n"
                                         "MOVETO 0,7\r\n" // every page
                                         "IFLASTPAGE\r\n"
                                         "IFNEWPAGE\r\n"
                                         "MOVETO 0,8\r\n" // every page
                                         "IFLASTPAGE\r\n"
                                         "ENDNEWPAGE\r\n"
                                         "MOVETO 0,9\r\n"), // every page
                          data, ok);
        QVERIFY2(ok, qPrintable(print->ErrorText));
        // BEGINDETAIL already belongs to the detail section, and so does the ENDDETAIL that closes
        // it. The line after it is for every page and not for the first page again. An ENDDETAIL
        // inside the last-page section still counts as last page and ends that section.
        const QList<TPlxSection> expected{TPlxSection::EveryPage, TPlxSection::FirstPage, TPlxSection::Detail,
                                          TPlxSection::Detail,    TPlxSection::Detail,    TPlxSection::EveryPage,
                                          TPlxSection::LastPage,  TPlxSection::LastPage,  TPlxSection::EveryPage,
                                          TPlxSection::EveryPage, TPlxSection::EveryPage, TPlxSection::EveryPage,
                                          TPlxSection::EveryPage};
        // Checked before the loop, so that at() finds an entry for every expected section.
        QCOMPARE(print->Lines.size(), size_t(expected.size()));
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(print->Lines.at(size_t(i))->Section == expected.at(i), qPrintable(QString::number(i)));
        // Index 2 is the BEGINDETAIL line, behind the first two MOVETO commands.
        QCOMPARE(LineAs<TPlxLineBeginDetail>(*print, 2)->Height, 0.5);
    }

    void beginDetailWithoutHeight()
    {
        TTestPrintData data;
        bool ok = false;
        auto print = Read(QStringLiteral("BEGINDETAIL\r\nENDDETAIL\r\n"), data, ok);
        QVERIFY(ok);
        // A height left out is stored as 0.
        QCOMPARE(LineAs<TPlxLineBeginDetail>(*print, 0)->Height, 0.0);
    }
};

QTEST_MAIN(TestPlxReader)
#include "tst_plxreader.moc"
