// A drop-down for entries longer than its field: the closed box as wide as its form gives it,
// showing a current text it cannot hold whole shortened, with the whole text as its tool tip;
// the open list as wide as the widest entry needs. GUI thread only.
#pragma once

#include <QComboBox>

class ElidingComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ElidingComboBox(QWidget* parent = nullptr);

    void setElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode elideMode() const { return elide; }

    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The room the closed box's field leaves its text, in pixels.
    int textRoom(const QStyleOptionComboBox& option) const;
    // The whole current text as the tool tip while the closed box shows it shortened.
    void keepToolTip();

    Qt::TextElideMode elide = Qt::ElideRight;
};
