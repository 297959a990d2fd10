#pragma once

namespace engine {
class UserDefault;
}

// The player's saved progress: the coin balance and which characters are unlocked. Read
// from the settings store once, written back only by save() (when the game goes to the
// background).
class QXSettingsController {
public:
    static constexpr int kMaxCharacters = 32;

    static QXSettingsController* shared();

    // Reads the store now.
    explicit QXSettingsController(engine::UserDefault& store);
    QXSettingsController(const QXSettingsController&) = delete;
    QXSettingsController& operator=(const QXSettingsController&) = delete;

    void load();
    void save();
    void unlockPlayer(int index);
    bool isPlayerUnlocked(int index) const;
    // A balance plus a reward, held at the ends of the int range instead of wrapping.
    static int addSaturated(int balance, int amount);
    void addCoins(int amount) { coins = addSaturated(coins, amount); }

    int playerUnlocked[kMaxCharacters] = {};
    int coins = 0;

private:
    static bool isCharacterIndex(int index);

    engine::UserDefault& store;
};
