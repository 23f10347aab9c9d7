/*
 * Picks one dialog function by message kind; only a question's answer is passed on, other kinds
 * return false.
 */
#include "forms/msgdlgnotifier.h"

#include "forms/f_msgdlg.h"

bool TMsgDlgNotifier::Show(TMessageKind kind, const QString &text)
{
    switch (kind) {
    case TMessageKind::Frage:
        return MsgFrage(text);
    case TMessageKind::Hinweis:
        MsgHinweis(text);
        return false;
    case TMessageKind::Fehler:
        break;
    }
    MsgFehler(text);
    return false;
}
