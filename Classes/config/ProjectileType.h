#pragma once

// The shots bosses fire. Value n is built from entry n - 1 of "GFO_Projectiles", so the
// section needs at least kProjectileTypeCount entries.
enum ProjectileType : int {
    ShipShot = 1,
    ShipMainShot = 2,
    SerpentShot = 3,
    TidalWave = 4,
    NeptuneShot = 5,
    NeptuneTwinShot = 6,
    KrakenVolleyA = 7,
    SerpentSpread = 8,
    KrakenShot = 9,
    KrakenVolleyB = 10,
};

constexpr int kProjectileTypeCount = 10;
