/*
 * Holds one process-wide pointer to the installed notifier and falls back to a stderr writer while
 * it is null, so messages can be shown before anything is installed.
 */
#include "base/notifier.h"

#include <cstdio>

namespace {

class StderrNotifier : public TNotifier
{
public:
    bool Show(TMessageKind, const QString &text) override
    {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        // Nobody can answer here, so a question counts as declined.
        return false;
    }
};

StderrNotifier g_default;
TNotifier *g_current = nullptr;

} // namespace

TNotifier *SetNotifier(TNotifier *notifier)
{
    TNotifier *previous = g_current;
    g_current = notifier;
    return previous;
}

TNotifier &Notifier()
{
    return g_current ? *g_current : g_default;
}

bool Notify(TMessageKind kind, const QString &text)
{
    return Notifier().Show(kind, text);
}
