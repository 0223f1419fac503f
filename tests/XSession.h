#pragma once
// A private X server (Xvfb) with a window manager (openbox) for the tests that need what only a
// real window system does: activation, focus events, decorations, size hints and placement.
//
// Use NC_X_TEST_MAIN(TestClass) instead of QTEST_MAIN: it starts the session before the
// application is made, runs the test on it with the xcb platform, and stops it afterwards. A test
// function that needs the server begins with NC_REQUIRE_X(), which skips it with the reason when
// the binaries are missing or the server did not come up.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <QTest>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace xtest {

class XSession
{
public:
    // Starts the server on a display number it chooses itself (-displayfd), then the window
    // manager, and waits until the manager has taken the screen.
    XSession()
    {
        const std::string xvfb = findBinary("Xvfb");
        const std::string openbox = findBinary("openbox");
        if (xvfb.empty() || openbox.empty()) {
            m_reason = QStringLiteral("Xvfb or openbox is not installed (scripts/install-deps)");
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            m_reason = QStringLiteral("no pipe for -displayfd");
            return;
        }
        m_server = spawn({ xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp", "-noreset" },
            fds[1]);
        close(fds[1]);
        const std::string number = readLine(fds[0], 20000);
        close(fds[0]);
        if (m_server <= 0 || number.empty()) {
            m_reason = QStringLiteral("Xvfb did not report a display");
            stop();
            return;
        }
        m_display = ":" + number;
        setenv("DISPLAY", m_display.c_str(), 1);
        m_manager = spawn({ openbox, "--sm-disable" }, -1);
        if (m_manager <= 0 || !waitForManager(20000)) {
            m_reason = QStringLiteral("openbox did not take the screen");
            stop();
            return;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~XSession() { stop(); }
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    bool running() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }
    QString display() const { return QString::fromStdString(m_display); }

private:
    static std::string findBinary(const char *name)
    {
        const char *path = std::getenv("PATH");
        std::string dirs = path ? path : "/usr/bin:/bin";
        size_t from = 0;
        while (from <= dirs.size()) {
            const size_t to = dirs.find(':', from);
            const std::string dir = dirs.substr(from, to == std::string::npos ? to : to - from);
            const std::string file = (dir.empty() ? "." : dir) + "/" + name;
            if (access(file.c_str(), X_OK) == 0)
                return file;
            if (to == std::string::npos)
                break;
            from = to + 1;
        }
        return {};
    }

    // The child dies with the test, so that a crashed test leaves no server behind.
    static pid_t spawn(const std::vector<std::string> &args, int keepFd)
    {
        const pid_t pid = fork();
        if (pid != 0)
            return pid;
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Their chatter (display numbers tried, menu files) is not the test's output.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd)
                close(fd);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }

    static std::string readLine(int fd, int timeoutMs)
    {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            pollfd p { fd, POLLIN, 0 };
            if (poll(&p, 1, 100) <= 0)
                continue;
            char c;
            const ssize_t n = read(fd, &c, 1);
            if (n <= 0 || c == '\n')
                break;
            line += c;
        }
        return line;
    }

    // openbox announces itself on the root window once it manages the screen.
    bool waitForManager(int timeoutMs) const
    {
        const std::string probe = "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null"
                                  " | grep -q 'window id'";
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(m_manager, &status, WNOHANG) == m_manager)
                return false;
            if (std::system(probe.c_str()) == 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    void stop()
    {
        for (pid_t *pid : { &m_manager, &m_server }) {
            if (*pid <= 0)
                continue;
            kill(*pid, SIGTERM);
            int status = 0;
            while (waitpid(*pid, &status, 0) < 0 && errno == EINTR) { }
            *pid = 0;
        }
    }

    pid_t m_server = 0;
    pid_t m_manager = 0;
    std::string m_display;
    QString m_reason;
};

inline XSession *&session()
{
    static XSession *s = nullptr;
    return s;
}

} // namespace xtest

#define NC_REQUIRE_X()                                                                             \
    do {                                                                                           \
        if (!xtest::session() || !xtest::session()->running())                                     \
            QSKIP(qPrintable(                                                                      \
                xtest::session() ? xtest::session()->reason() : QStringLiteral("no X session")));  \
    } while (false)

#define NC_X_TEST_MAIN(TestObject)                                                                 \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        xtest::XSession x;                                                                         \
        xtest::session() = &x;                                                                     \
        int result = 0;                                                                            \
        {                                                                                          \
            QApplication app(argc, argv);                                                          \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
            TestObject tc;                                                                         \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            result = QTest::qExec(&tc, argc, argv);                                                \
        }                                                                                          \
        xtest::session() = nullptr;                                                                \
        return result;                                                                             \
    }
