/*
 * Test helpers that replace a program-wide handler, sink or clock for as long as an object lives.
 * The handler and sink helpers save the previous one and put it back in their destructors, so
 * nested helpers must be destroyed in reverse order.
 */
#include "ui/Testing.h"

namespace ui::testing {

MsgBoxScript::MsgBoxScript()
    : m_previous(msgBoxHandler())
{
    setMsgBoxHandler([this](const QString &text, int style, const QString &title) {
        m_shown.append({ text, style, title });
        if (!m_answers.empty()) {
            const int reply = m_answers.front();
            m_answers.pop_front();
            return reply;
        }
        // The low four bits of the style select the buttons: 0x24 & 0x0f = 4 is a Yes/No box and
        // gets vbYes.
        return (style & 0x0f) == 4 ? int(vbYes) : int(vbOK);
    });
}

MsgBoxScript::~MsgBoxScript()
{
    setMsgBoxHandler(m_previous);
}

ModalScript::ModalScript()
    : m_previous(modalHandler())
{
    setModalHandler([this](Form *f) {
        m_shown.append(f->name());
        if (m_actions.empty())
            return;
        // Taken off the queue before it runs: an action may show another modal form and re-enter
        // this handler, which must then find the next action.
        const Action action = std::move(m_actions.front());
        m_actions.pop_front();
        action(f);
    });
}

ModalScript::~ModalScript()
{
    setModalHandler(m_previous);
}

PrintRecorder::PrintRecorder()
    : m_previous(printSink())
{
    setPrintSink([this](const PrintedDocument &d) { m_documents.append(d); });
}

PrintRecorder::~PrintRecorder()
{
    setPrintSink(m_previous);
}

EndRecorder::EndRecorder()
    : m_previous(endHandler())
{
    setEndHandler([this] { ++m_count; });
}

EndRecorder::~EndRecorder()
{
    setEndHandler(m_previous);
}

FakeClock::FakeClock(const QDateTime &start)
{
    Clock::setFake(start);
}

FakeClock::~FakeClock()
{
    Clock::reset();
}

void destroyAllForms()
{
    for (Form *f : Form::liveForms())
        delete f;
}

} // namespace ui::testing
