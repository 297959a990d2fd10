#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

// What the game's code takes from the asset tree: fixed names, configuration keys and the
// capacities of its tables.

constexpr std::size_t kMaxFrames = 32;  // per animation
constexpr std::size_t kMaxKinds = 16;   // per prefab table
constexpr std::size_t kNameField = 64;  // bytes, terminator included

inline const std::vector<std::string> kConfigFiles{"GameInfo.plist", "ImagesInfo.plist",
                                                   "SoundsInfo.plist"};
inline const std::vector<std::string> kSheets{"animation1.plist", "animation2.plist",
                                              "animation3.plist", "animation4.plist"};
inline const std::vector<std::string> kFixedFrames{"health_bar.png",
                                                   "android_leaderboard.png",
                                                   "android_achievements.png",
                                                   "achievement_ui_base.png",
                                                   "achievement_ui_button_ok.png",
                                                   "achievement_ui_button_go.png",
                                                   "achievement_ui_button_dont.png"};
inline const std::vector<std::string> kFixedPictures{"Images/splash.png", "Images/tutorial.png"};
// Without the density suffix and ".fnt".
inline const std::string kCounterFont = "Font/font_audiomat";
inline const std::string kPopupFont = "Font/font_berlin_sans_fb_demi";

inline const std::vector<std::string> kGameRootKeys{
    "QX_Orientation",      "QX_autoshooting", "QX_gamecenter",   "GFB_BackGround_speed",
    "GFB_MidGround_speed", "GUI_Items",       "GFO_Characters",  "GFO_Coins",
    "GFO_Obstacles",       "GFO_Bosses",      "GFO_Projectiles", "Achievements_android",
    "QX_moregames"};
inline const std::vector<std::string> kLayoutNames{
    "GUI_StartButton-image",      "GUI_Logo-image",
    "GUI_GameCenterButton-image", "GUI_GameLogo-image",
    "GUI_ContinueButton-image",   "GUI_BackButton-image",
    "GUI_LeftArrowButton-image",  "GUI_RightArrowButton-image",
    "GUI_UnlockButton-image",     "GUI_CoinIcon-image",
    "GUI_PauseButton-image",      "GUI_MoreAppsButton-image"};
inline const std::vector<std::string> kCharacterKeys{"CH_MainCharacter-AnimBouncing",
                                                     "CH_MainCharacter-AnimRotating",
                                                     "CH_MainCharacter-XSpeed",
                                                     "CH_MainCharacter-YSpeed",
                                                     "CH_MainCharacter-DescSpriteName",
                                                     "CH_ShowDescription",
                                                     "CH_Price"};
// One element per character in each.
inline const std::vector<std::string> kCharacterLists{
    "GFO_Characters-image", "GFO_Character_Bullets-image", "GFO_Character_Fires-image"};
inline const std::vector<std::string> kInterfaceFrameKeys{
    "GUI_StartButton-image",   "GUI_MoreAppsButton-image",  "GUI_Logo-image",
    "GUI_GameLogo-image",      "GUI_ContinueButton-image",  "GUI_BackButton-image",
    "GUI_RestartButton-image", "GUI_LeftArrowButton-image", "GUI_RightArrowButton-image",
    "GUI_UnlockButton-image",  "GUI_CoinIcon-image",        "GUI_PauseButton-image",
    "GUI_GameOverLabel-image"};
// The two "-image" keys that name picture files ("Images/%s") rather than sprite frames.
inline const std::vector<std::string> kPictureKeys{"QX_BackGround-image", "QX_MidGround-image"};
inline const std::vector<std::string> kSoundKeys{"GUI_MainMenu-music",   "GUI_TapSound-sound",
                                                 "GUI_GameField-music",  "GUI_GameOver-sound",
                                                 "GUI_CoinPickup-sound", "GUI_GunFire-sound"};

inline const std::vector<std::string> kEnemyKeys{
    "OB_Trajectory",  "OB_DestroyCharacter",  "OB_BaseSpeed",
    "OB_ComingRatio", "OB_RandomizeRotation", "OB_AnimateRotation",
    "OB_Animated",    "OB_RandomizeScale",    "OB_Health"};

// An object section of GameInfo.plist and its frame lists in ImagesInfo.plist.
struct ObjectSection {
    std::string name;
    std::vector<std::string> keys;  // every entry needs them
    std::string livingFrames;
    std::string deathFrames;  // empty: the kind has none
};

// Test listings name a section by its name, not by the bytes of the struct (which hold
// addresses and so change from run to run).
inline void PrintTo(const ObjectSection& section, std::ostream* out) { *out << section.name; }

inline std::vector<std::string> enemyKeysAnd(const std::vector<std::string>& more) {
    std::vector<std::string> keys = kEnemyKeys;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

inline const std::vector<ObjectSection> kObjectSections{
    {"GFO_Coins", {"OC_Reward", "OC_ComingRatio"}, "GFO_Coins-image", ""},
    {"GFO_Obstacles", kEnemyKeys, "GFO_Obstacles-image", "GFO_Obstacles_Death-image"},
    {"GFO_Bosses", enemyKeysAnd({"OB_BossType", "OB_MainAttackPercent", "OB_TextImageName"}),
     "GFO_Bosses-image", "GFO_Bosses_Death-image"},
    {"GFO_Projectiles", enemyKeysAnd({"OB_LifeSeconds"}), "GFO_Projectiles-image",
     "GFO_Projectiles_Death-image"},
};
