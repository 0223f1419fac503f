#pragma once
// Copies of the program printing from one results file replace the same stored print query, which
// the report engine reads only later: each copy holds this lock from replacing the query until the
// engine has read its rows, so that the list it shows is the one it asked for.
#include <QString>

namespace results {

// An exclusive POSIX lock on "<results file>.print-lock", taken when made and given back when
// destroyed; the system gives back the lock of a copy that dies. It waits for another copy's print
// as long as a change waits for the results file's write lock, and then goes on without the lock;
// so it does where that file cannot be made (a folder that cannot be written holds no query to
// replace either).
class PrintLock
{
public:
    explicit PrintLock(const QString &resultsPath);
    ~PrintLock();
    PrintLock(const PrintLock &) = delete;
    PrintLock &operator=(const PrintLock &) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace results
