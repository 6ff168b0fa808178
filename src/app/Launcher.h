#pragma once

#include <ostream>
#include <string>
#include <vector>

class Main;
class HeadlessRunner;
class RunOptions;

// What the executable does, callable in-process: reads the command line, opens the engine (a
// window, or none when headless) before anything else so that a missing display is said first,
// builds the device services, creates the game as the root and runs the windowed loop or the
// headless runner. Every message goes to the given streams; the result is the exit code:
// 0 done, 1 an error ended the run, 2 a flag or script that cannot be used, 3 an expectation
// of the script failed. main holds nothing else; tests run it with their own streams.
class Launcher {
public:
    static constexpr int EXIT_ERROR = 1;

    // `args` without the program's name; `quietLog` keeps the game's log off stderr.
    static int run(const std::vector<std::string>& args, const std::string& program, std::ostream& out,
                   std::ostream& err, bool quietLog = false);
    // Plays the prepared headless run through the same error handling as the windowed loop (an
    // error escaping a handler is reported and the run goes on); says why a run failed.
    static int playHeadless(Main& app, HeadlessRunner& runner, std::ostream& err);
    // Hands the runner the game's state for the script's waits and expectations.
    static void connect(Main& app, HeadlessRunner& runner);
};
