// What the windows assume of the toolkit beyond Qt's defaults: Enter presses the focused command
// button, the Yes/No boxes answer to Y and N, and Qt's own dialogs and menus speak Japanese.
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Program.h"
#include "ui/Testing.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Runs f on the message box once it is up, as the active window. A box still up a while later is
// closed, so that a key it ignores fails the test instead of hanging it; stuck tells.
void onMessageBox(std::function<void(QMessageBox *)> f, bool &stuck)
{
    stuck = false;
    // MsgBox blocks in its own event loop, so this must be queued beforehand; the zero-delay timer
    // fires inside that loop. stuck is held by reference and must outlive the box.
    QTimer::singleShot(0, [f, &stuck] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        box->activateWindow();
        QApplication::setActiveWindow(box);
        f(box);
        // The box is the timer's context, so a box that was answered and destroyed takes the timer
        // with it and stuck stays false. Otherwise done(0) ends the wait.
        QTimer::singleShot(3000, box, [box, &stuck] {
            stuck = true;
            box->done(0);
        });
    });
}

QStringList buttonTexts(const QMessageBox *box)
{
    QStringList texts;
    for (const QAbstractButton *b : box->buttons())
        texts << b->text();
    return texts;
}

} // namespace

class TestToolkit : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test, so the tests can create forms with new and leave them.
    void cleanup() { ui::testing::destroyAllForms(); }

    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void enterInATextBoxStillReachesIt();
    void yesNoBoxAnswersToItsKeys_data();
    void yesNoBoxAnswersToItsKeys();
    void qtOwnTextsAreJapanese();
};

void TestToolkit::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<bool>("inDialog"); // a Qt dialog, where the other button is the default
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");
    QTest::newRow("window, Return") << false << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("window, keypad Enter")
        << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    // Return with Ctrl held must not press the button, whereas the keypad flag that comes with
    // Enter must not get in the way.
    QTest::newRow("window, Ctrl+Return")
        << false << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    QTest::newRow("window, Space") << false << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::newRow("dialog, Return") << true << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
}

void TestToolkit::enterPressesTheFocusedButton()
{
    QFETCH(bool, inDialog);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);
    auto *form = new ui::Form(QStringLiteral("FrmProbe"));
    form->Show();
    std::unique_ptr<QDialog> dialog;
    QWidget *parent = form->client();
    if (inDialog) {
        // The dialog is a child of the form but is destroyed at the end of the test, before
        // cleanup() destroys the form, so it is not deleted twice.
        dialog = std::make_unique<QDialog>(form);
        dialog->show();
        parent = dialog.get();
    }
    auto *other = new QPushButton(QStringLiteral("ＯＫ"), parent);
    auto *focused = new QPushButton(QStringLiteral("キャンセル"), parent);
    // In the dialog the other button is the default. A Return that went there and not to the
    // focused button would show in otherClicked.
    other->setDefault(inDialog);
    other->show();
    focused->show();
    QSignalSpy otherClicked(other, &QPushButton::clicked);
    QSignalSpy focusedClicked(focused, &QPushButton::clicked);
    // Focus can be set on visible widgets only, hence the show() calls before it.
    ui::setFocusTo(focused);
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(focusedClicked.count(), clicks);
    QCOMPARE(otherClicked.count(), 0);
}

void TestToolkit::enterInATextBoxStillReachesIt()
{
    auto *form = new ui::Form(QStringLiteral("FrmProbe"));
    auto *box = new QLineEdit(form->client());
    auto *button = new QPushButton(QStringLiteral("ＯＫ"), form->client());
    form->Show();
    QSignalSpy returned(box, &QLineEdit::returnPressed);
    QSignalSpy clicked(button, &QPushButton::clicked);
    ui::setFocusTo(box);
    QTest::keyClick(box, Qt::Key_Return);
    // The text box must still get its Return, and the button beside it must not be pressed by that
    // key.
    QCOMPARE(returned.count(), 1);
    QCOMPARE(clicked.count(), 0);
}

void TestToolkit::yesNoBoxAnswersToItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("answer");
    QTest::newRow("Y") << int(Qt::Key_Y) << int(Qt::NoModifier) << int(ui::vbYes);
    QTest::newRow("N") << int(Qt::Key_N) << int(Qt::NoModifier) << int(ui::vbNo);
    QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << int(ui::vbNo);
    QTest::newRow("Return on Yes") << int(Qt::Key_Return) << int(Qt::NoModifier) << int(ui::vbYes);
}

void TestToolkit::yesNoBoxAnswersToItsKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, answer);
    QStringList texts;
    bool stuck = false;
    onMessageBox(
        [&](QMessageBox *box) {
            // The texts are read before the key is sent, because the answer closes the box.
            texts = buttonTexts(box);
            QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        },
        stuck);
    const int reply
        = ui::MsgBox(QStringLiteral("よろしいですか？"), 36, QStringLiteral("確認メッセージ"));
    // Checked first, so that a key the box ignored is reported as such and not as a wrong answer.
    QVERIFY(!stuck);
    QCOMPARE(reply, answer);
    QCOMPARE(texts, (QStringList { QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)") }));
}

// Last: the program's start-up settings stay for the rest of the run.
void TestToolkit::qtOwnTextsAreJapanese()
{
    // Shows that Qt starts out in English, so the Japanese text below must come from
    // initApplication(). A button gets its text when it is made, hence the second box.
    QDialogButtonBox before(QDialogButtonBox::Cancel);
    QCOMPARE(before.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    ui::initApplication(*qApp);
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    QLineEdit box;
    // createStandardContextMenu() hands the menu to the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList entries;
    for (const QAction *a : menu->actions())
        entries << a->text();
    // Compares just the beginning, since a mnemonic and a shortcut may follow the word.
    QVERIFY2(
        entries.first().startsWith(QStringLiteral("元に戻す")), qPrintable(entries.join(u' ')));
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
