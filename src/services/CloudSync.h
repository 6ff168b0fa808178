#pragma once

#include <string>
#include <vector>

class APIs;
class Game;
struct BackendAnswer;

// The cloud copy of the save on the back end: read with the gem balance by each successful
// login, merged when the read comes during the login, and written with a local save at most
// once in SaveData::CLOUD_SAVE_FRAMES counted frames. No write goes out before this run's
// read was answered, nor for a guest, nor while a newer cloud copy is held. Owned by APIs.
class CloudSync {
public:
    // This run's cloud read was answered; until then no cloud write goes out.
    bool cloudReadDone = false;
    // A login that answered after the game started found a newer cloud copy: this run
    // writes no cloud copy, so that the newer one is not lost.
    bool cloudWritesHeld = false;
    // Cloud writes sent this run.
    int cloudWrites = 0;

    explicit CloudSync(APIs& apis);

    // The keys a cloud read asks for.
    static const std::vector<std::string>& cloudKeys();
    // Writes the cloud copy when more than CLOUD_SAVE_FRAMES counted frames passed since the
    // last one; never before this run's cloud read was answered, nor while writes are held.
    void backendCloudSave();
    // Reads the cloud copy and the gem balance; sent by each successful login.
    void backendCloudLoad();

private:
    APIs& apis;
    Game& game;
    void cloudLoaded(const BackendAnswer& answer);
};
