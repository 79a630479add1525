// The project-file commands of the main window on files in a temporary folder: the
// unsaved-changes question of Exit, New and Open with every answer, save and open with their
// outcomes taken from the file threads' own signals, every failure shown once and leaving the
// configuration, the undo history, the project name and the title as they were, the busy window
// while a writer runs (pop-ups included), a save that does not hold every change, the progress
// display, the export beside the project file, a new panel without a file, and names typed
// without a suffix into the real file dialog, dotted ones included, with the question about
// replacing a file asked about the name written.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "app/windowdialogs.h"
#include "commands/dialogundoredoview.h"
#include "core/appfolders.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/groups.h"
#include "model/panel.h"
#include "model/zones.h"
#include "tests/app/filetestsupport.h"
#include "tests/app/modalwidgetanswer.h"
#include "tests/app/windowfixture.h"
#include "views/customtablegroupsview.h"
#include "views/diaglogdevicegroups.h"
#include "views/listdisabledzonesdelegate.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <QtTest>

#include <ctime>
#include <memory>

#include "ui_mainspace.h"

namespace {

// Window titles in these tests are either this main title alone, when no project file is named, or
// the title, four spaces and the project's path, as in "…    /tmp/x/site.vesk".
const QString MainTitle = QString::fromLatin1(MainSpace::MainTitle);

// Selects which menu action unsavedQuestionDecides triggers; each value maps to exactly one action
// in its switch.
enum class Command { Exit, New, Open };
// How the configuration is made unsaved before the command runs. StackEdits pushes two undo
// commands, FlagOnly only calls markUnsaved and leaves the undo stack empty, and NothingUnsaved
// does neither, so no question may appear.
enum class Start { NothingUnsaved, StackEdits, FlagOnly };
// The first three values all answer Save and differ only in the starting file name. SaveKnownName
// has a writable path, SaveDialogCancelled has none so a Save File dialog must open, and SaveFails
// has a path under a plain file.
enum class Answer { SaveKnownName, SaveDialogCancelled, SaveFails, No, Cancel };
// One value per row of failureShownOnceKeepsEverything. Each one sets up a different open, save or
// export that must end in exactly one error box.
enum class Failure { UnopenableFile, DamagedFile, UnwritableFolder, FullDisk, UnwritableCsv };

// Title of the unsaved-changes question. Tests compare the titles of recorded boxes against it to
// tell the question from error boxes.
const QString Question = QStringLiteral("Save your file");

// An unopenable or missing file yields an empty array. Comparing a missing file's content
// therefore compares against empty rather than failing here.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    // Either the whole file, or nothing when it cannot be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file opened and every byte was written. WriteOnly truncates, so an existing
// file is replaced, not appended to.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write also counts as failure, because the count written must equal the size.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Parses the file to its end and accepts it only if the stream reached the end with no error. A
// file cut off mid-element, like the damaged fixture below, fails.
bool isWholeXml(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    // readNext is called until atEnd; a parse error also ends the loop, and hasError then reports
    // it.
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

// The window grabbed under a strip that shows its title as a title bar would (offscreen there is
// no frame to grab), saved beside the test program.
bool shootWithTitle(QWidget* window, const QString& name)
{
    // Offscreen rendering has no window frame, so a dark strip carrying the title text is painted
    // above the grabbed content. At a device pixel ratio of 1, a 1280 by 800 window gives a 1280
    // by 832 image.
    const QPixmap content = window->grab();
    const int bar = 32;
    QImage shot(content.width(), content.height() + bar, QImage::Format_ARGB32);
    shot.fill(QColor(60, 63, 65));
    QPainter painter(&shot);
    painter.setPen(Qt::white);
    // The title is inset 12 pixels on each side (hence width minus 24) and vertically centred
    // within the 32-pixel strip.
    painter.drawText(QRect(12, 0, content.width() - 24, bar), Qt::AlignVCenter | Qt::AlignLeft,
        window->windowTitle());
    // The content is placed directly under the strip, at y equal to the strip height.
    painter.drawPixmap(0, bar, content);
    // The painter is ended before saving so that every drawing step has landed in the image.
    painter.end();
    return shot.save(WindowFixture::screenshotPath(name));
}

// Records what each file dialog was opened with and cancels it; answers every box with Escape.
class RecordingDialogs : public WindowDialogs
{
public:
    // One entry per file dialog, in call order, joined with '|'. fileDialogsAskedAlike compares
    // this list against the expected caption, start folder and filter.
    QStringList opened; // caption | folder | filter
    // Clicks the box's escape button, so every question ends as if Escape was pressed. A box
    // without an escape button is left without any click.
    void execMessageBox(QMessageBox* box) override
    {
        if (QAbstractButton* button = box->escapeButton())
            button->click();
    }
    // Records the call and returns an empty name, which the window treats as a cancelled dialog.
    // No file command therefore starts a thread, and isBusy stays false.
    QString openFileName(
        QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        opened << caption + '|' + folder + '|' + filter;
        return QString();
    }
    // Routed through openFileName, so save dialogs land in the same list and format as open
    // dialogs.
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder,
        const QString& filter) override
    {
        return openFileName(parent, caption, folder, filter);
    }
    // Does nothing, so the window built on these dialogs keeps running through every command.
    void quit() override { }
};

} // namespace

// Registering the enums and the button type lets them serve as QTest data columns and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(Failure)

class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests; init and cleanup run around each test function and each data
    // row.
    void initTestCase();
    void init();
    void cleanup();
    void unsavedQuestionDecides_data();
    void unsavedQuestionDecides();
    void saveWithKnownNameThenOpen();
    void saveAsCancelledWritesNothing();
    void failureShownOnceKeepsEverything_data();
    void failureShownOnceKeepsEverything();
    void busyWhileSaving();
    void progressDisplay_data();
    void progressDisplay();
    void progressFade();
    void progressPaintsOncePerPass_data();
    void progressPaintsOncePerPass();
    void exportKeepsTheProjectFile();
    void exportUnchangedBySaveAndReopen();
    void questionScreenshot();
    void fileDialogsAskedAlike();
    void newPanelHasNoFile_data();
    void newPanelHasNoFile();
    void typedNameGetsTheSuffix_data();
    void typedNameGetsTheSuffix();
    void dottedNameGetsTheSuffix_data();
    void dottedNameGetsTheSuffix();
    void replacingIsAskedAboutTheNameWritten();
    void wizardFinishedWhileSavingStaysUnsaved();
    void openShowsTheCensusAtOnce();
    void zoneWarningsFollowTheFileOpened();

private:
    // Every file a test touches lives under the fixture's temporary folder, so tests never see
    // each other's files.
    QString path(const QString& name) const { return f->folder() + QLatin1Char('/') + name; }
    MainSpace* w() const { return f->window(); }
    Ui::MainSpace* ui() const { return f->window()->form(); }
    void pushEdits(int count);

    std::unique_ptr<WindowFixture> f;
    // GatedSaveFile receives this semaphore, and tests release it to let a held writer finish.
    QSemaphore gate; // holds a gated writer; cleanup opens it
    // Set to true by the gated writer once it waits, so tests can poll it with QTRY before
    // checking the busy state.
    std::atomic<bool> held { false }; // a gated writer waits at the gate
    // Passed to every CountingCommand. Tests compare it to show whether an undo or redo really
    // ran.
    int counter = 0;
};

// Sets TZ before any time is converted. tzset makes the C library reread it, so the times in
// exported files are the same on every machine.
void TestFileCommands::initTestCase()
{
    // The project file holds times as seconds; the export shows them as local time.
    qputenv("TZ", "UTC");
    tzset();
}

// A fresh window for each test. currentFileName is global and outlives the window, so it is
// cleared here as well.
void TestFileCommands::init()
{
    f = std::make_unique<WindowFixture>();
    counter = 0;
    // Without this, a name set by the previous test would make Save skip its dialog.
    currentFileName.clear();
    // A file standing where a folder is expected: nothing can be created under it (a read-only
    // folder would not stop root).
    QVERIFY(writeFile(path(QStringLiteral("notafolder")), "x"));
}

// The gate opens before the window is destroyed, so a writer still blocked in a GatedSaveFile can
// end. Afterwards the remaining permits are taken back, leaving the next test a gate at zero.
void TestFileCommands::cleanup()
{
    gate.release(100); // a writer still held must be able to end
    f.reset();
    currentFileName.clear();
    // Acquiring exactly the available count brings the semaphore back to zero without blocking.
    gate.acquire(gate.available());
}

// Each command is pushed onto the global undo stack, which is what makes the window report unsaved
// changes.
void TestFileCommands::pushEdits(int count)
{
    for (int i = 0; i < count; ++i)
        undoStack->push(new CountingCommand(&counter));
}

// Builds 11 rows per command: one nothing-unsaved row, plus two unsaved starts times five answers,
// for 33 rows in all. In the nothing-unsaved row the answer column is never used, because no
// question is asked.
void TestFileCommands::unsavedQuestionDecides_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Start>("start");
    QTest::addColumn<Answer>("answer");
    // Names in the pairs become parts of the row tags, such as "Open, flag only, Cancel".
    const QList<QPair<const char*, Command>> commands
        = { { "Exit", Command::Exit }, { "New", Command::New }, { "Open", Command::Open } };
    const QList<QPair<const char*, Start>> starts
        = { { "stack edits", Start::StackEdits }, { "flag only", Start::FlagOnly } };
    const QList<QPair<const char*, Answer>> answers = { { "Save, known name",
                                                            Answer::SaveKnownName },
        { "Save, dialog cancelled", Answer::SaveDialogCancelled },
        { "Save fails", Answer::SaveFails }, { "No", Answer::No }, { "Cancel", Answer::Cancel } };
    for (const auto& command : commands) {
        QTest::addRow("%s, nothing unsaved", command.first)
            << command.second << Start::NothingUnsaved << Answer::SaveKnownName;
        for (const auto& start : starts) {
            for (const auto& answer : answers)
                QTest::addRow("%s, %s, %s", command.first, start.first, answer.first)
                    << command.second << start.second << answer.second;
        }
    }
}

// Drives one command from a given unsaved state and answer. It then derives every expected outcome
// from those three values and checks it: file written, undo count, unsaved flag, file name, boxes
// shown, and the command's own effect.
void TestFileCommands::unsavedQuestionDecides()
{
    QFETCH(Command, command);
    QFETCH(Start, start);
    QFETCH(Answer, answer);
    const QString known = path(QStringLiteral("known.vesk"));
    const QString failing = path(QStringLiteral("notafolder/known.vesk"));
    // An empty name forces Save to open a dialog. The path under the plain file "notafolder" makes
    // the write fail, since no folder can exist there.
    const QString startName = answer == Answer::SaveDialogCancelled ? QString()
        : answer == Answer::SaveFails                               ? failing
                                                                    : known;
    // Set before the edits, so a successful save writes to this path without asking.
    currentFileName = startName;
    const int startEdits = start == Start::StackEdits ? 2 : 0;
    pushEdits(startEdits);
    if (start == Start::FlagOnly)
        w()->markUnsaved();
    const bool startFlag = start == Start::FlagOnly;
    // Every Save variant answers the question with the same button; only the starting name
    // differs.
    const QMessageBox::StandardButton button = answer == Answer::No ? QMessageBox::No
        : answer == Answer::Cancel                                  ? QMessageBox::Cancel
                                                                    : QMessageBox::Save;
    // One answer is queued. When nothing is unsaved, no question is asked and the answer is simply
    // never taken.
    f->dialogs.answers.enqueue(button);

    switch (command) {
    case Command::Exit:
        ui()->actionExit->trigger();
        break;
    case Command::New:
        ui()->actionNew->trigger();
        break;
    case Command::Open:
        ui()->actionOpen->trigger();
        break;
    }
    // Waits for any writer or reader thread started by the command to finish before the
    // expectations are checked.
    QVERIFY(waitUntilIdle(w()));

    // Example: New with StackEdits and Save to a known name gives asked, written, goesOn and
    // renewed all true. That means edits is 0, unsaved is false and the name is empty. Example:
    // Open with FlagOnly and Cancel gives edits 0 but unsaved true, because of the flag.
    const bool asked = start != Start::NothingUnsaved;
    const bool written = asked && answer == Answer::SaveKnownName;
    const bool goesOn = !asked || answer == Answer::SaveKnownName || answer == Answer::No;
    // Only New, once it goes on, clears the configuration and with it the name and the undo
    // history.
    const bool renewed = goesOn && command == Command::New;
    const int edits = written || renewed ? 0 : startEdits;
    // The flag alone counts as unsaved until a save or a new panel clears it.
    const bool unsaved = edits != 0 || (startFlag && !written && !renewed);
    QStringList boxes;
    if (asked)
        boxes << Question;
    // A failed save shows its error box after the question, so the titles are expected in that
    // order.
    if (asked && answer == Answer::SaveFails)
        boxes << QStringLiteral("Save File");

    QCOMPARE(QFile::exists(known), written);
    QCOMPARE(undoStack->count(), edits);
    QCOMPARE(w()->hasUnsavedChanges(), unsaved);
    // Only a file written or read renames the project; a new panel has none.
    QCOMPARE(currentFileName, renewed ? QString() : startName);
    QStringList shown;
    for (const ScriptedDialogs::Asked& box : f->dialogs.asked)
        shown << box.title;
    QCOMPARE(shown, boxes);
    if (asked) {
        const ScriptedDialogs::Asked& q = f->dialogs.asked.first();
        QCOMPARE(q.text, QStringLiteral("Want to save changes to your file?"));
        QCOMPARE(q.buttons, QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(q.defaultButton, QMessageBox::Save);
    }
    // The Save File dialog appears only when there was no name to save under.
    QCOMPARE(f->dialogs.fileDialogs.contains(QStringLiteral("Save File")),
        asked && answer == Answer::SaveDialogCancelled);
    switch (command) {
    case Command::Exit:
        QCOMPARE(f->dialogs.quitCount, goesOn ? 1 : 0);
        break;
    case Command::New:
        QCOMPARE(w()->wizard() != nullptr, goesOn);
        break;
    case Command::Open:
        QCOMPARE(f->dialogs.fileDialogs.contains(QStringLiteral("Open File")), goesOn);
        break;
    }
    // Only Exit may ever quit, and only when it goes on.
    if (command != Command::Exit)
        QCOMPARE(f->dialogs.quitCount, 0);
}

// Save with a known name, then Open over later edits. It checks that Save needs no dialog and runs
// in the background, and that opening restores the saved values with an empty, disabled undo
// history.
void TestFileCommands::saveWithKnownNameThenOpen()
{
    const QString project = path(QStringLiteral("site.vesk"));
    zoneAt(3)->setName(QStringLiteral("Saved zone"));
    thePanel()->setSystemName(QStringLiteral("Saved system"));
    currentFileName = project;
    pushEdits(1);

    w()->mainMenuSaveFiles();
    // Checked straight after the call: the write runs on its own thread, so the window is still
    // busy here.
    QVERIFY(w()->isBusy());
    QVERIFY(waitUntilIdle(w()));
    QVERIFY(f->dialogs.fileDialogs.isEmpty());
    QVERIFY(isWholeXml(project));
    // A successful save clears the undo history, not just the unsaved flag.
    QCOMPARE(undoStack->count(), 0);
    QVERIFY(!w()->hasUnsavedChanges());
    QCOMPARE(w()->windowTitle(), QString::fromLatin1(MainSpace::MainTitle) + "    " + project);

    // Changed afterwards, then the file opened again over the changes.
    zoneAt(3)->setName(QStringLiteral("Changed zone"));
    thePanel()->setSystemName(QStringLiteral("Changed system"));
    pushEdits(2);
    // The later edits make Open ask first; No discards them, and the queued file name answers the
    // Open dialog.
    f->dialogs.answers.enqueue(QMessageBox::No);
    f->dialogs.files.enqueue(project);
    ui()->actionOpen->trigger();
    QVERIFY(waitUntilIdle(w()));
    QCOMPARE(zoneAt(3)->getName(), QStringLiteral("Saved zone"));
    QCOMPARE(thePanel()->getSystemName(), QStringLiteral("Saved system"));
    QCOMPARE(undoStack->count(), 0);
    // The undo action follows the emptied stack after the open.
    QVERIFY(!stackUndoAction->isEnabled());
    QVERIFY(!w()->hasUnsavedChanges());
    QCOMPARE(currentFileName, project);
    QVERIFY(ui()->tab_tableList->isEnabled());
    QVERIFY(ui()->centralWidget->isEnabled());
}

// A file of an 18-zone panel with a device in zone 20: once it is open the zone list shows
// zone 20 as a warning and hides the empty zones 19 and 21 to 36.
void TestFileCommands::zoneWarningsFollowTheFileOpened()
{
    // Saves as an 18-zone panel with the device's zone set, then switches to 36 zones so that row
    // 20 shows. Reopening must restore 18 zones and the matching shown and hidden rows of the zone
    // list.
    const QString project = path(QStringLiteral("eighteen.vesk"));
    Device* device = deviceAt(0, 5);
    device->setTypeCode(1, 0, 0, 0);
    device->setZone(19);
    thePanel()->setType(18);
    currentFileName = project;
    w()->mainMenuSaveFiles();
    QVERIFY(waitUntilIdle(w()));

    thePanel()->setType(36);
    // Refreshes the zone widgets for the 36-zone type, so row 20 is visible before the open and
    // its hiding afterwards comes from the file.
    thePanel()->emitUpdatePanelZoneWidgets(false);
    QVERIFY(!ui()->lst_zoneMap->isRowHidden(20));
    f->dialogs.files.enqueue(project);
    ui()->actionOpen->trigger();
    QVERIFY(waitUntilIdle(w()));
    QCOMPARE(thePanel()->getType(), 18);
    QVERIFY(!ui()->lst_zoneMap->isRowHidden(19));
    // Rows 18, 20 and 35 are sampled from the hidden range; row 19 is the one that stays shown.
    for (int row : { 18, 20, 35 })
        QVERIFY(ui()->lst_zoneMap->isRowHidden(row));
    // The zone list is checked to be drawn by the global delegate that marks disabled zones.
    QCOMPARE(ui()->lst_zoneMap->itemDelegate(), disabledZonesDelegate);
}

// Save As with no name queued for its dialog: the dialog gives no name, so nothing is written, no
// thread starts, and the old name and the edit remain.
void TestFileCommands::saveAsCancelledWritesNothing()
{
    const QString project = path(QStringLiteral("site.vesk"));
    currentFileName = project;
    pushEdits(1);
    w()->mainMenuSaveasFiles();
    QCOMPARE(f->dialogs.fileDialogs, QStringList { QStringLiteral("Save File") });
    QVERIFY(!w()->isBusy());
    QVERIFY(!QFile::exists(project));
    QCOMPARE(currentFileName, project); // a later Save still goes where the project is
    QCOMPARE(undoStack->count(), 1);
}

// Each failure is paired with the title its single error box must carry.
void TestFileCommands::failureShownOnceKeepsEverything_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("title");
    QTest::newRow("file that cannot be opened") << Failure::UnopenableFile << "Open File";
    QTest::newRow("damaged file") << Failure::DamagedFile << "Open File";
    QTest::newRow("folder that cannot be written") << Failure::UnwritableFolder << "Save File";
    QTest::newRow("disk that fills") << Failure::FullDisk << "Save File";
    QTest::newRow("CSV that cannot be written") << Failure::UnwritableCsv << "Export File";
}

// First saves to previous.vesk, then triggers one failing operation. It checks that exactly one Ok
// box appears and that the configuration, undo history, name, title, the previous file's bytes and
// the enabled widgets are all unchanged.
void TestFileCommands::failureShownOnceKeepsEverything()
{
    QFETCH(Failure, failure);
    QFETCH(QString, title);
    // The project saved, then changed.
    const QString previous = path(QStringLiteral("previous.vesk"));
    // A real Save As gives a known file content and title to compare against after the failure.
    f->dialogs.files.enqueue(previous);
    w()->mainMenuSaveasFiles();
    QVERIFY(waitUntilIdle(w()));
    const QByteArray previousContent = readAll(previous);
    const QString titleBefore = w()->windowTitle();
    QCOMPARE(titleBefore, MainTitle + "    " + previous);
    zoneAt(3)->setName(QStringLiteral("Before"));
    pushEdits(2);

    QString target;
    QString text;
    switch (failure) {
    case Failure::UnopenableFile:
        target = path(QStringLiteral("missing.vesk"));
        // The expected text is only a prefix, because the system's error detail follows it. For
        // example, "Couldnt open file\n<path>: No such file…".
        text = QStringLiteral("Couldnt open file\n") + target + QStringLiteral(": No such file");
        f->dialogs.files.enqueue(target);
        w()->mainMenuOpenFiles();
        break;
    case Failure::DamagedFile:
        target = path(QStringLiteral("damaged.vesk"));
        // A document cut off inside an element: it opens, but parsing it fails.
        QVERIFY(writeFile(target, "<?xml version=\"1.0\"?>\n<SYSTEM_><LOOP_ num=\"0\"><DEVICE_"));
        text = target + QStringLiteral(" is damaged");
        f->dialogs.files.enqueue(target);
        w()->mainMenuOpenFiles();
        break;
    case Failure::UnwritableFolder:
        target = path(QStringLiteral("notafolder/site.vesk"));
        text = QStringLiteral("Couldnt open file\n") + target + QStringLiteral(": ");
        f->dialogs.files.enqueue(target);
        w()->mainMenuSaveasFiles();
        break;
    case Failure::FullDisk:
        target = previous;
        text = QStringLiteral("Couldnt write file\n") + previous + QStringLiteral(": ");
        // Swaps in FullDiskSaveFile for project saves, so the write to the known file fails while
        // it runs.
        w()->setProjectSaveFileFactory([](const QString& file) -> std::unique_ptr<QSaveFile> {
            return std::make_unique<FullDiskSaveFile>(file, 20000);
        });
        w()->mainMenuSaveFiles();
        break;
    case Failure::UnwritableCsv:
        target = path(QStringLiteral("notafolder/site.csv"));
        text = QStringLiteral("Couldnt open file\n") + target + QStringLiteral(": ");
        f->dialogs.files.enqueue(target);
        w()->mainMenuExport();
        break;
    }
    QVERIFY(waitUntilIdle(w()));
    // QTRY allows the box to arrive from a signal handled after the thread ends.
    QTRY_COMPARE(f->dialogs.asked.size(), 1);
    const ScriptedDialogs::Asked& box = f->dialogs.asked.first();
    QCOMPARE(box.title, title);
    QVERIFY2(box.text.startsWith(text), qPrintable(box.text));
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.defaultButton, QMessageBox::Ok);

    QCOMPARE(zoneAt(3)->getName(), QStringLiteral("Before"));
    QCOMPARE(undoStack->count(), 2);
    QVERIFY(w()->hasUnsavedChanges());
    QCOMPARE(currentFileName, previous);
    QCOMPARE(w()->windowTitle(), titleBefore);
    // Only the damaged-file row saves a screenshot of the unchanged title.
    if (failure == Failure::DamagedFile) {
        w()->resize(1280, 800);
        QVERIFY(shootWithTitle(w(), QStringLiteral("mainwindow_title_after_failed_open")));
    }
    // The failed save to the same file must leave its earlier bytes in place.
    QCOMPARE(readAll(previous), previousContent);
    QVERIFY(!ui()->progressBar->isVisibleTo(w()));
    QVERIFY(ui()->tab_tableList->isEnabled());
    QVERIFY(ui()->centralWidget->isEnabled());
    QVERIFY(ui()->actionSave->isEnabled());
    // A failed open of the folder under a plain file also leaves no file behind.
    if (failure == Failure::UnwritableFolder || failure == Failure::UnwritableCsv)
        QVERIFY(!QFile::exists(target));
    // Checked again after the other assertions have given the event loop time, to show no second
    // box came from the thread's end.
    QCOMPARE(f->dialogs.asked.size(), 1); // once, not again when the thread ends
}

// Holds a save at the gate and checks that, while it runs, the bar shows, the views and every file
// and undo action are disabled, and commands, undo keys and close all do nothing. After the gate
// opens, the close request waiting meanwhile quits without a question.
void TestFileCommands::busyWhileSaving()
{
    const QString project = path(QStringLiteral("slow.vesk"));
    w()->setProjectSaveFileFactory([this](const QString& file) -> std::unique_ptr<QSaveFile> {
        return std::make_unique<GatedSaveFile>(file, 50000, &gate, &held);
    });
    currentFileName = project;
    pushEdits(1);
    w()->resize(1280, 800);
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));

    ui()->actionSave->trigger();
    // Long timeouts because the writer thread must reach the gate first.
    QTRY_VERIFY_WITH_TIMEOUT(held.load(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        ui()->progressBar->isVisible() && ui()->progressBar->value() >= 1, 30000);
    QVERIFY(w()->isBusy());
    QVERIFY(!ui()->centralWidget->isEnabled());
    QVERIFY(!ui()->tab_tableList->isEnabled());
    for (QAction* action : { ui()->actionNew, ui()->actionOpen, ui()->actionSave,
             ui()->actionSave_as, ui()->actionExport, ui()->actionUndo, ui()->actionRedo,
             stackUndoAction, stackRedoAction })
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(w()->grab().save(WindowFixture::screenshotPath(QStringLiteral("mainwindow_saving"))));

    // Every second command is refused, the undo key does nothing, closing waits.
    f->dialogs.files.enqueue(path(QStringLiteral("other.vesk")));
    w()->mainMenuSaveasFiles();
    w()->mainMenuSaveFiles();
    w()->mainMenuOpenFilesDialog();
    w()->mainMenuNewFilesDialog();
    w()->mainMenuExport();
    QTest::keyClick(w(), Qt::Key_Z, Qt::ControlModifier);
    // The undo keys the pop-ups hand on: the group grids' and the undo history's.
    QTest::keyClick(
        inputGroupsPopup->findChild<customTableGroupsView*>(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(undoHistoryDialog, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f->dialogs.fileDialogs.isEmpty());
    QVERIFY(f->dialogs.asked.isEmpty());
    QVERIFY(!w()->wizard());
    QCOMPARE(counter, 1);
    // close is refused while writing, yet the request is kept: after the save ends the window
    // quits.
    QVERIFY(!w()->close());
    QCOMPARE(f->dialogs.quitCount, 0);

    // One permit is enough for the single held writer.
    gate.release();
    QVERIFY(waitUntilIdle(w()));
    // QTRY because the quit comes from the event loop after the writer reports its end.
    QTRY_COMPARE(f->dialogs.quitCount, 1);
    QVERIFY(f->dialogs.asked.isEmpty()); // saved: nothing left to ask about
    QVERIFY(isWholeXml(project));
    QVERIFY(!QFile::exists(path(QStringLiteral("other.vesk"))));
    QVERIFY(ui()->centralWidget->isEnabled());
    QVERIFY(ui()->actionUndo->isEnabled());
}

// Values 1 to 99 show the bar and disable the tabs. 100 and above, 120 included, keep the bar
// shown but enable the tabs and start the fade. 0 leaves the bar hidden.
void TestFileCommands::progressDisplay_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("tabsEnabled");
    QTest::addColumn<bool>("fading");
    QTest::newRow("0") << 0 << false << true << false;
    QTest::newRow("1") << 1 << true << false << false;
    QTest::newRow("50") << 50 << true << false << false;
    QTest::newRow("99") << 99 << true << false << false;
    QTest::newRow("100") << 100 << true << true << true;
    QTest::newRow("120") << 120 << true << true << true;
}

// One call to updateProgressBar with the row's value, then checks visibility, the tabs, the fade
// state and the title. At the end of a run it also checks that focus returned to the loop view.
void TestFileCommands::progressDisplay()
{
    QFETCH(int, progress);
    QFETCH(bool, shown);
    QFETCH(bool, tabsEnabled);
    QFETCH(bool, fading);
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
    QVERIFY(!ui()->progressBar->isVisible());

    // The file name given to the progress report must not reach the title.
    w()->updateProgressBar(progress, QStringLiteral("site.vesk"));
    QCOMPARE(ui()->progressBar->isVisible(), shown);
    QCOMPARE(ui()->tab_tableList->isEnabled(), tabsEnabled);
    QCOMPARE(progressBarFade->state() == QAbstractAnimation::Running, fading);
    // The title names the project's file, not the file a progress report names.
    QCOMPARE(w()->windowTitle(), MainTitle);
    // During a run the bar is shown at 0.9 opacity with the reported value.
    if (progress >= 1 && progress <= 99) {
        QCOMPARE(progressBarOpacity->opacity(), 0.9);
        QCOMPARE(ui()->progressBar->value(), progress);
    }
    if (progress >= 100) {
        // Whichever loop view is showing, table or list, must hold focus once a run ends.
        QWidget* loopView = ui()->tbl_loop1->isVisible() ? static_cast<QWidget*>(ui()->tbl_loop1)
                                                         : ui()->lst_loop1;
        QVERIFY(loopView->isVisible());
        QCOMPARE(w()->focusWidget(), loopView);
    }
}

void TestFileCommands::progressFade()
{
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
    QCOMPARE(progressBarFade->duration(), 2000);
    QCOMPARE(progressBarFade->easingCurve().type(), QEasingCurve::OutCurve);
    w()->updateProgressBar(40);
    w()->updateProgressBar(100);
    QCOMPARE(progressBarFade->state(), QAbstractAnimation::Running);
    // A new run while the bar fades stops the fade: the bar stays.
    w()->updateProgressBar(30);
    QCOMPARE(progressBarFade->state(), QAbstractAnimation::Stopped);
    QCOMPARE(progressBarOpacity->opacity(), 0.9);
    QVERIFY(ui()->progressBar->isVisible());
    // The end of a run fades the bar out and then hides it.
    w()->updateProgressBar(100);
    // 15000 ms leaves room well beyond the 2000 ms fade.
    QTRY_VERIFY_WITH_TIMEOUT(!ui()->progressBar->isVisible(), 15000);
    QVERIFY(ui()->tab_tableList->isEnabled());
}

namespace {

// Counts the paint events a widget receives and the progress bar's value at the last of them.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget* watched, const QProgressBar* bar)
        : m_bar(bar)
    {
        watched->installEventFilter(this);
    }
    int count = 0;
    int valuePainted = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            // Recorded per paint, so after several paints it holds the value at the last one.
            valuePainted = m_bar->value();
        }
        return false;
    }

private:
    const QProgressBar* m_bar;
};

} // namespace

// Runs the same batch with and without a file name, as the two kinds of progress reports differ
// only in that argument.
void TestFileCommands::progressPaintsOncePerPass_data()
{
    QTest::addColumn<bool>("withFileName");
    QTest::newRow("project file") << true;
    QTest::newRow("panel transfer") << false;
}

// A batch of progress reports handled in one pass of the event loop, as a file's reports arrive
// from its thread: nothing is painted while the batch runs, and then the loop grid is painted
// as each report asked and the bar shows the batch's last value.
void TestFileCommands::progressPaintsOncePerPass()
{
    // Sends 960 reports in one call stack, so the event loop never runs between them. The counters
    // must stay at zero until the test yields, then each widget paints with the final value.
    QFETCH(bool, withFileName);
    w()->resize(1280, 800);
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
    QVERIFY(ui()->tbl_loop1->isVisible());
    // Flushes pending paints now, so the counters below start from a quiet window.
    w()->repaint(); // whatever the window was still to paint, painted now

    PaintCounter grid(ui()->tbl_loop1->viewport(), ui()->progressBar);
    PaintCounter bar(ui()->progressBar, ui()->progressBar);
    // The reports of a project file's 960 devices: 0 to 85.
    float total = 0;
    for (int device = 0; device < 960; ++device) {
        total += 0.08865f;
        if (withFileName)
            w()->updateProgressBar(int(total), QStringLiteral("site.vesk"));
        else
            w()->updateProgressBar(int(total));
    }
    // The bar already holds the last value although nothing has painted yet.
    QCOMPARE(ui()->progressBar->value(), 85);
    QCOMPARE(grid.count, 0);
    QCOMPARE(bar.count, 0);

    // QTRY runs the event loop, letting the deferred paints happen.
    QTRY_VERIFY_WITH_TIMEOUT(grid.count >= 1 && bar.count >= 1, 30000);
    QCOMPARE(bar.valuePainted, 85);
    QVERIFY(ui()->progressBar->isVisible());
    QVERIFY(!ui()->tab_tableList->isEnabled());
}

// Save As, an edit, then Export to a CSV. It checks that the export leaves the title (with no
// title-change signal), the name and the undo history alone. A later Save then writes the project
// with no dialog and leaves the CSV as it was.
void TestFileCommands::exportKeepsTheProjectFile()
{
    const QString project = path(QStringLiteral("site.vesk"));
    const QString csv = path(QStringLiteral("site.csv"));
    f->dialogs.files.enqueue(project);
    ui()->actionSave_as->trigger();
    QVERIFY(waitUntilIdle(w()));
    QCOMPARE(w()->windowTitle(), MainTitle + "    " + project);
    pushEdits(1);
    int titleChanges = 0;
    // Counts every title change from here on; the export must cause none.
    connect(w(), &QWidget::windowTitleChanged, this, [&titleChanges] { ++titleChanges; });
    f->dialogs.files.enqueue(csv);
    ui()->actionExport->trigger();
    QCOMPARE(w()->windowTitle(), MainTitle + "    " + project);
    QCOMPARE(titleChanges, 0);
    QCOMPARE(f->dialogs.fileDialogs,
        QStringList({ QStringLiteral("Save File"), QStringLiteral("Export File") }));
    // Read straight after trigger without waiting: the test expects the export file already
    // written and the bar at 100.
    const QByteArray exported = readAll(csv);
    QVERIFY(exported.startsWith("Devices \nZones\n"));
    QCOMPARE(ui()->progressBar->value(), 100);
    QCOMPARE(currentFileName, project);
    QCOMPARE(undoStack->count(), 1); // an export is no save

    ui()->actionSave->trigger();
    QVERIFY(waitUntilIdle(w()));
    QVERIFY(isWholeXml(project));
    QCOMPARE(readAll(csv), exported);
    QCOMPARE(f->dialogs.fileDialogs.size(), 2); // Save knew the name
}

// Exports, saves, reopens the saved file and exports again; both CSVs must match byte for byte.
// The zone name holds a comma, so it appears quoted in the CSV line.
void TestFileCommands::exportUnchangedBySaveAndReopen()
{
    const QString project = path(QStringLiteral("site.vesk"));
    zoneAt(5)->setName(QStringLiteral("Stairs, east"));
    thePanel()->setCompany(QStringLiteral("Acme \"Fire\" Ltd"));
    f->dialogs.files.enqueue(path(QStringLiteral("before.csv")));
    w()->mainMenuExport();
    f->dialogs.files.enqueue(project);
    w()->mainMenuSaveasFiles();
    QVERIFY(waitUntilIdle(w()));
    f->dialogs.files.enqueue(project);
    // Nothing is unsaved right after the save, so Open goes straight to its dialog.
    w()->mainMenuOpenFilesDialog(); // nothing unsaved after the save: no question
    QVERIFY(waitUntilIdle(w()));
    QVERIFY(f->dialogs.asked.isEmpty());
    f->dialogs.files.enqueue(path(QStringLiteral("after.csv")));
    w()->mainMenuExport();

    const QByteArray before = readAll(path(QStringLiteral("before.csv")));
    QVERIFY(before.contains("\n5,5,\"Stairs, east\",0,"));
    // These times depend on the TZ set in initTestCase.
    QVERIFY(before.contains("01.01.1970.06:00:00,01.01.1970.18:00:00,"));
    QCOMPARE(readAll(path(QStringLiteral("after.csv"))), before);
}

// Cancel answers the question for New. The shared message box is still reachable afterwards, so it
// is shown to save its screenshot. No wizard appears, because Cancel stops New.
void TestFileCommands::questionScreenshot()
{
    pushEdits(1);
    f->dialogs.answers.enqueue(QMessageBox::Cancel);
    ui()->actionNew->trigger();
    QMessageBox* box = w()->sharedMessageBox();
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), Question);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY(box->grab().save(WindowFixture::screenshotPath(QStringLiteral("question_save"))));
    box->hide();
    QVERIFY(!w()->wizard());
}

// Builds a separate window on RecordingDialogs and triggers Open, Save, Save As and Export. Each
// dialog returns no name, so all four are recorded and nothing starts.
void TestFileCommands::fileDialogsAskedAlike()
{
    f.reset(); // a window of its own, whose dialogs record how they were opened
    QTemporaryDir programFolder;
    // The program folder is set only while the window exists and is cleared once it is gone. The
    // expected start folder is read after that reset.
    AppFolders::setProgramFolder(programFolder.path());
    RecordingDialogs dialogs;
    {
        // Scoped so the window is destroyed before the program folder is reset.
        MainSpace window(&dialogs);
        window.form()->actionOpen->trigger();
        window.form()->actionSave->trigger();
        window.form()->actionSave_as->trigger();
        window.form()->actionExport->trigger();
        QVERIFY(!window.isBusy());
    }
    AppFolders::setProgramFolder(QString());
    const QString folder = AppFolders::dialogStartFolder();
    // The filters end in a blank, and the two Save dialogs share the project filter with Open.
    const QString project = QStringLiteral("|Vesk Files (*.vesk) ");
    QCOMPARE(dialogs.opened,
        QStringList({ "Open File|" + folder + project, "Save File|" + folder + project,
            "Save File|" + folder + project,
            "Export File|" + folder + QStringLiteral("|CSV Files (*.csv) ") }));
}

// The wizard started by New may be finished or cancelled; both must leave the panel without a
// file.
void TestFileCommands::newPanelHasNoFile_data()
{
    QTest::addColumn<bool>("finish");
    QTest::newRow("wizard finished") << true;
    QTest::newRow("wizard cancelled") << false;
}

// Saves A.vesk, then New. The name and title are cleared whether the wizard ends or not, so a
// later Save asks for a name instead of overwriting A.vesk.
void TestFileCommands::newPanelHasNoFile()
{
    QFETCH(bool, finish);
    const QString project = path(QStringLiteral("A.vesk"));
    thePanel()->setSystemName(QStringLiteral("Site A"));
    f->dialogs.files.enqueue(project);
    ui()->actionSave_as->trigger();
    QVERIFY(waitUntilIdle(w()));
    const QByteArray saved = readAll(project);
    QVERIFY(saved.contains("Site A"));

    // Nothing is unsaved after the save, so New opens the wizard at once, without a question.
    ui()->actionNew->trigger();
    QVERIFY(w()->wizard());
    // The title is the main title alone, as at start-up.
    QCOMPARE(w()->windowTitle(), MainTitle);
    QCOMPARE(currentFileName, QString());
    if (finish)
        w()->wizard()->accept();
    else
        w()->wizard()->reject();
    QCOMPARE(w()->windowTitle(), MainTitle);
    if (finish) {
        w()->resize(1280, 800);
        QVERIFY(shootWithTitle(w(), QStringLiteral("mainwindow_title_after_new")));
    }

    // An edit, then Save: the new configuration is not written over A.vesk; a name is asked.
    pushEdits(1);
    ui()->actionSave->trigger();
    QVERIFY(waitUntilIdle(w()));
    QCOMPARE(f->dialogs.fileDialogs,
        QStringList({ QStringLiteral("Save File"), QStringLiteral("Save File") }));
    QCOMPARE(readAll(project), saved);
    QCOMPARE(w()->windowTitle(), MainTitle);
    QVERIFY(w()->hasUnsavedChanges());
}

// Covers project and export, each with and without a file already at the suffixed name.
void TestFileCommands::typedNameGetsTheSuffix_data()
{
    QTest::addColumn<bool>("exportCsv");
    QTest::addColumn<bool>("existing");
    QTest::newRow("project") << false << false;
    QTest::newRow("project over an existing file") << false << true;
    QTest::newRow("export") << true << false;
    QTest::newRow("export over an existing file") << true << true;
}

// Types a name without a suffix into the real file dialog. Only the suffixed file may be written,
// and the replace question, if any, must name that file. An export does not change
// currentFileName, while a project save sets it and the title.
void TestFileCommands::typedNameGetsTheSuffix()
{
    QFETCH(bool, exportCsv);
    QFETCH(bool, existing);
    // Real QFileDialog and QMessageBox widgets are used here. ModalWidgetAnswer acts on each as it
    // opens, matched by class name.
    f->dialogs.realFileDialogs = true;
    const QString typed = path(QStringLiteral("myproject"));
    const QString written = typed + (exportCsv ? QStringLiteral(".csv") : QStringLiteral(".vesk"));
    if (existing)
        QVERIFY(writeFile(written, "old"));
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));

    {
        // The name typed without a suffix, then Return; a question about replacing a file is
        // answered Yes.
        ModalWidgetAnswer dialog("QFileDialog", typeFileName(typed));
        ModalWidgetAnswer replace("QMessageBox", [](QWidget* widget) {
            auto* box = static_cast<QMessageBox*>(widget);
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        (exportCsv ? ui()->actionExport : ui()->actionSave_as)->trigger();
        QVERIFY(dialog.answered());
        QCOMPARE(replace.answered(), existing);
        if (existing) // about the file that is really written
            QVERIFY2(replace.text.startsWith(QFileInfo(written).fileName() + " already exists"),
                qPrintable(replace.text));
    }
    QVERIFY(waitUntilIdle(w()));

    // The name as typed, without a suffix, must never appear on disk.
    QVERIFY(!QFile::exists(typed));
    if (exportCsv) {
        QVERIFY(readAll(written).startsWith("Devices \n"));
        QCOMPARE(currentFileName, QString());
    } else {
        QVERIFY(isWholeXml(written));
        QCOMPARE(currentFileName, written);
        QCOMPARE(w()->windowTitle(), MainTitle + "    " + written);
    }
}

// The command's suffix is added unless the name already ends in it, ignoring case. "site.vesk"
// exported still gets ".csv", since only the export's own suffix counts, and a dot in a folder
// name does not count.
void TestFileCommands::dottedNameGetsTheSuffix_data()
{
    QTest::addColumn<bool>("exportCsv");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("a dot and a blank") << false << "St. Mary school"
                                       << "St. Mary school.vesk";
    QTest::newRow("revision number") << false << "Rev.3"
                                     << "Rev.3.vesk";
    QTest::newRow("version suffix") << false << "site.v3"
                                    << "site.v3.vesk";
    QTest::newRow("through a dotted folder") << false << "site.v2/plan"
                                             << "site.v2/plan.vesk";
    QTest::newRow("the suffix in capitals") << false << "plan.VESK"
                                            << "plan.VESK";
    QTest::newRow("ends in the suffix") << false << "plan.vesk"
                                        << "plan.vesk";
    QTest::newRow("export, dotted") << true << "report.final"
                                    << "report.final.csv";
    QTest::newRow("export, a dot and a blank") << true << "St. Mary school"
                                               << "St. Mary school.csv";
    QTest::newRow("export, the project suffix") << true << "site.vesk"
                                                << "site.vesk.csv";
    QTest::newRow("export, ends in the suffix") << true << "report.CSV"
                                                << "report.CSV";
}

// Types each row's name into the real dialog. It checks that the file is written under the
// expected name with no question, that the bare name is absent when a suffix was added, and that
// the command's own filter would list the file.
void TestFileCommands::dottedNameGetsTheSuffix()
{
    QFETCH(bool, exportCsv);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    // The folder for the "site.v2/plan" row must exist before the dialog can save into it.
    QVERIFY(QDir(f->folder()).mkpath(QStringLiteral("site.v2")));
    f->dialogs.realFileDialogs = true;
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
    {
        // The name typed into the real dialog, then Return; no question follows.
        ModalWidgetAnswer dialog("QFileDialog", typeFileName(path(typed)));
        // Rejecting keeps the test going if a box appears; answered() must stay false.
        ModalWidgetAnswer replace(
            "QMessageBox", [](QWidget* widget) { static_cast<QMessageBox*>(widget)->reject(); });
        (exportCsv ? ui()->actionExport : ui()->actionSave_as)->trigger();
        QVERIFY(dialog.answered());
        QVERIFY(!replace.answered());
    }
    QVERIFY(waitUntilIdle(w()));

    const QString file = path(written);
    QVERIFY2(QFile::exists(file), qPrintable(file));
    if (written != typed)
        QVERIFY(!QFile::exists(path(typed)));
    // File/Open's filter lists it (a project), or the export's filter does.
    const QFileInfo info(file);
    // A glob on the command's suffix stands in for the dialog filter that would show the file
    // later.
    const QStringList listed = info.dir().entryList(
        { exportCsv ? QStringLiteral("*.csv") : QStringLiteral("*.vesk") }, QDir::Files);
    QVERIFY2(listed.contains(info.fileName()), qPrintable(listed.join(", ")));
    if (exportCsv) {
        QVERIFY(readAll(file).startsWith("Devices \n"));
        QCOMPARE(currentFileName, QString());
    } else {
        QVERIFY(isWholeXml(file));
        QCOMPARE(currentFileName, file);
        QCOMPARE(w()->windowTitle(), MainTitle + "    " + file);
    }
}

// An existing suffixed file must be what the replace question names. No leaves it untouched and
// reopens the dialog on the suffixed name, cancelled here. Yes overwrites it, and the bare name
// never appears.
void TestFileCommands::replacingIsAskedAboutTheNameWritten()
{
    // A project "St. Mary school.vesk" exists; the name typed is without the suffix.
    const QString written = path(QStringLiteral("St. Mary school.vesk"));
    QVERIFY(writeFile(written, "old"));
    f->dialogs.realFileDialogs = true;
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));

    // No: nothing is written, and the dialog opens again on the name with its suffix; cancelled.
    QString offeredAgain;
    // Declared outside the block because the box's handler creates it, and it must outlive the
    // handler for the check after the trigger.
    std::unique_ptr<ModalWidgetAnswer> second;
    {
        ModalWidgetAnswer dialog(
            "QFileDialog", typeFileName(path(QStringLiteral("St. Mary school"))));
        ModalWidgetAnswer replace("QMessageBox", [&second, &offeredAgain](QWidget* widget) {
            // Created only on the first box, so it is already waiting when the dialog reopens
            // after No.
            if (!second) {
                second = std::make_unique<ModalWidgetAnswer>(
                    "QFileDialog", [&offeredAgain](QWidget* again) {
                        // The dialog's line edit is found by object name. An empty string is
                        // recorded if it is absent.
                        auto* edit = again->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                        offeredAgain = edit ? edit->text() : QString();
                        static_cast<QDialog*>(again)->reject();
                    });
            }
            auto* box = static_cast<QMessageBox*>(widget);
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        // Returns after the reopened dialog has been cancelled.
        ui()->actionSave_as->trigger();
        QVERIFY(dialog.answered());
        QVERIFY(replace.answered());
        QVERIFY2(replace.text.startsWith("St. Mary school.vesk already exists"),
            qPrintable(replace.text));
        QVERIFY(second && second->answered());
    }
    QVERIFY(waitUntilIdle(w()));
    QCOMPARE(offeredAgain, QStringLiteral("St. Mary school.vesk"));
    QCOMPARE(readAll(written), QByteArray("old"));
    // After No and a cancelled dialog, the project still has no name.
    QCOMPARE(currentFileName, QString());

    // Yes: written over.
    {
        ModalWidgetAnswer dialog(
            "QFileDialog", typeFileName(path(QStringLiteral("St. Mary school"))));
        ModalWidgetAnswer replace("QMessageBox", [](QWidget* widget) {
            auto* box = static_cast<QMessageBox*>(widget);
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        ui()->actionSave_as->trigger();
        QVERIFY(replace.answered());
    }
    QVERIFY(waitUntilIdle(w()));
    QVERIFY(isWholeXml(written));
    QCOMPARE(currentFileName, written);
    QVERIFY(!QFile::exists(path(QStringLiteral("St. Mary school"))));
}

// New opens the wizard; Save of the still unnamed panel then asks a name and the writer is held.
// Answers given and accepted meanwhile change the panel, but the file holds the earlier state, so
// the window must still report unsaved changes and Exit must ask.
void TestFileCommands::wizardFinishedWhileSavingStaysUnsaved()
{
    const QString project = path(QStringLiteral("slow.vesk"));
    w()->setProjectSaveFileFactory([this](const QString& file) -> std::unique_ptr<QSaveFile> {
        return std::make_unique<GatedSaveFile>(file, 50000, &gate, &held);
    });
    ui()->actionNew->trigger();
    QPointer<StartupWizardClass> wizard = w()->wizard();
    QVERIFY(wizard);
    // The fresh configuration saved while the wizard is open; the answers come while it is
    // being written.
    f->dialogs.files.enqueue(project);
    ui()->actionSave->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(held.load(), 30000);
    // The answers are written into the window's settings object before accept applies them.
    NewPanelSettings& answers = w()->panelSettings();
    answers.protocol = QStringLiteral("Argus");
    answers.loops = 2;
    wizard->accept();
    // Released only after accept, so the answers are applied while the write is still running.
    gate.release();
    QVERIFY(waitUntilIdle(w()));

    QVERIFY(isWholeXml(project));
    QCOMPARE(currentFileName, project);
    QCOMPARE(thePanel()->getNumLoops(), 2);
    // The file holds the configuration before the answers: they are still unsaved.
    QVERIFY(w()->hasUnsavedChanges());
    f->dialogs.answers.enqueue(QMessageBox::Cancel);
    ui()->actionExit->trigger();
    QCOMPARE(f->dialogs.asked.size(), 1);
    QCOMPARE(f->dialogs.asked.first().title, Question);
    QCOMPARE(f->dialogs.quitCount, 0);
}

// Stamps devices at addresses 3, 5 and 9 of loop 1 and names a group, then saves. A New cancelled
// at the wizard resets the population to "0". Reopening must show the saved population and group
// values right after the open, with no further refresh.
void TestFileCommands::openShowsTheCensusAtOnce()
{
    const QString project = path(QStringLiteral("site.vesk"));
    w()->resize(1600, 1000);
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
    // Three devices stamped onto loop 1, a named group; saved.
    QTest::mouseClick(ui()->btn_stamp, Qt::LeftButton);
    QVERIFY(ui()->btn_stamp->isChecked());
    QTableView* grid = ui()->tbl_loop1;
    for (int address : { 3, 5, 9 })
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
            grid->visualRect(grid->model()->index(0, address)).center());
    w()->screen_change(0);
    // The population text is captured as the value the reopened file must show again.
    const QString population = ui()->txt_loop_population->text();
    QVERIFY(population != QStringLiteral("0"));
    groupAt(0)->setName(QStringLiteral("Lifts"));
    groupAt(0)->setCount(6);
    f->dialogs.files.enqueue(project);
    w()->mainMenuSaveasFiles();
    QVERIFY(waitUntilIdle(w()));
    ui()->actionNew->trigger();
    // Cancelling the wizard still leaves the emptied configuration, so the population is "0"
    // before the open.
    w()->wizard()->reject();
    QCOMPARE(ui()->txt_loop_population->text(), QStringLiteral("0"));

    f->dialogs.files.enqueue(project);
    ui()->actionOpen->trigger();
    QVERIFY(waitUntilIdle(w()));
    QCOMPARE(ui()->txt_loop_population->text(), population);
    // The group panel shows the group its edits go to, with the values read.
    QCOMPARE(ui()->txt_info_grpName->text(), QStringLiteral("Lifts"));
    QCOMPARE(ui()->txt_info_grpCount->value(), 6);
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
