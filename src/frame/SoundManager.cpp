/*
 * Keeps the state of music, ambience and effects in plain fields that the per-frame `update` moves
 * along. `play` picks a track and sets the phase, and `update` eases the volume from there. The
 * music and sound settings are read on each request, so a toggle takes effect at the next call.
 */
#include "frame/SoundManager.h"

#include "frame/Director.h"
#include "frame/Game.h"
#include "frame/Settings.h"

SoundManager::SoundManager(Game* game) : game(game) {
    playFix();
}

void SoundManager::play(const std::string& track, bool fadeIn, bool force) {
    if (game->director && game->director->state != Director::STATE_PAUSE) {
        if (track.find("game") != std::string::npos) playAmbient("in");
        if (track.find("overworld") != std::string::npos) playAmbient("out");
    }
    // A repeated request for the current track is dropped here unless forced; the ambience above
    // has been chosen by then.
    if (!game->settings->musicEnabled || (track == lastTrack && !force)) return;
    if (track != lastTrack) stop();
    lastTrack = track;
    state = "play";
    musicVolume = fadeIn ? 0 : 1;
}

void SoundManager::stop(bool fade) {
    if (!fade) {
        musicVolume = 0;
        ambientPlaying = false;
    }
    state = "stop";
}

void SoundManager::resume() {
    if (lastTrack.empty()) return;
    // `play` takes a reference, so the name is copied before `lastTrack` is cleared.
    std::string track = lastTrack;
    lastTrack.clear();
    play(track, false, true);
}

void SoundManager::playAmbient(const std::string& name) {
    if (!game->settings->musicEnabled && !game->settings->soundEnabled) return;
    stopAmbient();
    lastAmbient = name;
    ambientPlaying = true;
}

void SoundManager::stopAmbient() {
    ambientPlaying = false;
}

void SoundManager::sfx(const std::string& name, double volume) {
    (void)volume;
    if (!game->settings->soundEnabled) return;
    if (name == "hit") {
        // Hits fewer than 4 updates apart are dropped: after one at update 10, the next passes at
        // 14.
        if (lastHitCD < 4) return;
        lastHitCD = 0;
    }
}

void SoundManager::update() {
    ++tick;
    ++lastHitCD;
    if (!game->settings->musicEnabled) {
        state = "stop";
        return;
    }
    if (state == "play") {
        // A tenth of the remaining gap per update: 0, 0.1, 0.19, 0.271.
        musicVolume += (1 - musicVolume) * 0.1;
    } else if (tick % 4 == 0 && musicVolume > 0) {
        musicVolume -= 0.0001;
    }
}
