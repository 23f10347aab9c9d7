#pragma once

#include "base/notifier.h"

/**
 * Shows the messages of the lower layers in a plain system message box,
 * titled with the program's name; questions get the buttons Ja and Nein.
 * The program uses it until start-up is done.
 */
class TMessageBoxNotifier : public TNotifier
{
public:
    bool Show(TMessageKind kind, const QString &text) override;
};
