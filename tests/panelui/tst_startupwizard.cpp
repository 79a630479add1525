// The new-panel wizard driven as the engineer drives it: its pages in their order, the answers it
// writes into the lent record on its last page, and the summary it shows there.
#include "panelui/conclusionpage.h"
#include "panelui/newpanelsettings.h"
#include "panelui/startupwizardclass.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

namespace {

// What the engineer does on the pages before the summary.
struct Answers {
    // Matched against a radio button's text exactly, mnemonic ampersand included, as in "&Apollo";
    // empty leaves page 0's start choice, which is Argus.
    QString protocol; // a radio button's text, "" for the start value
    // Also a radio button's exact text, such as "3 Loops"; empty keeps the start choice, 1 Loop.
    QString loops;
    bool extraZones = false;
    bool networked = false;
    // Typed into the spin box only when nonzero, so zero cannot itself be asked for; the box runs
    // 1..16 and starts at 1.
    int networkAddress = 0; // 0: left at the start value
    QString systemName;
    QString company;
    QString address;
};

// Flattens a record into one pipe-joined line, so one QCOMPARE covers every field. The order is
// loops, protocol, zone_leds, "networked" or "alone", network_address, panel_name, system_name,
// company, address; e.g. "3|Repeater|36|networked|16||Site A|…".
QString recordText(const NewPanelSettings& r)
{
    return QStringList { QString::number(r.loops), r.protocol, QString::number(r.zone_leds),
        r.networked ? "networked" : "alone", QString::number(r.network_address), r.panel_name,
        r.system_name, r.company, r.address }
        .join('|');
}

// Screenshots land beside the test binary, named prefix plus page suffix, e.g. "wizard" +
// "_network" gives "wizard_network.png".
QString screenshotPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + '/' + name + ".png";
}

// Returns the first child of type Button whose text equals text exactly, ampersand included, or
// nullptr when none matches.
template <typename Button> Button* buttonNamed(QWizardPage* page, const QString& text)
{
    for (Button* button : page->findChildren<Button*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace

// Lets QTest::addColumn<Answers> and QFETCH carry an Answers value through the data rows.
Q_DECLARE_METATYPE(Answers)

class tst_StartupWizard : public QObject
{
    Q_OBJECT

private slots:
    void pagesAndLooks();
    void answers_data();
    // QtTest runs this once per row of answers_data, pairing the two by name.
    void answers();
    void backAndForwardRewrites();
    void withoutRecord();
    void textsHoldWhatThePanelCarries_data();
    void textsHoldWhatThePanelCarries();
    void keepsItsSize();

private:
    // Helpers sit under plain private, not slots, so QtTest never runs them as tests; a QVERIFY
    // failing inside one returns only from that helper, hence the currentTestFailed checks after
    // each call to answer.
    void next(StartupWizardClass& wizard);
    void click(QAbstractButton* button);
    void answer(StartupWizardClass& wizard, const Answers& a, const QString& shotPrefix = {});
};

void tst_StartupWizard::click(QAbstractButton* button)
{
    // A null button, such as a text buttonNamed did not find, fails the test here.
    QVERIFY(button);
    // A hidden or disabled button would ignore the click; failing here points at the cause rather
    // than at a later page id. For a 200-pixel-wide button the click lands at x = min(8, 100) = 8;
    // for a 10-pixel one at x = 5.
    QVERIFY(button->isVisible() && button->isEnabled());
    // Near the left edge: a radio button or check box takes clicks on its mark and text only,
    // which a wide one does not reach to its middle.
    QTest::mouseClick(
        button, Qt::LeftButton, {}, QPoint(qMin(8, button->width() / 2), button->height() / 2));
}

void tst_StartupWizard::next(StartupWizardClass& wizard)
{
    // Kept to prove the click moved the wizard; an unchanged id means Next did not advance.
    const int before = wizard.currentId();
    click(wizard.button(QWizard::NextButton));
    QVERIFY(wizard.currentId() != before);
}

// Walks the pages 0, 2, 3, 1 onto the summary, answering on each; shotPrefix names screenshots.
void tst_StartupWizard::answer(StartupWizardClass& wizard, const Answers& a, const QString& shot)
{
    // Grabs the whole wizard as a pixmap and saves it; with no prefix nothing is written, so
    // ordinary runs leave no files.
    const auto take = [&](const QString& name) {
        if (!shot.isEmpty())
            QVERIFY(wizard.grab().save(screenshotPath(shot + name)));
    };
    // Expects a fresh wizard on its start page; protocol and loops are both chosen here.
    QCOMPARE(wizard.currentId(), 0);
    QWizardPage* page = wizard.currentPage();
    if (!a.protocol.isEmpty())
        click(buttonNamed<QRadioButton>(page, a.protocol));
    if (!a.loops.isEmpty())
        click(buttonNamed<QRadioButton>(page, a.loops));
    take("_introduction");
    next(wizard);

    // Page 0 leads to page 2, not 1, so the zone LED page comes second.
    QCOMPARE(wizard.currentId(), 2);
    // A click toggles, so this relies on the box starting unticked.
    if (a.extraZones)
        click(buttonNamed<QCheckBox>(wizard.currentPage(), "Extra Zones Fitted?"));
    take("_zoneleds");
    next(wizard);

    QCOMPARE(wizard.currentId(), 3);
    page = wizard.currentPage();
    if (a.networked)
        click(buttonNamed<QCheckBox>(page, "Networked Panel?"));
    if (a.networkAddress) {
        auto* address = page->findChild<QSpinBox*>();
        QVERIFY(address);
        // Selecting first makes the typed digits replace the 1 already shown instead of adding to
        // it.
        address->selectAll();
        QTest::keyClicks(address, QString::number(a.networkAddress));
        // Confirms the typed value was accepted within the spin box's range.
        QCOMPARE(address->value(), a.networkAddress);
    }
    take("_network");
    next(wizard);

    QCOMPARE(wizard.currentId(), 1);
    const QList<QLineEdit*> edits = wizard.currentPage()->findChildren<QLineEdit*>();
    // The three edits are taken in findChildren order and matched to system name, company and
    // address.
    QCOMPARE(edits.size(), 3);
    const QStringList texts { a.systemName, a.company, a.address };
    for (int i = 0; i < 3; ++i) {
        // Cleared first so text from an earlier pass is replaced, not extended.
        edits[i]->clear();
        QTest::keyClicks(edits[i], texts[i]);
    }
    take("_systeminformation");
    next(wizard);
    // Page 4 is the summary; its nextId of -1 ends the walk there.
    QCOMPARE(wizard.currentId(), 4);
    take("_summary");
}

void tst_StartupWizard::pagesAndLooks()
{
    NewPanelSettings record;
    // The record is lent by pointer; the final check expects it untouched while the wizard sits on
    // page 0.
    StartupWizardClass wizard(nullptr, &record);
    QCOMPARE(wizard.windowTitle(), QStringLiteral("New Panel Wizard"));
    QCOMPARE(wizard.wizardStyle(), QWizard::MacStyle);
    QVERIFY(!wizard.testOption(QWizard::HaveHelpButton));
    // nextIds below give the forward order 0, 2, 3, 1, 4, with page 4 returning -1.
    QCOMPARE(wizard.pageIds(), (QList<int> { 0, 1, 2, 3, 4 }));
    QCOMPARE(wizard.startId(), 0);

    // Titles are compared character for character.
    const QStringList titles { "Introduction", "System Information", "Number of Zone LEDS",
        "Network Settined", "Complete Your Panel Setup" };
    const QList<int> nextIds { 2, 4, 3, 1, -1 };
    for (int id = 0; id < 5; ++id) {
        QCOMPARE(wizard.page(id)->title(), titles[id]);
        QCOMPARE(wizard.page(id)->nextId(), nextIds[id]);
    }
    QCOMPARE(wizard.page(2)->subTitle(),
        QStringLiteral("Tick this box if a extra zone display is fitted to the paneli.e. there "
                       "are 18 or 36 zone LEDS on the display."));
    QCOMPARE(wizard.page(3)->subTitle(),
        QStringLiteral(
            "Tick this box if the panel is part of a netowrk and set the network address"));
    QCOMPARE(wizard.page(1)->subTitle(), QStringLiteral("Please fill in all Applicable fields."));

    // The first page's text and its two boxes of exclusive choices.
    QWizardPage* intro = wizard.page(0);
    QVERIFY(buttonNamed<QRadioButton>(intro, "&Argus")->isChecked());
    QVERIFY(buttonNamed<QRadioButton>(intro, "1 Loop")->isChecked());
    QStringList labels;
    for (QLabel* label : intro->findChildren<QLabel*>())
        labels << label->text();
    QVERIFY(labels.contains("This wizard will help you setup a new Panel.\nFirst up we need to "
                            "select the Protocol the Panel will use. \nSelect the Applicable "
                            "protocol and number of loops\n"));
    // Shown before clicking, since click insists on visible buttons.
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    click(buttonNamed<QRadioButton>(intro, "&Repeater Panel"));
    click(buttonNamed<QRadioButton>(intro, "4 Loops"));
    QVERIFY(!buttonNamed<QRadioButton>(intro, "&Argus")->isChecked());
    QVERIFY(!buttonNamed<QRadioButton>(intro, "1 Loop")->isChecked());
    // The radio buttons are registered as wizard fields, so field() reads the choice by name.
    QCOMPARE(wizard.field("System.Repeater").toBool(), true);
    QCOMPARE(wizard.field("System.4Loop").toBool(), true);

    // The address spin box keeps to 1..16, and is usable without the network box ticked.
    auto* address = wizard.page(3)->findChild<QSpinBox*>();
    QCOMPARE(address->minimum(), 1);
    QCOMPARE(address->maximum(), 16);
    QCOMPARE(address->value(), 1);
    QVERIFY(address->isEnabled());
    QStringList captions;
    for (QLabel* label : wizard.page(1)->findChildren<QLabel*>())
        captions << label->text() + (label->buddy() ? "->edit" : "");
    QVERIFY(captions.contains("&System Name:->edit"));
    QVERIFY(captions.contains("&Company name:->edit"));
    QVERIFY(captions.contains("&Address/Detail:->edit"));
    QCOMPARE(recordText(record), QStringLiteral("0||0|alone|0||||")); // nothing written yet
}

void tst_StartupWizard::answers_data()
{
    QTest::addColumn<Answers>("given");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("shots"); // screenshot prefix, or empty

    // With nothing changed the record still gets 1 loop, Argus, 18 zone LEDs and address 1 from
    // the pages' start values, and the summary has no network line.
    QTest::newRow("start values") << Answers {} << "1|Argus|18|alone|1||||"
                                  << "Creating an Argus Panel,  with 1 Loop(s) \r\nWith a display "
                                     "of 18 Zone LEDs\r\n Panel Name: \r\n System Name: \r\n "
                                     "Company: \r\n Address/Details: "
                                  << "";
    // Extra zones raise the LED count from 18 to 36; being networked adds the "On a network" line
    // followed by an empty line.
    QTest::newRow("repeater, 3 loops, networked at 16, extra zones, names")
        << Answers { "&Repeater Panel", "3 Loops", true, true, 16, "Site A", "Acme Fire",
               "1 High St" }
        << "3|Repeater|36|networked|16||Site A|Acme Fire|1 High St"
        << "Creating an Repeater Panel,  with 3 Loop(s) \r\nWith a display of 36 Zone LEDs"
           "\r\nOn a network with an Address of 16\r\n\r\n Panel Name: \r\n System Name: Site A"
           "\r\n Company: Acme Fire\r\n Address/Details: 1 High St"
        << "wizard";
    // Address 9 is written to the record although the panel is not networked, while the summary
    // omits the network line.
    QTest::newRow("apollo, 4 loops, address set but not networked")
        << Answers { "&Apollo", "4 Loops", false, false, 9, "", "", "" }
        << "4|Apollo|18|alone|9||||"
        << "Creating an Apollo Panel,  with 4 Loop(s) \r\nWith a display of 18 Zone LEDs\r\n "
           "Panel Name: \r\n System Name: \r\n Company: \r\n Address/Details: "
        << "";
    QTest::newRow("argus, 2 loops, networked at 5")
        << Answers { "&Argus", "2 Loops", false, true, 5, "North", "", "" }
        << "2|Argus|18|networked|5||North||"
        << "Creating an Argus Panel,  with 2 Loop(s) \r\nWith a display of 18 Zone LEDs\r\nOn a "
           "network with an Address of 5\r\n\r\n Panel Name: \r\n System Name: North\r\n "
           "Company: \r\n Address/Details: "
        << "";
}

void tst_StartupWizard::answers()
{
    QFETCH(Answers, given);
    QFETCH(QString, record);
    QFETCH(QString, summary);
    QFETCH(QString, shots);

    // A record left by an earlier wizard: everything but the panel name is written again.
    NewPanelSettings settings { 7, "Old", 99, 12, true, "", "old name", "old company", "old" };
    StartupWizardClass wizard(nullptr, &settings);
    // Created before showing so no emission is missed.
    QSignalSpy finished(&wizard, &QWizard::finished);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    answer(wizard, given, shots);
    // A failure inside answer returns only from answer, so the test stops itself here.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(recordText(settings), record);
    auto* last = qobject_cast<ConclusionPage*>(wizard.currentPage());
    QVERIFY(last);
    QCOMPARE(last->summaryText(), summary);
    QVERIFY(last->isVisible());
    // Reaching the summary must not finish the dialog.
    QCOMPARE(finished.count(), 0);

    click(wizard.button(QWizard::FinishButton));
    QCOMPARE(finished.count(), 1);
    // Finish closes with QDialog::Accepted as the signal's result.
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
    // Finishing writes nothing more: the record is as the summary page left it.
    QCOMPARE(recordText(settings), record);
}

void tst_StartupWizard::backAndForwardRewrites()
{
    NewPanelSettings settings;
    settings.panel_name = "Kept"; // the window's own text: no page writes it
    StartupWizardClass wizard(nullptr, &settings);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // Empty protocol keeps Argus; 2 Loops and the other answers are all changed from their start
    // values.
    answer(wizard, Answers { "", "2 Loops", true, true, 3, "Sys", "Co", "Addr" });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(recordText(settings), QStringLiteral("2|Argus|36|networked|3|Kept|Sys|Co|Addr"));

    // Going back clears the answers of each page left behind, as the engineer then sees them;
    // the first page keeps its loops.
    for (int id : { 1, 3, 2, 0 }) {
        // Back from the summary visits 1, 3, 2, 0, the forward order reversed.
        click(wizard.button(QWizard::BackButton));
        QCOMPARE(wizard.currentId(), id);
    }
    // Only the protocol changes on the second pass; the loops stay at 2.
    click(buttonNamed<QRadioButton>(wizard.currentPage(), "&Apollo"));
    // Four Next clicks walk 0, 2, 3, 1, 4 again without touching any other answer.
    for (int step = 0; step < 4; ++step) {
        next(wizard);
        // The network box shows unticked on return, though it was ticked on the first pass.
        if (wizard.currentId() == 3)
            QVERIFY(!buttonNamed<QCheckBox>(wizard.currentPage(), "Networked Panel?")->isChecked());
    }
    QCOMPARE(wizard.currentId(), 4);
    // The second pass overwrites the record: loops stay 2, but zone LEDs fall to 18, networked to
    // alone, address to 1 and the three texts to empty, while "Kept" survives.
    QCOMPARE(recordText(settings), QStringLiteral("2|Apollo|18|alone|1|Kept|||"));
    QCOMPARE(qobject_cast<ConclusionPage*>(wizard.currentPage())->summaryText(),
        QStringLiteral("Creating an Apollo Panel,  with 2 Loop(s) \r\nWith a display of 18 Zone "
                       "LEDs\r\n Panel Name: Kept\r\n System Name: \r\n Company: \r\n "
                       "Address/Details: "));

    // Cancelled afterwards: the record keeps the last page's answers.
    QSignalSpy finished(&wizard, &QWizard::finished);
    // Cancel after the summary has been reached.
    click(wizard.button(QWizard::CancelButton));
    QCOMPARE(finished.count(), 1);
    // Cancelling does not undo what the summary page wrote.
    QCOMPARE(recordText(settings), QStringLiteral("2|Apollo|18|alone|1|Kept|||"));
}

void tst_StartupWizard::withoutRecord()
{
    // Without a record the summary still shows, and nothing is written anywhere.
    StartupWizardClass wizard(nullptr, nullptr);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // Empty loops keeps 1 Loop, hence the expected start of the summary.
    answer(wizard, Answers { "&Apollo", "", false, false, 0, "S", "", "" });
    if (QTest::currentTestFailed())
        return;
    QVERIFY(qobject_cast<ConclusionPage*>(wizard.currentPage())
                ->summaryText()
                .startsWith("Creating an Apollo Panel,  with 1 Loop(s)"));
}

void tst_StartupWizard::textsHoldWhatThePanelCarries_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");
    // Thirty-six characters; the edits keep the first 30.
    const QString longText("Riverside Industrial Estate, Unit 14");
    QTest::newRow("typed past the length") << false << longText << longText.left(30);
    // The Omega lies outside Latin-1 and is dropped, the ø inside it stays, and the spaces on both
    // sides of the Omega remain as a double space.
    QTest::newRow("typed outside Latin-1") << false << QString::fromUtf8("K\u00f8ge \u03a9 Nord")
                                           << QString::fromUtf8("K\u00f8ge  Nord");
    // Tab and line break each come out as one space.
    QTest::newRow("pasted tab and line break") << true << "Site\tA\nNorth"
                                               << "Site A North";
    // The arrow is dropped, leaving its two neighbouring spaces.
    QTest::newRow("pasted outside Latin-1")
        << true << QString::fromUtf8("Depot \u2192 East") << "Depot  East";
    QTest::newRow("pasted past the length") << true << longText << longText.left(30);
}

// The system name, company and address that the new panel takes: printable Latin-1, as long as
// the panel options page's fields.
void tst_StartupWizard::textsHoldWhatThePanelCarries()
{
    QFETCH(bool, pasted);
    QFETCH(QString, entered);
    QFETCH(QString, kept);
    NewPanelSettings settings;
    StartupWizardClass wizard(nullptr, &settings);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // Focus and keyboard paste need the window active, not only exposed.
    QApplication::setActiveWindow(&wizard);
    QVERIFY(QTest::qWaitForWindowActive(&wizard));
    // Three Next clicks reach page 1 by way of 2 and 3.
    for (int page = 0; page < 3; ++page)
        next(wizard);
    QCOMPARE(wizard.currentId(), 1);
    const QList<QLineEdit*> edits = wizard.currentPage()->findChildren<QLineEdit*>();
    QCOMPARE(edits.size(), 3);
    for (QLineEdit* edit : edits) {
        edit->setFocus();
        // Polled because focus can arrive through the event loop.
        QTRY_VERIFY(edit->hasFocus());
        if (pasted) {
            QGuiApplication::clipboard()->setText(entered);
            // When the clipboard does not keep the text the paste cannot be tried, so the row is
            // skipped rather than failed.
            if (QGuiApplication::clipboard()->text() != entered)
                QSKIP("no clipboard on this platform");
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            // Each character goes as a key event with Qt::Key_unknown carrying the text, so
            // characters with no key code still arrive as typed input.
            for (const QChar c : entered)
                QTest::sendKeyEvent(
                    QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        // The same input and result hold for each of the three edits.
        QCOMPARE(edit->text(), kept);
    }
    // The texts reach the record only once the summary page is shown.
    next(wizard);
    QCOMPARE(wizard.currentId(), 4);
    QCOMPARE(settings.system_name, kept);
    QCOMPARE(settings.company, kept);
    QCOMPARE(settings.address, kept);
}

// Long answers wrap on the summary page: the wizard keeps the size it opened with, its buttons on
// a 1280 x 800 screen.
void tst_StartupWizard::keepsItsSize()
{
    NewPanelSettings settings;
    StartupWizardClass wizard(nullptr, &settings);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    const QSize opened = wizard.size();
    // The opened window must already fit a 1280 x 800 screen.
    QVERIFY(opened.width() <= 1280 && opened.height() <= 800);
    const QString longName(304, QLatin1Char('N'));
    answer(wizard,
        Answers { "&Apollo", "2 Loops", false, false, 0, longName,
            QStringLiteral("Company ") + longName, QStringLiteral("1 High St") },
        "wizard_longanswers");
    if (QTest::currentTestFailed())
        return;
    QVERIFY(wizard.currentPage()->isVisible());
    // The summary's long lines must wrap rather than grow the window.
    QCOMPARE(wizard.size(), opened);
    QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
    // The Finish button's rectangle in wizard coordinates; containment proves it lies wholly
    // inside the window.
    const QRect finish(wizard.button(QWizard::FinishButton)->mapTo(&wizard, QPoint(0, 0)),
        wizard.button(QWizard::FinishButton)->size());
    QVERIFY(wizard.rect().contains(finish));
}

// Supplies main with the application object that widgets need; the moc include after it builds the
// Q_OBJECT class declared in this file.
QTEST_MAIN(tst_StartupWizard)
#include "tst_startupwizard.moc"
