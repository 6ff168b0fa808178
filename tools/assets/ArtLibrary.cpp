/*
 * Stores pictures in the order they are added and finds them by name through an index of
 * positions, refusing duplicate names and empty pictures.
 */
#include "ArtLibrary.h"

#include "SourceError.h"

namespace assettool {

void ArtLibrary::add(Picture picture) {
    const auto it = byName.find(picture.name);
    if (it != byName.end()) {
        const Picture& first = all[it->second];
        throw SourceError(picture.file, picture.line,
                          "duplicate picture name '" + picture.name + "' (first made at " + first.file + ":" +
                              std::to_string(first.line) + ")");
    }
    if (picture.image.width <= 0 || picture.image.height <= 0)
        throw SourceError(picture.file, picture.line, "picture '" + picture.name + "' is empty");
    // The size before push_back is the new picture's position, and the name must be read before
    // the picture is moved.
    byName[picture.name] = all.size();
    all.push_back(std::move(picture));
}

const Picture* ArtLibrary::find(const std::string& name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : &all[it->second];
}

}  // namespace assettool
