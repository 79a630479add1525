#include "core/componentcatalogue.h"
#include "core/systemtype.h"
#include "model/configurationstore.h"
#include "model/device.h"
#include "model/dimensions.h"
#include "model/modellog.h"

#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QPair>
#include <QSet>

namespace {
constexpr int SmallPictureWidth = 32; // pixels, the picture a record keeps
constexpr int LargePictureWidth = 200; // pixels, the property panel's picture
constexpr int BasePictureHeight = 100; // pixels
constexpr int SmallBaseHeight = 20; // pixels

// picture moved right by dx on a transparent picture grown by (dx, dy), base drawn at (0, baseTop).
QImage drawWithBase(const QImage& picture, int dx, int dy, const QImage& base, int baseTop)
{
    QImage composed(
        picture.width() + dx, picture.height() + dy, QImage::Format_ARGB32_Premultiplied);
    composed.fill(Qt::transparent);
    QPainter painter(&composed);
    if (!picture.isNull())
        painter.drawImage(dx, 0, picture);
    if (!base.isNull())
        painter.drawImage(0, baseTop, base);
    painter.end();
    return composed;
}

// The base picture of the current system type scaled to height pixels; null when it is missing.
QImage scaledBasePicture(int height)
{
    QImage base(SystemType::get() == System_Apollo ? QStringLiteral(":/IMAGES/APOLLO_BS")
                                                   : QStringLiteral(":/IMAGES/BS_01"));
    return base.isNull() ? base : base.scaledToHeight(height, Qt::SmoothTransformation);
}

constexpr int MaxCoveringSpan = 7; // addresses a multi-address device may cover after its own

// The first address of the nearest device among the seven addresses below whose claimed span
// (occupiedSpan) reaches the address: the head the address belongs to, whatever interrupts its
// chain in between. -1 for none; addresses outside the tables are claimed by none. A further
// address of a device (category 6) claims nothing itself: its record carries an extra count only
// so that placement fills the span, and the head of the device already accounts for the whole
// span.
int claimingHead(int loop, int address)
{
    for (int i = 1; i <= MaxCoveringSpan && i <= address; ++i) {
        const Device* below = deviceAt(unsigned(loop), unsigned(address - i));
        // The extra count bounds the span: most devices are ruled out before their chain is
        // walked.
        if (below && !below->isEmpty() && below->getCategory() != FurtherAddressCategory
            && below->getExtraAddressCount() >= i && occupiedSpan(*below) >= i)
            return address - i;
    }
    return -1;
}

// The address is covered when a device at one of the seven addresses below it occupies it.
bool isCoveredAddress(int loop, int address) { return claimingHead(loop, address) >= 0; }

// The record that the device at the address below links to, when fits accepts it: the further
// addresses of one device (the channels of a four-way unit) may share every code, so only the
// chain from the device below tells which of them an address holds.
template <typename Fits> int linkedRowBelow(int loop, int address, Fits fits)
{
    if (address < 1)
        return -1;
    const Device* below = deviceAt(unsigned(loop), unsigned(address - 1));
    if (!below || below->isEmpty() || below->getLinkedCatalogueId() < 1)
        return -1;
    const int row = currentComponentCatalogue()->rowOfId(below->getLinkedCatalogueId());
    return row >= 0 && fits(row) ? row : -1;
}

// The record that the chain of the nearest device below whose claim reaches the address puts on
// it, when fits accepts it: after a device that interrupts a chain the address below tells
// nothing, but the head's chain still says which further address (an RL-316/4, not its /2) the
// address holds. -1 when no claim reaches it or the chain gives no such record.
template <typename Fits> int chainRowOfHead(int loop, int address, Fits fits)
{
    const int below = claimingHead(loop, address);
    if (below < 0)
        return -1;
    const ComponentCatalogue& c = *currentComponentCatalogue();
    // Each linked entry fills as many addresses as its own extra count, as placement does.
    const int offset = address - below;
    int first = 1;
    int linked = deviceAt(unsigned(loop), unsigned(below))->getLinkedCatalogueId();
    for (int links = 0; linked > 0 && links < c.rowCount(); ++links) {
        const int row = c.rowOfId(linked);
        if (row < 0)
            return -1;
        first += qMax(0, c.intValue(row, CatalogueColumn::ExtraAddresses));
        if (offset < first)
            return fits(row) ? row : -1;
        linked = c.intValue(row, CatalogueColumn::LinkedId);
    }
    return -1;
}

template <typename Match> int firstRow(const ComponentCatalogue& catalogue, Match match)
{
    for (int row = 0; row < catalogue.rowCount(); ++row) {
        if (match(row))
            return row;
    }
    return -1;
}

// The first pass of a look-up: the record a chain puts on the address (the one the device below
// links to, else the one the claiming head's chain places there), else the first record with all
// the codes.
template <typename Fits>
int exactRow(const ComponentCatalogue& catalogue, int loop, int address, Fits exactFits)
{
    int row = linkedRowBelow(loop, address, exactFits);
    if (row < 0)
        row = chainRowOfHead(loop, address, exactFits);
    return row >= 0 ? row : firstRow(catalogue, exactFits);
}

QImage decodePicture(const QByteArray& imageFile)
{
    if (imageFile.isEmpty())
        return QImage();
    return QImage::fromData(imageFile);
}

// The kinds of picture a catalogue row shares (ComponentCatalogue::sharedPicture).
constexpr int SmallPictureKind = 0;
constexpr int LargePictureKind = 1;

QImage smallPicture(const QByteArray& imageFile)
{
    const QImage image = decodePicture(imageFile);
    return image.isNull() ? image
                          : image.scaledToWidth(SmallPictureWidth, Qt::SmoothTransformation);
}

QImage largePicture(const QByteArray& imageFile)
{
    const QImage image = decodePicture(imageFile);
    return image.isNull() ? image
                          : image.scaledToWidth(LargePictureWidth, Qt::SmoothTransformation);
}
} // namespace

int findCatalogueRecord(
    int loop, int address, int type, int sub, int var, int ser, AddressRole role)
{
    const System_t system = SystemType::get();
    const ComponentCatalogue& c = *currentComponentCatalogue();
    using namespace CatalogueColumn;
    const bool firstAddress = role == AddressRole::FirstAddress;

    if (system == System_Argus) {
        // On an address a device below claims, a further-address record is taken only where its
        // codes are the reply's whole codes; a device there with the codes of a first address (an
        // SM-216 16/0/1 inside an SM-216E's claim, where SM-216E/n is 16/7/0) interrupts the
        // chain and is found as itself. The looser passes, by type and sub and by type alone,
        // come after both.
        const bool covered = !firstAddress && isCoveredAddress(loop, address);
        const auto typeFits = [&](int row, bool further) {
            return c.intValue(row, TypeCode) == type
                && (c.intValue(row, Category) == FurtherAddressCategory) == further;
        };
        const auto subFits = [&](int row, bool further) {
            return typeFits(row, further) && c.intValue(row, SubType) == sub;
        };
        // Further-address records first on a covered address, then the others; on any other
        // address the others alone.
        const auto inTurn = [&](auto find) {
            int row = covered ? find(true) : -1;
            return row >= 0 ? row : find(false);
        };
        int row = inTurn([&](bool further) {
            return exactRow(c, loop, address,
                [&](int r) { return subFits(r, further) && c.intValue(r, Variant) == var; });
        });
        if (row < 0)
            row = inTurn([&](bool further) {
                return firstRow(c, [&](int r) { return subFits(r, further); });
            });
        if (row < 0)
            row = inTurn([&](bool further) {
                return firstRow(c, [&](int r) { return typeFits(r, further); });
            });
        return row;
    }

    if (system == System_Apollo) {
        const int key = ((type & 0x7FF) * 32 + (sub & 31)) & 0xFFFF;
        auto keyFits = [&](int row) {
            return c.intValue(row, TypeCode) == key
                && !(firstAddress && c.intValue(row, Category) == FurtherAddressCategory);
        };
        const auto exactFits = [&](int r) {
            return keyFits(r) && c.intValue(r, SubType) == ser && c.intValue(r, Variant) == var;
        };
        int row = exactRow(c, loop, address, exactFits);
        if (row < 0)
            row = firstRow(c, [&](int r) { return keyFits(r) && c.intValue(r, SubType) == ser; });
        if (row < 0)
            row = firstRow(c, [&](int r) { return keyFits(r) && c.intValue(r, Variant) == var; });
        return row;
    }
    return -1;
}

int findCatalogueRow(int catalogueId) { return currentComponentCatalogue()->rowOfId(catalogueId); }

int occupiedSpan(const Device& device)
{
    const int extra = device.getExtraAddressCount();
    if (extra <= 0)
        return 0;
    const ComponentCatalogue& c = *currentComponentCatalogue();
    // The chain as placement follows it; an entry that links back to itself or an earlier one
    // ends the walk once the span is full or the catalogue's rows are used up.
    int filled = 0;
    int linked = device.getLinkedCatalogueId();
    for (int links = 0; filled < extra && linked > 0 && links < c.rowCount(); ++links) {
        const int row = c.rowOfId(linked);
        if (row < 0)
            return filled; // the catalogue lacks the link: nothing is placed past here
        filled += qMax(0, c.intValue(row, CatalogueColumn::ExtraAddresses));
        linked = c.intValue(row, CatalogueColumn::LinkedId);
    }
    return extra;
}

namespace {
bool isFurtherAddress(const Device* device)
{
    return device && !device->isEmpty() && device->getCategory() == FurtherAddressCategory;
}
} // namespace

int filledSpan(int loop, int address)
{
    const Device* head = deviceAt(unsigned(loop), unsigned(address));
    if (!head || head->isEmpty() || isFurtherAddress(head))
        return 0;
    const int claimed = occupiedSpan(*head);
    int filled = 0;
    while (filled < claimed && address + filled + 1 < Dimensions::AddressesPerLoop
        && isFurtherAddress(deviceAt(unsigned(loop), unsigned(address + filled + 1))))
        ++filled;
    return filled;
}

int ownerOfFurtherAddress(int loop, int address)
{
    if (!isFurtherAddress(deviceAt(unsigned(loop), unsigned(address))))
        return -1;
    return claimingHead(loop, address);
}

QList<int> ownFurtherAddresses(int loop, int address)
{
    QList<int> own;
    const Device* head = deviceAt(unsigned(loop), unsigned(address));
    if (!head || head->isEmpty() || isFurtherAddress(head))
        return own;
    const int end = qMin(address + occupiedSpan(*head), Dimensions::AddressesPerLoop - 1);
    for (int b = address + 1; b <= end; ++b) {
        if (ownerOfFurtherAddress(loop, b) == address)
            own << b;
    }
    return own;
}

bool isOrphanFurtherAddress(int loop, int address)
{
    return isFurtherAddress(deviceAt(unsigned(loop), unsigned(address)))
        && ownerOfFurtherAddress(loop, address) < 0;
}

QStringList overlappingDevices()
{
    QStringList lines;
    for (int loop = 0; loop < Dimensions::LoopCount; ++loop) {
        for (int a = 0; a < Dimensions::AddressesPerLoop; ++a) {
            const Device* device = deviceAt(unsigned(loop), unsigned(a));
            if (!device || device->isEmpty())
                continue;
            if (isFurtherAddress(device)) {
                if (isOrphanFurtherAddress(loop, a))
                    lines << QStringLiteral(
                        "loop %1, address %2: a further address without its device")
                                 .arg(loop + 1)
                                 .arg(a + 1);
                continue;
            }
            const int filled = filledSpan(loop, a);
            const int claimed = qMin(occupiedSpan(*device), Dimensions::AddressesPerLoop - 1 - a);
            if (filled < claimed) {
                const Device* next = deviceAt(unsigned(loop), unsigned(a + filled + 1));
                if (next && !next->isEmpty())
                    lines << QStringLiteral(
                        "loop %1, address %2: the device claims addresses %3 to "
                        "%4, its chain fills %5 of them, other devices hold "
                        "the rest")
                                 .arg(loop + 1)
                                 .arg(a + 1)
                                 .arg(a + 2)
                                 .arg(a + 1 + claimed)
                                 .arg(filled);
            }
        }
    }
    return lines;
}

void logOverlappingDevices(const char* after)
{
    constexpr int Logged = 8;
    const QStringList overlaps = overlappingDevices();
    for (const QString& line : overlaps.mid(0, Logged))
        qCWarning(lcModel).noquote() << after << "- devices overlap:" << line;
    if (overlaps.size() > Logged)
        qCWarning(lcModel).noquote()
            << after << "- devices overlap in" << overlaps.size() - Logged << "places more";
}

int typeHigh(int value) { return value >> 5; }

int typeLow(int value) { return value & 31; }

bool Device::takePicture(int row)
{
    // One decoded picture per catalogue row, shared by every device of the row.
    const QImage image
        = currentComponentCatalogue()->sharedPicture(row, SmallPictureKind, smallPicture);
    if (image.isNull())
        return false;
    picture = image;
    unmarkedPicture = image;
    return true;
}

void Device::refreshFromCatalogue(int newType, int newSub, int newVar, int newSer, AddressRole role)
{
    const int row = findCatalogueRecord(loop, address, newType, newSub, newVar, newSer, role);
    if (row < 0)
        return;
    const ComponentCatalogue& c = *currentComponentCatalogue();
    using namespace CatalogueColumn;
    part = c.text(row, Part);
    desc = c.text(row, Description);
    cat = c.intValue(row, Category);
    extra = c.intValue(row, ExtraAddresses);
    linked = c.intValue(row, LinkedId);
    takePicture(row);
}

void Device::loadDefaults(int row)
{
    const ComponentCatalogue& c = *currentComponentCatalogue();
    if (row < 0 || row >= c.rowCount())
        return;
    using namespace CatalogueColumn;
    part = c.text(row, Part);
    desc = c.text(row, Description);
    cat = c.intValue(row, Category);
    extra = c.intValue(row, ExtraAddresses);
    linked = c.intValue(row, LinkedId);
    takePicture(row);

    switch (SystemType::get()) {
    case System_Apollo: {
        const int combined = c.intValue(row, TypeCode);
        type = (combined >> 5) & 255;
        sub = combined & 31;
        var = c.intValue(row, Variant);
        ser = c.intValue(row, SubType);
        break;
    }
    case System_Argus:
        type = c.intValue(row, TypeCode);
        sub = c.intValue(row, SubType);
        var = c.intValue(row, Variant);
        break;
    default:
        break;
    }
    empty = false;
    loadTypeDefaults();
}

void Device::loadTypeDefaults()
{
    setInputGroups(QBitArray(GroupBits));
    setOutputGroups(QBitArray(GroupBits));
    if (SystemType::get() == System_Apollo) {
        day = 1;
        night = 1;
        tone = 1;
        volume = 7;
    } else {
        day = 0;
        night = 0;
        tone = 1;
        volume = 3;
    }
    appcode = 0;
    mode = 0;
    base = 0;
    sndr_base = 0;
    beacon = 0;
    profile = 0;

    // Modules, visuals, detectors of category 1 and further addresses answer only the evacuate,
    // alarm, group and zonal conditions and drive their out2/out3 outputs on fire.
    const bool outputsOnFire
        = cat == 1 || cat == 3 || cat == 5 || cat == 6 || cat == 13 || cat == 15;
    if (outputsOnFire) {
        evac = 1;
        alert = 0;
        classChange = 0;
        fault = 0;
        alarm = 1;
        delays = 0;
        muster = 0;
        stage = 0;
        group = 1;
        zonal = 1;
        enable = false;
        for (int bit = 19; bit <= 26; ++bit)
            others.setBit(bit);
    } else {
        evac = 1;
        alert = 2;
        classChange = 1;
        fault = 0;
        alarm = 1;
        delays = 2;
        muster = 0;
        stage = 2;
        group = 1;
        zonal = 1;
        enable = true;
    }
    depend = false;
    for (int bit : { 0, 1, 2, 3, 5, 9, 10, 11, 27 })
        others.setBit(bit);
    for (int bit : { 4, 6, 7, 8, 12, 13, 14, 15 })
        others.clearBit(bit);
}

namespace {
// The catalogue record whose picture shows the device. The record says what it is: a device's
// first address inside another device's claimed addresses shows its own picture, not that of a
// further address with the same codes.
int pictureRecord(const Device& device)
{
    const AddressRole role = !device.isEmpty() && device.getCategory() != FurtherAddressCategory
        ? AddressRole::FirstAddress
        : AddressRole::ByAddress;
    return findCatalogueRecord(device.getLoop(), device.getAddress(), device.getType(),
        device.getSub(), device.getVar(), device.getSer(), role);
}
} // namespace

QImage makeDevicePixmap(const Device& device)
{
    const int row = pictureRecord(device);
    // Decoded and scaled once per catalogue row: the selection shows up to 19 of these at a
    // time, and every selection change draws them anew.
    const QImage picture = row >= 0
        ? currentComponentCatalogue()->sharedPicture(row, LargePictureKind, largePicture)
        : QImage();
    if (!device.hasBase())
        return picture;

    return drawWithBase(picture, 40, 20, scaledBasePicture(BasePictureHeight), 120);
}

QVector<QImage> prepareDevicePictures(const std::vector<const Device*>& devices)
{
    const ComponentCatalogue* catalogue = currentComponentCatalogue();
    if (!catalogue)
        return {};
    QSet<int> rows;
    for (const Device* device : devices) {
        if (device && !device->isEmpty())
            rows.insert(pictureRecord(*device));
    }
    QVector<QImage> pictures;
    for (int row : qAsConst(rows)) {
        if (row >= 0)
            pictures << catalogue->sharedPicture(row, LargePictureKind, largePicture);
    }
    return pictures;
}

QImage smallBasePicture()
{
    // One scaled base picture per system type, so that the marked pictures made from it can be
    // shared (markWithBase).
    static QMutex mutex;
    static QHash<int, QImage> pictures;
    const int type = int(SystemType::get());
    QMutexLocker locker(&mutex);
    auto found = pictures.constFind(type);
    if (found == pictures.constEnd())
        found = pictures.insert(type, scaledBasePicture(SmallBaseHeight));
    return *found;
}

QImage markWithBase(const QImage& picture, const QImage& smallBase)
{
    // Devices of one catalogue row read with a base share one marked picture: the marks are kept
    // by the pictures they were made from (QImage::cacheKey never names two pictures). The set
    // is bounded in pictures and in bytes, so pictures that are not the catalogue's cannot pile
    // up in it; when it is full it starts again.
    static QMutex mutex;
    static QHash<QPair<qint64, qint64>, QImage> marked;
    static qint64 keptBytes = 0;
    constexpr int MaxKept = 1024; // above the rows of both catalogues times two bases
    constexpr qint64 MaxKeptBytes = 8 * 1024 * 1024;
    const QPair<qint64, qint64> key(picture.cacheKey(), smallBase.cacheKey());
    QMutexLocker locker(&mutex);
    auto found = marked.constFind(key);
    if (found != marked.constEnd())
        return *found;
    const QImage composed = drawWithBase(picture, 9, 7, smallBase, 18);
    if (composed.sizeInBytes() > MaxKeptBytes / 64)
        return composed; // far larger than a catalogue picture: not worth keeping
    if (marked.size() >= MaxKept || keptBytes + composed.sizeInBytes() > MaxKeptBytes) {
        marked.clear();
        keptBytes = 0;
    }
    marked.insert(key, composed);
    keptBytes += composed.sizeInBytes();
    return composed;
}

QImage markWithBase(const QImage& picture) { return markWithBase(picture, smallBasePicture()); }
