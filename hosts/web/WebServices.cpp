#include "hosts/web/WebServices.h"

#include <emscripten/emscripten.h>

#include <string>

#include "Classes/services/QXGameCenter.h"
#include "engine/core/Events.h"
#include "hosts/common/JsonText.h"

// The page side, in web_host.js.
extern "C" {
int brinefall_services_call(const char* method, int score, const char* idsJson);
void brinefall_services_deliver();
}

namespace brinefall {

namespace {

// The identifiers as a JSON array, or null for an empty list (the host gets no array then).
std::string idsJson(const std::vector<const char*>* ids) {
    if (!ids || ids->empty()) return "null";
    std::string json = "[";
    for (const char* id : *ids) {
        if (json.size() > 1) json += ',';
        json += jsonString(id ? id : "");
    }
    return json + "]";
}

}  // namespace

bool WebServices::call(const QX::ServicesCall& call) {
    return brinefall_services_call(call.method, call.score, idsJson(call.ids).c_str()) != 0;
}

void WebServices::deliverCallbacks() { brinefall_services_deliver(); }

}  // namespace brinefall

// The two callbacks, as the host class's natives deliver them on the phone.
extern "C" {

EMSCRIPTEN_KEEPALIVE void brinefall_web_achievement_popup(const char* id) {
    engine::emitEvent("host_callback", {engine::textField("method", "doAchievementPopup"),
                                        engine::textField("id", id)});
    QX::GameCenter::shared();
    QX::GameCenter::deliverAchievementPopup(id);
}

EMSCRIPTEN_KEEPALIVE void brinefall_web_rate_done() {
    engine::emitEvent("host_callback", {engine::textField("method", "doneRateAction")});
    QX::GameCenter::shared();
    QX::GameCenter::doneRateAction();
}

}  // extern "C"
