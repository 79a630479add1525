// The window as the program opens it on the screen it runs on (CTest starts it on 1920 x 1080,
// 1280 x 800 and 1366 x 768 screens, with no window manager): no larger than the screen's
// available area, the form's own size where that fits; and at the window's minimum size every
// navigation tab and the connection bar whole, with a port name of 20 characters readable.
#include "app/mainspace.h"
#include "app/programstart.h"
#include "core/appfolders.h"
#include "panelui/serialportnames.h"
#include "tests/app/scripteddialogs.h"
#include "tests/app/textroom.h"
#include "tests/app/windowfixture.h"

#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int Bound = 30000; // ms: the longest one wait may take on a loaded machine
const QSize FormSize(1403, 875); // the form's own size
const QString LongPort = QStringLiteral("/dev/ttyUSB_panel_01"); // 20 characters

} // namespace

class TestOpeningSize : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramStart> program;

    QString screenName() const
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensWithinTheScreen();
    void wholeAtMinimumSize();
};

void TestOpeningSize::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display of its own (xvfb-run)");
    for (const char* name : { "ArgusComponents.db", "ApolloComponents.db" })
        QVERIFY(QFile::copy(QStringLiteral(PANELCONFIG_BUILD_DIR "/") + QLatin1String(name),
            folder.filePath(QLatin1String(name))));
    AppFolders::setProgramFolder(folder.path());
    SerialPortNames::setSystemSource([] { return QStringList { LongPort }; });
    program = std::make_unique<ProgramStart>(&dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(program->window(), Bound));
}

void TestOpeningSize::cleanupTestCase()
{
    program.reset();
    SerialPortNames::setSystemSource({});
    AppFolders::setProgramFolder(QString());
}

// No window manager maximises the window: it stays at the size the program gives it, which
// must fit the screen.
void TestOpeningSize::opensWithinTheScreen()
{
    MainSpace* window = program->window();
    const QRect available = window->screen()->availableGeometry();
    const QSize expected = FormSize.boundedTo(available.size());
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry().size(), expected, Bound);
    QTRY_VERIFY2_WITH_TIMEOUT(available.contains(window->frameGeometry()),
        qPrintable(QStringLiteral("window at %1,%2 %3 x %4 on %5")
                       .arg(window->frameGeometry().x())
                       .arg(window->frameGeometry().y())
                       .arg(window->frameGeometry().width())
                       .arg(window->frameGeometry().height())
                       .arg(screenName())),
        Bound);
    QCOMPARE(window->normalGeometry().size(), expected);
    QVERIFY(window->grab().save(
        WindowFixture::screenshotPath(QStringLiteral("opening_%1").arg(screenName()))));
}

void TestOpeningSize::wholeAtMinimumSize()
{
    MainSpace* window = program->window();
    const QRect available = window->screen()->availableGeometry();
    const QSize minimum = window->minimumSizeHint();
    QVERIFY2(minimum.width() <= available.width() && minimum.height() <= available.height(),
        qPrintable(QStringLiteral("minimum %1 x %2 on %3")
                       .arg(minimum.width())
                       .arg(minimum.height())
                       .arg(screenName())));
    auto* ports = window->findChild<QComboBox*>(QStringLiteral("cmb_ports"));
    QVERIFY(ports);
    QCOMPARE(ports->currentText(), LongPort);
    window->showNormal();
    window->resize(minimum);
    QTRY_COMPARE_WITH_TIMEOUT(window->size(), minimum, Bound);
    QVERIFY(window->grab().save(
        WindowFixture::screenshotPath(QStringLiteral("opening_%1_minimum").arg(screenName()))));
    const QString cut = TextRoom::navigationAndConnectionCut(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut));
}

QTEST_MAIN(TestOpeningSize)
#include "tst_openingsize_slow.moc"
