#pragma once

#include <QString>
#include <QStringList>

/** The kinds of message the program shows. */
enum class TMessageKind { Fehler, Hinweis, Frage };

/**
 * The one place through which layers below the windows show a message to
 * the user. The program installs a plain message box before start-up is
 * done and the message dialog afterwards; tests install a recorder.
 */
class TNotifier
{
public:
    virtual ~TNotifier() = default;
    /** Shows text; for TMessageKind::Frage the result is true for "Ja". */
    virtual bool Show(TMessageKind kind, const QString &text) = 0;
};

/** Installs notifier (not owned; nullptr restores the default, which writes to stderr). Returns the previous one. */
TNotifier *SetNotifier(TNotifier *notifier);
/** The notifier in force. */
TNotifier &Notifier();
/** Shorthand for Notifier().Show(kind, text). */
bool Notify(TMessageKind kind, const QString &text);

/** Keeps every message and answers questions with a preset answer; for tests. Installs itself while it lives. */
class TRecordingNotifier : public TNotifier
{
public:
    TRecordingNotifier() : m_previous(SetNotifier(this)) {}
    ~TRecordingNotifier() override { SetNotifier(m_previous); }
    TRecordingNotifier(const TRecordingNotifier &) = delete;
    TRecordingNotifier &operator=(const TRecordingNotifier &) = delete;

    bool Show(TMessageKind kind, const QString &text) override
    {
        Kinds << kind;
        Messages << text;
        return Answer;
    }
    void clear()
    {
        Kinds.clear();
        Messages.clear();
    }

    QList<TMessageKind> Kinds;
    QStringList Messages;
    bool Answer = true;

private:
    TNotifier *m_previous;
};
