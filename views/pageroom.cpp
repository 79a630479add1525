#include "views/pageroom.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>

namespace {

// Sets the stack's minimum width from its current page, again whenever one of the pages lays
// itself out afresh (rows shown or hidden change its minimum).
class CurrentPageWidth : public QObject
{
public:
    CurrentPageWidth(QStackedWidget* stack, const QList<QWidget*>& pages,
        const QList<QList<QWidget*>>& together)
        : QObject(stack)
        , m_stack(stack)
    {
        for (QWidget* page : pages) {
            if (page && stack->indexOf(page) >= 0) {
                m_pages << page;
                page->installEventFilter(this);
            }
        }
        for (const QList<QWidget*>& kin : together) {
            QList<QPointer<QWidget>> set;
            for (QWidget* page : kin) {
                if (m_pages.contains(page))
                    set << page;
            }
            m_together << set;
        }
        connect(stack, &QStackedWidget::currentChanged, this, &CurrentPageWidth::follow);
        follow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest
            && kin(m_stack->currentWidget()).contains(static_cast<QWidget*>(watched)))
            follow();
        return false;
    }

private:
    void follow()
    {
        QWidget* page = m_stack->currentWidget();
        int width = 0; // the stack's own minimum: that of its widest page
        if (page && m_pages.contains(page)) {
            for (const QWidget* shown : kin(page)) {
                if (shown)
                    width = qMax(
                        width, qMax(shown->minimumWidth(), shown->minimumSizeHint().width()));
            }
            width = qMax(width, 1); // 0 would hand the choice back to the widest page
        }
        if (m_stack->minimumWidth() != width)
            m_stack->setMinimumWidth(width);
    }

    // The pages that share page's width: its set, or page alone.
    QList<QPointer<QWidget>> kin(QWidget* page) const
    {
        for (const QList<QPointer<QWidget>>& set : m_together) {
            if (set.contains(page))
                return set;
        }
        return { page };
    }

    QStackedWidget* m_stack;
    QList<QPointer<QWidget>> m_pages;
    QList<QList<QPointer<QWidget>>> m_together;
};

} // namespace

namespace PageRoom {

void followCurrentPage(QStackedWidget* stack, const QList<QWidget*>& pages,
    const QList<QList<QWidget*>>& together)
{
    new CurrentPageWidth(stack, pages, together);
}

void fitForm(QScrollArea* area)
{
    const QWidget* form = area->widget();
    if (!form)
        return;
    const int formWidth = qMax(form->minimumWidth(), form->minimumSizeHint().width());
    const QScrollBar* bar = area->verticalScrollBar();
    const int barWidth = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
        ? 0
        : qMax(bar->sizeHint().width(),
            area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area));
    area->setMinimumWidth(formWidth + 2 * area->frameWidth() + barWidth);
}

} // namespace PageRoom
