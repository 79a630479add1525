#include "model/sounderprofile.h"

SounderProfile::SounderProfile(int index)
    : QObject(nullptr)
    , m_index(index)
{
}
