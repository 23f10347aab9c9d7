#pragma once
// Shared pieces of the print tests: a data source with rows given in code, a
// template file written as Windows-1252, and a paint device that records
// what the interpreter draws (texts, lines, pictures) with their positions.

#include "controls/fonts.h"
#include "print/plxprint.h"
#include "print/printdata.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextItem>
#include <memory>

/** A data source whose rows are set by the test; computed values come from a table. */
class TTestPrintData : public TPrintData
{
public:
    TTestPrintData() : TPrintData(QStringLiteral("Testdokument"), true, false) {}

    bool Load() override { return true; }

    bool CustomValue(const QString &name, QString &text) override
    {
        const auto found = Computed.constFind(PlxUpperName(name));
        if (found == Computed.constEnd()) {
            text.clear();
            return false;
        }
        text = *found;
        return true;
    }

    /** Appends a row with the given columns (name, value, name, value, ...). */
    void AddRow(const QStringList &namesAndValues)
    {
        auto row = std::make_unique<TPlxDataRow>();
        for (qsizetype i = 0; i + 1 < namesAndValues.size(); i += 2)
            row->ValueByName(namesAndValues.at(i)).Text = namesAndValues.at(i + 1);
        Rows.push_back(std::move(row));
    }

    /** Appends count rows with a column Nr counting from 1. */
    void AddNumberedRows(int count)
    {
        for (int i = 1; i <= count; ++i)
            AddRow({QStringLiteral("Nr"), QString::number(i)});
    }

    /** Computed values by upper-case name. */
    QHash<QString, QString> Computed;
};

/** Writes text as a Windows-1252 template file (line ends as given in the text). */
inline bool WriteTemplate(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QChar c : text) {
        if (c == QChar(0x20AC))
            bytes += char(0x80);
        else
            bytes += char(c.unicode() < 256 ? c.unicode() : '?');
    }
    return file.write(bytes) == bytes.size();
}

/** One thing the recording device was asked to draw. */
struct TDrawnItem
{
    enum TKind { TextItem, Line, Picture } Kind;
    QString Text;  // text items: the glyphs' text
    QPointF Point; // text: baseline start; line: start
    QPointF End;   // line: end
    QRectF Rect;   // picture: target
    bool Underlined = false;
};

class TRecordingEngine : public QPaintEngine
{
public:
    TRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        Items.append({TDrawnItem::Picture, QString(), QPointF(), QPointF(), r});
    }
    void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        Items.append({TDrawnItem::Picture, QString(), QPointF(), QPointF(), r});
    }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        Items.append({TDrawnItem::TextItem, textItem.text(), p, QPointF(), QRectF(),
                      bool(textItem.renderFlags() & QTextItem::Underline)});
    }
    void drawLines(const QLineF *lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i)
            Items.append({TDrawnItem::Line, QString(), lines[i].p1(), lines[i].p2(), QRectF()});
    }
    void drawLines(const QLine *lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i)
            Items.append({TDrawnItem::Line, QString(), lines[i].p1(), lines[i].p2(), QRectF()});
    }
    // Filled backgrounds and outlines are not recorded.
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    Type type() const override { return QPaintEngine::User; }

    QList<TDrawnItem> Items;
};

/** A page-sized paint device (96 dots per inch) that records texts, lines and pictures. */
class TRecordingDevice : public QPaintDevice
{
public:
    TRecordingDevice(int width = 2000, int height = 3000) : m_width(width), m_height(height) {}
    ~TRecordingDevice() override = default;
    QPaintEngine *paintEngine() const override { return &m_engine; }

    QList<TDrawnItem> &Items() { return m_engine.Items; }
    QList<TDrawnItem> Texts() const
    {
        QList<TDrawnItem> texts;
        for (const TDrawnItem &item : m_engine.Items)
            if (item.Kind == TDrawnItem::TextItem)
                texts << item;
        return texts;
    }
    QStringList TextStrings() const
    {
        QStringList strings;
        for (const TDrawnItem &item : Texts())
            strings << item.Text;
        return strings;
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_width;
        case PdmHeight:
            return m_height;
        case PdmWidthMM:
            return m_width * 254 / 960;
        case PdmHeightMM:
            return m_height * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    int m_width;
    int m_height;
    mutable TRecordingEngine m_engine;
};

/** Reads a template given as text into print from a file in dir; QVERIFY-friendly. */
inline bool LoadTemplateText(TPlxPrint &print, const QTemporaryDir &dir, const QString &text)
{
    const QString path = dir.filePath(QStringLiteral("test.plx"));
    return WriteTemplate(path, text) && print.LoadTemplate(path);
}
