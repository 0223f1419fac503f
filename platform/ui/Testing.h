#pragma once

#include "ui/Clock.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Printer.h"
#include "ui/Program.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace ui::testing {

struct ShownBox
{
    QString text;
    int style;
    QString title; // as shown: "Nerinミレア" for a box without a title
};

// Answers message boxes from a queue and records every box shown. With the queue empty a Yes/No box
// gets vbYes and any other box vbOK. Restores the previous handler when destroyed.
class MsgBoxScript
{
public:
    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript &) = delete;
    MsgBoxScript &operator=(const MsgBoxScript &) = delete;

    void answer(int reply) { m_answers.push_back(reply); }
    const QList<ShownBox> &shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    ShownBox last() const { return m_shown.isEmpty() ? ShownBox { {}, -1, {} } : m_shown.last(); }
    void clear() { m_shown.clear(); }

private:
    std::deque<int> m_answers;
    QList<ShownBox> m_shown;
    MsgBoxHandler m_previous;
};

// Drives modal forms from a queue of actions and records the names of the forms shown modal.
// With the queue empty the form is only recorded and stays as it is. Restores the previous handler.
class ModalScript
{
public:
    using Action = std::function<void(Form *)>;
    ModalScript();
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    void then(Action a) { m_actions.push_back(std::move(a)); }
    const QStringList &shown() const { return m_shown; }

private:
    std::deque<Action> m_actions;
    QStringList m_shown;
    ModalHandler m_previous;
};

// Keeps every document the printer ends instead of printing it. Restores the previous sink.
class PrintRecorder
{
public:
    PrintRecorder();
    ~PrintRecorder();
    PrintRecorder(const PrintRecorder &) = delete;
    PrintRecorder &operator=(const PrintRecorder &) = delete;

    const QList<PrintedDocument> &documents() const { return m_documents; }

private:
    QList<PrintedDocument> m_documents;
    PrintSink m_previous;
};

// Counts End() calls instead of ending the program. Restores the previous handler.
class EndRecorder
{
public:
    EndRecorder();
    ~EndRecorder();
    EndRecorder(const EndRecorder &) = delete;
    EndRecorder &operator=(const EndRecorder &) = delete;

    int count() const { return m_count; }

private:
    int m_count = 0;
    EndHandler m_previous;
};

// Fake clock for the life of the object.
class FakeClock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2024, 4, 1), QTime(10, 0)));
    ~FakeClock();
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    void step(int milliseconds) { Clock::step(milliseconds); }
};

// Deletes every form that is still made, loaded or not, without running its handlers; for the
// cleanup between test functions.
void destroyAllForms();

} // namespace ui::testing
