// The placement, paste, delete and copy rules of the loop views on the generated catalogues,
// without a view: what each operation changes, in which order it records the changes, and what
// the loop holds afterwards; then round trips through the real commands.
#include "commands/commands.h"
#include "commands/undoviewcontext.h"
#include "commands/windowglobals.h"
#include "link/panelstatus.h"
#include "link/replyhandler.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/displaynames.h"
#include "tests/link/replypayloads.h"
#include "tests/projectfile/projectfilerunner.h"
#include "views/loopedit.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <vector>

#include "loopfixture.h"

namespace {
struct Outcome {
    QString changed; // addresses in record order
    QString before; // the recorded copies: "address:part" of the configured ones
    QString after; // the loop afterwards
    int clipboard = 0;
};

QString copiesState(LoopChangeRecord& change)
{
    QStringList parts;
    for (int i = 0; i < change.count(); ++i) {
        const Device* d = change.oldDevices()[i];
        if (!d->isEmpty())
            parts << QStringLiteral("%1:%2").arg(d->getAddress()).arg(d->getPart());
    }
    return parts.join(' ');
}

// op: "delete", "paste" (after a copy of copyFrom), "cut paste" (after a cut of copyFrom, whose
// change goes to cut), "drop <id> <address> [on]", "copy".
Outcome run(const QString& op, const QString& copyFrom, const QString& selection,
    LoopChangeRecord& change, LoopClipboard& clipboard, LoopChangeRecord* cut = nullptr)
{
    const QVector<int> selected = LoopFixture::numbers(selection);
    const QStringList words = op.split(' ');
    if (words[0] == "delete") {
        LoopEdit::remove(change, currentLoop, selected);
    } else if (words[0] == "copy") {
        LoopEdit::copy(clipboard, currentLoop, selected);
    } else if (words[0] == "paste") {
        LoopEdit::copy(clipboard, currentLoop, LoopFixture::numbers(copyFrom));
        LoopEdit::paste(change, clipboard, currentLoop, selected);
    } else if (op == "cut paste" && cut) {
        LoopEdit::copy(clipboard, currentLoop, LoopFixture::numbers(copyFrom));
        LoopEdit::remove(*cut, currentLoop, LoopFixture::numbers(copyFrom));
        LoopEdit::paste(change, clipboard, currentLoop, selected);
    } else if (words[0] == "drop") {
        const int row
            = LoopEdit::catalogueRowOfDragText(QStringLiteral("new") + separatorMark + words[1]);
        if (row >= 0)
            LoopEdit::place(
                change, currentLoop, row, words[2].toInt(), words.value(3) == "on", selected);
    }
    Outcome outcome;
    outcome.changed = LoopFixture::addressesOf(change.count(), change.newDevices());
    outcome.before = copiesState(change);
    outcome.after = LoopFixture::loopState();
    outcome.clipboard = clipboard.count();
    return outcome;
}
// Every record of the first loop, to tell that undo put back exactly what was there.
using LoopRecords = std::vector<std::unique_ptr<Device>>;
LoopRecords recordsOfLoop()
{
    LoopRecords records;
    for (int a = 0; a <= Dimensions::LastAddress; ++a)
        records.push_back(std::make_unique<Device>(*deviceAt(0, unsigned(a))));
    return records;
}

// The addresses (from 1) whose live record differs from the one kept.
QString recordsDiffering(const LoopRecords& records)
{
    QStringList addresses;
    for (int a = 0; a <= Dimensions::LastAddress; ++a) {
        if (!deviceAt(0, unsigned(a))->sameRecord(*records[size_t(a)]))
            addresses << QString::number(a + 1);
    }
    return addresses.join(' ');
}

// The commands' context without any widget: they change the records and nothing else.
UndoViewContext bareContext()
{
    return UndoViewContext(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr);
}
} // namespace

class TestLoopEdit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!LoopFixture::cataloguesBuilt())
            QSKIP("generated catalogues not built");
    }

    void operations_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("smallLoop");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("copyFrom");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("clipboard");

        // One row per case, read across.
        // clang-format off
        const int argus = System_Argus;
        const int apollo = System_Apollo;
        const QString pair = "0:101 1:101"; // two detectors, placed
        const QString full = "0:OP-201 1:OP-201"; // how the loop shows them

        // Drops.
        QTest::newRow("drop on an empty cell") << argus << false << "" << "drop 101 5" << ""
                                               << "" << "5" << "5:OP-201" << 0;
        QTest::newRow("drop on one of the selected cells")
            << argus << false << "" << "drop 101 5 on" << "" << "3 5 7" << "3 5 7"
            << "3:OP-201 5:OP-201 7:OP-201" << 0;
        QTest::newRow("drop beside the selection: that cell only")
            << argus << false << "" << "drop 101 9" << "" << "3 5" << "9" << "9:OP-201" << 0;
        QTest::newRow("drop on selected cells passes category 6 by")
            << argus << false << "2:302 3:901" << "drop 101 3 on" << "" << "3 4" << "4"
            << "2:IM-209D 3:IM-209D/2 4:OP-201" << 0;
        QTest::newRow("drop replacing a two-address device clears its span first")
            << argus << false << "2:302 3:901" << "drop 101 2" << "" << "" << "3 2"
            << "2:OP-201" << 0;
        QTest::newRow("chain of 1") << argus << false << "" << "drop 302 10" << "" << ""
                                    << "10 11" << "10:IM-209D 11:IM-209D/2" << 0;
        QTest::newRow("chain of 2") << argus << false << "" << "drop 307 237" << "" << ""
                                    << "237 238 239" << "237:SC-213T 238:SC-213T/2 239:SC-213T/3"
                                    << 0;
        QTest::newRow("chain of 2 past the loop's end")
            << argus << false << "" << "drop 307 238" << "" << "" << "" << "" << 0;
        QTest::newRow("chain of 3") << argus << false << "" << "drop 320 0" << "" << ""
                                    << "0 1 2 3" << "0:RL-316 1:RL-316/2 2:RL-316/3 3:RL-316/4"
                                    << 0;
        QTest::newRow("chain of 7 through the self-linked member")
            << argus << false << "9:101" << "drop 309 1" << "" << "" << "1 2 3 4 5 6 7 8"
            << "1:SM-216E 2:SM-216E/n 3:SM-216E/n 4:SM-216E/n 5:SM-216E/n 6:SM-216E/n "
               "7:SM-216E/n 8:SM-216E/n 9:OP-201"
            << 0;
        QTest::newRow("unknown link: the head alone, the address after it kept")
            << argus << false << "21:101" << "drop 329 20" << "" << "" << "20"
            << "20:XI-230 21:OP-201" << 0;
        QTest::newRow("unknown link: the head fits on the loop's last address")
            << argus << false << "" << "drop 329 239" << "" << "" << "239"
            << "239:XI-230" << 0;
        QTest::newRow("multi-address drop touching a multi-address device")
            << argus << false << "12:302 13:901" << "drop 307 10" << "" << "" << "" 
            << "12:IM-209D 13:IM-209D/2" << 0;
        QTest::newRow("multi-address drop on a category-6 cell")
            << argus << false << "12:302 13:901 14:902" << "drop 302 14" << "" << ""
            << "" << "12:IM-209D 13:IM-209D/2 14:SC-213T/2" << 0;
        QTest::newRow("multi-address drop ignores the selection")
            << argus << false << "" << "drop 302 30 on" << "" << "30 50" << "30 31"
            << "30:IM-209D 31:IM-209D/2" << 0;
        // An XI-230 (a head whose linked entry the catalogue lacks) still has extra addresses:
        // a multi-address drop touching it is refused; a paste replaces it.
        QTest::newRow("multi-address drop just before an XI-230")
            << argus << false << "10:329" << "drop 302 9" << "" << "" << "" << "10:XI-230" << 0;
        QTest::newRow("three-address drop reaching an XI-230")
            << argus << false << "10:329" << "drop 307 8" << "" << "" << "" << "10:XI-230" << 0;
        QTest::newRow("multi-address drop on an XI-230")
            << argus << false << "10:329 11:101" << "drop 302 10" << "" << "" << ""
            << "10:XI-230 11:OP-201" << 0;
        QTest::newRow("paste of a two-address device just before an XI-230")
            << argus << false << "0:302 1:901 10:329" << "paste" << "0" << "9" << "9 10"
            << "0:IM-209D 1:IM-209D/2 9:IM-209D 10:IM-209D/2" << 2;
        QTest::newRow("paste of a two-address device on an XI-230")
            << argus << false << "0:302 1:901 10:329 11:101" << "paste" << "0" << "10" << "10 11"
            << "0:IM-209D 1:IM-209D/2 10:IM-209D 11:IM-209D/2" << 2;
        QTest::newRow("drop text of another kind") << argus << false << "" << "drop x 5" << ""
                                                   << "" << "" << "" << 0;
        QTest::newRow("drop of an id the catalogue lacks")
            << argus << false << "" << "drop 999 5" << "" << "" << "" << "" << 0;
        QTest::newRow("apollo chain of 3") << apollo << false << "" << "drop 308 4" << "" << ""
                                           << "4 5 6 7" << "4:XU-069 5:XU-069/2 6:XU-069/3 7:XU-069/4"
                                           << 0;
        QTest::newRow("small loop: drop beyond the last address")
            << apollo << true << "" << "drop 101 127" << "" << "" << "" << "" << 0;
        QTest::newRow("small loop: drop on selected 124 to 127")
            << apollo << true << "" << "drop 101 125 on" << "" << "124 125 126 127" << "124 125"
            << "124:XO-160 125:XO-160" << 0;

        // Delete.
        QTest::newRow("delete of a device with 3 extra addresses")
            << argus << false << "0:320 1:905 2:906 3:907" << "delete" << "" << "0"
            << "1 2 3 0" << "" << 0;
        QTest::newRow("delete passes category 6 and empty cells by")
            << argus << false << "4:302 5:901 8:101" << "delete" << "" << "5 6 8" << "8"
            << "4:IM-209D 5:IM-209D/2" << 0;
        QTest::newRow("delete of a head and its selected span records each address once")
            << argus << false << "4:307 5:902 6:903" << "delete" << "" << "5 4 6" << "5 6 4"
            << "" << 0;
        // Overlapping devices, as files of earlier builds and reads from a panel can hold them: a
        // head takes the further addresses of its claim that no nearer device claims, past a
        // device that interrupts its chain too, which stays; a further address no device's claim
        // reaches goes alone.
        QTest::newRow("delete of a head whose claim holds other devices takes its chain only")
            << argus << false << "0:320 1:905 2:101 3:101" << "delete" << "" << "0" << "1 0"
            << "2:OP-201 3:OP-201" << 0;
        QTest::newRow("delete of a head whose chain another device interrupts")
            << argus << false << "0:307 1:101 2:903" << "delete" << "" << "0" << "2 0"
            << "1:OP-201" << 0;
        QTest::newRow("a further address without its device is deleted alone")
            << argus << false << "5:905 6:906 9:101" << "delete" << "" << "5" << "5"
            << "6:RL-316/3 9:OP-201" << 0;
        QTest::newRow("a further address after an interrupted chain goes with its device only")
            << argus << false << "0:307 1:101 2:903" << "delete" << "" << "2" << ""
            << "0:SC-213T 1:OP-201 2:SC-213T/3" << 0;
        QTest::newRow("a further address a nearer head claims stays with that head")
            << argus << false << "0:309 1:904 2:320 3:905 4:906 5:907 6:904 7:904" << "delete"
            << "" << "0" << "1 6 7 0" << "2:RL-316 3:RL-316/2 4:RL-316/3 5:RL-316/4" << 0;
        QTest::newRow("small loop: delete beyond the last address is allowed")
            << apollo << true << "127:101" << "delete" << "" << "127" << "127" << "" << 0;

        // Copy.
        QTest::newRow("copy of nothing configured empties the clipboard")
            << argus << false << pair << "copy" << "" << "5 6" << "" << full << 0;
        QTest::newRow("copy of a span near the loop's end stops at the last address")
            << argus << false << "238:307 239:902" << "copy" << "" << "238" << "" 
            << "238:SC-213T 239:SC-213T/2" << 2;
        QTest::newRow("copy passes category 6 by") << argus << false << "4:302 5:901" << "copy"
                                                   << "" << "5" << "" << "4:IM-209D 5:IM-209D/2"
                                                   << 0;
        QTest::newRow("copy of a head whose claim holds other devices copies its chain only")
            << argus << false << "0:320 1:905 2:101" << "copy" << "" << "0" << ""
            << "0:RL-316 1:RL-316/2 2:OP-201" << 2;
        QTest::newRow("small loop: copy beyond the last address is allowed")
            << apollo << true << "128:101" << "copy" << "" << "128" << "" << "128:XO-160" << 1;

        // Paste.
        QTest::newRow("two devices onto one cell paste the first only")
            << argus << false << pair << "paste" << "0 1" << "20" << "20"
            << full + " 20:OP-201" << 2;
        QTest::newRow("two devices onto three cells paste both and stop")
            << argus << false << pair << "paste" << "0 1" << "20 22 24" << "20 22"
            << full + " 20:OP-201 22:OP-201" << 2;
        QTest::newRow("a device brings its span entries after the target")
            << argus << false << "0:307 1:902 2:903" << "paste" << "0" << "50" << "50 51 52"
            << "0:SC-213T 1:SC-213T/2 2:SC-213T/3 50:SC-213T 51:SC-213T/2 52:SC-213T/3" << 3;
        QTest::newRow("a device copied cut short by the loop's end goes on with what was copied")
            << argus << false << "238:307 239:902 100:101" << "paste" << "238 100" << "10 11 12"
            << "10 11 12"
            << "10:SC-213T 11:SC-213T/2 12:OP-201 100:OP-201 238:SC-213T 239:SC-213T/2" << 3;
        QTest::newRow("selection order: a cell beyond the loop does not end the paste")
            << apollo << true << "0:101" << "paste" << "0" << "127 5" << "5"
            << "0:XO-160 5:XO-160" << 1;
        QTest::newRow("a category-6 target is passed over, the next selected one taken")
            << argus << false << "0:101 4:302 5:901" << "paste" << "0" << "5 6" << "6"
            << "0:OP-201 4:IM-209D 5:IM-209D/2 6:OP-201" << 1;
        QTest::newRow("paste over a span that overlaps the new one records each address once")
            << argus << false << "0:307 1:902 2:903 11:307 12:902 13:903" << "paste" << "0"
            << "10 11" << "10 12 13 11"
            << "0:SC-213T 1:SC-213T/2 2:SC-213T/3 10:SC-213T 11:SC-213T/2 12:SC-213T/3" << 3;
        QTest::newRow("a paste ending on a further address leaves the next device")
            << argus << false << "0:302 1:901 20:302 21:901 22:101" << "paste" << "0" << "20"
            << "21 20" << "0:IM-209D 1:IM-209D/2 20:IM-209D 21:IM-209D/2 22:OP-201" << 2;
        QTest::newRow("paste onto a head whose claim holds other devices replaces its chain only")
            << argus << false << "0:101 10:320 11:905 12:101" << "paste" << "0" << "10" << "11 10"
            << "0:OP-201 10:OP-201 12:OP-201" << 1;
        QTest::newRow("small loop: paste onto 126 to 129 places nothing")
            << apollo << true << "0:101" << "paste" << "0" << "126 127 128 129" << "" 
            << "0:XO-160" << 1;
        // A head whose chain another device interrupts (an SM-216E at 101 with an OP-201 at 105,
        // an XU-069 at 11 with an XO-160 at 13) goes on with the part of its chain it fills, at
        // the same offsets; the addresses of its claim past that part keep what they hold.
        const QString sm = "100:309 101:904 102:904 103:904 104:101";
        const QString smShown = "100:SM-216E 101:SM-216E/n 102:SM-216E/n 103:SM-216E/n 104:OP-201";
        QTest::newRow("copy of an SM-216E whose chain an OP-201 interrupts")
            << argus << false << sm << "copy" << "" << "100" << "" << smShown << 4;
        QTest::newRow("paste of an SM-216E whose chain an OP-201 interrupts")
            << argus << false << sm + " 154:302 155:901" << "paste" << "100" << "150"
            << "150 151 152 153"
            << smShown + " 150:SM-216E 151:SM-216E/n 152:SM-216E/n 153:SM-216E/n 154:IM-209D "
               "155:IM-209D/2" << 4;
        QTest::newRow("paste of the interrupted SM-216E with the devices selected with it")
            << argus << false << sm + " 110:101" << "paste" << "104 100 110" << "149 150 160"
            << "149 150 151 152 153 160"
            << smShown + " 110:OP-201 149:OP-201 150:SM-216E 151:SM-216E/n 152:SM-216E/n "
               "153:SM-216E/n 160:OP-201" << 6;
        QTest::newRow("paste of the interrupted SM-216E at the loop's end stops there")
            << argus << false << sm << "paste" << "104 100" << "200 233" << "200" 
            << smShown + " 200:OP-201" << 5;
        QTest::newRow("cut and paste of the interrupted SM-216E where it was")
            << argus << false << sm << "cut paste" << "100" << "100" << "100 101 102 103"
            << smShown << 4;
        QTest::newRow("cut and paste of the interrupted SM-216E with the OP-201 elsewhere")
            << argus << false << sm << "cut paste" << "100 104" << "150 154"
            << "150 151 152 153 154"
            << "150:SM-216E 151:SM-216E/n 152:SM-216E/n 153:SM-216E/n 154:OP-201" << 5;
        // The SM-216E at 101 whose chain the OP-201 at 105 interrupts, with its further
        // addresses after it (106 to 108) too: every edit that removes the head removes them, the
        // OP-201 stays unless the span of a device written there covers it.
        const QString smWhole = sm + " 105:904 106:904 107:904";
        const QString smWholeShown
            = smShown + " 105:SM-216E/n 106:SM-216E/n 107:SM-216E/n";
        QTest::newRow("delete of the interrupted SM-216E takes its further addresses past 105")
            << argus << false << smWhole << "delete" << "" << "100"
            << "101 102 103 105 106 107 100" << "104:OP-201" << 0;
        QTest::newRow("copy of the interrupted SM-216E takes what a delete removes")
            << argus << false << smWhole << "copy" << "" << "100" << "" << smWholeShown << 7;
        QTest::newRow("paste of the whole interrupted SM-216E keeps the gap's device")
            << argus << false << smWhole + " 154:101" << "paste" << "100" << "150"
            << "150 151 152 153 155 156 157"
            << smWholeShown + " 150:SM-216E 151:SM-216E/n 152:SM-216E/n 153:SM-216E/n "
               "154:OP-201 155:SM-216E/n 156:SM-216E/n 157:SM-216E/n" << 7;
        QTest::newRow("cut and paste of the whole interrupted SM-216E elsewhere")
            << argus << false << smWhole << "cut paste" << "100" << "150"
            << "150 151 152 153 155 156 157"
            << "104:OP-201 150:SM-216E 151:SM-216E/n 152:SM-216E/n 153:SM-216E/n "
               "155:SM-216E/n 156:SM-216E/n 157:SM-216E/n" << 7;
        QTest::newRow("paste of an OP-201 on the interrupted head")
            << argus << false << smWhole + " 20:101" << "paste" << "20" << "100"
            << "101 102 103 105 106 107 100" << "20:OP-201 100:OP-201 104:OP-201" << 1;
        QTest::newRow("paste of an SM-216E on the interrupted head covers the OP-201")
            << argus << false << smWhole + " 20:309 21:904 22:904 23:904 24:904 25:904 26:904 "
               "27:904" << "paste" << "20" << "100"
            << "101 102 103 105 106 107 100 104"
            << "20:SM-216E 21:SM-216E/n 22:SM-216E/n 23:SM-216E/n 24:SM-216E/n 25:SM-216E/n "
               "26:SM-216E/n 27:SM-216E/n 100:SM-216E 101:SM-216E/n 102:SM-216E/n "
               "103:SM-216E/n 104:SM-216E/n 105:SM-216E/n 106:SM-216E/n 107:SM-216E/n" << 8;
        QTest::newRow("drop of an OP-201 on the interrupted head")
            << argus << false << smWhole << "drop 101 100" << "" << ""
            << "101 102 103 105 106 107 100" << "100:OP-201 104:OP-201" << 0;
        QTest::newRow("a further address of the interrupted SM-216E is no target on its own")
            << argus << false << smWhole << "delete" << "" << "105" << "" << smWholeShown << 0;
        // A copy's gap that lands on another device whose own claim reaches the further
        // addresses the paste writes: that device goes whole, so that it keeps none of them.
        QTest::newRow("paste of the interrupted SM-216E whose gap lands on an RL-316")
            << argus << false << smWhole + " 200:320 201:905 202:906 203:907" << "paste" << "100"
            << "196" << "201 202 203 200 196 197 198 199"
            << smWholeShown + " 196:SM-216E 197:SM-216E/n 198:SM-216E/n 199:SM-216E/n "
               "201:SM-216E/n 202:SM-216E/n 203:SM-216E/n" << 7;
        QTest::newRow("paste of an interrupted SC-213T whose gap lands on an SC-213T")
            << argus << false << "140:307 141:101 142:903 50:307 51:902 52:903" << "paste" << "140"
            << "49" << "51 52 50 49"
            << "49:SC-213T 51:SC-213T/3 140:SC-213T 141:OP-201 142:SC-213T/3" << 2;
        // A further address of the SM-216E left in the gap of an SC-213T pasted on the OP-201
        // would be the SC-213T's own: it goes, as the one the paste writes over does.
        QTest::newRow("paste of an interrupted SC-213T on the interrupting OP-201")
            << argus << false << smWhole + " 140:307 141:101 142:903" << "paste" << "140"
            << "104" << "104 106 105"
            << smShown.left(smShown.indexOf(" 104:")) + " 104:SC-213T 106:SC-213T/3 "
               "107:SM-216E/n 140:SC-213T 141:OP-201 142:SC-213T/3" << 2;
        QTest::newRow("paste of a whole RL-316 on the interrupting OP-201")
            << argus << false << smWhole + " 20:320 21:905 22:906 23:907" << "paste" << "20"
            << "104" << "104 105 106 107"
            << "20:RL-316 21:RL-316/2 22:RL-316/3 23:RL-316/4 "
               + smShown.left(smShown.indexOf(" 104:"))
               + " 104:RL-316 105:RL-316/2 106:RL-316/3 107:RL-316/4" << 4;
        const QString xu = "10:308 11:911 12:101";
        QTest::newRow("apollo: paste of an XU-069 whose chain an XO-160 interrupts")
            << apollo << false << xu + " 52:101" << "paste" << "10" << "50" << "50 51"
            << "10:XU-069 11:XU-069/2 12:XO-160 50:XU-069 51:XU-069/2 52:XO-160" << 2;
        QTest::newRow("apollo: paste of the interrupted XU-069 with the XO-160 selected")
            << apollo << false << xu << "paste" << "10 12" << "50 52" << "50 51 52"
            << "10:XU-069 11:XU-069/2 12:XO-160 50:XU-069 51:XU-069/2 52:XO-160" << 3;
        QTest::newRow("apollo: cut and paste of the interrupted XU-069 where it was")
            << apollo << false << xu << "cut paste" << "10" << "10" << "10 11"
            << "10:XU-069 11:XU-069/2 12:XO-160" << 2;
        QTest::newRow("apollo: cut and paste of the interrupted XU-069 with the XO-160")
            << apollo << false << xu << "cut paste" << "10 12" << "50 52" << "50 51 52"
            << "50:XU-069 51:XU-069/2 52:XO-160" << 3;
        QTest::newRow("apollo: paste of the interrupted XU-069 whose gap lands on an XU-069")
            << apollo << false << xu + " 13:913 52:308 53:911 54:912 55:913" << "paste" << "10"
            << "50" << "53 54 55 52 50 51"
            << "10:XU-069 11:XU-069/2 12:XO-160 13:XU-069/4 50:XU-069 51:XU-069/2 53:XU-069/4"
            << 3;
        // clang-format on
    }

    void operations()
    {
        QFETCH(int, system);
        QFETCH(bool, smallLoop);
        QFETCH(QString, setup);
        QFETCH(QString, op);
        QFETCH(QString, copyFrom);
        QFETCH(QString, selection);
        QFETCH(QString, changed);
        QFETCH(QString, after);
        QFETCH(int, clipboard);

        LoopFixture fixture(System_t(system), smallLoop, 1);
        LoopFixture::placeAll(setup);
        const QString before = LoopFixture::loopState();
        LoopChangeRecord change;
        LoopClipboard board;
        LoopChangeRecord cut;
        const Outcome outcome = run(op, copyFrom, selection, change, board, &cut);
        QCOMPARE(outcome.changed, changed);
        QCOMPARE(outcome.after, after);
        QCOMPARE(outcome.clipboard, clipboard);
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));

        // Each copy holds its address's state from before the operation (after the cut).
        const QVector<int> cleared
            = LoopFixture::numbers(LoopFixture::addressesOf(cut.count(), cut.newDevices()));
        QStringList expectedCopies;
        const QStringList beforeParts = before.split(' ', Qt::SkipEmptyParts);
        for (int address : LoopFixture::numbers(changed)) {
            for (const QString& part : beforeParts) {
                if (part.section(':', 0, 0).toInt() == address && !cleared.contains(address))
                    expectedCopies << part;
            }
        }
        QCOMPARE(outcome.before, expectedCopies.join(' '));
    }

    // A head whose linked id the catalogue lacks (XI-230, linked 999) occupies its own address
    // alone: the device after it stays itself through placement, delete, copy and paste, and is
    // found as itself, not as a further address, when the loop is reopened from a file or read
    // from the panel.
    void headWithoutItsLink_data()
    {
        QTest::addColumn<int>("follower"); // catalogue id of the device at 21 (and on at 31)
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("after");
        const QList<QPair<int, QString>> followers { { 101, "21:OP-201" }, { 301, "21:IM-209" },
            { 302, "21:IM-209D 22:IM-209D/2" } };
        for (const auto& f : followers) {
            const QString name = f.second.section(' ', 0, 0).section(':', 1);
            const QString pair = "20:XI-230 " + f.second;
            const QString second = QString(f.second).replace("21:", "31:").replace("22:", "32:");
            QTest::addRow("%s placed after it", qPrintable(name)) << f.first << "placed" << pair;
            QTest::addRow("%s, head deleted", qPrintable(name)) << f.first << "deleted" << f.second;
            QTest::addRow("%s, head copied and pasted", qPrintable(name))
                << f.first << "pasted" << pair + " 30:XI-230 " + second;
            QTest::addRow("%s reopened from a file", qPrintable(name)) << f.first << "file" << pair;
            QTest::addRow("%s read from the panel", qPrintable(name)) << f.first << "panel" << pair;
        }
    }

    void headWithoutItsLink()
    {
        QFETCH(int, follower);
        QFETCH(QString, route);
        QFETCH(QString, after);
        LoopFixture fixture(System_Argus);
        LoopClipboard clipboard;
        const auto drop = [](int id, int address) {
            LoopChangeRecord change;
            LoopEdit::place(change, 0, findCatalogueRow(id), address, false, {});
            return LoopFixture::addressesOf(change.count(), change.newDevices());
        };
        const int head = 329; // XI-230
        const QString followerSpan = follower == 302 ? QString("21 22") : QString("21");
        if (route == "file" || route == "panel") {
            // Placed head first, so that only the look-up of the reopened or read loop counts.
            QCOMPARE(drop(head, 20), QString("20"));
            QCOMPARE(drop(follower, 21), followerSpan);
        } else {
            QCOMPARE(drop(follower, 21), followerSpan);
            QCOMPARE(drop(head, 20), QString("20")); // the follower is left as it is
        }
        QCOMPARE(deviceAt(0, 20)->getExtraAddressCount(), 1); // as the catalogue gives it

        if (route == "deleted") {
            LoopChangeRecord change;
            LoopEdit::remove(change, 0, { 20 });
            QCOMPARE(LoopFixture::addressesOf(change.count(), change.newDevices()), QString("20"));
        } else if (route == "pasted") {
            drop(follower, 31);
            LoopEdit::copy(clipboard, 0, { 20 });
            QCOMPARE(clipboard.count(), 1);
            LoopChangeRecord change;
            LoopEdit::paste(change, clipboard, 0, { 30 });
            QCOMPARE(LoopFixture::addressesOf(change.count(), change.newDevices()), QString("30"));
        } else if (route == "file") {
            QTemporaryDir folder;
            const QString path = folder.filePath("twin.vesk");
            QVERIFY(saveProject(path).done);
            createConfiguration();
            QVERIFY(readProject(path).done);
        } else if (route == "panel") {
            // The records the panel holds after a write, read into a fresh configuration in the
            // order a read asks for them.
            QVector<QByteArray> records;
            for (int a = 0; a < 240; ++a)
                records << deviceAt(0, unsigned(a))->recordBytes();
            createConfiguration();
            PanelStatus status;
            quint8 lcd = 0;
            for (const QByteArray& record : records)
                ReplyHandler::handleAndApply(replyPayload(14, record), status, lcd);
        }
        QCOMPARE(LoopFixture::loopState(), after);
        for (int a : { 21, 31 }) {
            const Device* d = deviceAt(0, unsigned(a));
            if (!d->isEmpty()) {
                QVERIFY(d->getCategory() != LoopEdit::furtherAddressCategory);
                QVERIFY(d->getDescription().contains("input module")
                    || d->getDescription().contains("smoke"));
            }
        }
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
    }

    // The name an engineer gave the cell stays with the address through a drop and a paste.
    void labelsStayWithTheAddress()
    {
        LoopFixture fixture(System_Argus);
        deviceAt(0, 7)->setName("STAIRS");
        LoopChangeRecord change;
        LoopEdit::place(change, 0, findCatalogueRow(101), 7, false, {});
        QCOMPARE(deviceAt(0, 7)->getName(), QString("STAIRS"));
        QCOMPARE(change.count(), 1);
    }

    // The clipboard holds at most 240 entries, also when a selected cell lies in another
    // selected device's span.
    void clipboardIsBounded()
    {
        LoopFixture fixture(System_Argus);
        QVector<int> all;
        for (int a = 0; a < 240; a += 8) {
            LoopFixture::placeAll(QStringLiteral("%1:309").arg(a));
            for (int k = 1; k < 8; ++k)
                deviceAt(0, unsigned(a + k))->assignKeepName(*deviceAt(0, unsigned(a)));
        }
        for (int a = 0; a < 240; ++a)
            all << a;
        LoopClipboard board;
        LoopEdit::copy(board, 0, all);
        QCOMPARE(board.count(), LoopClipboard::capacity);
    }

    // Devices copied in a project of one system type are not pasted into one of another: an
    // Apollo device's volume of 7 is out of the Argus range, and its file would not open again.
    void pasteKeepsToTheSystemTypeCopiedUnder()
    {
        LoopFixture fixture(System_Apollo);
        LoopFixture::placeAll("0:101");
        deviceAt(0, 0)->setVolume(7);
        LoopClipboard board;
        LoopEdit::copy(board, 0, { 0 });
        QCOMPARE(board.count(), 1);
        LoopFixture argus(System_Argus);
        LoopChangeRecord change;
        LoopEdit::paste(change, board, 0, { 5 });
        QCOMPARE(change.count(), 0);
        QCOMPARE(LoopFixture::loopState(), QString());
        LoopEdit::copy(board, 0, {});
        LoopFixture apollo(System_Apollo);
        LoopFixture::placeAll("0:101");
        LoopEdit::copy(board, 0, { 0 });
        LoopEdit::paste(change, board, 0, { 5 });
        QCOMPARE(change.count(), 1);
    }

    // Through the real commands: after push, undo and redo the loop is in its before or after
    // state and the zone and group counters agree with a recount.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("copyFrom");
        QTest::addColumn<QString>("selection");
        QTest::newRow("drop chain over a single device") << "21:101"
                                                         << "drop 307 20"
                                                         << ""
                                                         << "";
        QTest::newRow("delete of a chain") << "0:320 1:905 2:906 3:907"
                                           << "delete"
                                           << ""
                                           << "0";
        QTest::newRow("overlapping paste") << "0:307 1:902 2:903 11:307 12:902 13:903"
                                           << "paste"
                                           << "0"
                                           << "10 11";
        QTest::newRow("paste in zoned devices") << "0:101 5:101"
                                                << "paste"
                                                << "0"
                                                << "5 6";
        QTest::newRow("delete of a head whose claim holds other devices")
            << "0:320 1:905 2:101 5:101"
            << "delete"
            << ""
            << "0 5";
        QTest::newRow("delete of a further address without its device") << "4:905 5:101"
                                                                        << "delete"
                                                                        << ""
                                                                        << "4";
        // An SM-216E whose chain an OP-201 interrupts, and an Apollo XU-069 whose chain an
        // XO-160 interrupts, alone and with the devices selected with them.
        const QString sm = "100:309 101:904 102:904 103:904 104:101 154:302 155:901";
        QTest::newRow("paste of an interrupted head") << sm << "paste"
                                                      << "100"
                                                      << "150";
        QTest::newRow("paste of an interrupted head and what was selected with it")
            << sm << "paste"
            << "104 100 5"
            << "149 150 160";
        QTest::newRow("cut and paste of an interrupted head") << sm << "cut paste"
                                                              << "100"
                                                              << "100";
        QTest::newRow("cut and paste of an interrupted head with others") << sm << "cut paste"
                                                                          << "100 104 0"
                                                                          << "150 154 10";
        const QString xu = "apollo 10:308 11:911 12:101 52:101";
        QTest::newRow("apollo: paste of an interrupted head") << xu << "paste"
                                                              << "10"
                                                              << "50";
        QTest::newRow("apollo: paste of an interrupted head with others") << xu << "paste"
                                                                          << "10 12 0"
                                                                          << "50 52 60";
        QTest::newRow("apollo: cut and paste of an interrupted head") << xu << "cut paste"
                                                                      << "10"
                                                                      << "10";
        QTest::newRow("apollo: cut and paste of an interrupted head with others")
            << xu << "cut paste"
            << "10 12 0"
            << "50 53 60";
        // A copy's gap on another head whose claim reaches what the paste writes: that head
        // goes whole, and comes back whole with undo.
        QTest::newRow("paste whose gap lands on another head")
            << "0:307 1:101 2:903 50:307 51:902 52:903" << "paste" << "0" << "49";
        QTest::newRow("apollo: paste whose gap lands on another head")
            << "apollo 10:308 11:911 12:101 13:913 52:308 53:911 54:912 55:913" << "paste"
            << "10" << "50";
    }

    // A project whose devices overlap opens as it was saved, and the places are logged; delete
    // and copy then take the further addresses of each device's own (operations).
    void overlappingDevicesOpenAsTheyAre()
    {
        LoopFixture fixture(System_Argus);
        LoopFixture::placeAll("0:320 1:905 2:101 3:101 20:905 40:307 41:101 42:903");
        const QString layout = LoopFixture::loopState();
        QCOMPARE(overlappingDevices().join('\n'),
            QStringList({ "loop 1, address 1: the device claims addresses 2 to 4, its chain fills "
                          "1 of them, other devices hold the rest",
                            "loop 1, address 21: a further address without its device",
                            "loop 1, address 41: the device claims addresses 42 to 43, its chain "
                            "fills 0 of "
                            "them, other devices hold the rest" })
                .join('\n'));
        QTemporaryDir folder;
        const QString path = folder.filePath("overlap.vesk");
        QVERIFY(saveProject(path).done);
        createConfiguration();
        const ProjectFileOutcome outcome = readProject(path);
        QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));
        // Every address as saved, but that the catalogue look-up takes a further address that no
        // device's span covers for the device's first address (as a read from a panel does with
        // a second input's codes): the one at 20 is now a head whose claim lies on empty cells.
        // The SC-213T/3 after the OP-201 that interrupts its head's chain is the one the chain
        // puts there, not the first record of its codes (an SC-213T/2).
        QCOMPARE(LoopFixture::loopState(), QString(layout).replace("20:RL-316/2", "20:RL-316"));
        QCOMPARE(overlappingDevices().size(), 2);
        QCOMPARE(filledSpan(0, 0), 1);
        QCOMPARE(filledSpan(0, 20), 0);
        QCOMPARE(filledSpan(0, 40), 0);
        QCOMPARE(ownFurtherAddresses(0, 40), QList<int>({ 42 }));
        QVERIFY(!isOrphanFurtherAddress(0, 42));
        QVERIFY(!isOrphanFurtherAddress(0, 1));
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        // Nothing of another device goes with a head's delete.
        LoopChangeRecord change;
        LoopEdit::remove(change, 0, { 0, 20, 40 });
        QCOMPARE(
            LoopFixture::addressesOf(change.count(), change.newDevices()), QString("1 0 20 42 40"));
    }

    // An orphan further address in an Argus file (an SM-216E/n with no head before it) opens as
    // its head device, found by the catalogue look-up; deleted on its own it goes alone, the
    // devices its claim lies on stay, and undo puts back exactly what was there.
    void orphanOpensAsItsHeadAndDeletesAlone_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("after");
        QTest::newRow("alone") << "20:904"
                               << "20:SM-216E"
                               << "20"
                               << "";
        QTest::newRow("with devices on its claim") << "20:904 22:101 30:101"
                                                   << "20:SM-216E 22:OP-201 30:OP-201"
                                                   << "20"
                                                   << "22:OP-201 30:OP-201";
    }

    void orphanOpensAsItsHeadAndDeletesAlone()
    {
        QFETCH(QString, setup);
        QFETCH(QString, opened);
        QFETCH(QString, changed);
        QFETCH(QString, after);
        LoopFixture fixture(System_Argus);
        LoopFixture::placeAll(setup);
        QTemporaryDir folder;
        const QString path = folder.filePath("orphan.vesk");
        QVERIFY(saveProject(path).done);
        createConfiguration();
        const ProjectFileOutcome outcome = readProject(path);
        QVERIFY2(outcome.done, qPrintable(outcome.failures.join('\n')));
        QCOMPARE(LoopFixture::loopState(), opened);
        QCOMPARE(deviceAt(0, 20)->getExtraAddressCount(), 7);
        const LoopRecords records = recordsOfLoop();

        LoopChangeRecord change;
        LoopEdit::remove(change, 0, { 20 });
        QCOMPARE(LoopFixture::addressesOf(change.count(), change.newDevices()), changed);
        QCOMPARE(LoopFixture::loopState(), after);
        UndoViewContext context = bareContext();
        QUndoStack stack;
        change.release();
        stack.push(new command_deleteDevicesFromAddresses(
            change.count(), change.oldDevices(), change.newDevices(), &context));
        stack.undo();
        QCOMPARE(LoopFixture::loopState(), opened);
        QCOMPARE(recordsDiffering(records), QString());
        QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        stack.redo();
        QCOMPARE(LoopFixture::loopState(), after);
    }

    void roundTrips()
    {
        QFETCH(QString, setup);
        QFETCH(QString, op);
        QFETCH(QString, copyFrom);
        QFETCH(QString, selection);

        const bool apollo = setup.startsWith("apollo ");
        LoopFixture fixture(apollo ? System_Apollo : System_Argus);
        LoopFixture::placeAll(apollo ? setup.mid(7) : setup);
        for (auto [address, zone] : { std::pair { 0, 3 }, std::pair { 5, 7 } }) {
            deviceAt(0, unsigned(address))->releaseZoneIfPresent();
            deviceAt(0, unsigned(address))->setZone(zone);
        }
        const QString before = LoopFixture::loopState();
        const LoopRecords records = recordsOfLoop();
        LoopChangeRecord change;
        LoopClipboard board;
        LoopChangeRecord cut;
        const QString after = run(op, copyFrom, selection, change, board, &cut).after;
        QVERIFY(change.count() > 0);

        UndoViewContext context = bareContext();
        QUndoStack stack;
        if (cut.count() > 0) {
            cut.release();
            stack.push(new command_deleteDevicesFromAddresses(
                cut.count(), cut.oldDevices(), cut.newDevices(), &context));
        }
        change.release();
        const auto count = change.count();
        if (op.startsWith("drop"))
            stack.push(new command_dragNewDevicesToAddresses(
                count, change.oldDevices(), change.newDevices(), &context));
        else if (op == "delete")
            stack.push(new command_deleteDevicesFromAddresses(
                count, change.oldDevices(), change.newDevices(), &context));
        else
            stack.push(new command_pasteDevicesAtAddresses(
                count, change.oldDevices(), change.newDevices(), &context));
        QCOMPARE(LoopFixture::loopState(), after);
        for (int i = 0; i < 2; ++i) {
            while (stack.canUndo())
                stack.undo();
            QCOMPARE(LoopFixture::loopState(), before);
            QCOMPARE(recordsDiffering(records), QString());
            QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
            while (stack.canRedo())
                stack.redo();
            QCOMPARE(LoopFixture::loopState(), after);
            QVERIFY2(recountMatchesCounters(), qPrintable(counterMismatches().join('\n')));
        }
    }
};

QTEST_MAIN(TestLoopEdit)
#include "tst_loopedit.moc"
