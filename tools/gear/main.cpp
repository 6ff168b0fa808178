// Writes the regular rows of the items table from a readable recipe (tools/gear/recipe.json):
// one piece of each gear part in each rarity for every generated dungeon's pool, and each
// dungeon's potions, with the pictures that go with them. Hand-made rows of the table are
// kept; a generated row replaces the row of the same id or is appended. Run by hand (target
// `gear_rows`); the output is committed.
//
//   gear_rows RECIPE ITEMS_JSON ART_FILE

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using Row = nlohmann::ordered_json;

namespace {

// The position here is the grade number used throughout. It also indexes the per-grade arrays of
// the recipe, so a change of order would shift names, weapons and values together.
const char* const GRADES[] = {"common", "uncommon", "epic", "legendary"};

// A whole value is written as a whole number, anything else rounded to thousandths.
Row number(double value) {
    // The tolerance absorbs floating-point residue. Returning an integer matters because a double
    // 3.0 would be dumped as "3.0" rather than "3".
    double whole = std::round(value);
    if (std::abs(value - whole) < 1e-9) return static_cast<long long>(whole);
    return std::round(value * 1000) / 1000;
}

// Fills {metal}, {cloth}, {gem}, {accent} and {bullet} of a recipe text.
std::string fillWords(std::string text, const Row& dungeon, const std::string& accent) {
    // All four dungeon words are read on each call, even if the text uses none of them, so every
    // dungeon must define them.
    const std::map<std::string, std::string> words{{"{metal}", dungeon["metal"]},
                                                   {"{cloth}", dungeon["cloth"]},
                                                   {"{gem}", dungeon["gem"]},
                                                   {"{bullet}", dungeon["bullet"]},
                                                   {"{accent}", accent}};
    // The map visits its keys in alphabetical order, so an accent may itself contain {metal} and
    // still be filled, while an {accent} inside a metal would stay as it is.
    for (const auto& [key, value] : words)
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key))
            text.replace(at, key.size(), value);
    return text;
}

// A part may give one number for all grades or an array with one per grade. A missing key counts
// as 0, which armour takes as "leave the field out".
double graded(const Row& part, const char* key, int grade) {
    if (!part.contains(key)) return 0;
    return part[key].is_array() ? part[key][grade].get<double>() : part[key].get<double>();
}

// Turns the recipe into item rows and matching art lines, which the caller collects from rows and
// art after run. It holds only a reference, so the recipe must outlive it. Calling run twice would
// append everything twice.
class Writer {
public:
    explicit Writer(const Row& recipe) : recipe(recipe) {}

    void run() {
        for (const Row& dungeon : recipe["dungeons"]) {
            // Within a dungeon the rows go grade by grade, the weapon before the armour, and the
            // potions come last. Rows with new ids reach the table in this order.
            for (int grade = 0; grade < 4; ++grade) {
                weapon(dungeon, grade);
                for (const auto& [type, part] : recipe["armour"].items()) armour(dungeon, type, part, grade);
            }
            for (const Row& potion : recipe["potions"]) consumable(dungeon, potion);
        }
    }

    std::vector<Row> rows;
    std::ostringstream art;

private:
    const Row& rarity(int grade) const { return recipe["rarities"][GRADES[grade]]; }

    Row base(const std::string& id, const std::string& name, const std::string& type, const Row& dungeon,
             int grade, double price) {
        // The row type keeps insertion order, so these shared fields come first in the written
        // line and the callers' additions follow.
        Row row;
        row["id"] = id;
        row["name"] = name;
        row["type"] = type;
        row["dungeon"] = dungeon["id"];
        row["rarity"] = GRADES[grade];
        row["price"] = number(std::round(price));
        return row;
    }

    // Both icon and worn are pairs: the first text is written as it is, the second after its words
    // are filled in. A null worn means the item has an icon only. The worn picture's name contains
    // a space, so it is quoted.
    void picture(const std::string& type, const std::string& id, const Row& icon, const Row* worn,
                 const Row& dungeon, int grade) {
        std::string accent = rarity(grade)["accent"];
        art << "make items/" << type << "/" << id << " " << icon[0].get<std::string>() << " "
            << fillWords(icon[1], dungeon, accent) << " canvas=32,32 outline\n";
        if (worn)
            art << "make \"items/" << type << "/" << id << " (2)\" " << (*worn)[0].get<std::string>() << " "
                << fillWords((*worn)[1], dungeon, accent) << " outline\n";
    }

    void weapon(const Row& dungeon, int grade) {
        std::string kind = dungeon["weapons"][grade];
        const Row& w = recipe["weapons"][kind];
        // Rarity and dungeon tier multiply into one factor for the damage: a rarity stat of 1.5 in
        // a tier 2 dungeon turns base damage 10 into 30. Speed and the other bonuses below depend
        // on the grade alone.
        double stat = rarity(grade)["stat"].get<double>() * dungeon["tier"].get<double>();
        std::string id = "weapon_" + dungeon["id"].get<std::string>() + "_" + GRADES[grade];
        std::string name =
            dungeon["words"][grade].get<std::string>() + " " + w["nouns"][grade].get<std::string>();
        Row row = base(id, name, "weapon", dungeon, grade,
                       40 * dungeon["tier"].get<double>() * rarity(grade)["price"].get<double>());
        bool two = w.value("twoHanded", false);
        const char* lines[] = {"Plain but honest.", "Well made and well balanced.",
                               "A fine weapon that hums with power.", "A weapon of legend."};
        row["description"] = std::string(two ? "Two Handed. " : "") + lines[grade] + " Found in " +
                             dungeon["place"].get<std::string>() + ".";
        row["attackDamage"] = number(std::round(w["damage"].get<double>() * stat));
        // Each grade adds a fifth of the base speed, so 1.5 stays 1.5 for common and becomes 2.4
        // for legendary.
        row["attackSpeed"] = number(w["speed"].get<double>() * (1 + 0.2 * grade));
        if (w.contains("critChance")) row["critChance"] = number(w["critChance"].get<double>() + grade);
        if (w.contains("lifeSteal"))
            row["lifeSteal"] = number(w["lifeSteal"].get<double>() + (grade >= 2 ? 1 : 0));
        if (w.contains("knockback")) row["knockback"] = w["knockback"];
        if (two) row["twoHanded"] = true;
        // A range in the recipe marks a weapon that shoots, which then also needs a bullet.
        // Legendary ones reach one further. The bullet text is filled with an empty accent, so
        // {accent} would simply vanish from it.
        if (w.contains("range")) {
            row["range"] = w["range"].get<int>() + (grade == 3 ? 1 : 0);
            row["bullet"] = fillWords(w["bullet"], dungeon, "");
            row["bulletPattern"] = recipe["patterns"][grade];
        }
        rows.push_back(row);
        picture("weapon", id, w["icon"], &w["worn"], dungeon, grade);
    }

    void armour(const Row& dungeon, const std::string& type, const Row& part, int grade) {
        double stat = rarity(grade)["stat"].get<double>() * dungeon["tier"].get<double>();
        std::string id = type + "_" + dungeon["id"].get<std::string>() + "_" + GRADES[grade];
        std::string name =
            dungeon["words"][grade].get<std::string>() + " " + part["nouns"][grade].get<std::string>();
        Row row = base(id, name, type, dungeon, grade,
                       30 * dungeon["tier"].get<double>() * rarity(grade)["price"].get<double>());
        row["description"] = part["lines"][grade].get<std::string>() + " Found in " +
                             dungeon["place"].get<std::string>() + ".";
        if (part.contains("health")) row["health"] = number(std::round(part["health"].get<double>() * stat));
        if (part.contains("damage"))
            row["attackDamage"] = number(std::round(part["damage"].get<double>() * stat));
        // Unlike health and damage, these values are taken as given, without the stat factor, so
        // the recipe has to hold the final number for each grade.
        for (const char* key :
             {"critChance", "critDamage", "lifeSteal", "knockback", "moveSpeed", "attackSpeed"}) {
            double value = graded(part, key, grade);
            if (value != 0) row[key] = number(value);
        }
        // An empty text in the ai array means that this grade has none.
        if (part.contains("ai") && !part["ai"][grade].get<std::string>().empty())
            row["ai"] = part["ai"][grade];
        rows.push_back(row);
        // Armour has two looks: entry 0 of icon and worn serves common and uncommon, entry 1 epic
        // and legendary. The accent still differs by rarity.
        int look = grade < 2 ? 0 : 1;
        picture(type, id, part["icon"][look], part.contains("worn") ? &part["worn"][look] : nullptr, dungeon,
                grade);
    }

    void consumable(const Row& dungeon, const Row& potion) {
        // The first dungeon's potions keep the plain recipe id, and the others append their
        // dungeon: "heal" there, "heal_crypt" for a dungeon "crypt". Reordering the dungeons
        // therefore changes potion ids.
        bool first = dungeon["id"] == recipe["dungeons"][0]["id"];
        std::string id =
            potion["id"].get<std::string>() + (first ? "" : "_" + dungeon["id"].get<std::string>());
        // Turns the rarity name back into a grade number, which base and picture expect: "epic"
        // gives 2.
        int grade = 0;
        while (GRADES[grade] != potion["rarity"].get<std::string>()) ++grade;
        Row row = base(id, potion["name"], "consumable", dungeon, grade, potion["price"].get<double>());
        row["description"] = potion["description"];
        row["effect"] = potion["effect"];
        if (potion.contains("effects")) row["effects"] = potion["effects"];
        rows.push_back(row);
        picture("consumable", id, potion["shape"], nullptr, dungeon, grade);
    }

    const Row& recipe;
};

// One value on one line, spaced the way the data files are written.
std::string line(const Row& value) {
    // Recursion handles nested values, and the separator is added only once text is non-empty, so
    // empty containers come out as {} and []. Keys go through dump to be quoted and escaped.
    std::string text;
    if (value.is_object()) {
        for (const auto& [key, item] : value.items())
            text += (text.empty() ? "" : ", ") + Row(key).dump() + ": " + line(item);
        return "{" + text + "}";
    }
    if (value.is_array()) {
        for (const Row& item : value) text += (text.empty() ? "" : ", ") + line(item);
        return "[" + text + "]";
    }
    return value.dump();
}

Row readJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Row::parse(in);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: gear_rows RECIPE ITEMS_JSON ART_FILE\n";
        return 2;
    }
    try {
        // Everything is read and generated before any output is opened, because opening argv[2]
        // for writing empties the table just read. An exception up to that point leaves both files
        // untouched.
        Row recipe = readJson(argv[1]);
        Row items = readJson(argv[2]);
        Writer writer(recipe);
        writer.run();

        // Maps each id to its place in the table. A matching row is replaced whole at that place,
        // so fields added by hand to a generated row are lost, while rows with other ids are not
        // touched.
        std::map<std::string, std::size_t> at;
        for (std::size_t i = 0; i < items.size(); ++i) at[items[i]["id"].get<std::string>()] = i;
        for (Row& row : writer.rows) {
            auto found = at.find(row["id"].get<std::string>());
            if (found != at.end())
                items[found->second] = row;
            else
                items.push_back(row);
        }
        std::ofstream out(argv[2]);
        out << "[\n";
        for (std::size_t i = 0; i < items.size(); ++i)
            out << "  " << line(items[i]) << (i + 1 < items.size() ? ",\n" : "\n");
        out << "]\n";

        // The art file is rewritten completely, with nothing merged from its previous content.
        std::ofstream art(argv[3]);
        art << "# Written by tools/gear from tools/gear/recipe.json; edit the recipe, not this file.\n"
            << "# The regular gear and potions of every generated dungeon (shapes in items.art).\n"
            << writer.art.str();
        std::cout << writer.rows.size() << " rows written\n";
    } catch (const std::exception& error) {
        std::cerr << "gear_rows: " << error.what() << "\n";
        return 1;
    }
}
