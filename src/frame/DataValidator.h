#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

class Embed;
class JsonHelper;

// Checks the loaded data as a whole and lists every problem it finds at once: table
// shapes, the dungeon numbering, every id one table names in another, and the texts that
// travel in the cloud record (which the word table must give back unchanged). Run by the
// data test and, in debug builds, at start-up. Tables added later get their checks here.
class DataValidator {
public:
    explicit DataValidator(const Embed& embed);

    // Every problem found; empty when the data is sound.
    std::vector<std::string> run();

    // Tries to parse every data file under a folder and lists those that do not parse.
    static std::vector<std::string> parseProblems(const std::string& dataFolder);

private:
    void checkShapes();
    void checkDungeons();
    void checkHeroesAndSkills();
    void checkQuestsAndMessages();
    void checkWeeklyEvent();
    void checkTiles();
    void checkMonsters();
    void checkItems();
    void checkPatterns();
    void checkGameData();
    void checkCloudTexts();

    void checkUnique(const JsonHelper& table, std::string_view tableName, const char* key);
    // Reports `value` of the field unless `table` has a row whose `key` equals it.
    void expectRow(const JsonHelper& table, std::string_view tableName, const char* key,
                   const nlohmann::json& value, const std::string& where);
    void expectEffectType(const nlohmann::json& entries, const std::string& where);
    void expectSurvives(const nlohmann::json& value, const std::string& where);
    void problem(std::string text);

    const Embed& embed;
    std::vector<std::string> problems;
};

// The problems of the loaded data (see DataValidator); empty when it is sound.
std::vector<std::string> validateData(const Embed& embed);
