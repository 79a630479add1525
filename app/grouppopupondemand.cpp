/*
 * Sends each pop-up call to the pop-up that make gives, except closePopup. closePopup goes only to
 * a pop-up already made, as reported by made.
 */
#include "app/grouppopupondemand.h"

#include <QBitArray>

#include <utility>

GroupPopupOnDemand::GroupPopupOnDemand(std::function<UndoGroupPopupTarget*()> made,
    std::function<UndoGroupPopupTarget*()> make)
    : m_made(std::move(made))
    , m_make(std::move(make))
{
}

void GroupPopupOnDemand::closePopup()
{
    if (UndoGroupPopupTarget* popup = m_made())
        popup->closePopup();
}

void GroupPopupOnDemand::selectChangedGroup(QBitArray current, QBitArray other)
{
    m_make()->selectChangedGroup(std::move(current), std::move(other));
}
