// The setting of one kind of event inside a sounder profile: whether the sounders sound, with
// which tone and at which volume. A plain value, copied by value; lives inside its profile.
#pragma once

struct Bounds; // model/bounds.h

class SounderOutput
{
public:
    // An event that does not sound: output off, tone 1, volume 0.
    SounderOutput() = default;
    // An event that sounds tone t at volume 3.
    explicit SounderOutput(int tone);

    void setOutput(bool value);
    bool getOutput() const;
    // Tones run 1..31; any other value stores 0 (no tone).
    void setTone(int value);
    int getTone() const;
    // 0..7 while the system type is Apollo, else 0..3; any other value is ignored.
    void setVolume(int value);
    static Bounds volumeBounds(int systemType); // the range of setVolume under a system type
    int getVolume() const;

    bool operator==(const SounderOutput& other) const;
    bool operator!=(const SounderOutput& other) const { return !(*this == other); }

private:
    unsigned char output = 0; // 0 or 1
    int tone = 1; // 1..31, 0 for none; on Apollo 1 or 2 of the panel-wide tone pair
    int volume = 0; // 0..3 Argus and Repeater (0 disabled), 0..7 Apollo
};
