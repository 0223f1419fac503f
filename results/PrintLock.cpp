/*
 * Takes a whole-file lock on a file beside the results file by trying again every few
 * milliseconds, for at most db::kBusyTimeoutMs. Every early return leaves m_fd at -1, which held()
 * and the destructor read as no lock.
 */
#include "results/PrintLock.h"

#include "db/Database.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace results {

namespace {

    bool lockWhole(int fd)
    {
        // Zeroing matters: l_len 0 reaches to the end of the file whatever its size, and
        // open-file-description locks require l_pid to be 0.
        flock whole {};
        whole.l_type = F_WRLCK;
        whole.l_whence = SEEK_SET;
        // An open-file-description lock: no other handle of the process gives it back.
        return ::fcntl(fd, F_OFD_SETLK, &whole) == 0;
    }

} // namespace

PrintLock::PrintLock(const QString &resultsPath)
{
    if (resultsPath.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(resultsPath + QStringLiteral(".print-lock"));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const auto until
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(db::kBusyTimeoutMs);
    while (!lockWhole(fd)) {
        // Only a lock held elsewhere or an interrupting signal is worth another try.
        if ((errno != EACCES && errno != EAGAIN && errno != EINTR)
            || std::chrono::steady_clock::now() >= until) {
            ::close(fd);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_fd = fd;
}

PrintLock::~PrintLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace results
