/*
 * Loads the Argus and Apollo catalogues from SQLite files into rows of values, each with a copy of
 * its cells read as numbers. install() appends them to storage that is never freed, then publishes
 * pointers to them through atomics with release ordering; the readers load those pointers with
 * acquire ordering. The SystemTypeState statics are defined here and start on the empty Apollo
 * catalogue, so they are consistent before any load. Pictures decoded from a row are cached by row
 * and kind in a cache that all copies of a catalogue share, under that cache's own mutex.
 */
#include "core/componentcatalogue.h"

#include "core/appfolders.h"
#include "core/corelog.h"
#include "core/systemtype.h"
#include "core/systemtypestate.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace {
// The catalogues live for the program's life. Loading again (tests) keeps the old ones alive
// until exit so that a pointer a reader still holds stays valid.
std::vector<std::unique_ptr<ComponentCatalogue>>& storage()
{
    // A function-local static, built on first use. Entries are only ever appended, so every
    // pointer that was ever published stays valid until exit.
    static std::vector<std::unique_ptr<ComponentCatalogue>> s;
    return s;
}
// Two distinct empty catalogues until loading: switching between Argus and Apollo must report a
// change even before anything is loaded.
const ComponentCatalogue s_emptyArgus;
const ComponentCatalogue s_emptyApollo;
std::atomic<const ComponentCatalogue*> s_argus { &s_emptyArgus };
std::atomic<const ComponentCatalogue*> s_apollo { &s_emptyApollo };
} // namespace

// Apollo is current from the start, loaded or not, so that setting Apollo first changes nothing.
std::atomic<int> SystemTypeState::type { System_Apollo };
// Starts equal to s_apollo's first pointer. Since setup compares pointers, setup(System_Apollo)
// before any load reports false and setup(System_Argus) reports true.
std::atomic<const ComponentCatalogue*> SystemTypeState::current { &s_emptyApollo };
std::atomic<bool> SystemTypeState::beingChosen { false };
// Serialises install, SystemType::setup, setBeingChosen, read and reset.
QMutex SystemTypeState::mutex;

namespace {
// Runs under the same mutex as SystemType's setters, so a setup cannot run between the stores and
// pair an old catalogue pointer with a new one.
void install(ComponentCatalogue argus, ComponentCatalogue apollo)
{
    QMutexLocker lock(&SystemTypeState::mutex);
    storage().push_back(std::make_unique<ComponentCatalogue>(std::move(argus)));
    // Each catalogue is fully built and stored before its pointer is published with release, so an
    // acquiring reader sees complete rows.
    s_argus.store(storage().back().get(), std::memory_order_release);
    storage().push_back(std::make_unique<ComponentCatalogue>(std::move(apollo)));
    s_apollo.store(storage().back().get(), std::memory_order_release);
    // The new Apollo catalogue becomes current whatever the type was before, so after a reload
    // current never points at a retired catalogue.
    SystemTypeState::current.store(storage().back().get(), std::memory_order_release);
    SystemTypeState::type.store(System_Apollo, std::memory_order_release);
}
} // namespace

ComponentCatalogue::ComponentCatalogue(QVector<QVector<QVariant>> rows)
    : m_rows(std::move(rows))
{
    m_ints.reserve(m_rows.size());
    // Each cell goes through QVariant::toInt, so a number text "12" gives 12, while a non-number
    // text or a null cell gives 0.
    for (const QVector<QVariant>& row : qAsConst(m_rows)) {
        QVector<int> numbers;
        numbers.reserve(row.size());
        for (const QVariant& cell : row)
            numbers << cell.toInt();
        m_ints << numbers;
    }
}

// Counts the first row only; load() sizes every row to the query's record count, so its rows all
// have the same width.
int ComponentCatalogue::columnCount() const { return m_rows.isEmpty() ? 0 : m_rows.first().size(); }

QVariant ComponentCatalogue::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVector<QVariant>& r = m_rows.at(row);
    if (column < 0 || column >= r.size())
        return {};
    return r.at(column);
}

// Reads the precomputed m_ints rather than converting again; any index outside the table gives 0,
// not an error.
int ComponentCatalogue::intValue(int row, int column) const
{
    if (row < 0 || row >= m_ints.size())
        return 0;
    const QVector<int>& r = m_ints.at(row);
    return column >= 0 && column < r.size() ? r.at(column) : 0;
}

QString ComponentCatalogue::text(int row, int column) const
{
    return value(row, column).toString();
}

QByteArray ComponentCatalogue::bytes(int row, int column) const
{
    return value(row, column).toByteArray();
}

int ComponentCatalogue::rowOfId(int id) const
{
    for (int r = 0; r < m_rows.size(); ++r) {
        bool ok = false;
        // The ok check stops a null or non-number id, which toInt turns into 0, from matching
        // rowOfId(0). QVector::value gives an invalid QVariant for a row without column 0, which
        // also fails.
        if (m_rows.at(r).value(CatalogueColumn::Id).toInt(&ok) == id && ok)
            return r;
    }
    return -1;
}

QImage ComponentCatalogue::sharedPicture(
    int row, int kind, const std::function<QImage(const QByteArray&)>& make) const
{
    if (row < 0 || row >= m_rows.size())
        return QImage();
    // Puts kind in the high 32 bits and row in the low 32; for example, kind 1 and row 5 give
    // 0x100000005. The row is known to be non-negative here.
    const qint64 key = (qint64(kind) << 32) | quint32(row);
    // The lock is held while make runs, so two threads asking for the same picture decode it only
    // once. make must not call sharedPicture on this catalogue, because the non-recursive QMutex
    // would deadlock.
    QMutexLocker locker(&m_pictures->mutex);
    auto found = m_pictures->pictures.constFind(key);
    if (found != m_pictures->pictures.constEnd())
        return *found;
    const QImage picture = make(bytes(row, CatalogueColumn::Picture));
    // A null image returned by make is cached too, so bytes that fail to decode are not decoded
    // again.
    m_pictures->pictures.insert(key, picture);
    return picture;
}

ComponentCatalogue ComponentCatalogue::load(const QString& path, const QString& connectionName)
{
    QVector<QVector<QVariant>> rows;
    // Returns before addDatabase, so a missing file registers no connection and no SQLite file is
    // created.
    if (!QFileInfo(path).isFile()) {
        qCDebug(lcCore) << "Catalogue missing:" << path;
        return ComponentCatalogue();
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        // Read-only: never create or change the file beside the program.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            qCDebug(lcCore) << "Catalogue cannot be opened:" << path;
        } else {
            {
                QSqlQuery query(db);
                query.setForwardOnly(true);
                if (!query.exec(QStringLiteral("SELECT * from components ORDER by IconNo"))) {
                    qCDebug(lcCore) << "Catalogue query failed:" << path;
                } else {
                    const int columns = query.record().count();
                    while (query.next()) {
                        // Checked before appending, so exactly MaxRows rows are kept, and the
                        // debug line appears only when a further row exists. Because of ORDER BY
                        // IconNo, the rows kept are those with the lowest IconNo.
                        if (rows.size() == MaxRows) {
                            qCDebug(lcCore) << "Catalogue holds more than" << MaxRows
                                            << "rows, the rest is left out:" << path;
                            break;
                        }
                        QVector<QVariant> row(columns);
                        for (int c = 0; c < columns; ++c)
                            row[c] = query.value(c);
                        rows.push_back(std::move(row));
                    }
                }
            }
            db.close();
        }
    }
    // Also runs when open failed, since addDatabase already registered the name.
    QSqlDatabase::removeDatabase(connectionName);
    return ComponentCatalogue(std::move(rows));
}

void loadComponentCatalogues()
{
    // The driver check is only logged; without the driver, db.open() fails and load returns an
    // empty catalogue.
    const bool driver = QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"));
    qCDebug(lcCore) << (driver ? "QSQLITE driver available" : "QSQLITE driver missing");
    const QString folder = AppFolders::programFolder();
    const QString argusPath = folder + QStringLiteral("/ArgusComponents.db");
    const QString apolloPath = folder + QStringLiteral("/ApolloComponents.db");
    qCDebug(lcCore) << argusPath;
    ComponentCatalogue argus
        = ComponentCatalogue::load(argusPath, QStringLiteral("DEVICES_CONNECTION"));
    qCDebug(lcCore) << apolloPath;
    ComponentCatalogue apollo
        = ComponentCatalogue::load(apolloPath, QStringLiteral("APOLLO_DEVICES_CONNECTION"));
    // Installs even when both catalogues are empty, giving fresh empty catalogues with Apollo
    // current.
    install(std::move(argus), std::move(apollo));
}

void installComponentCatalogues(ComponentCatalogue argus, ComponentCatalogue apollo)
{
    install(std::move(argus), std::move(apollo));
}

const ComponentCatalogue* argusComponentCatalogue()
{
    // Acquire pairs with the release stores in install, so the rows behind the pointer are seen
    // fully built.
    return s_argus.load(std::memory_order_acquire);
}

const ComponentCatalogue* apolloComponentCatalogue()
{
    return s_apollo.load(std::memory_order_acquire);
}

const ComponentCatalogue* currentComponentCatalogue()
{
    // Pairs with the release stores in install, setup and reset.
    return SystemTypeState::current.load(std::memory_order_acquire);
}
