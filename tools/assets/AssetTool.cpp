// The asset tool: turns the text sources of data/ into the game's atlas, fonts and sounds.
//   assettool art DATA_DIR OUT_DIR NAMES_FILE      pictures and fonts -> atlas.png/xml, bg*.png, fonts/*.fnt
//   assettool sound DATA_DIR OUT_DIR NAMES_FILE    sound recipes -> sound/<name>.wav
//   assettool manifest OUT_DIR NAMES_FILE...       -> OUT_DIR/manifest.json
//   assettool contact OUT_DIR SHEET.png [PREFIX,...|@fonts|@rooms=WALL/FLOOR[/MONSTER],...] [ZOOM]
//                                                 a labelled review sheet of the built atlas
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

#include "ArtLibrary.h"
#include "ArtParser.h"
#include "AtlasPacker.h"
#include "BuiltAtlas.h"
#include "ContactSheet.h"
#include "FontBuilder.h"
#include "RoomPreview.h"
#include "SoundParser.h"
#include "SourceError.h"
#include "SourceReader.h"
#include "Synth.h"
#include "WavWriter.h"

using namespace assettool;

namespace fs = std::filesystem;

namespace {

// Searches subdirectories too and expects the extension with its dot. A missing directory counts
// as having no sources and is not an error.
std::vector<std::string> sourcesUnder(const fs::path& dir, const std::string& extension) {
    std::vector<std::string> paths;
    if (!fs::exists(dir)) return paths;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            paths.push_back(entry.path().string());
    // Directory iteration has no fixed order. Sorting makes parsing, and so which definitions come
    // first, the same on every run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Replaces the file with one 'kind name' line per entry, the form that manifest reads back. A file
// that could not be opened is noticed by the check after the loop, because writing to a failed
// stream leaves it failed.
void writeNames(const std::string& path, const std::string& kind, const std::vector<std::string>& names) {
    std::ofstream out(path);
    for (const auto& name : names) out << kind << ' ' << name << '\n';
    if (!out) throw std::runtime_error("cannot write " + path);
}

// The order matters: all parsing and font building must be done before packing, since both fill
// the library that the packer reads.
int art(const fs::path& data, const fs::path& out, const std::string& namesFile) {
    ArtLibrary library;
    ArtParser parser(library);
    const fs::path artDir = data / "art";
    const std::string palette = (artDir / "palette.art").string();
    // Parsed ahead of the sorted list so that its definitions are there for files whose paths sort
    // before it. The loop then skips it; a second reading would define its names again. Both paths
    // are built from artDir, so comparing them as strings works.
    parser.parseFile(palette);
    for (const auto& path : sourcesUnder(artDir, ".art"))
        if (path != palette) parser.parseFile(path);
    FontBuilder fonts(library);
    fonts.build((data / "fonts").string());

    fs::create_directories(out);
    AtlasPacker packer;
    packer.pack(library);
    if (!packer.write(out.string())) throw std::runtime_error("cannot write the atlas into " + out.string());
    if (!fonts.writeDescriptors(out.string())) throw std::runtime_error("cannot write the font descriptors");
    std::vector<std::string> textures;
    // Every picture is listed as a texture, packed or not, but only separate ones get a PNG of
    // their own here.
    for (const Picture& p : library.pictures()) {
        textures.push_back(p.name);
        if (p.separate && !p.image.savePng((out / (p.name + ".png")).string()))
            throw std::runtime_error("cannot write " + p.name + ".png");
    }
    std::sort(textures.begin(), textures.end());
    std::vector<std::string> lines;
    for (const auto& t : textures) lines.push_back(t);
    writeNames(namesFile, "texture", lines);
    // Must follow writeNames, which truncates the file; appending keeps the texture lines and adds
    // the fonts after them.
    std::ofstream more(namesFile, std::ios::app);
    for (const auto& f : fonts.fontNames()) more << "font " << f << '\n';
    std::cout << "atlas: " << packer.placed().size() << " pictures on " << packer.sheet().width << " x "
              << packer.sheet().height << ", " << fonts.fontNames().size() << " fonts\n";
    return 0;
}

// Parses all recipes first, then renders and writes them on several threads. The parser owns the
// book that the jobs refer to, so it has to live until the threads are joined.
int sound(const fs::path& data, const fs::path& out, const std::string& namesFile) {
    SoundParser parser;
    for (const auto& path : sourcesUnder(data / "sound", ".txt")) parser.parseFile(path);
    const SoundBook& book = parser.book();
    fs::create_directories(out / "sound");
    struct Job {
        std::string name;
        std::function<std::vector<float>()> render;
    };
    std::vector<Job> jobs;
    // The jobs hold references to the book's entries, not copies, so the book must not change
    // while they wait. Rendering happens on the worker that picks the job, not here.
    for (const auto& t : book.tracks) jobs.push_back({t.name, [&t] { return Synth::track(t); }});
    for (const auto& a : book.ambiences) jobs.push_back({a.name, [&a] { return Synth::ambience(a); }});
    for (const auto& e : book.effects) jobs.push_back({e.name, [&e] { return Synth::effect(e); }});
    // Shared by all workers: each increment hands out a different index, so no sound is rendered
    // twice. With 3 jobs the indexes 0, 1 and 2 are worked on, and a worker that draws 3 or more
    // stops.
    std::atomic<size_t> next{0};
    // A failed write only sets this flag and the remaining jobs still run; the error is raised
    // after the join, on the main thread.
    std::atomic<bool> failed{false};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!WavWriter::write((out / "sound" / (jobs[i].name + ".wav")).string(), jobs[i].render()))
                failed = true;
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0 when the number is unknown, which becomes 1 thread; 64 is
    // cut to 16.
    const unsigned count = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < count; ++i) threads.emplace_back(worker);
    // Must come before failed is read and before the jobs and counters that the workers use go out
    // of scope.
    for (auto& t : threads) t.join();
    if (failed) throw std::runtime_error("cannot write the sounds into " + (out / "sound").string());
    writeNames(namesFile, "sound", book.names());
    std::cout << "sound: " << jobs.size() << " sounds\n";
    return 0;
}

// Puts a backslash before quotes and backslashes and copies other characters unchanged. An empty
// list becomes [] on one line; otherwise each name gets its own line, with the comma written
// before every name but the first.
std::string jsonList(const std::vector<std::string>& names) {
    std::string out = "[";
    for (size_t i = 0; i < names.size(); ++i) {
        out += (i ? ",\n    \"" : "\n    \"");
        for (char c : names[i]) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out + (names.empty() ? "]" : "\n  ]");
}

// Merges the names files in the order given, keeping the order of names within each kind and any
// repeats.
int manifest(const fs::path& out, const std::vector<std::string>& namesFiles) {
    std::map<std::string, std::vector<std::string>> byKind;
    for (const auto& file : namesFiles) {
        std::ifstream in(file);
        if (!in) throw std::runtime_error("cannot read " + file);
        // The kind ends at the first blank and the name is the rest of the line, so a name may
        // contain spaces.
        std::string kind, name;
        while (in >> kind && std::getline(in >> std::ws, name)) byKind[kind].push_back(name);
    }
    std::ofstream json(out / "manifest.json");
    // Indexing the map creates an empty list for a kind that did not occur, so all three keys are
    // present in the output. Other kinds are read but not written.
    json << "{\n  \"textures\": " << jsonList(byKind["texture"])
         << ",\n  \"fonts\": " << jsonList(byKind["font"]) << ",\n  \"sounds\": " << jsonList(byKind["sound"])
         << "\n}\n";
    if (!json) throw std::runtime_error("cannot write the manifest");
    return 0;
}

int contact(const fs::path& out, const std::string& sheetPath, const std::string& prefix, int zoom) {
    const BuiltAtlas atlas(out.string());
    // Has to come before the division below, which a zoom of 0 would break.
    zoom = std::clamp(zoom, 1, 8);
    const bool fonts = prefix.empty() || prefix == "@fonts";
    Image sheet;
    // rfind with position 0 tests whether the text starts with '@rooms=', and 7 is the length of
    // that mark. Otherwise the sheet is laid out at 1280 / zoom and then enlarged: zoom 3 gives
    // 426, which scales to 1278.
    if (prefix.rfind("@rooms=", 0) == 0)
        sheet = RoomPreview::render(atlas, SourceReader::split(prefix.substr(7), ',')).scaled(zoom);
    else
        sheet = ContactSheet::render(atlas, prefix, fonts, 1280 / zoom).scaled(zoom);
    if (!sheet.savePng(sheetPath)) throw std::runtime_error("cannot write " + sheetPath);
    std::cout << "contact sheet: " << sheetPath << " (" << sheet.width << " x " << sheet.height << ")\n";
    return 0;
}

// Returns 2, so a caller can tell a wrong command line from a failed build, which returns 1.
int usage() {
    std::cerr << "usage: assettool art|sound DATA_DIR OUT_DIR NAMES_FILE\n"
                 "       assettool manifest OUT_DIR NAMES_FILE...\n"
                 "       assettool contact OUT_DIR SHEET.png "
                 "[PREFIX,...|@fonts|@rooms=WALL/FLOOR[/MONSTER],...] [ZOOM]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // A known command with the wrong number of arguments matches none of these tests and ends
        // at the usage text.
        if (args.size() == 4 && args[0] == "art") return art(args[1], args[2], args[3]);
        if (args.size() == 4 && args[0] == "sound") return sound(args[1], args[2], args[3]);
        if (args.size() >= 3 && args[0] == "manifest")
            return manifest(args[1], {args.begin() + 2, args.end()});
        // The prefix defaults to empty and the zoom to 1. A zoom that is not a number makes stoi
        // throw, which the handler below reports.
        if (args.size() >= 3 && args.size() <= 5 && args[0] == "contact")
            return contact(args[1], args[2], args.size() > 3 ? args[3] : "",
                           args.size() > 4 ? std::stoi(args[4]) : 1);
    } catch (const SourceError& e) {
        // Errors in the sources are printed with 'error:' and other failures with the tool's name;
        // both return 1.
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "assettool: " << e.what() << '\n';
        return 1;
    }
    return usage();
}
