#pragma once

#include <string>
#include <vector>

namespace brinefall {

// `brinefall check-config [--assets DIR]`: the configuration checker's report on standard
// output. Exit status 1 with errors, 0 with warnings only or none, 2 for a bad command line.
// `arguments` follow the word check-config.
int runCheckConfig(const std::vector<std::string>& arguments);

}  // namespace brinefall
