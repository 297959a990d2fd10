#include "hosts/desktop/ServicesWithoutJvm.h"

#include "jni/HostCallbacks.h"

namespace brinefall {

void ServicesWithoutJvm::observe(const std::string& event,
                                 const std::vector<engine::EventField>& fields) {
    if (event != "host_call" || fields.empty()) return;
    if (fields.front().key == "method" && fields.front().value == "rateApp") ++ratingStepsAsked;
}

void ServicesWithoutJvm::deliverCallbacks() {
    // Through the host class's own native, so the game hears it as from a JVM host.
    for (; ratingStepsAsked > 0; --ratingStepsAsked)
        Java_com_tarnwick_brinefall2_Brinefall2_doneRateAction(nullptr, nullptr);
}

}  // namespace brinefall
