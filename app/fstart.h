#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

/**
 * The splash window shown while the program creates its windows and opens
 * the database. Step() keeps it painted while the program is busy.
 */
class TFStart : public QWidget
{
    Q_OBJECT

public:
    explicit TFStart(QWidget *parent = nullptr);

    /** Adds count to the progress, shows text and repaints at once. */
    void Step(int count, const QString &text);

    /**
     * Lets dialogs and message boxes appear in front of the splash window:
     * drops its stay-on-top rule and shows it again.
     */
    void KeepBehindDialogs();

    int Position() const;
    int Maximum() const;
    QString Text() const;

private:
    QLabel *m_picture = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_label = nullptr;
    QProgressBar *m_progress = nullptr;
};

/** The splash picture, 450 × 190 pixels, drawn at run time. */
QPixmap SplashPicture();

/** The program's splash window while it exists (owned by TProgramWindows). */
extern TFStart *FStart;
