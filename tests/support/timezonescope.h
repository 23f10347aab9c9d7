#pragma once
// Runs a test in a given time zone (TZ) and puts the previous zone back.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class TTimeZoneScope
{
public:
    explicit TTimeZoneScope(const char *zone) : m_previous(qgetenv("TZ")), m_hadZone(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }

    ~TTimeZoneScope()
    {
        if (m_hadZone)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }

    TTimeZoneScope(const TTimeZoneScope &) = delete;
    TTimeZoneScope &operator=(const TTimeZoneScope &) = delete;

private:
    QByteArray m_previous;
    bool m_hadZone;
};
