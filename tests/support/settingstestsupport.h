#pragma once
// A settings file of its own for a test: the settings object reads and writes
// MIVO.INI in a fresh temporary folder while the object lives.

#include "records/optionen.h"

#include <QTemporaryDir>

class TTemporarySettings
{
public:
    TTemporarySettings() { Optionen.SetIniFileNameOverride(m_dir.filePath(QStringLiteral("MIVO.INI"))); }
    ~TTemporarySettings() { Optionen.SetIniFileNameOverride(QString()); }
    TTemporarySettings(const TTemporarySettings &) = delete;
    TTemporarySettings &operator=(const TTemporarySettings &) = delete;

private:
    QTemporaryDir m_dir;
};
