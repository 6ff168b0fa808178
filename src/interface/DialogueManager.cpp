#include "interface/DialogueManager.h"

void DialogueManager::next() {
    if (!inProgress || cooldown > 0) return;
    cooldown = 40;
    if (!hasNext) inProgress = false;
}

void DialogueManager::show(const std::string& label) {
    currentLabelText = label;
}

void DialogueManager::update() {
    if (cooldown > 0) --cooldown;
}
