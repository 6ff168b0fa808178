/*
 * Runs a request inside send() and parks its answer in pending until poll() has counted far enough
 * to deliver it, so a callback runs inside poll() and not inside the call that asked. The database
 * and the service are made together by open() and dropped together by closeStore(); a null service
 * is how the other methods recognise a store that cannot be used. A successful login sets the
 * session that later requests are served under, and changes worth copying are reported to the
 * StoreRecovery.
 */
#include "platform/backend/EmbeddedBackend.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/backend/BackendException.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/SqliteDatabase.h"
#include "platform/clock/Clock.h"
#include "platform/runtime/Log.h"

using nlohmann::json;

EmbeddedBackend::EmbeddedBackend(const std::string& databasePath, const Clock& clock, Log& log)
    : clock(clock), log(log), recovery(databasePath, log) {
    open();
}

void EmbeddedBackend::open() {
    try {
        db = recovery.open();
        // No store could be opened: db and service both stay null, and send() turns that into an
        // error answer for each request.
        if (!db) return;
        db->execute(
            "CREATE TABLE IF NOT EXISTS device (slot INTEGER PRIMARY KEY CHECK (slot = 0), id TEXT NOT "
            "NULL);");
        service = std::make_unique<BackendService>(*db, clock);
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: the embedded service is unavailable: ") + e.what());
        closeStore();
    }
}

void EmbeddedBackend::closeStore() {
    // The service was built on *db, so it goes before the database it works on.
    service.reset();
    db.reset();
}

bool EmbeddedBackend::mattersLittle(const std::string& call) {
    // These calls still write to the store; send() merely leaves out recovery.committed() after
    // them.
    return call == "writePlayerEvent" || call == "updateStatistic";
}

std::string EmbeddedBackend::takeNotice() {
    // The exchange empties the notice, so it is told once. When both sources have one, this one
    // goes first and the recovery's waits for the next call.
    std::string told = std::exchange(notice, std::string());
    return told.empty() ? recovery.takeNotice() : told;
}

std::string EmbeddedBackend::keptDeviceId() {
    if (!db) return std::string();
    try {
        auto query = db->prepare("SELECT id FROM device WHERE slot = 0");
        // No row yet and a failed read both give an empty string; the log tells them apart.
        return query.step() ? query.text(0) : std::string();
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: cannot read the device id: ") + e.what());
        return std::string();
    }
}

bool EmbeddedBackend::keepDeviceId(const std::string& id) {
    if (!db) return false;
    try {
        // The table's CHECK allows slot 0 alone, so a second id replaces the first instead of
        // adding a row.
        db->prepare(
              "INSERT INTO device (slot, id) VALUES (0, ?1) ON CONFLICT (slot) DO UPDATE SET id = "
              "excluded.id")
            .bind(1, id)
            .run();
        recovery.committed(*db);
        return true;
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: cannot keep the device id: ") + e.what());
        return false;
    }
}

// Defined here, where BackendService and SqliteDatabase are complete types, as the unique_ptr
// members need to delete them.
EmbeddedBackend::~EmbeddedBackend() = default;

std::optional<BackendError> EmbeddedBackend::intercept(const std::string&, const std::string&) {
    // Looked at when the request is sent: answers already pending are still delivered after going
    // offline.
    if (offline) return BackendError{ERROR_SERVICE_UNAVAILABLE, "the service is offline"};
    return std::nullopt;
}

int EmbeddedBackend::latencyFor(const std::string&, const std::string&) {
    return latency;
}

AccountStore* EmbeddedBackend::accountStore() {
    return service ? &service->accounts() : nullptr;
}

SocialStore* EmbeddedBackend::socialStore() {
    return service ? &service->social() : nullptr;
}

void EmbeddedBackend::send(const std::string& call, json args, Callback callback, const std::string& script) {
    BackendAnswer answer;
    if (auto injected = intercept(call, script)) {
        answer.error = *injected;
    } else {
        try {
            if (!service) throw BackendException(ERROR_SERVICE_UNAVAILABLE, "the service is unavailable");
            int64_t before = db->totalChanges();
            answer.result = service->serve(call, args, session);
            // The change count tells a request that wrote something from a mere read, which needs
            // no new copy.
            if (db->totalChanges() != before && !mattersLittle(call)) recovery.committed(*db);
            if (BackendService::isLogin(call)) session = answer.result["accountId"].get<std::string>();
            answer.ok = true;
        } catch (const BackendException& e) {
            answer.error = {e.code, e.what()};
        } catch (const std::exception& e) {
            answer.error = {ERROR_INVALID_REQUEST, e.what()};
        }
    }
    int wait = latencyFor(call, script);
    // The request has been carried out by now; a negative wait drops just its answer.
    if (wait < 0) return;
    // With polls at 5, a wait of 0 falls due at poll 6, the next one, and a wait of 2 at poll 8.
    pending.push_back({polls + 1 + static_cast<uint64_t>(wait), posted++,
                       [callback = std::move(callback), answer = std::move(answer)] {
                           if (callback) callback(answer);
                       }});
}

void EmbeddedBackend::poll() {
    ++polls;
    // The answers due now, in the order they fell due; those they ask for wait for later polls.
    std::vector<Pending> due;
    // Due answers leave pending before any callback runs, because a callback may call send(),
    // which adds to pending and could invalidate a loop over it.
    auto split = std::stable_partition(pending.begin(), pending.end(),
                                       [this](const Pending& p) { return p.due > polls; });
    std::move(split, pending.end(), std::back_inserter(due));
    pending.erase(split, pending.end());
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& answer : due) answer.deliver();
}

bool EmbeddedBackend::resetStatistic(const std::string& name) {
    if (!service) return false;
    try {
        service->resetStatistic(name);
        return true;
    } catch (const BackendException& e) {
        log.line(std::string("BACKEND: cannot reset the statistic: ") + e.what());
        return false;
    }
}
