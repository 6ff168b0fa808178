/*
 * Builds JSON text by walking a value recursively and appending to one string, which avoids
 * joining partial texts at each level. Floating numbers take their own path so that their format
 * is under control here.
 */
#include "base/JsonWriter.h"

#include <cmath>

#include "base/NumberText.h"

using nlohmann::json;

std::string JsonWriter::write(const json& value) {
    std::string out;
    append(out, value);
    return out;
}

std::string JsonWriter::number(double n) {
    return std::isfinite(n) ? NumberText::numberText(n) : "null";
}

void JsonWriter::append(std::string& out, const json& value) {
    switch (value.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, item] : value.items()) {
                if (!first) out += ',';
                first = false;
                // With the replace handler, bytes that are not valid UTF-8 become a replacement
                // character. The default handler would throw and lose the whole record.
                out += json(key).dump(-1, ' ', false, json::error_handler_t::replace);
                out += ':';
                append(out, item);
            }
            out += '}';
            break;
        }
        case json::value_t::array: {
            out += '[';
            for (std::size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                append(out, value[i]);
            }
            out += ']';
            break;
        }
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            // Integers are not passed through double, which would round those beyond 2^53, such as
            // 9007199254740993.
            out += value.dump();
            break;
        case json::value_t::number_float:
            out += number(value.get<double>());
            break;
        default:
            // Texts, truth values and null end up here.
            out += value.dump(-1, ' ', false, json::error_handler_t::replace);
            break;
    }
}
