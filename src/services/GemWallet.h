#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/CallbackQueue.h"

class APIs;
class Game;
struct BackendAnswer;

// The gem balance the back end keeps for the account, changed only through its two scripts:
// a grant for one of the reasons the service accepts and a spend, one at a time. Every
// answer's balance is checked before it is shown. A guest's gems are granted and spent
// locally, answered at the next update. Owned by APIs.
class GemWallet {
public:
    // A gem grant's answer forces the cloud write, and its panel hides this many frames later.
    static constexpr int GRANT_CLOUD_SAVE = 5940;
    static constexpr int GRANT_PANEL_FRAMES = 10;

    // A gem spend waits for its answer; another is refused until it comes.
    bool spendPending = false;

    explicit GemWallet(APIs& apis);

    // Delivers the answers worked out locally; the first thing of the back end's update.
    void update();
    // Gems granted for one of the reasons the back end accepts ("gemPickup",
    // "firstAscension", "crossPromotion", "offerwall"); the answer's balance is shown, the
    // cloud copy written, and `done` hears whether it worked. A guest's grant is local.
    void backendGrantGems(double amount, const std::string& reason = "",
                          std::function<void(bool ok)> done = nullptr);
    // Gems spent: `done(ok)` on the answer, with the shown balance the answer's. One spend at
    // a time: another while one waits is refused (done(false) on the next frame). A guest
    // spends locally, refused when short.
    void backendSpendGems(double amount, std::function<void(bool ok)> done = nullptr);
    // The balance of an inventory read (sent with each cloud read) is shown when sound.
    void balanceLoaded(const BackendAnswer& answer);

private:
    APIs& apis;
    Game& game;
    // Answers worked out locally (a guest's gems), delivered at the next update.
    CallbackQueue answers;
    // The balance of a grant's or a spend's answer; nothing, logged, when it holds none.
    std::optional<double> answeredBalance(const BackendAnswer& answer, const std::string& what);
    void grantAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done);
    void spendAnswered(const BackendAnswer& answer, const std::function<void(bool ok)>& done);
};
