// Every range of the checker's tables, crossed on each side it has: the shipped content lies
// inside them all (the checker's own test finds it clean), and a value outside is reported
// with the range's severity on the key that holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/checker/ConfigChecker.h"
#include "Classes/checker/ConfigRanges.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/files/TextConversions.h"
#include "tests/game/test_config_checker_assets.h"
#include "tests/support/LogCapture.h"

namespace {

using Severity = ConfigReport::Severity;

struct Crossing {
    std::string key;
    std::string written;  // the value's XML element
    Severity severity;
    std::string says;
};

ConfigReport checkWith(const std::string& key, const std::string& written) {
    AssetCopy assets;
    assets.setValue("GameInfo.plist", key, written);
    engine::FileUtils::shared().setAssetRoot(assets.root());
    LogCapture quiet;
    ConfigReport report = ConfigChecker::checkAllDensities();
    engine::AutoreleasePool::current().drain();
    return report;
}

bool reports(const ConfigReport& report, const Crossing& crossing) {
    return std::any_of(
        report.problems().begin(), report.problems().end(), [&](const ConfigReport::Problem& p) {
            const std::string tail = crossing.key;
            return p.severity == crossing.severity && p.file == "GameInfo.plist" &&
                   p.keyPath.size() >= tail.size() &&
                   p.keyPath.compare(p.keyPath.size() - tail.size(), tail.size(), tail) == 0 &&
                   p.what.find(crossing.says) != std::string::npos;
        });
}

std::string element(const NumberRange& range, double value) {
    return range.integer
               ? "<integer>" + std::to_string(static_cast<long long>(value)) + "</integer>"
               : "<real>" + engine::textFromDouble(value) + "</real>";
}

// A value just past each finite bound of every range: past a warning range but still inside
// the error range of the same key, when it has one.
std::vector<Crossing> everyCrossing() {
    std::vector<Crossing> crossings;
    for (const auto* table :
         {&ConfigRanges::kGame, &ConfigRanges::kCharacter, &ConfigRanges::kEnemy,
          &ConfigRanges::kBoss, &ConfigRanges::kProjectile, &ConfigRanges::kCoin}) {
        for (const NumberRange& range : *table) {
            const double step = range.integer ? 1.0 : 0.5;
            for (const double value : {range.least - step, range.most + step}) {
                if (std::abs(value) > 1e12) continue;
                crossings.push_back(
                    {range.key, element(range, value), range.severity, range.outside});
            }
        }
    }
    return crossings;
}

}  // namespace

TEST(ConfigRanges, AValuePastEachBoundIsReportedWithItsSeverity) {
    for (const Crossing& crossing : everyCrossing()) {
        SCOPED_TRACE(crossing.key + " = " + crossing.written);
        EXPECT_TRUE(reports(checkWith(crossing.key, crossing.written), crossing));
    }
}

// The values a round of fuzzing found to play on unreported.
TEST(ConfigRanges, AbsurdValuesFoundByFuzzingAreReported) {
    const Crossing cases[] = {
        {"CH_MainCharacter-YSpeed", "<real>1e39</real>", Severity::Error, "sticks to the edges"},
        {"OB_Health", "<real>-1</real>", Severity::Warning, "the first hit destroys it"},
        {"CH_Price", "<integer>-2147483649</integer>", Severity::Warning, "the character is free"},
        {"OC_ComingRatio", "<integer>0</integer>", Severity::Warning, "the kind never appears"},
        {"OB_BaseSpeed", "<string>1e39</string>", Severity::Error, "never seen"},
        {"GFB_MidGround_speed", "<real>-1e30</real>", Severity::Error, "jumps a whole screen"},
        {"GUI_Position", "<string>{1.5,0.5}</string>", Severity::Warning, "lies off it"},
    };
    for (const Crossing& crossing : cases) {
        SCOPED_TRACE(crossing.key + " = " + crossing.written);
        EXPECT_TRUE(reports(checkWith(crossing.key, crossing.written), crossing));
    }
}
