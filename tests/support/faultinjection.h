#pragma once
// Faults brought about for real for one block of a test: the process acting
// as an ordinary user, so that file modes count even under root, and files
// that cannot grow, as on a full disk.

#include <QFile>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

/** The user nobody, as the set-up tool's test runs the tool under root. */
inline constexpr uid_t NobodyUid = 65534;

/**
 * While it lives, a process running as root acts as the user nobody (root
 * ignores file modes); otherwise it does nothing. The saved user stays root,
 * so that the destructor can come back. Files and folders the block needs
 * must be open to others.
 */
class TActAsNobody
{
public:
    TActAsNobody() : m_switched(::geteuid() == 0)
    {
        if (m_switched)
            Ok = ::setresuid(NobodyUid, NobodyUid, 0) == 0;
    }
    ~TActAsNobody()
    {
        if (m_switched && Ok && ::setresuid(0, 0, 0) != 0)
            qFatal("cannot become root again");
    }
    TActAsNobody(const TActAsNobody &) = delete;
    TActAsNobody &operator=(const TActAsNobody &) = delete;

    bool Ok = true;

private:
    bool m_switched;
};

/**
 * While it lives, no file of the process can grow beyond bytes (the limit of
 * "ulimit -f"): a write past it fails with EFBIG, as a write fails with
 * ENOSPC on a full disk. SIGXFSZ is ignored meanwhile, so the write returns
 * its error instead of ending the process.
 */
class TFilesCannotGrow
{
public:
    explicit TFilesCannotGrow(rlim_t bytes = 0)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, m_old.rlim_max};
        Ok = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~TFilesCannotGrow()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    TFilesCannotGrow(const TFilesCannotGrow &) = delete;
    TFilesCannotGrow &operator=(const TFilesCannotGrow &) = delete;

    bool Ok = false;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

/** Modes for files and folders a block as nobody reads (r--r--r--), writes (rw-rw-rw-) or enters (rwxrwxrwx). */
inline constexpr QFileDevice::Permissions ReadOnlyForAll =
    QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
inline constexpr QFileDevice::Permissions WritableForAll = ReadOnlyForAll | QFileDevice::WriteOwner |
                                                           QFileDevice::WriteUser | QFileDevice::WriteGroup |
                                                           QFileDevice::WriteOther;
inline constexpr QFileDevice::Permissions FolderOpenToAll =
    WritableForAll | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
