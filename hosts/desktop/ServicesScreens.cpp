/*
 * Answers the host's request for a screen, given as a line of text, by passing data to the
 * overlays. The leaderboard and achievements read the player's files afresh on each request, so
 * nothing is cached between them; a new best carries its score in the request and reads no file.
 */
#include "hosts/desktop/ServicesScreens.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "Classes/config/ConfigFile.h"
#include "engine/core/Log.h"
#include "hosts/desktop/TextNumbers.h"
#include "hosts/overlays/HostOverlays.h"

namespace brinefall {

namespace {

// Far more than ten scores and fifteen identifiers take.
constexpr std::streamsize kMaxFileBytes = 64 * 1024;
constexpr std::size_t kBoardSize = 10;

// Asks for one byte over the limit. A file of allowed size ends early, which sets eof and is no
// error; one that fills all 65537 bytes is too large. A file that cannot be opened fails without
// eof and gives no lines.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string text(static_cast<std::size_t>(kMaxFileBytes) + 1, '\0');
    if (!file.read(text.data(), kMaxFileBytes + 1) && !file.eof()) return {};
    // Cuts off the zero padding that the read did not fill.
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > static_cast<std::size_t>(kMaxFileBytes)) {
        engine::log("Game services: %s is too large to show", path.c_str());
        return {};
    }
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The number after a request's word, or nothing.
std::optional<long> argumentOf(const std::string& request, const std::string& word) {
    // Matches only at the start and with the space: "leaderboard 3" gives 3, "leaderboard" alone
    // nothing.
    if (request.rfind(word + " ", 0) != 0) return std::nullopt;
    const std::string value = request.substr(word.size() + 1);
    if (value == "-1") return -1;
    return parseCount(value);
}

}  // namespace

ServicesRecord ServicesRecord::read(const std::string& userDataFolder) {
    const std::string folder = userDataFolder + "/game-services/";
    ServicesRecord record;
    // The upper bound keeps the cast to int from changing the score.
    for (const std::string& line : linesOf(folder + "leaderboard.txt"))
        if (auto score = parseCount(line); score && *score <= INT32_MAX)
            record.bestScores.push_back(static_cast<int>(*score));
    // Sorted before the cut, so the ten kept are the highest and not the first in the file. Equal
    // scores each keep a place.
    std::sort(record.bestScores.begin(), record.bestScores.end(), std::greater<int>());
    if (record.bestScores.size() > kBoardSize) record.bestScores.resize(kBoardSize);
    for (const std::string& line : linesOf(folder + "achievements.txt"))
        record.unlocked.insert(line);
    return record;
}

void showRequestedScreen(const std::string& request, const std::string& userDataFolder) {
    HostOverlays& overlays = HostOverlays::shared();
    // A request with the right word but no usable number matches no branch and is logged at the
    // end.
    if (auto place = argumentOf(request, "leaderboard")) {
        const ServicesRecord record = ServicesRecord::read(userDataFolder);
        overlays.openLeaderboard({record.bestScores, static_cast<int>(*place)});
    } else if (request == "achievements") {
        const ServicesRecord record = ServicesRecord::read(userDataFolder);
        // Without the game info no achievements screen opens.
        if (const engine::PlistDictionary* gameInfo = ConfigFile::load(ConfigFile::kGameInfo))
            overlays.openAchievements(achievementViews(*gameInfo, record.unlocked));
    } else if (auto score = argumentOf(request, "new_best")) {
        overlays.showNote("New best " + std::to_string(*score));
    } else {
        engine::log("Game services: the host asked for an unknown screen '%s'", request.c_str());
    }
}

}  // namespace brinefall
