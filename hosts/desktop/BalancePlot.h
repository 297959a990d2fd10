#pragma once

#include <string>
#include <vector>

#include "hosts/desktop/BalanceRuns.h"

namespace brinefall {

// balance.png: the share of runs still alive against distance, the boss distances marked,
// and a bar of deaths by kind. With `older` (a report to compare with) its curve and bars are
// drawn beside, in grey. Drawn with the engine and the game's font; needs the file lookup's
// asset root on the assets.
bool drawBalancePlot(const std::string& path, const std::vector<SeedOutcome>& outcomes,
                     const std::vector<SeedOutcome>* older, std::string& error);

}  // namespace brinefall
