#include "card/LoadInputs.h"

#include "card/CardFailure.h"
#include "card/NumberArgument.h"
#include "console/ReplySource.h"
#include "console/Utf8.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace ballistics {

namespace {

[[noreturn]] void refuse(const LoadInput& input, const std::string& what) {
    throw CardFailure{std::string(input.option) + ": " + what, exitUsage};
}

template <class Owner>
void applyDefaultsOf(Owner& owner) {
    for (const LoadInput& input : loadInputs) {
        std::visit(Overloaded{
                       [](std::monostate) {},
                       [&]<class T>(T Owner::*member) {
                           T& field = owner.*member;
                           if constexpr (std::is_same_v<T, double>)
                               field = std::get<double>(input.defaultValue);
                           else if constexpr (std::is_same_v<T, bool>)
                               field = std::get<bool>(input.defaultValue);
                           else if constexpr (std::is_same_v<T, std::string>)
                               field = std::string(std::get<std::string_view>(input.defaultValue));
                           else if constexpr (std::is_same_v<T, std::vector<double>>)
                               field.clear();
                           else if constexpr (std::is_enum_v<T>)
                               field = static_cast<T>(std::find(input.choices.begin(),
                                                                input.choices.end(),
                                                                std::get<std::string_view>(
                                                                    input.defaultValue)) -
                                                      input.choices.begin());
                           else
                               field = std::nullopt;
                       },
                       [](auto) {},  // a field of the other owner
                   },
                   input.field);
    }
}

double numberOf(const LoadInput& input, std::string_view text) {
    const std::optional<double> value = numberArgument(text);
    if (!value) refuse(input, "not a number: " + typedText(text, replyCapacity));
    return *value;
}

// A list of numbers separated by commas, each one read as strictly as a single number.
std::vector<double> rangesOf(const LoadInput& input, std::string_view text) {
    std::vector<double> values;
    for (;;) {
        const std::size_t comma = text.find(',');
        values.push_back(numberOf(input, text.substr(0, comma)));
        if (comma == std::string_view::npos) return values;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

const LoadInput* inputOfOption(std::string_view option) {
    for (const LoadInput& input : loadInputs)
        if (!input.option.empty() && input.option == option) return &input;
    return nullptr;
}

const LoadInput* inputOfKey(std::string_view key) {
    for (const LoadInput& input : loadInputs)
        if (input.key == key) return &input;
    return nullptr;
}

std::string_view csvUnitOf(Quantity quantity) {
    switch (quantity) {
        case Quantity::rangeYd:
        case Quantity::rangeListYd: return "yd";
        case Quantity::bulletSizeIn:
        case Quantity::sightHeightIn: return "in";
        case Quantity::velocityFps: return "ft/s";
        case Quantity::massGr: return "gr";
        case Quantity::windMph: return "mph";
        case Quantity::angleDeg: return "deg";
        case Quantity::temperatureF: return "F";
        case Quantity::pressureInHg: return "inHg";
        case Quantity::altitudeFt: return "ft";
        default: return "";
    }
}

std::string_view unitWordsOf(Quantity quantity) {
    switch (quantity) {
        case Quantity::rangeYd:
        case Quantity::rangeListYd: return "yards";
        case Quantity::bulletSizeIn:
        case Quantity::sightHeightIn: return "inches";
        case Quantity::velocityFps: return "ft/s";
        case Quantity::massGr: return "grains";
        case Quantity::windMph: return "mph";
        case Quantity::angleDeg: return "degrees";
        case Quantity::temperatureF: return "degrees F";
        case Quantity::pressureInHg: return "inches of mercury";
        case Quantity::altitudeFt: return "feet";
        default: return "";
    }
}

std::string csvHeaderOf(const LoadInput& input) {
    const std::string_view unit = csvUnitOf(input.quantity);
    std::string header(input.column);
    if (!unit.empty()) header += " (" + std::string(unit) + ")";
    return header;
}

std::string defaultTextOf(const LoadInput& input) {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](double value) { return fullPrecision(value); },
                          [](std::string_view text) { return std::string(text); },
                          [](bool flag) { return std::string(flag ? "true" : "false"); },
                      },
                      input.defaultValue);
}

void applyDefaults(Load& load) { applyDefaultsOf(load); }
void applyDefaults(CardSettings& settings) { applyDefaultsOf(settings); }

void setFromText(CardInputs& inputs, const LoadInput& input, std::string_view text) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [&]<class Owner, class T>(T Owner::*member) {
                       T& field = fieldIn(inputs, member);
                       if constexpr (std::is_same_v<T, std::string>) {
                           field = typedText(text, replyCapacity);
                       } else if constexpr (std::is_same_v<T, bool>) {
                           refuse(input, "takes no value");
                       } else if constexpr (std::is_same_v<T, std::vector<double>>) {
                           field = rangesOf(input, text);
                       } else if constexpr (std::is_enum_v<T>) {
                           const auto word =
                               std::find(input.choices.begin(), input.choices.end(), text);
                           if (word == input.choices.end()) {
                               std::string words;
                               for (std::string_view choice : input.choices)
                                   words += (words.empty() ? "" : " or ") + std::string(choice);
                               refuse(input, typedText(text, replyCapacity) + " is not one of " +
                                                 words);
                           }
                           field = static_cast<T>(word - input.choices.begin());
                       } else {
                           field = numberOf(input, text);
                       }
                   },
               },
               input.field);
}

}  // namespace ballistics
