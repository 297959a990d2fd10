#pragma once

#include <string>
#include <vector>

namespace brinefall {

// `brinefall draw-paths --out FILE.png [--assets DIR] [--size WxH]`: every obstacle kind's
// path and every trajectory kind, drawn as the game flies them. `arguments` excludes the
// command's name. Exit status 0 done, 1 the game or the file failed, 2 a bad option.
int runDrawPaths(const std::vector<std::string>& arguments);

}  // namespace brinefall
