#pragma once

// Replaces a prefab's trajectory kind when an enemy is created; nothing else of it is read.
struct EnemyTrajectory {
    int trajectory = 0;
};
