// A sounder profile: how the sounders of the panel sound. Lives on the GUI thread.
#pragma once

#include <QObject>

class SounderProfile : public QObject
{
    Q_OBJECT
public:
    explicit SounderProfile(int index);

signals:
    void update_profile_widgets();

private:
    int m_index = 0;
};
