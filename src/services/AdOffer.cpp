#include "services/AdOffer.h"

#include "frame/Director.h"
#include "interface/UI.h"
#include "player/Player.h"
#include "services/OfflineEarn.h"

void AdOffer::rewarded() {
    if (!isDoubleGold) return;
    isDoubleGold = false;
    ui->director->player->offlineEarn->doubleGold();
}
