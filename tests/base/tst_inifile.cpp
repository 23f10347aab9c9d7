/*
 * Checks how TIniFile reads and rewrites a settings file, and how SecretStore turns a text into
 * its stored form and back. The ini tests work on files in a temporary folder, apart from the one
 * that needs a path it cannot write. They put bytes in place with writeAll or through TIniFile,
 * then compare the values TIniFile returns with the raw bytes readAll finds on disk. Whether a
 * write happened at all is judged by the inode number, because a real write replaces the file.
 */
#include "base/inifile.h"
#include "base/secretstore.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Opened without the text flag, so line ends and encoding are compared byte for byte. A missing
// file gives an empty array.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Replaces any earlier content. The file is closed on return, so the bytes are on disk before a
// TIniFile is opened on them.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // Set before the first test, so that paths taken from QStandardPaths lead to test locations.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        TIniFile ini(dir.filePath(QStringLiteral("NONE.INI")));
        QCOMPARE(ini.ReadString(QStringLiteral("DataBase"), QStringLiteral("FileName"), QStringLiteral("x")),
                 QStringLiteral("x"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 0), 0);
        // Reading alone must not create the file.
        QVERIFY(!QFile::exists(ini.FileName()));
    }

    void namesAreCaseInsensitive()
    {
        QTemporaryDir dir;
        TIniFile ini(dir.filePath(QStringLiteral("MIVO.INI")));
        QVERIFY(ini.WriteString(QStringLiteral("Printer"), QStringLiteral("default"), QStringLiteral("Laser")));
        // Section and key are both found in another spelling than the one written.
        QCOMPARE(ini.ReadString(QStringLiteral("PRINTER"), QStringLiteral("Default")), QStringLiteral("Laser"));
        QVERIFY(ini.WriteString(QStringLiteral("printer"), QStringLiteral("DEFAULT"), QStringLiteral("Tinte")));
        // One key, its first spelling kept.
        QCOMPARE(readAll(ini.FileName()), QByteArray("[Printer]\ndefault=Tinte\n"));
    }

    // Writes between BeginUpdate and EndUpdate reach the file together, and a group that changes nothing
    // leaves it alone.
    void anUpdateReachesTheFileAtOnce()
    {
        QTemporaryDir dir;
        TIniFile ini(dir.filePath(QStringLiteral("MIVO.INI")));
        QVERIFY(ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 3));
        ini.BeginUpdate();
        QVERIFY(ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 4));
        QVERIFY(ini.WriteString(QStringLiteral("Printer"), QStringLiteral("default"), QStringLiteral("Laser")));
        // Within the group a read already returns the new value, while the file checked below
        // still holds the old 3.
        QCOMPARE(ini.ReadString(QStringLiteral("Printer"), QStringLiteral("default")), QStringLiteral("Laser"));
        QCOMPARE(readAll(ini.FileName()), QByteArray("[Ausstellung]\nLetzte=3\n"));
        QVERIFY(ini.EndUpdate());
        // The changed key stays in its place; the new section is added at the end after a blank
        // line.
        QCOMPARE(readAll(ini.FileName()), QByteArray("[Ausstellung]\nLetzte=4\n\n[Printer]\ndefault=Laser\n"));

        struct stat before = {};
        QCOMPARE(::stat(QFile::encodeName(ini.FileName()).constData(), &before), 0);
        ini.BeginUpdate();
        QVERIFY(ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 4));
        QVERIFY(ini.EndUpdate());
        struct stat after = {};
        QCOMPARE(::stat(QFile::encodeName(ini.FileName()).constData(), &after), 0);
        // The group wrote the 4 that was already there. The same inode shows that the file was not
        // replaced.
        QCOMPARE(after.st_ino, before.st_ino);
    }

    void unchangedValueLeavesTheFileAlone()
    {
        QTemporaryDir dir;
        TIniFile ini(dir.filePath(QStringLiteral("MIVO.INI")));
        QVERIFY(ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 3));
        // Gives 0 when the file is missing, so a vanished file cannot pass for an unchanged one.
        const auto inode = [&] {
            struct stat st {};
            return ::stat(QFile::encodeName(ini.FileName()).constData(), &st) == 0 ? st.st_ino : ino_t(0);
        };
        const ino_t before = inode();
        QVERIFY(ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 3));
        QCOMPARE(inode(), before);
        // A changed value, and a file deleted in the meantime, are written.
        QVERIFY(ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 4));
        // A changed value puts a new file in place of the old one. This is what gives the
        // comparison above its meaning.
        QVERIFY(inode() != before);
        QFile::remove(ini.FileName());
        // The value is still 4 in memory, so comparing values alone would skip this write. The
        // missing file has to be noticed as well.
        QVERIFY(ini.WriteInteger(QStringLiteral("Ausstellung"), QStringLiteral("Letzte"), 4));
        QCOMPARE(readAll(ini.FileName()), QByteArray("[Ausstellung]\nLetzte=4\n"));
    }

    void keepsOtherSectionsCommentsAndOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MIVO.INI"));
        // The input mixes what must survive: a comment, a blank line, blanks around the equals
        // sign, quotes and a blank at the end of a line.
        writeAll(path, "; Kommentar\r\n[Fmain]\r\nLeft=10\r\nTop=20\r\n\r\n[Vorlagen]\r\nPfad = \"/opt/vorlagen\" \r\n");
        TIniFile ini(path);
        // The value is returned without the surrounding blanks and quotes, although the file keeps
        // them.
        QCOMPARE(ini.ReadString(QStringLiteral("vorlagen"), QStringLiteral("pfad")), QStringLiteral("/opt/vorlagen"));
        // A new key goes behind the last key of its section, before the blank line: Width follows
        // Top.
        QVERIFY(ini.WriteInteger(QStringLiteral("Fmain"), QStringLiteral("Width"), 846));
        QVERIFY(ini.WriteString(QStringLiteral("Neu"), QStringLiteral("A"), QStringLiteral("b")));
        // Line ends become plain line feeds, while lines that were not written keep their text,
        // down to the blank after the closing quote.
        QCOMPARE(readAll(path), QByteArray("; Kommentar\n[Fmain]\nLeft=10\nTop=20\nWidth=846\n\n[Vorlagen]\n"
                                           "Pfad = \"/opt/vorlagen\" \n\n[Neu]\nA=b\n"));
        // Key names come back in file order and in the spelling of the file.
        QCOMPARE(ini.ReadSection(QStringLiteral("FMAIN")),
                 QStringList({QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width")}));
    }

    // A settings file written by another editor keeps its umlauts, whichever of
    // the two encodings it was saved in, and is written back in UTF-8.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A lone 0xFC is not valid UTF-8, so the bytes are read as Windows-1252, where it is "ü".
        QTest::newRow("Windows-1252") << QByteArray("[Vorlagen]\r\nPfad=/home/b\xfcro\r\n");
        QTest::newRow("UTF-8") << QByteArray("[Vorlagen]\nPfad=/home/b\xc3\xbcro\n");
        // The mark must be dropped; if it stayed in front of the bracket, the first section would
        // not be recognised.
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xef\xbb\xbf[Vorlagen]\nPfad=/home/b\xc3\xbcro\n");
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MIVO.INI"));
        writeAll(path, bytes);
        TIniFile ini(path);
        QCOMPARE(ini.ReadString(QStringLiteral("Vorlagen"), QStringLiteral("Pfad")), QStringLiteral("/home/büro"));
        QVERIFY(ini.WriteString(QStringLiteral("Printer"), QStringLiteral("Default"), QStringLiteral("Drucker Flur")));
        // One result for all three inputs: "ü" as the two bytes C3 BC, line feeds, and no
        // byte-order mark.
        QCOMPARE(readAll(path), QByteArray("[Vorlagen]\nPfad=/home/b\xc3\xbcro\n\n[Printer]\nDefault=Drucker Flur\n"));
    }

    void integers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << QByteArray("12") << 12;
        QTest::newRow("negative") << QByteArray("-1") << -1;
        // A dollar sign introduces a hexadecimal number: 1 * 16 + 15 = 31.
        QTest::newRow("hex") << QByteArray("$1F") << 31;
        // The default is 7, a value no readable row gives, so it can come only from the fallback.
        QTest::newRow("garbage gives default") << QByteArray("zwölf") << 7;
        QTest::newRow("empty gives default") << QByteArray("") << 7;
    }
    void integers()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("MIVO.INI"));
        writeAll(path, "[A]\nK=" + text + "\n");
        QCOMPARE(TIniFile(path).ReadInteger(QStringLiteral("a"), QStringLiteral("k"), 7), expected);
    }

    void unwritableFileReportsError()
    {
        // The folder does not exist, so the file cannot be created. The write returns false, and
        // the reason is kept in LastError.
        TIniFile ini(QStringLiteral("/nonexistent-folder/MIVO.INI"));
        QVERIFY(!ini.WriteString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("c")));
        QVERIFY(ini.LastError().startsWith(QStringLiteral("Die Einstellungsdatei")));
    }

    void secretRoundTrip()
    {
        // Contains a semicolon, an equals sign, an umlaut and both kinds of quotes, all of which
        // must come back unchanged.
        const QString secret = QStringLiteral("Geheim;PWD=ä'\"");
        const QString stored = SecretStore::Protect(secret);
        QVERIFY(SecretStore::IsProtected(stored));
        QVERIFY(!stored.contains(QStringLiteral("Geheim")));
        QCOMPARE(SecretStore::Unprotect(stored).value(), secret);
        // Two protections of one value differ (fresh nonce).
        QVERIFY(SecretStore::Protect(secret) != stored);
        QCOMPARE(SecretStore::Protect(QString()), QString());
        QFile key(SecretStore::KeyFilePath());
        // Only the read bits of group and others are looked at; both must be off.
        QCOMPARE(key.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }

    void plainOldValueIsReadAsItStands()
    {
        // A text without the marker counts as unprotected and is returned unchanged.
        QCOMPARE(SecretStore::Unprotect(QStringLiteral("altes Passwort")).value(), QStringLiteral("altes Passwort"));
    }

    void tamperedValueIsRefused()
    {
        const QString protectedValue = SecretStore::Protect(QStringLiteral("abc"));
        // Flip one bit of the last ciphertext byte (not of the base64 padding).
        QByteArray box = QByteArray::fromBase64(protectedValue.mid(SecretStore::Marker.size()).toLatin1());
        // Marker and length stay right, so only a check of the content itself can refuse this
        // value.
        box[box.size() - 1] = char(box.at(box.size() - 1) ^ 0x01);
        const QString stored = SecretStore::Marker + QString::fromLatin1(box.toBase64());
        QString error;
        QVERIFY(!SecretStore::Unprotect(stored, &error).has_value());
        QVERIFY(!error.isEmpty());
        // "kurz" is valid base64 but gives just 3 bytes, so a box that is too short must be
        // refused too.
        QVERIFY(!SecretStore::Unprotect(SecretStore::Marker + QStringLiteral("kurz"), &error).has_value());
    }
};

// Nothing here needs a window, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
