// The main window started in a program folder that holds nothing: no catalogue, no history
// database. It starts all the same, with empty catalogues, and makes the history database.
#include "app/mainspace.h"
#include "app/mainwindowglobals.h"
#include "core/componentcatalogue.h"
#include "tests/app/windowfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include "ui_mainspace.h"

class TestStartupEmptyFolder : public QObject
{
    Q_OBJECT

private slots:
    void startsWithEmptyCatalogues();
};

void TestStartupEmptyFolder::startsWithEmptyCatalogues()
{
    auto f = std::make_unique<WindowFixture>(WindowFixture::Catalogues::None);
    Ui::MainSpace* ui = f->window()->form();
    QCOMPARE(argusComponentCatalogue()->rowCount(), 0);
    QCOMPARE(apolloComponentCatalogue()->rowCount(), 0);
    QCOMPARE(f->window()->windowTitle(), QStringLiteral("Addressable Configuration Panel 1.119"));
    QVERIFY(QFileInfo::exists(f->folder() + QStringLiteral("/History.db")));
    // Opening the catalogues makes no file of theirs.
    QVERIFY(!QFileInfo::exists(f->folder() + QStringLiteral("/ArgusComponents.db")));
    QVERIFY(!QFileInfo::exists(f->folder() + QStringLiteral("/ApolloComponents.db")));
    QVERIFY(!ui->btn_upload->isEnabled());
    QVERIFY(!ui->btn_download->isEnabled());
    QCOMPARE(ui->selector_Screen->currentIndex(), 0);
    QCOMPARE(ui->selector_info->currentIndex(), 3);
    for (const QString& m : f->messages.warnings()) {
        QVERIFY2(!m.contains(QLatin1String("connectSlotsByName")), qPrintable(m));
        QVERIFY2(!m.contains(QLatin1String("QObject::connect")), qPrintable(m));
    }
    f->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f->window()));
    f.reset();
    QCOMPARE(mainWindow, nullptr);
}

QTEST_MAIN(TestStartupEmptyFolder)
#include "tst_startup_emptyfolder.moc"
