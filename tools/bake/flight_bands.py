"""The heights each threat flies at, from its trajectory kind and, for shots, its boss."""
from threats import HEIGHT, SECTIONS

WIDTHS = (480, 720)          # narrowest and widest supported visible widths in points


def rising(band, slope, width):
    """Centre heights of a straight flight across the whole screen from a band of starts."""
    low, high = band
    drift = (width + 160) * slope
    return (min(low, low + drift), max(high, high + drift))


def boss_band(boss, width):
    """Where a boss's centre stays once it is on the screen (its entry and hold or patrol)."""
    if boss.boss_type == 1:  # the Ship patrols between a tenth and nine tenths of the height
        return (0.1 * HEIGHT, 0.9 * HEIGHT)
    # The others enter from the right, sinking, and stop at 0.8 (Neptune) or 0.9 of the width.
    entry_y = 0.75 * HEIGHT if boss.trajectory == 6 else 0.7 * HEIGHT
    stop_x = 0.8 if boss.boss_type == 3 else 0.9
    stop_y = entry_y - (width * (1 - stop_x) + 80) * 0.35 / 0.9
    return (stop_y, entry_y)


# Where each projectile type starts: (boss type firing it, offset in boss heights).
PROJECTILE_ORIGINS = {1: (1, [0]), 2: (1, [0]), 3: (2, [0.2]), 5: (3, [0.19]),
                      6: (3, [-0.5, 0.5]), 8: (2, [0.2]), 9: (4, [0])}
# Trajectory kinds that start from a given point: how far they climb per point flown left
# (homing and aimed shots, kinds 15 and 16, can go anywhere).
GIVEN_SLOPES = {7: 0, 8: 0, 9: -0.25, 10: -0.5, 11: 0, 12: 0.25, 13: 0.5, 14: 0, 19: 0}


def centre_band(kind, projectile_type, bosses, width):
    """(lowest, highest) centre height of a kind on a screen `width` points wide."""
    t = kind.trajectory
    full = (0.0, float(HEIGHT))
    if t in (1, 4, 5):
        return full
    if t == 2:
        return rising((0, HEIGHT / 2), 0.35 / 0.9, width)
    if t == 3:
        return rising((HEIGHT / 2, HEIGHT), -0.35 / 0.9, width)
    if t in (6, 20):
        return boss_band(kind, width)
    if t == 17:
        return (HEIGHT - 0.45 * kind.height, HEIGHT + kind.height / 2)
    if t == 18:
        return (-kind.height / 2, 0.45 * kind.height)
    if projectile_type == 4:  # the tidal wave's five rows
        return (0.1 * HEIGHT, 0.9 * HEIGHT)
    slope = GIVEN_SLOPES.get(t)
    origin = PROJECTILE_ORIGINS.get(projectile_type)
    if slope is None or origin is None:
        return full
    boss_type, offsets = origin
    boss = next((b for b in bosses if b.boss_type == boss_type), None)
    if boss is None:
        return full
    low, high = boss_band(boss, width)
    starts = (min(low + o * boss.height for o in offsets),
              max(high + o * boss.height for o in offsets))
    return rising(starts, slope, width)


def assign_bands(sections):
    """Sets each threat's `band`: the heights its picture covers, at every supported width."""
    bosses = sections["GFO_Bosses"]
    for section in SECTIONS:
        for index, kind in enumerate(sections[section]):
            projectile = index + 1 if section == "GFO_Projectiles" else None
            bands = [centre_band(kind, projectile, bosses, w) for w in WIDTHS]
            low = min(b[0] for b in bands) - kind.height / 2
            high = max(b[1] for b in bands) + kind.height / 2
            kind.band = (max(0.0, low), min(float(HEIGHT), high))
