#pragma once

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/DataSchema.h"

class Embed;

// Checks the loaded data as a whole against the data schema (data/schema.json: the kind
// and range of every field, required fields, the ids one table names in another, row
// counts and unique keys) and lists every problem at once, each as
// "<file>: row N: field: what is wrong". Besides the schema it checks what the schema
// cannot say: the weekly rewards and the texts that travel in the cloud record (which the
// word table must give back unchanged). The ids a field may name are indexed once per
// table and field, so the check is linear in the size of the data. Run at start-up
// (`startUpCheck`, which stops the game on any problem), in debug builds by `Game` (which
// logs what it finds), and by the data test over the shipped data.
class DataValidator {
public:
    // Reads the schema; throws std::runtime_error naming the schema file when it is malformed.
    explicit DataValidator(const Embed& embed, const std::string& schemaPath = defaultSchemaPath());

    // Every problem found; empty when the data is sound.
    std::vector<std::string> run();

    // Tries to parse every data file under a folder and lists those that do not parse
    // (syntax, numbers past range, a key given twice in one record).
    static std::vector<std::string> parseProblems(const std::string& dataFolder);
    // The start-up check of the data under a folder: the parse problems when there are
    // any, else every problem `run` finds. Empty when the game may start.
    static std::vector<std::string> check(const std::string& dataFolder,
                                          const std::string& schemaPath = defaultSchemaPath());
    // The start-up gate: writes each problem of `check` on its own line to `out`, then one
    // line saying the game does not start; gives the exit code (0 when the data is sound).
    static int startUpCheck(const std::string& dataFolder, std::ostream& out);
    // The schema shipped with the game.
    static std::string defaultSchemaPath();

private:
    void checkFile(const std::string& name, const nlohmann::json& value);
    void checkCloudTexts();
    // Whether `text` is an entry of a reference: "table.field" or "GameData.Section".
    bool known(const std::string& ref, const std::string& text);
    const std::unordered_set<std::string>& index(const std::string& ref);
    // The named code checks the schema refers to; empty when the value is sound.
    std::string rule(const std::string& name, const nlohmann::json& value);
    std::string reward(const std::string& text);
    void expectSurvives(const nlohmann::json& value, const std::string& file, const std::string& where);
    void problem(const std::string& file, const std::string& where, const std::string& what);

    const Embed& embed;
    DataSchema schema;
    std::unordered_map<std::string, std::unordered_set<std::string>> indexes;
    std::vector<std::string> problems;
};

// The problems of the loaded data (see DataValidator); empty when it is sound.
std::vector<std::string> validateData(const Embed& embed);
