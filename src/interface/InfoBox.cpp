#include "interface/InfoBox.h"

void InfoBox::hide(int delay) {
    if (!visible || closeCountdown > 0) return;
    closeCountdown = delay;
    if (delay <= 0) visible = false;
}

void InfoBox::update() {
    if (closeCountdown > 0 && --closeCountdown == 0) visible = false;
}
