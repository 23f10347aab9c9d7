// The template reader and the interpreter: any file is read, paginated and
// drawn without a crash, or refused with a line number.

#include "fuzzsupport.h"
#include "print/plxprint.h"
#include "print/printdata.h"
#include "records/optionen.h"

#include <QGuiApplication>
#include <memory>

namespace {

class TFuzzPrintData : public TPrintData
{
public:
    TFuzzPrintData() : TPrintData(QStringLiteral("Fuzz"), true, false)
    {
        for (int i = 1; i <= 3; ++i) {
            auto row = std::make_unique<TPlxDataRow>();
            row->ValueByName(QStringLiteral("Nr")).Text = QString::number(i);
            row->ValueByName(QStringLiteral("Name")).Text = QStringLiteral("Müller & Söhne\r\nZeile");
            Rows.push_back(std::move(row));
        }
    }
    bool Load() override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    Optionen.SetVorlagenPfad(FuzzFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0; // long files only repeat what short ones reach, and slowly
    const QString path = FuzzFile(QStringLiteral("FUZZ.PLX"), FuzzBytes(data, size));
    TFuzzPrintData source;
    TPlxPrint document(&source, 1.0);
    if (!document.LoadTemplate(path)) {
        FUZZ_CHECK(document.ErrorText.startsWith(QLatin1String("Line ")));
        return 0;
    }
    // A small surface keeps a run fast; the layout code is the same at any resolution.
    document.SetResolution(10.0, 10.0);
    document.PaginateOnScratchImage();
    const int pages = document.PageCount;
    for (int page = 1; page <= pages && page <= 3; ++page)
        document.RenderPageImage(page);
    return 0;
}
