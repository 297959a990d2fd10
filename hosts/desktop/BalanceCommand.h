#pragma once

#include <string>
#include <vector>

namespace brinefall {

// `brinefall balance [--seeds N] [--frames N] [--assets DIR] [--compare OLD_DIR] --out DIR`:
// the play bot over N seeds, written as balance.csv, balance.md and balance.png in DIR.
// `arguments` excludes the command's name. Exit status 0 done, 1 a run or a file failed,
// 2 a bad option.
int runBalance(const std::vector<std::string>& arguments);

}  // namespace brinefall
