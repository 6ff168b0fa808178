#include "platform/storage/Storage.h"

#include "platform/SafeName.h"

bool Storage::isValidName(const std::string& name) {
    return SafeName::isPlain(name);
}
