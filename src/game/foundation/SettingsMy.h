#pragma once
// The player's settings and the premium day, each kept in a static field and in the
// preference store.
#include "game/foundation/DateTime.h"

namespace qm {

class SettingsMy {
public:
    static DateTime premiumStartDate;
    static DateTime endPremiumDate;
    static float _sensitivity;
    static float _brightness;
    static bool _music;
    static bool _sounds;
    static bool _vibration;

    static float Sensitivity() { return _sensitivity; }
    static void Sensitivity(float v);
    static float Brightness() { return _brightness; }
    static void Brightness(float v);  // also sets the picture's exposure
    static float ExposureFor(float brightness);
    static bool Music() { return _music; }
    static void Music(bool v);
    static bool Sounds() { return _sounds; }
    static void Sounds(bool v);
    static bool Vibration() { return _vibration; }
    static void Vibration(bool v);

    static DateTime PremiumStartDate();
    static void PremiumStartDate(DateTime d);
    static DateTime EndPremiumDate();
    static void EndPremiumDate(DateTime d);
    static TimeSpan CurPremiumTime();
    static bool Premium();
    static void BuyPremiumDay();
    static bool AdFree() { return Premium(); }
};

}  // namespace qm
