// The name field of the property column: undo, redo, Return and Enter end the edit and go to the
// window; every other key edits the text.
#include "views/customlineeditl_devicelabel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestLabelEdit : public QObject
{
    Q_OBJECT
private slots:
    // Undo and Redo come from the platform's standard bindings, so each row tests whatever keys
    // that platform maps to them.
    void endingKeys_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("undo") << QKeySequence(QKeySequence::Undo);
        QTest::newRow("redo") << QKeySequence(QKeySequence::Redo);
        QTest::newRow("return") << QKeySequence(Qt::Key_Return);
        QTest::newRow("enter") << QKeySequence(Qt::Key_Enter);
    }

    void endingKeys()
    {
        QFETCH(QKeySequence, keys);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new customLineEditl_deviceLabel(&window);
        layout->addWidget(field);
        window.show();
        // The window must be active before the field can take focus and receive the simulated
        // keys.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        // The spies start after focus is set, so they count only the signals raised by typing and
        // the ending key.
        QSignalSpy finished(field, &QLineEdit::editingFinished);
        QSignalSpy returned(field, &QLineEdit::returnPressed);

        QTest::keyClicks(field, "ROOM 12");
        QTest::keySequence(field, keys);
        // Undo leaves the typed text in place, which shows the key ends the edit instead of
        // undoing it.
        QCOMPARE(field->text(), QString("ROOM 12"));
        QTRY_COMPARE(QApplication::focusWidget(), &window);
        QCOMPARE(finished.count(), 1);
        // Return and Enter are expected to raise editingFinished only, never returnPressed.
        QCOMPARE(returned.count(), 0);
        if (keys == QKeySequence(Qt::Key_Return))
            window.grab().save(QCoreApplication::applicationDirPath() + "/labeledit.png");
    }

    void ordinaryKeysEdit()
    {
        customLineEditl_deviceLabel field;
        field.show();
        QTest::keyClicks(&field, "HALLX");
        // Trace: "HALLX", then Backspace gives "HALL", Left puts the cursor before the last L, and
        // "S" gives "HALSL".
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_Left);
        QTest::keyClicks(&field, "S");
        QCOMPARE(field.text(), QString("HALSL"));
        field.setStoredText("kept");
        QCOMPARE(field.storedText(), QString("kept"));
    }
};

QTEST_MAIN(TestLabelEdit)
#include "tst_labeledit.moc"
