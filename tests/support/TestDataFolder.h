#pragma once

#include <string>

// Writes a small, complete set of data files (the main file and the fourteen tables, with
// the thirteen dungeon rows) into folder/json, for tests of the frame that must not depend
// on the shipped content.
void writeTestDataFolder(const std::string& folder);
