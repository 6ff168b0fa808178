// quillmere_loadtest URL[,URL...] --players N --seconds S: players of the back-end server, each
// logging in and then, every 3 s, publishing its six heroes and joining its group,
// fetching another party, spending or being granted gems and submitting an arena wave with
// the boards' reads. Ends with the lines "N calls/s", "p99 X ms" and "E errors"; exits 1
// when no call was made or any failed. Several URLs share the players out, as a load
// balancer would. Only for servers on this machine (loopback). `--health URL` only asks
// whether a server is up.
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "LoadTest.h"

namespace {

std::optional<int> number(const char* text, int least, int most) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < least || value > most) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: quillmere_loadtest URL[,URL...] --players N --seconds S\n";
    if (argc < 2) {
        std::cerr << usage;
        return 2;
    }
    if (std::string(argv[1]) == "--health" && argc == 3) {
        if (LoadTest::refuseTarget(argv[2])) return 2;
        httplib::Client client(argv[2]);
        auto answer = client.Get("/health");
        return answer && answer->status == 200 ? 0 : 1;
    }
    LoadTest::Settings settings;
    std::stringstream list(argv[1]);
    for (std::string url; std::getline(list, url, ',');) settings.urls.push_back(url);
    for (int i = 2; i < argc; i += 2) {
        std::string flag = argv[i];
        std::optional<int> value = i + 1 < argc ? number(argv[i + 1], 1, 100'000) : std::nullopt;
        if ((flag != "--players" && flag != "--seconds") || !value) {
            std::cerr << "quillmere_loadtest: " << flag << " is unknown or needs a whole number 1 to 100000\n"
                      << usage;
            return 2;
        }
        (flag == "--players" ? settings.players : settings.seconds) = *value;
    }
    for (const auto& url : settings.urls)
        if (auto wrong = LoadTest::refuseTarget(url)) {
            std::cerr << "quillmere_loadtest: " << *wrong << "\n";
            return 2;
        }
    if (settings.urls.empty()) {
        std::cerr << usage;
        return 2;
    }
    LoadTest::Figures figures = LoadTest(settings).run();
    std::printf("%d players for %d s: %llu calls, p50 %.1f ms\n", settings.players, settings.seconds,
                static_cast<unsigned long long>(figures.calls), figures.p50Ms);
    std::printf("%.0f calls/s\np99 %.1f ms\n%llu errors\n", figures.callsPerSecond, figures.p99Ms,
                static_cast<unsigned long long>(figures.errors));
    for (const auto& message : figures.errorSamples) std::fprintf(stderr, "error: %s\n", message.c_str());
    return figures.calls > 0 && figures.errors == 0 ? 0 : 1;
}
