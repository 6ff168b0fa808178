/*
 * Turns track, ambience and effect names into sounds on the platform's device and keeps the
 * channel and timer numbers needed to stop them again. Music and ambience repeat through one-shot
 * timers whose callbacks start the sound anew, while update moves the music volume a little each
 * frame according to state. A channel or timer number is replaced only after the old one is
 * stopped or cancelled or its timer has fired, so that no sound or callback is left without an
 * owner.
 */
#include "app/SoundManager.h"

#include <climits>
#include <map>

#include "app/Director.h"
#include "app/Game.h"
#include "base/Random.h"
#include "base/Settings.h"
#include "platform/Platform.h"
#include "platform/sound/SoundDevice.h"

namespace {

const std::map<std::string, SoundManager::Track>& trackTable() {
    static const std::map<std::string, SoundManager::Track> table = [] {
        std::map<std::string, SoundManager::Track> tracks = {
            {"title", {"title", 0}}, {"overworld", {"overworld", 0}}, {"boss1", {"boss1", 0}}};
        // A dungeon's two tracks: "game<dungeon number + 1>_<part>".
        const std::pair<int, std::pair<const char*, double>> dungeons[] = {
            {1, {"sandy", 0}},  {2, {"goblin", 0}},   {3, {"kings", 0}},   {4, {"underworld", 0}},
            {5, {"dead", 0}},   {6, {"hell", 0}},     {9, {"heaven", 10}}, {11, {"jungle", 10}},
            {12, {"mech", 10}}, {13, {"glacial", 10}}};
        // Fills in two entries per dungeon: {9, {"heaven", 10}} gives "game9_1" with the sound
        // heaven1 and "game9_2" with heaven2, both with an offset of 10 ms.
        for (const auto& [number, music] : dungeons) {
            for (int part = 1; part <= 2; ++part) {
                tracks["game" + std::to_string(number) + "_" + std::to_string(part)] = {
                    music.first + std::to_string(part), music.second};
            }
        }
        // The Sanctuary plays the title music.
        tracks["game7_1"] = {"title", 0};
        tracks["game7_2"] = {"title", 0};
        return tracks;
    }();
    return table;
}

// How many numbered variants an effect name has ("hit" -> hit1..hit8).
int variantCount(const std::string& name) {
    if (name == "hit") return 8;
    if (name == "die") return 3;
    if (name == "heal") return 2;
    return 0;
}

}  // namespace

SoundManager::SoundManager(Game* game) : game(game) {
    playFix();
}

SoundManager::~SoundManager() {
    // The device outlives the game: no timer may call back into a destroyed manager.
    SoundDevice& sound = device();
    sound.cancelTimer(musicTimer);
    sound.cancelTimer(ambientTimer);
    sound.stop(musicCh);
    sound.stop(ambientCh);
    sound.stop(fixCh);
}

std::optional<SoundManager::Track> SoundManager::trackOf(const std::string& track) {
    auto it = trackTable().find(track);
    if (it == trackTable().end()) return std::nullopt;
    return it->second;
}

std::string SoundManager::ambientSound(const std::string& name) {
    if (name == AMBIENT_IN) return "ambientIn";
    if (name == AMBIENT_OUT) return "ambientOut";
    return "";
}

SoundDevice& SoundManager::device() {
    return game->platform.sound();
}

bool SoundManager::paused() const {
    return game->director && game->director->state == Director::STATE_PAUSE;
}

void SoundManager::play(const std::string& track, bool fadeIn, bool force) {
    if (!paused()) {
        // Ambience is asked for before the early return below, so it starts afresh even when the
        // music is off or the track is unchanged.
        if (track.find("game") != std::string::npos) playAmbient(AMBIENT_IN);
        if (track.find("overworld") != std::string::npos) playAmbient(AMBIENT_OUT);
    }
    if (!game->settings->musicEnabled || (track == lastTrack && !force)) return;
    // stop() also sets restarts to 0. A forced replay of the same track skips it, which is how
    // restartTrack keeps its count from one play to the next.
    if (track != lastTrack) stop();
    lastTrack = track;
    state = STATE_PLAY;
    // One track at a time: a forced replay replaces the channel still sounding.
    stopMusicChannel();
    cancelMusicTimer();
    std::optional<Track> music = trackOf(track);
    if (!music) return;
    SoundDevice& sound = device();
    // A fade-in starts at volume 0 and relies on update, which raises the volume while state is
    // STATE_PLAY.
    musicCh = sound.play(music->sound, START_MS, 1, fadeIn ? 0 : 1);
    if (musicCh == SoundDevice::NO_CHANNEL) return;
    // A 60000 ms sound with an offset of 10 sets the timer to 59990 ms. The callback clears
    // musicTimer first, because the timer has fired and its number must not be cancelled later.
    musicTimer = sound.startTimer(sound.lengthMs(music->sound) - music->offsetMs, [this] {
        musicTimer = 0;
        restartTrack();
    });
}

void SoundManager::restartTrack() {
    // The first timer makes restarts 1 and starts the second play; the next makes it 2 and starts
    // the third. stop(true) then cancels the timer that play has just set, so the third play is
    // the last and sinks in volume as it runs.
    ++restarts;
    play(lastTrack, false, true);
    if (restarts > 1) stop(true);
}

void SoundManager::stop(bool fade) {
    restarts = 0;
    cancelMusicTimer();
    if (!fade) {
        stopMusicChannel();
        // The ambience restart timer keeps running: the ambience comes back on its own.
        device().stop(ambientCh);
        ambientCh = SoundDevice::NO_CHANNEL;
    }
    state = STATE_STOP;
}

void SoundManager::resume() {
    if (lastTrack.empty()) return;
    std::string track = lastTrack;
    // With lastTrack empty, play sees a different track and calls stop(), which gives the fresh
    // count; the local copy keeps the name through the clearing.
    lastTrack.clear();
    play(track, false, true);
}

void SoundManager::playAmbient(const std::string& name) {
    if (!game->settings->musicEnabled && !game->settings->soundEnabled) return;
    stopAmbient();
    lastAmbient = name;
    std::string soundName = ambientSound(name);
    if (soundName.empty()) return;
    SoundDevice& sound = device();
    ambientCh = sound.play(soundName, START_MS, 1, 1);
    if (ambientCh == SoundDevice::NO_CHANNEL) return;
    ambientTimer = sound.startTimer(sound.lengthMs(soundName), [this] {
        // The loop consists of playAmbient calling itself through this timer; a firing during a
        // pause starts nothing.
        ambientTimer = 0;
        if (!paused()) playAmbient(lastAmbient);
    });
}

void SoundManager::stopAmbient() {
    SoundDevice& sound = device();
    sound.stop(ambientCh);
    sound.cancelTimer(ambientTimer);
    ambientCh = SoundDevice::NO_CHANNEL;
    ambientTimer = 0;
}

std::string SoundManager::variant(const std::string& name) {
    int count = variantCount(name);
    // Names without variants return before the random draw, so they use up no random number.
    if (count == 0) return name;
    return name + std::to_string(static_cast<int>(game->random->rndInt(1, count)));
}

void SoundManager::sfx(const std::string& name, double volume) {
    if (!game->settings->soundEnabled) return;
    if (name == "hit") {
        // The gap is counted in updates: after a hit sounds, further ones are dropped until update
        // has run four times. With thinHits off, thinnedOut is not called and no random number is
        // drawn.
        if (lastHitCD < HIT_GAP_FRAMES || (thinHits && thinnedOut())) return;
        lastHitCD = 0;
    }
    // No channel for the effect: it is dropped.
    device().play(variant(name), 0, 1, volume);
}

bool SoundManager::thinnedOut() {
    // Right after start the chance reaches 1 (and the counter 0 would divide by zero): the
    // first frames drop their hits.
    double frames = static_cast<double>(hitFrames);
    // Frames 0 to 3 drop every hit (3 x 0.3 = 0.9). At frame 4 the chance to drop is 1 / 1.2,
    // about 83%, and at frame 100 it is 1 / 30, about 3%.
    if (frames * HIT_THINNING <= 1) return true;
    return game->random->random() < 1 / (HIT_THINNING * frames);
}

void SoundManager::playFix() {
    SoundDevice& sound = device();
    // Stopping the old channel first lets playFix be called repeatedly without piling up silent
    // channels.
    sound.stop(fixCh);
    fixCh = sound.play("title", 0, INT_MAX, 0);
}

void SoundManager::stopFix() {
    device().stop(fixCh);
    fixCh = SoundDevice::NO_CHANNEL;
}

void SoundManager::update() {
    ++tick;
    ++lastHitCD;
    ++hitFrames;
    if (!game->settings->musicEnabled) {
        state = STATE_STOP;
        return;
    }
    SoundDevice& sound = device();
    if (!sound.isPlaying(musicCh)) return;
    double volume = sound.volume(musicCh);
    if (state == STATE_PLAY) {
        // Closes a tenth of the remaining gap per frame: from 0 the volume goes to 0.1, 0.19,
        // 0.271 and so on towards 1. The sinking below is far slower, 0.0001 on every fourth tick.
        sound.setVolume(musicCh, volume + (1 - volume) * 0.1);
    } else if (tick % 4 == 0 && volume > 0) {
        sound.setVolume(musicCh, volume - 0.0001);
    }
}

void SoundManager::stopMusicChannel() {
    device().stop(musicCh);
    musicCh = SoundDevice::NO_CHANNEL;
}

void SoundManager::cancelMusicTimer() {
    device().cancelTimer(musicTimer);
    musicTimer = 0;
}
