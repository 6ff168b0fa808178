#include <iostream>
#include <string>
#include <vector>

#include "app/Launcher.h"

// Entry: everything the program does is the launcher's, so that tests can run it in-process.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return Launcher::run(args, argv[0], std::cout, std::cerr);
}
