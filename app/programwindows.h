#pragma once

#include <memory>

class TFStart;

/**
 * Owns every long-lived window of the program. Create() builds them once,
 * in the program's fixed order, and publishes each through its global
 * pointer (FStart, ...); the windows live until this object is destroyed
 * at the end of the program.
 */
class TProgramWindows
{
public:
    TProgramWindows();
    ~TProgramWindows();
    TProgramWindows(const TProgramWindows &) = delete;
    TProgramWindows &operator=(const TProgramWindows &) = delete;

    /** Creates the windows in order and shows the splash window. */
    void Create();
    /** Shows the main window, which runs the start-up sequence on its first show. */
    void Start();

private:
    std::unique_ptr<TFStart> m_start;
};
