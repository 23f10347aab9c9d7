#pragma once

#include <QString>
#include <functional>

/**
 * The splash window's progress, as windows see it while they are created.
 * The program sets the receiver (the splash window's Step) before it
 * creates the dialogs and clears it when start-up is done.
 */
void SetStartProgress(std::function<void(int count, const QString &text)> step);

/** Advances the splash progress by count and shows text; does nothing when no receiver is set. */
void StartStep(int count, const QString &text);
