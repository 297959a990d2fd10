#pragma once

#include "Classes/services/ServicesHost.h"

namespace brinefall {

// The bridge's host in the browser: every host call goes to the page's services host
// (page/services.js), and the callbacks it queued come back between frames.
class WebServices : public QX::ServicesHost {
public:
    bool call(const QX::ServicesCall& call) override;
    // Hands the queued callbacks to the bridge; called before each frame.
    static void deliverCallbacks();
};

}  // namespace brinefall
