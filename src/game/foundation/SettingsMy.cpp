#include "game/foundation/SettingsMy.h"

#include <algorithm>

#include "game/foundation/ConstNames.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

DateTime SettingsMy::premiumStartDate{};
DateTime SettingsMy::endPremiumDate{};
float SettingsMy::_sensitivity = 0;
float SettingsMy::_brightness = 0;
bool SettingsMy::_music = false;
bool SettingsMy::_sounds = false;
bool SettingsMy::_vibration = false;

namespace {

// A stored date that is not a decimal 64-bit number reads as the earliest date, so a
// damaged key ends the premium day instead of stopping the game.
DateTime ReadDate(const char* key) {
    std::string text = PlayerPrefs::GetString(key);
    if (auto d = DateTime::ParseBinaryString(text)) return *d;
    if (PlayerPrefs::HasKey(key))
        Log::Error(std::string("preference '") + key + "' holds no date: \"" + text + "\"");
    return DateTime{0, DateTime::Kind::Local};
}

}  // namespace

void SettingsMy::Sensitivity(float v) {
    _sensitivity = v;
    PlayerPrefs::SetFloat(ConstNames::SENSITIVITY, v);
}
void SettingsMy::Brightness(float v) {
    _brightness = v;
    PlayerPrefs::SetFloat(ConstNames::BRIGHTNESS, v);
    RenderSettings::exposure = ExposureFor(v);
}

float SettingsMy::ExposureFor(float brightness) {
    // The slider's middle (the first start's 0.5) is the picture as lit; its ends are 60% and 140%.
    return 0.6f + 0.8f * std::clamp(brightness, 0.0f, 1.0f);
}
void SettingsMy::Music(bool v) {
    _music = v;
    PlayerPrefs::SetInt(ConstNames::MUSIC, v ? 1 : 0);
}
void SettingsMy::Sounds(bool v) {
    _sounds = v;
    PlayerPrefs::SetInt(ConstNames::SOUNDS, v ? 1 : 0);
}
void SettingsMy::Vibration(bool v) {
    _vibration = v;
    PlayerPrefs::SetInt(ConstNames::VIBRATION, v ? 1 : 0);
}

DateTime SettingsMy::PremiumStartDate() {
    premiumStartDate = ReadDate(ConstNames::PREMIUM_START_DATE);
    return premiumStartDate;
}
void SettingsMy::PremiumStartDate(DateTime d) {
    premiumStartDate = d;
    PlayerPrefs::SetString(ConstNames::PREMIUM_START_DATE, d.ToBinaryString());
}
DateTime SettingsMy::EndPremiumDate() {
    endPremiumDate = ReadDate(ConstNames::PREMIUM_END_DATE);
    return endPremiumDate;
}
void SettingsMy::EndPremiumDate(DateTime d) {
    endPremiumDate = d;
    PlayerPrefs::SetString(ConstNames::PREMIUM_END_DATE, d.ToBinaryString());
}

TimeSpan SettingsMy::CurPremiumTime() {
    return EndPremiumDate() - DateTime::Now();
}

bool SettingsMy::Premium() {
    if (!PlayerPrefs::HasKey(ConstNames::PREMIUM_START_DATE)) return false;
    return CurPremiumTime().ticks > 0;
}

void SettingsMy::BuyPremiumDay() {
    PremiumStartDate(DateTime::Now());
    // The end is computed from the start as stored, so both keys agree to the tick.
    EndPremiumDate(PremiumStartDate() + TimeSpan{TimeSpan::TicksPerDay});
}

}  // namespace qm
