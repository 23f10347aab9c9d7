#pragma once

#include <QElapsedTimer>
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

    /** Adds count to the progress and shows text; repaints at once unless it did so a moment ago. */
    void Step(int count, const QString &text);

    /**
     * Lets dialogs and message boxes appear in front of the splash window:
     * drops its stay-on-top rule and shows it again.
     */
    void KeepBehindDialogs();

    /** Paints the current step now, before a step that may keep the program busy for a while. */
    void PaintNow();

    int Position() const;
    int Maximum() const;
    QString Text() const;

private:
    QLabel *m_picture = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_label = nullptr;
    QProgressBar *m_progress = nullptr;
    int m_position = 0;
    QString m_text = QStringLiteral("Laden ....");
    QElapsedTimer m_painted;
};

/** The splash picture, 450 × 190 pixels, drawn at run time. */
QPixmap SplashPicture();
