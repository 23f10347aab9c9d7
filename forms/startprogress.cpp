/*
 * Keeps one program-wide progress callback that StartStep forwards to; setting an empty function
 * turns the forwarding off.
 */
#include "forms/startprogress.h"

namespace {
std::function<void(int, const QString &)> &Receiver()
{
    // Created on first use, so it exists however early a caller comes.
    static std::function<void(int, const QString &)> receiver;
    return receiver;
}
} // namespace

void SetStartProgress(std::function<void(int count, const QString &text)> step)
{
    Receiver() = std::move(step);
}

void StartStep(int count, const QString &text)
{
    if (Receiver())
        Receiver()(count, text);
}
