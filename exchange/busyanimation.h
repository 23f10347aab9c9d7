#pragma once

#include <QTimer>
#include <QWidget>

/**
 * A looping busy animation: a sheet of paper flies from one folder to
 * another, again and again, while the animation runs. Drawn on a cream
 * background; stopped it shows both folders only.
 */
class TBusyAnimation : public QWidget
{
    Q_OBJECT

public:
    explicit TBusyAnimation(QWidget *parent = nullptr);

    /** Plays from the first to the last frame, repeating without end. */
    void Play();
    /** Stops and shows the first frame. */
    void Stop();
    bool Playing() const { return m_timer.isActive(); }
    /** The frame shown, 0 to FrameCount - 1. */
    int Frame() const { return m_frame; }

    static constexpr int FrameCount = 16;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_frame = 0;
};
