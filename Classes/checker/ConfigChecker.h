#pragma once

#include "Classes/checker/ConfigReport.h"
#include "Classes/common/DensityClass.h"

class ConfigInspector;
struct ConfigFiles;

// Checks the whole configuration in one pass, as the game will read it: the three property
// lists, the sprite sheets, and the pictures, sounds and fonts they name. It reads through
// the engine's readers only and never stops on bad input: every problem is a line of the
// report.
class ConfigChecker {
public:
    // The configuration the file lookup finds now, for a screen of class `density` (whose
    // folder the search paths point at).
    static ConfigReport check(const DensityClass& density);
    // Both screen classes of the assets under the file lookup's asset root; the search paths
    // are put back afterwards.
    static ConfigReport checkAllDensities();

private:
    static ConfigFiles loadFiles(ConfigInspector& inspect);
    static void checkGameSwitches(ConfigInspector& inspect, const ConfigFiles& files);
    static void checkBackground(ConfigInspector& inspect, const ConfigFiles& files);
    static void checkSounds(ConfigInspector& inspect, const ConfigFiles& files);
    static void checkFixedAssets(ConfigInspector& inspect, const DensityClass& density,
                                 const ConfigFiles& files);
};
