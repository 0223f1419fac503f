#include "UseLock.h"

#include "Error.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

    QString lockPath(const QString &path)
    {
        return path + QStringLiteral(".lock");
    }

    [[noreturn]] void inUse(const QString &path)
    {
        throw Error(err::FileInUse,
            QStringLiteral("ファイル '%1' はほかのプログラムが使用中です。").arg(path));
    }

    [[noreturn]] void noLock(const QString &path)
    {
        throw Error(err::PathFileAccess,
            QStringLiteral("ファイル '%1' のロックを設定できません。").arg(lockPath(path)));
    }

    // The lock file, made on first use with the access of the file it stands for (its owner may
    // always write it), so that every user who may write that file may lock it. -1 when it can be
    // neither opened nor made.
    int openLockFile(const QString &path, bool forWriting)
    {
        const QByteArray name = QFile::encodeName(lockPath(path));
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat of = {};
            if (::stat(QFile::encodeName(path).constData(), &of) == 0)
                ::fchmod(fd, (of.st_mode | S_IRUSR | S_IWUSR) & 0666);
            return fd;
        }
        fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && !forWriting)
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        return fd;
    }

    // The lock file found at its path is still the one locked: one removed and made again by
    // someone else in between would lock nobody out.
    bool stillAtPath(int fd, const QString &path)
    {
        struct stat held = {};
        struct stat found = {};
        return ::fstat(fd, &held) == 0
            && ::stat(QFile::encodeName(lockPath(path)).constData(), &found) == 0
            && held.st_dev == found.st_dev && held.st_ino == found.st_ino;
    }

    enum class Outcome
    {
        Taken,
        Busy,
        Unsupported
    };

    Outcome setLock(int fd, short type)
    {
        struct flock request = {};
        request.l_type = type;
        request.l_whence = SEEK_SET;
        request.l_start = 0;
        request.l_len = 0; // the whole file
        if (::fcntl(fd, F_OFD_SETLK, &request) == 0)
            return Outcome::Taken;
        return errno == EAGAIN || errno == EACCES ? Outcome::Busy : Outcome::Unsupported;
    }

    constexpr int kTries = 8; // against a lock file removed and made again meanwhile

} // namespace

UseLock::~UseLock()
{
    release();
}

UseLock::UseLock(UseLock &&other) noexcept
    : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

UseLock &UseLock::operator=(UseLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void UseLock::release() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

UseLock UseLock::shared(const QString &path, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto pause = std::chrono::milliseconds(1);
    for (int tries = 0; tries < kTries;) {
        UseLock lock(openLockFile(path, false));
        if (!lock.holds())
            return {};
        switch (setLock(lock.m_fd, F_RDLCK)) {
        case Outcome::Unsupported:
            return {};
        case Outcome::Busy:
            if (std::chrono::steady_clock::now() >= deadline)
                inUse(path);
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
            continue;
        case Outcome::Taken:
            if (stillAtPath(lock.m_fd, path))
                return lock;
            ++tries;
        }
    }
    noLock(path);
}

UseLock UseLock::exclusive(const QString &path)
{
    for (int tries = 0; tries < kTries; ++tries) {
        UseLock lock(openLockFile(path, true));
        if (!lock.holds())
            noLock(path);
        switch (setLock(lock.m_fd, F_WRLCK)) {
        case Outcome::Unsupported:
            noLock(path);
        case Outcome::Busy:
            inUse(path);
        case Outcome::Taken:
            if (stillAtPath(lock.m_fd, path))
                return lock;
        }
    }
    noLock(path);
}

void UseLock::share()
{
    // Changing the type of a lock held is one step for the kernel; a shared lock never waits
    // behind the holder's own exclusive one.
    if (m_fd >= 0 && setLock(m_fd, F_RDLCK) != Outcome::Taken)
        throw Error(err::PathFileAccess, QStringLiteral("ファイルのロックを変更できません。"));
}

} // namespace db
