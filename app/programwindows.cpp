#include "app/programwindows.h"

#include "app/fstart.h"
#include "app/startup.h"

#include <QTimer>

TProgramWindows::TProgramWindows() = default;

TProgramWindows::~TProgramWindows()
{
    FStart = nullptr;
}

void TProgramWindows::Create()
{
    m_start = std::make_unique<TFStart>();
    FStart = m_start.get();
    m_start->show();
}

void TProgramWindows::Start()
{
    // Until the main window exists the splash window runs the start-up
    // sequence itself and shows that the database is open.
    QTimer::singleShot(0, m_start.get(), [this] {
        if (RunStartupSequence(m_start.get(), nullptr)) {
            m_start->show();
            m_start->Step(35, QStringLiteral("Datenbank geöffnet"));
        }
    });
}
