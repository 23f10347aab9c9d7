// The settings-file reader: any file is read without a crash, and a value
// written into it reads back unchanged while the other keys keep theirs.

#include "base/inifile.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzFile(QStringLiteral("MIVO.INI"), FuzzBytes(data, size));
    TIniFile ini(path);
    const QStringList keys = ini.ReadSection(QStringLiteral("DataBase"));
    QStringList before;
    for (const QString &key : keys)
        before << ini.ReadString(QStringLiteral("DataBase"), key);

    const QString value = QStringLiteral("Müller; \"x\" = y");
    if (!ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Wert"), value))
        return 0;
    TIniFile reread(path);
    FUZZ_CHECK(reread.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Wert")) == value);
    for (qsizetype i = 0; i < keys.size(); ++i)
        FUZZ_CHECK(reread.ReadString(QStringLiteral("DataBase"), keys.at(i)) == before.at(i));
    return 0;
}
