#pragma once
// Fixed strings shared by the whole game: preference keys, object tags, scene and item names.

namespace qm {

struct ConstNames {
    // Preference keys.
    static constexpr const char* CURRENT_CHAPTER = "currentChapter";
    static constexpr const char* CURRENT_QUEST = "CurrentQuest";
    static constexpr const char* TUTORIAL = "Tutorial";
    static constexpr const char* MAIN_TUTORIAL = "MainTutorial";
    static constexpr const char* FREE_APPLES = "FreeApples";
    static constexpr const char* GOLDEN_APPLES = "GoldenApples";
    static constexpr const char* PREMIUM_START_DATE = "PremiumStartDate";
    static constexpr const char* PREMIUM_END_DATE = "EndPremiumDate";
    static constexpr const char* RESOLUTION = "resolution_prefs";
    static constexpr const char* RESOLUTION_Y = "resolution_prefs_Y";
    static constexpr const char* RESOLUTION_X = "resolution_prefs_X";
    static constexpr const char* SETTINGS = "Settings";
    static constexpr const char* LANGUAGE = "Language";
    static constexpr const char* FIRST_LAUNCH = "FirstLaunch";
    static constexpr const char* VIBRATION = "Vibration";
    static constexpr const char* SOUNDS = "Sounds";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* BRIGHTNESS = "Brightness";
    static constexpr const char* SENSITIVITY = "Sensitivity";
    static constexpr const char* MAX_SLOT_COUNT = "MaxSlotCount";
    static constexpr const char* ACCEPT_POLICY = "PolicyAccept";
    static constexpr const char* RATED = "Rated";
    static constexpr const char* GAME_LAUNCH = "GameLaunch";
    static constexpr const char* SILVER_KEY_DROPPED = "SilverKeyDroped";
    static constexpr const char* DROP_HINT_SHOWED = "DropHintShowed";
    static constexpr const char* SHOW_JUMP_HINT = "ShowJumpHint";
    static constexpr const char* SHOW_BOTTLE_HINT = "ShowBottleHint";
    static constexpr const char* INVENTORY_SLOT_HINT = "InvSlotHint";
    static constexpr const char* BOTTLE_HINT_SHOWED = "BottleHintShowed";
    static constexpr const char* FIRST_REWARD_SHOWED = "FirstRewardShowed";
    static constexpr const char* BLASTER_SHOTS = "BlasterShots";
    static constexpr const char* SHOCKER_SHOTS = "ShockerShots";
    static constexpr const char* VENDOR_TASK = "VendorTask";
    static constexpr const char* NEW_GAME_STARTED = "NewGameStarted";
    static constexpr const char* PHONE_INFO = "PhoneInfo";
    static constexpr const char* POLICY = "Policy";
    static constexpr const char* TERMS = "Terms";
    static constexpr const char* ACCEPT = "Accept";
    static constexpr const char* PROMO_DISABLED = "PromoDisabled";
    static constexpr const char* PREVIOUS_GAME_SESSION_SECONDS = "PreviousGameSessionSeconds";
    // Switches of the local stand-ins for the vendors: 0 off, anything else (absent) on.
    static constexpr const char* ANALYTICS = "Analytics";
    static constexpr const char* ADVERTS = "Adverts";

    // Object tags.
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* COP_TAG = "Cop";
    static constexpr const char* ENEMY_TAG = "Enemy";
    static constexpr const char* SELLER_TAG = "Seller";
    static constexpr const char* APPLE_TAG = "Apple";
    static constexpr const char* BATTERY_TAG = "Battery";
    static constexpr const char* DOOR_TAG = "Door";
    static constexpr const char* BOLT_TAG = "Bolt";
    static constexpr const char* ALIEN_LOCK_TAG = "AlienLock";
    static constexpr const char* STICKY_BULLET_TAG = "StickyBullet";
    static constexpr const char* MAP_OBJECT_TAG = "MapObj";
    static constexpr const char* INVENTORY_OBJECT_TAG = "InvObj";
    static constexpr const char* ELECTRO_TRAP_TAG = "ElectroTrap";
    static constexpr const char* ICE_TRAP_TAG = "IceTrap";
    static constexpr const char* SOUND_TRAP_TAG = "SoundTrap";
    static constexpr const char* LAB_PANEL_TAG = "LabPanel";

    // Scene names.
    static constexpr const char* MENU_SCENE = "MainMenu";
    static constexpr const char* LOADING_SCENE = "LoadScene";
    static constexpr const char* LEVEL_1 = "SimpleGameLevel";
    static constexpr const char* LEVEL_2 = "Level_2";

    // Item kind names of stackable inventory items.
    static constexpr const char* APPLE = "Apple";
    static constexpr const char* STICKY_BULLET = "StickyBullet";
    static constexpr const char* SOUND_TRAP = "SoundTrap";
    static constexpr const char* ELECTRO_TRAP = "ElectroTrap";
    static constexpr const char* ICE_TRAP = "IceTrap";
    static constexpr const char* BATTERY = "Battery";
};

}  // namespace qm
