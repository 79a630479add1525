// One key of the panel front as the mimic sends it to the panel. A plain value, any thread.
#pragma once

#include <QList>

class Keys
{
public:
    // The key codes of the panel front; a key frame carries the low 8 bits of each code. The
    // type is an integer, so a code the mimic adds later travels unchanged.
    enum Key_codes : int {
        ResoundAlarm = 0,
        SilenceAlarm = 1,
        Reset = 2,
        MuteBuzzer = 5,
        Back = 7,
        Up = 22,
        Down = 23,
        Left = 27,
        Right = 101,
        Tick = 103,
        Release = 105,
    };

    Keys() = default;
    explicit Keys(int code)
        : m_key(static_cast<Key_codes>(code))
    {
    }

    void setKey(int code) { m_key = static_cast<Key_codes>(code); }
    Key_codes key() const { return m_key; }

private:
    Key_codes m_key = ResoundAlarm;
};

using KeyList = QList<Keys>;
