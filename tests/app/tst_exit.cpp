// Ending the program: the window never closes by itself; with nothing unsaved File/Exit and the
// close button quit at once, otherwise the question "Save your file" decides - No ends the
// program, Cancel keeps everything as it was. (Its Save is tried with the file commands.)
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/windowfixture.h"

#include <QUndoStack>
#include <QtTest>

#include <memory>

#include "ui_mainspace.h"

namespace {

enum class Trigger { CloseButton, FileExit };

} // namespace

Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestExit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nothingUnsavedQuitsWithoutQuestion_data();
    void nothingUnsavedQuitsWithoutQuestion();
    void unsavedAsks_data();
    void unsavedAsks();
    void changesOutsideUndoCountAsUnsaved();
    void eachQuestionGetsANewBox();

private:
    void ask(Trigger trigger);

    std::unique_ptr<WindowFixture> f;
    int counter = 0;
};

void TestExit::init()
{
    f = std::make_unique<WindowFixture>();
    counter = 0;
}

void TestExit::cleanup() { f.reset(); }

void TestExit::ask(Trigger trigger)
{
    if (trigger == Trigger::CloseButton)
        QVERIFY(!f->window()->close()); // the close event is refused
    else
        f->window()->form()->actionExit->trigger();
}

void TestExit::nothingUnsavedQuitsWithoutQuestion_data()
{
    QTest::addColumn<int>("pushed");
    QTest::addColumn<int>("undone");
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("fresh, close button") << 0 << 0 << Trigger::CloseButton;
    QTest::newRow("fresh, File/Exit") << 0 << 0 << Trigger::FileExit;
    QTest::newRow("edits undone to the start") << 2 << 2 << Trigger::CloseButton;
}

void TestExit::nothingUnsavedQuitsWithoutQuestion()
{
    QFETCH(int, pushed);
    QFETCH(int, undone);
    QFETCH(Trigger, trigger);
    for (int i = 0; i < pushed; ++i)
        undoStack->push(new CountingCommand(&counter));
    for (int i = 0; i < undone; ++i)
        undoStack->undo();
    QVERIFY(!f->window()->hasUnsavedChanges());
    ask(trigger);
    QVERIFY(f->dialogs.asked.isEmpty());
    QCOMPARE(f->dialogs.quitCount, 1);
}

void TestExit::unsavedAsks_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("close, No") << Trigger::CloseButton << QMessageBox::No << true;
    QTest::newRow("close, Cancel") << Trigger::CloseButton << QMessageBox::Cancel << false;
    QTest::newRow("File/Exit, No") << Trigger::FileExit << QMessageBox::No << true;
    QTest::newRow("File/Exit, Cancel") << Trigger::FileExit << QMessageBox::Cancel << false;
}

void TestExit::unsavedAsks()
{
    QFETCH(Trigger, trigger);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, quits);
    undoStack->push(new CountingCommand(&counter));
    undoStack->push(new CountingCommand(&counter));
    f->dialogs.answers.enqueue(answer);

    ask(trigger);

    QCOMPARE(f->dialogs.asked.size(), 1);
    const ScriptedDialogs::Asked& q = f->dialogs.asked.first();
    QCOMPARE(q.title, QStringLiteral("Save your file"));
    QCOMPARE(q.text, QStringLiteral("Want to save changes to your file?"));
    QCOMPARE(q.buttons, QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(q.defaultButton, QMessageBox::Save);
    QCOMPARE(f->dialogs.quitCount, quits ? 1 : 0);
    // Whatever the answer, the edits are still there (Cancel: the program goes on with them).
    QCOMPARE(undoStack->count(), 2);
    QCOMPARE(undoStack->index(), 2);
    QCOMPARE(counter, 2);
    QVERIFY(f->window()->hasUnsavedChanges());
}

void TestExit::changesOutsideUndoCountAsUnsaved()
{
    f->window()->setUnsavedChanges(true);
    QVERIFY(f->window()->hasUnsavedChanges());
    f->dialogs.answers.enqueue(QMessageBox::Cancel);
    ask(Trigger::FileExit);
    QCOMPARE(f->dialogs.asked.size(), 1);
    QCOMPARE(f->dialogs.quitCount, 0);

    f->window()->setUnsavedChanges(false);
    ask(Trigger::FileExit);
    QCOMPARE(f->dialogs.asked.size(), 1);
    QCOMPARE(f->dialogs.quitCount, 1);
}

void TestExit::eachQuestionGetsANewBox()
{
    undoStack->push(new CountingCommand(&counter));
    QPointer<QMessageBox> first = f->window()->sharedMessageBox();
    QVERIFY(first);
    f->dialogs.answers.enqueue(QMessageBox::Cancel);
    ask(Trigger::FileExit);
    QPointer<QMessageBox> second = f->window()->sharedMessageBox();
    QVERIFY(second && second != first);
    QCOMPARE(second->parent(), f->window());
    QTRY_VERIFY(first.isNull());

    // A box still showing when the next question comes is closed and freed afterwards, not
    // under its own feet.
    second->show();
    f->dialogs.answers.enqueue(QMessageBox::Cancel);
    ask(Trigger::FileExit);
    QVERIFY(!second.isNull()); // freed later, from the event loop
    QVERIFY(!second->isVisible());
    QVERIFY(f->window()->sharedMessageBox() != second);
    QTRY_VERIFY(second.isNull());
    second = f->window()->sharedMessageBox();

    // Escape (no answer given) cancels like the Cancel button.
    ask(Trigger::CloseButton);
    QCOMPARE(f->dialogs.asked.size(), 3);
    QCOMPARE(f->dialogs.quitCount, 0);
    QTRY_VERIFY(second.isNull());
}

QTEST_MAIN(TestExit)
#include "tst_exit.moc"
