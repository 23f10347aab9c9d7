#pragma once

#include "base/notifier.h"

/**
 * Shows the messages of the lower layers in the program's message dialog:
 * errors with MsgFehler, notices with MsgHinweis, questions with MsgFrage.
 * The program installs it once start-up is done.
 */
class TMsgDlgNotifier : public TNotifier
{
public:
    bool Show(TMessageKind kind, const QString &text) override;
};
