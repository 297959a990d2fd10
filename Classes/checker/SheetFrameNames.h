#pragma once

#include <set>
#include <string>

#include "Classes/checker/ConfigReport.h"

// The frame names the four sprite sheets found through the search paths give the game, read
// from the sheets' property lists. A sheet the game could not use (missing, not a sheet, of
// an unknown format, without its texture file) is an error of the report, and none of its
// names count.
class SheetFrameNames {
public:
    // "hd sprite sheets": how the report names the sheets of a screen class.
    static std::string label(const std::string& density);

    void read(ConfigReport& report, const std::string& density);
    bool contains(const std::string& name) const { return names.count(name) != 0; }

private:
    void readSheet(ConfigReport& report, const std::string& density, const std::string& sheet);

    std::set<std::string> names;
};
