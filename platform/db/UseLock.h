#pragma once
// Which processes hold a database file open, told through a lock file beside it, so that none of
// them replaces the file under another.
#include <QString>

namespace db {

// A lock on "<file>.lock" beside a database file. Every holder of the file keeps a shared lock for
// as long as it holds the file open; whoever replaces the file takes the exclusive lock first and
// keeps it until the new file is in place. They are the kernel's open-file-description locks: no
// other handle of the process releases them, and they go with the process, so a killed program
// leaves nothing that blocks. In a shared folder they hold as far as its file system honours POSIX
// locks (NFS with its lock manager, SMB mounted with POSIX locks).
class UseLock
{
public:
    UseLock() = default; // holds nothing
    ~UseLock();
    UseLock(UseLock &&other) noexcept;
    UseLock &operator=(UseLock &&other) noexcept;
    UseLock(const UseLock &) = delete;
    UseLock &operator=(const UseLock &) = delete;

    // Waits within timeoutMs while the file is being replaced, then raises 3045. Where no lock
    // file can be made (a folder that cannot be written) or the file system keeps no locks, it
    // holds nothing: such a holder cannot write the file either.
    static UseLock shared(const QString &path, int timeoutMs);
    // Without waiting. 3045 while another holder has the file open; 75 when the lock file cannot
    // be made or its file system keeps no locks.
    static UseLock exclusive(const QString &path);

    // From exclusive to shared at once: no other process can take it exclusively in between.
    void share();
    bool holds() const { return m_fd >= 0; }

private:
    explicit UseLock(int fd)
        : m_fd(fd)
    {
    }
    void release() noexcept;

    int m_fd = -1;
};

} // namespace db
