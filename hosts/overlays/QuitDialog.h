#pragma once

#include <functional>

#include "hosts/overlays/ModalOverlay.h"

namespace brinefall {

// "Quit Brinefall?" over the main menu, with stay (where the focus starts, and what Back
// presses) and quit, which runs `quit`.
class QuitDialog : public ModalOverlay {
public:
    static QuitDialog* create(std::function<void()> quit);
    using ModalOverlay::init;
    bool init(std::function<void()> quit);
};

}  // namespace brinefall
