/*
 * Builds the event-history page by hand, opens the history database, and fills the model with the
 * events of the panel the configuration identifies. The database is opened before the first load,
 * because loadEvents runs its query on that connection. "Extract From Panel" only relabels its
 * button and emits the start order to the link worker. "Read From Db" clears the model and queries
 * again, then hides the row-id column once more.
 */
#include "history/widget_eventhistory.h"

#include "history/event_history_model.h"
#include "history/historydatabase.h"
#include "history/historylog.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// Looks texts up in the page's own translation context, so they use the translations filed under
// widget_eventHistory.
QString tr2(const char* text) { return QCoreApplication::translate("widget_eventHistory", text); }

} // namespace

widget_eventHistory::widget_eventHistory(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    pb_ReadAll_History->setEnabled(true);
    pb_load_all->setEnabled(true);

    HistoryDatabase* db = HistoryDatabase::instance();
    // The result is not checked: a failed open shows only in the debug output, and the page is
    // still built.
    db->open();

    // Has no parent, so the destructor frees it after detaching the view.
    m_model = new event_history_model;
    // Loaded before the view gets the model, so that the id column exists to be hidden and the
    // widths can fit the first contents.
    loadEvents();

    history_table_view->setModel(m_model);
    history_table_view->hideColumn(event_history_model::IdColumn);
    history_table_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    history_table_view->setSelectionMode(QAbstractItemView::SingleSelection);
    history_table_view->resizeColumnsToContents();
    history_table_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_table_view->horizontalHeader()->setStretchLastSection(true);
    history_table_view->show();

    connect(
        pb_ReadAll_History, &QPushButton::released, this, &widget_eventHistory::onExtractFromPanel);
    connect(pb_load_all, &QPushButton::released, this, &widget_eventHistory::onReadFromDb);
}

widget_eventHistory::~widget_eventHistory()
{
    // The view goes with the page's children; detach it before the model it shows is freed.
    history_table_view->setModel(nullptr);
    delete m_model;
}

void widget_eventHistory::buildForm()
{
    setObjectName(QStringLiteral("widget_eventHistory"));
    resize(1164, 729);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setWindowTitle(tr2("event_history"));

    frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 861, 661);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);

    label = new QLabel(frame);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(20, 10, 111, 16);
    label->setText(tr2("Event History"));

    history_table_view = new QTableView(frame);
    history_table_view->setObjectName(QStringLiteral("history_table_view"));
    history_table_view->setGeometry(20, 30, 841, 631);

    pb_ReadAll_History = new QPushButton(this);
    pb_ReadAll_History->setObjectName(QStringLiteral("pb_ReadAll_History"));
    pb_ReadAll_History->setGeometry(862, 71, 151, 51);
    pb_ReadAll_History->setText(tr2("Extract From Panel"));

    pb_load_all = new QPushButton(this);
    pb_load_all->setObjectName(QStringLiteral("pb_load_all"));
    pb_load_all->setGeometry(862, 120, 151, 51);
    pb_load_all->setText(tr2("Read From Db"));

    QMetaObject::connectSlotsByName(this);
}

void widget_eventHistory::loadEvents()
{
    HistoryDatabase* db = HistoryDatabase::instance();
    // Gives -1 when no PANELS row matches the live panel's identity words; the id is passed to
    // eventsQuery unchanged.
    const int id = db->panelId();
    m_model->setQuery(db->eventsQuery(id));
    // A fresh query drops the header texts; they are put back every time.
    m_model->setHeaderTexts();
    qCDebug(lcHistory) << "Event history lists" << m_model->rowCount() << "events of panel" << id;
}

void widget_eventHistory::onExtractFromPanel()
{
    pb_ReadAll_History->setText(QStringLiteral("reading"));
    // The stored events appear in the list only after "Read From Db" is pressed; nothing here
    // reloads when the read ends.
    emit signal_start_event_history(StartHistoryRead);
}

void widget_eventHistory::onReadFromDb()
{
    // Cleared before the new query is set, which also resets the view's columns.
    m_model->clear();
    loadEvents();
    // Clearing the model resets the view's columns: the row id stays hidden.
    history_table_view->hideColumn(event_history_model::IdColumn);
}
