// The window as the program opens it on the screen it runs on (CTest starts it on 1920 x 1080,
// 1280 x 800 and 1366 x 768 screens, with no window manager): no larger than the screen's
// available area, the form's own size where that fits; and at the window's minimum size every
// navigation tab and the connection bar whole, with a port name of 20 characters readable.
// Started with PANELCONFIG_TEST_WINDOW_MANAGER naming a window manager (CTest names openbox on a
// 1280 x 800 screen), the test starts that manager first: the window opens maximised, and
// restored by a double click on its title bar its outer frame, as the X server has it, lies
// inside the screen's available area.
#include "app/mainspace.h"
#include "app/programstart.h"
#include "core/appfolders.h"
#include "panelui/serialportnames.h"
#include "tests/app/scripteddialogs.h"
#include "tests/app/textroom.h"
#include "tests/app/windowfixture.h"
#include "tests/app/xsessiontools.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

constexpr int Bound = 30000; // ms: the longest one wait may take on a loaded machine
const QSize FormSize(1403, 875); // the form's own size
const QString LongPort = QStringLiteral("/dev/ttyUSB_panel_01"); // 20 characters

using XSession::runTool;
using XSession::toolOutput;

// The frame margins that the window manager states for the window with the X id; null while it
// states none.
QMargins statedFrame(WId window)
{
    const QString property = toolOutput(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_FRAME_EXTENTS") });
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("=\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)"))
              .match(property);
    if (!match.hasMatch())
        return {};
    // left, right, top, bottom
    return QMargins(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(2).toInt(),
        match.captured(4).toInt());
}

// The outer frame of the window with the X id as the X server has it: the window's own place on
// the screen and the frame the window manager states around it (given back in stated); null
// when it cannot be read.
QRect frameOnServer(WId window, QMargins* stated = nullptr)
{
    const QString info = toolOutput(
        QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(window) });
    const auto value = [&info](const char* field) -> std::optional<int> {
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(field)))
                  .match(info);
        if (!match.hasMatch())
            return std::nullopt;
        return match.captured(1).toInt();
    };
    const auto x = value("Absolute upper-left X");
    const auto y = value("Absolute upper-left Y");
    const auto width = value("Width");
    const auto height = value("Height");
    if (!x || !y || !width || !height)
        return {};
    const QMargins frame = statedFrame(window);
    if (stated)
        *stated = frame;
    return QRect(*x, *y, *width, *height).marginsAdded(frame);
}

// Waits, the events going on, until condition holds or the bound has passed by the clock: a
// look that runs X tools takes long on a loaded machine, so the looks are not counted as
// QTRY_VERIFY counts them. Whether it held.
template <typename Condition> bool waitUntil(Condition condition)
{
    const QDeadlineTimer deadline(Bound);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3 x %4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

class TestOpeningSize : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<ProgramStart> program;
    XSession::WindowManager manager; // the window manager the test started, if any

    bool managed() const { return manager.managed(); }
    void startWindowManager(const QString& name);

    QString screenName() const
    {
        const QSize screen = QGuiApplication::primaryScreen()->size();
        return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensWithinTheScreen();
    void restoredWithinTheScreen();
    void wholeAtMinimumSize();
};

void TestOpeningSize::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X display of its own (xvfb-run)");
    const QString windowManager = qEnvironmentVariable("PANELCONFIG_TEST_WINDOW_MANAGER");
    if (!windowManager.isEmpty()) {
        startWindowManager(windowManager);
        if (QTest::currentTestFailed() || !managed())
            return;
    }
    for (const char* name : { "ArgusComponents.db", "ApolloComponents.db" })
        QVERIFY(QFile::copy(QStringLiteral(PANELCONFIG_BUILD_DIR "/") + QLatin1String(name),
            folder.filePath(QLatin1String(name))));
    AppFolders::setProgramFolder(folder.path());
    SerialPortNames::setSystemSource([] { return QStringList { LongPort }; });
}

// Each check opens the program afresh: the opening size is the program's first state, and the
// minimum-size check leaves the window shrunk.
void TestOpeningSize::init()
{
    program = std::make_unique<ProgramStart>(&dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(program->window(), Bound));
}

void TestOpeningSize::cleanup() { program.reset(); }

void TestOpeningSize::cleanupTestCase()
{
    program.reset();
    SerialPortNames::setSystemSource({});
    AppFolders::setProgramFolder(QString());
    manager.stop();
}

// The window manager started on the test's display, and awaited until it manages the screen
// (it names its own check window on the root window); the X tools the checks use must be there.
void TestOpeningSize::startWindowManager(const QString& name)
{
    const QString missing = XSession::WindowManager::missingTool(
        name, { QStringLiteral("xdotool"), QStringLiteral("xwininfo"), QStringLiteral("xprop") });
    if (!missing.isEmpty())
        QSKIP(
            qPrintable(QStringLiteral("%1 is not installed (scripts/deps installs it): the window "
                                      "under a window manager is not tested")
                           .arg(missing)));
    const QString trouble = manager.start(name);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
}

// No window manager maximises the window: it stays at the size the program gives it, which
// must fit the screen. A window manager maximises it.
void TestOpeningSize::opensWithinTheScreen()
{
    MainSpace* window = program->window();
    const QRect available = window->screen()->availableGeometry();
    if (managed()) {
        QTRY_VERIFY_WITH_TIMEOUT(window->isMaximized(), Bound);
        QRect frame;
        QVERIFY2(waitUntil([&] {
            frame = frameOnServer(window->winId());
            return available.contains(frame);
        }),
            qPrintable(QStringLiteral("frame at %1 on %2").arg(describe(frame), screenName())));
        return;
    }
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

// Restored from maximised as the engineer restores it, by a double click on the title bar: the
// window manager gives back the size the program opened at, and draws its frame around it; that
// frame must lie inside the screen's available area, the window as large as the form where it
// fits with its frame.
void TestOpeningSize::restoredWithinTheScreen()
{
    if (!managed())
        QSKIP("needs a window manager (PANELCONFIG_TEST_WINDOW_MANAGER): without one nothing "
              "maximises the window, and opensWithinTheScreen checks the size it keeps");
    MainSpace* window = program->window();
    const WId id = window->winId();
    const QRect available = window->screen()->availableGeometry();
    QTRY_VERIFY_WITH_TIMEOUT(window->isMaximized(), Bound);
    QMargins frame;
    QVERIFY(waitUntil([&] {
        frame = statedFrame(id);
        return !frame.isNull();
    }));
    // The title bar: the frame's top margin above the window's inside.
    const QRect maximised = window->geometry();
    const QPoint title(maximised.center().x(), maximised.top() - (frame.top() + 1) / 2);
    QVERIFY(runTool(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(title.x()), QString::number(title.y()),
            QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
            QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("1") }));
    QTRY_VERIFY_WITH_TIMEOUT(!(window->windowState() & Qt::WindowMaximized), Bound);
    // The manager settles a restore in steps: awaited is the frame as it must end, inside the
    // available area around a window as large as the form where that fits with the frame.
    QRect outer;
    QSize inside;
    QVERIFY2(waitUntil([&] {
        outer = frameOnServer(id, &frame);
        inside = FormSize.boundedTo(available.size().shrunkBy(frame));
        return !frame.isNull() && outer.size() == inside.grownBy(frame)
            && available.contains(outer);
    }),
        qPrintable(QStringLiteral("restored frame at %1, margins %2 %3 %4 %5, on %6")
                       .arg(describe(outer))
                       .arg(frame.left())
                       .arg(frame.top())
                       .arg(frame.right())
                       .arg(frame.bottom())
                       .arg(describe(available))));
    QTRY_COMPARE_WITH_TIMEOUT(window->geometry().size(), inside, Bound);
    QVERIFY(window->screen()->grabWindow(0).save(
        WindowFixture::screenshotPath(QStringLiteral("restored_%1").arg(screenName()))));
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
