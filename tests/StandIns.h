#pragma once
// Stand-in windows for the tests: windows of a library a test does not link, or that only count
// what the toolkit does with them; and the small helpers the toolkit tests share.
#include "ui/Error.h"
#include "ui/Form.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStringList>

#include <functional>

// A window that only has a name.
class StandIn : public ui::Form
{
public:
    explicit StandIn(const QString &name)
        : ui::Form(name)
    {
    }
};

// A stand-in window of that name, loaded and shown; the layer owns it.
inline void standIn(const QString &name)
{
    (new StandIn(name))->Show();
}

// The player dialog, the calculator: by the name the program looks them up by.
class PlayerStandIn : public StandIn
{
public:
    PlayerStandIn()
        : StandIn(QStringLiteral("F_Player"))
    {
    }
};

class CalculatorStandIn : public StandIn
{
public:
    CalculatorStandIn()
        : StandIn(QStringLiteral("Calculator"))
    {
    }
};

// A unit window as far as saving sees it: a score label named "Scor".
class UnitStandIn : public StandIn
{
public:
    UnitStandIn()
        : StandIn(QStringLiteral("FrmPro31"))
    {
        Scor = new QLabel(QStringLiteral("0"), client());
        Scor->setObjectName(QStringLiteral("Scor"));
    }
    QLabel *Scor = nullptr;
};

// A form that counts its handler calls and can refuse to unload.
class ProbeForm : public ui::Form
{
public:
    explicit ProbeForm(const QString &name = QStringLiteral("FrmProbe"))
        : ui::Form(name)
    {
    }
    int loads = 0;
    int activates = 0;
    int queries = 0;
    int unloads = 0;
    bool cancelQuery = false;
    bool cancelUnload = false;
    ui::UnloadMode lastMode = ui::UnloadMode::Code;

protected:
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activates; }
    void Form_QueryUnload(bool &cancel, ui::UnloadMode mode) override
    {
        ++queries;
        lastMode = mode;
        cancel = cancelQuery;
    }
    void Form_Unload(bool &cancel) override
    {
        ++unloads;
        cancel = cancelUnload;
    }
};

class OtherForm : public ProbeForm
{
public:
    OtherForm()
        : ProbeForm(QStringLiteral("FrmOther"))
    {
    }
};

// The names of the loaded windows, in load order.
inline QStringList loadedNames()
{
    QStringList names;
    for (const ui::Form *f : ui::Form::loadedForms())
        names << f->name();
    return names;
}

// Delivers the window system's queue and what it posted in turn.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The number of the platform error the call raised, 0 when none.
inline int errorNumber(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ui::Error &e) {
        return e.number();
    }
    return 0;
}
