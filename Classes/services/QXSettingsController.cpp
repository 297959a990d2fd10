/*
 * Keeps the coin balance and the character unlocks in memory and copies them to and from the
 * settings store. The constructor loads them, so the shared instance is filled on first use.
 * Changes made after that stay in memory until save() writes every key and flushes. Loading again
 * before a save replaces them with the stored values.
 */
#include "Classes/services/QXSettingsController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/files/UserDefault.h"

namespace {

constexpr const char* kCoinsKey = "QXP_Coins";

// Taking the buffer as an array reference keeps sizeof at 32; the returned pointer is that same
// buffer, overwritten by the next call.
const char* characterKey(int index, char (&key)[32]) {
    std::snprintf(key, sizeof key, "QXP_Character_%d", index);
    return key;
}

// The balance is kept as a float; it comes back truncated toward zero. An edited or damaged
// store may hold values no int can take: those are clamped rather than converted blindly.
int coinsFromStored(float stored) {
    // NaN fails both range comparisons below and would otherwise reach the cast, which is
    // undefined for it.
    if (std::isnan(stored)) return 0;
    // Every float in [-2^31, 2^31) truncates to an int.
    constexpr float kIntRange = 2147483648.0f;
    // The bounds differ on purpose: 2^31 is one more than the largest int, while -2^31 is itself a
    // valid int.
    if (stored >= kIntRange) return std::numeric_limits<int>::max();
    if (stored < -kIntRange) return std::numeric_limits<int>::min();
    return static_cast<int>(stored);
}

}  // namespace

QXSettingsController* QXSettingsController::shared() {
    static QXSettingsController* instance = new QXSettingsController(engine::UserDefault::shared());
    return instance;
}

QXSettingsController::QXSettingsController(engine::UserDefault& settingsStore)
    : store(settingsStore) {
    load();
}

void QXSettingsController::load() {
    coins = coinsFromStored(store.getFloatForKey(kCoinsKey, 0.0f));
    char key[32];
    for (int i = 0; i < kMaxCharacters; ++i) {
        playerUnlocked[i] = store.getIntegerForKey(characterKey(i, key), 0);
    }
    // The first character is always available.
    playerUnlocked[0] = 1;
}

void QXSettingsController::save() {
    store.setFloatForKey(kCoinsKey, static_cast<float>(coins));
    char key[32];
    for (int i = 0; i < kMaxCharacters; ++i) {
        store.setIntegerForKey(characterKey(i, key), playerUnlocked[i]);
    }
    store.flush();
}

void QXSettingsController::unlockPlayer(int index) {
    if (!isCharacterIndex(index)) {
        engine::log("unlockPlayer: character %d is outside the saved roster (0..%d)", index,
                    kMaxCharacters - 1);
        return;
    }
    playerUnlocked[index] = 1;
}

bool QXSettingsController::isPlayerUnlocked(int index) const {
    return isCharacterIndex(index) && playerUnlocked[index] != 0;
}

int QXSettingsController::addSaturated(int balance, int amount) {
    // Added in 64 bits so the sum cannot overflow before the clamp: 2147483647 + 1 becomes
    // 2147483648 and is held at 2147483647.
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

bool QXSettingsController::isCharacterIndex(int index) {
    return index >= 0 && index < kMaxCharacters;
}
