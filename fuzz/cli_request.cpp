// Properties of beltrix-calc's handling of any bytes, in each of the three ways a request comes
// in. The first byte picks the calculator (its value modulo 3: dslam, port48, port24) and the way
// (its value divided by 3, modulo 3): the words of one request ('6' to '8'), a line of a list
// ('0' to '2'), or a whole command line split at blanks ('3' to '5'); the rest is the line.
//
// Every request gets exactly one answer line in each format; the JSON answer parses, names the
// calculator's values in order, echoes the line, and holds numbers or null; a line that is not a
// request gets an error and no values; and a well-formed request agrees with the engine run
// directly on a newly opened window with the same inputs. A list skips only blank and comment
// lines. A command line is either refused in one line or asks for something sound; every table
// it can name answers every row, each row as its own request would be answered.

#include "calc/conversions.h"
#include "calc/dslam_layout.h"
#include "calc/memory_window.h"
#include "calc/utf8.h"
#include "cli/command_line.h"
#include "fuzz/fuzz_support.h"
#include "tools/replay/json.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix::fuzz {
namespace {

using cli::Answer;
using cli::Answerer;
using cli::CalculatorKind;
using cli::Format;
using cli::Words;

// The JSON answer echoes a line with each ill-formed part of its UTF-8 as U+FFFD, however many
// bytes that part takes. What stays is the line's well-formed characters other than U+FFFD, in
// order, and for a well-formed line, the line itself.
std::string wellFormedPart(std::string_view line) {
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t length = utf8SequenceLength(line, i);
        if (length != 0 && line.substr(i, length) != "\uFFFD") {
            out += line.substr(i, length);
        }
        i += length == 0 ? 1 : length;
    }
    return out;
}

bool isWellFormed(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t length = utf8SequenceLength(line, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

bool echoes(std::string_view echo, std::string_view line) {
    return isWellFormed(line) ? echo == line : wellFormedPart(echo) == wellFormedPart(line);
}

// Cells of one CSV row, as a spreadsheet reads them.
std::size_t csvCells(std::string_view row) {
    std::size_t cells = 1;
    bool quoted = false;
    for (char c : row) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            ++cells;
        }
    }
    return cells;
}

// The fields the request types, and the button it clicks, for a forward request.
struct Forward {
    Button button;
    std::vector<std::pair<Field, std::string_view>> typed;
};

std::optional<Forward> forwardOf(CalculatorKind calculator, const Words& w) {
    if (calculator == CalculatorKind::Dslam) {
        if (w.size() != 2) {
            return std::nullopt;
        }
        return Forward{Button::CalculateFromDslamVlan,
                       {{Field::DslamVlan, w[0]}, {Field::InnerVlan, w[1]}}};
    }
    const bool ports48 = calculator == CalculatorKind::Port48;
    if (w.size() == 1) {
        return Forward{ports48 ? Button::ConvertVlan48 : Button::ConvertVlan24,
                       {{Field::PortVlan, w[0]}}};
    }
    if (w.size() == 2 && cli::sameWord(w[0], "vlan")) {
        return Forward{ports48 ? Button::ConvertVlan48 : Button::ConvertVlan24,
                       {{Field::PortVlan, w[1]}}};
    }
    if (w.size() == 2 && cli::sameWord(w[0], "tag")) {
        return Forward{ports48 ? Button::ConvertTagBlock48 : Button::ConvertTagBlock24,
                       {{Field::PortTagBlock, w[1]}}};
    }
    if ((w.size() == 3 || w.size() == 4) && cli::sameWord(w[0], "slot")) {
        return Forward{ports48 ? Button::ReverseFromSlotAndPort48
                               : Button::ReverseFromSlotAndPort24,
                       {{Field::PortSlot, w[1]}, {Field::PortPort, w.back()}}};
    }
    return std::nullopt;
}

// The value a JSON answer gives for a field text: null for none, else the number the window's
// calculation read from it: the whole text for a typed tag block (the tag block buttons read it
// whole), the leading number for every other field (which for the texts the engine writes is
// the same number).
bool sameValue(const json::Value& value, std::string_view text, bool readWhole) {
    if (text.empty()) {
        return value.is_null();
    }
    const Converted<double> number = readWhole ? strictNumberFromText(text) : numberFromText(text);
    return value.is_number() && number.ok() && value.get<double>() == number.value;
}

void checkLine(CalculatorKind calculator, std::string_view line) {
    auto where = [&] {
        return std::string(cli::calculatorName(calculator)) + " request " + quotedBytes(line);
    };
    Answerer answerer(calculator);
    Words words;
    cli::splitWords(line, words);
    const Answer& answer = answerer.answer(line, words);

    for (Format format : {Format::Text, Format::Csv}) {
        std::string out;
        cli::appendAnswer(answer, calculator, format, out);
        require(!out.empty() && out.back() == '\n' && out.find('\n') == out.size() - 1, [&] {
            return where() + " is answered on other than one line: " + quotedBytes(out);
        });
        if (format == Format::Csv) {
            require(
                csvCells(out.substr(0, out.size() - 1)) == csvCells(cli::csvHeader(calculator)),
                [&] { return where() + " gives a CSV row of another width: " + quotedBytes(out); });
        }
    }

    std::string out;
    cli::appendAnswer(answer, calculator, Format::Json, out);
    require(!out.empty() && out.back() == '\n' && out.find('\n') == out.size() - 1,
            [&] { return where() + " is answered on other than one line: " + quotedBytes(out); });
    const json::ParseResult parsed = json::parse(std::string_view(out).substr(0, out.size() - 1));
    require(parsed.ok() && parsed.value.is_object(), [&] {
        return where() + " gives no JSON object: " + quotedBytes(out) + " (" + parsed.error + ")";
    });
    // The members in order, as key and value.
    std::vector<std::pair<std::string, const json::Value*>> object;
    for (const auto& member : parsed.value.items()) {
        object.emplace_back(member.key(), &member.value());
    }
    const std::vector<std::string_view>& names = cli::valueNamesOf(calculator);
    const bool sites = calculator == cli::CalculatorKind::Dslam; // site and ip follow the values
    require(object.size() == names.size() + (sites ? 6 : 4) && object.front().first == "input" &&
                object[object.size() - 3].first == "notice" &&
                object[object.size() - 2].first == "warning" && object.back().first == "error",
            [&] {
                return where() + " gives other keys than input, its values, notice, warning, error";
            });
    if (sites) {
        const std::size_t at = names.size() + 1;
        require(object[at].first == "site" && object[at + 1].first == "ip" &&
                    (object[at].second->is_string() || object[at].second->is_null()) &&
                    (object[at + 1].second->is_string() || object[at + 1].second->is_null()),
                [&] {
                    return where() + " gives no site and ip, as strings or null, after its values";
                });
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const json::Value& value = *object[i + 1].second;
        require(object[i + 1].first == names[i] && (value.is_null() || value.is_number()), [&] {
            return where() + " gives " + object[i + 1].first + " = " + json::write(value) +
                   " where a number or null named " + std::string(names[i]) + " belongs";
        });
    }
    require(echoes(object.front().second->get_ref<const std::string&>(), line),
            [&] { return where() + " is echoed as " + json::write(*object.front().second); });
    const json::Value& error = *object.back().second;
    const json::Value& notice = *object[object.size() - 3].second;
    const json::Value& warning = *object[object.size() - 2].second;
    require(warning.is_null() ||
                (warning.is_string() && !warning.get_ref<const std::string&>().empty()),
            [&] { return where() + " gives an empty warning"; });
    require(error.is_null() || (error.is_string() && !error.get_ref<const std::string&>().empty()),
            [&] { return where() + " gives an empty error"; });
    if (!error.is_null()) {
        for (std::size_t i = 1; i <= names.size(); ++i) {
            require(object[i].second->is_null(),
                    [&] { return where() + " is refused yet gives " + object[i].first; });
        }
        require(notice.is_null(), [&] { return where() + " is refused yet gives a notice"; });
        require(warning.is_null(), [&] { return where() + " is refused yet gives a warning"; });
    }
    if (answerer.malformed(words)) {
        require(!error.is_null(), [&] { return where() + " is no request, yet is answered"; });
        return;
    }

    // The way back from a slot and port: the inner VLAN answered is the one of that place.
    if (calculator == CalculatorKind::Dslam && words.size() == 5) {
        if (error.is_null()) {
            // The DSLAM VLAN as the window's calculation reads its field: the leading number.
            const Converted<double> leading = numberFromText(words[0]);
            const Converted<std::int16_t> dslam =
                leading.ok() ? integerFromNumber(leading.value)
                             : Converted<std::int16_t>::failed(*leading.failure);
            const Converted<double> slot = strictNumberFromText(words[2]);
            const Converted<double> port = strictNumberFromText(words[4]);
            require(dslam.ok() && slot.ok() && port.ok() && layoutOfDslam(dslam.value), [&] {
                return where() + " is answered though its DSLAM, slot or port cannot be read";
            });
            const std::optional<int> inner =
                innerVlanAt(*layoutOfDslam(dslam.value), static_cast<int>(slot.value),
                            static_cast<int>(port.value));
            require(inner && object[2].second->is_number() &&
                        object[2].second->get<double>() == *inner,
                    [&] { return where() + " answers another inner VLAN than its place's"; });
        }
        return;
    }

    // A forward request: the engine on a newly opened window with the same inputs.
    const std::optional<Forward> forward = forwardOf(calculator, words);
    require(forward.has_value(), [&] { return where() + " is taken as a request of no kind"; });
    MemoryWindow window;
    for (const auto& [field, text] : forward->typed) {
        window.type(field, text);
    }
    const ClickOutcome outcome = window.click(forward->button);
    bool refused = false;
    for (const Event& event : window.events()) {
        refused =
            refused || event.kind == Event::Kind::Failure ||
            (event.kind == Event::Kind::Notice &&
             (event.notice == Notice::UnknownDslamVlan || event.notice == Notice::EnterValidPort ||
              event.notice == Notice::EnterValidPortCapital));
    }
    if (refused) {
        require(!error.is_null(), [&] { return where() + " is answered; the window refuses it"; });
        return;
    }
    if (!error.is_null()) {
        return; // only the VLAN between the frames, which the window leaves alone
    }
    require(warning.is_null() ? outcome.warning.empty()
                              : warning.get_ref<const std::string&>() == outcome.warning,
            [&] {
                return where() + " gives the warning " + json::write(warning) +
                       "; the engine gives " + quotedBytes(outcome.warning);
            });
    const Field dslamFields[] = {Field::DslamVlan, Field::InnerVlan, Field::InnerTagBlock,
                                 Field::InnerSlot, Field::InnerPort, Field::VlanMinus127};
    const Field port48Fields[] = {Field::PortVlan, Field::PortTagBlock, Field::PortSlot,
                                  Field::PortPort};
    const Field port24Fields[] = {Field::PortVlan, Field::PortTagBlock, Field::VlanMinus127,
                                  Field::PortSlot, Field::PortPort};
    const Field* fields = calculator == CalculatorKind::Dslam    ? dslamFields
                          : calculator == CalculatorKind::Port48 ? port48Fields
                                                                 : port24Fields;
    const std::size_t count = calculator == CalculatorKind::Dslam    ? std::size(dslamFields)
                              : calculator == CalculatorKind::Port48 ? std::size(port48Fields)
                                                                     : std::size(port24Fields);
    for (std::size_t i = 0; i < count; ++i) {
        const bool readWhole =
            fields[i] == Field::PortTagBlock && (forward->button == Button::ConvertTagBlock48 ||
                                                 forward->button == Button::ConvertTagBlock24);
        require(sameValue(*object[i + 1].second, window[fields[i]], readWhole), [&] {
            return where() + " gives " + object[i + 1].first + " = " +
                   json::write(*object[i + 1].second) + "; the window shows " +
                   quotedBytes(window[fields[i]]);
        });
    }
}

// A line of a list: blank and comment lines are skipped, any other line is one request.
void checkListLine(CalculatorKind calculator, std::string_view line) {
    const std::optional<std::string_view> request = cli::requestOfListLine(line);
    if (!request) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        require(first == std::string_view::npos || line[first] == '#',
                [&] { return "the list line " + quotedBytes(line) + " is skipped"; });
        return;
    }
    require(!request->empty() && request->front() != ' ' && request->front() != '\t' &&
                request->back() != ' ' && request->back() != '\t',
            [&] {
                return "the list line " + quotedBytes(line) + " is taken as " +
                       quotedBytes(*request);
            });
    checkLine(calculator, *request);
}

// A message on standard error is one line of printable text.
void checkMessage(std::string_view message, std::string_view line) {
    bool printable = !message.empty();
    for (char c : message) {
        const auto u = static_cast<unsigned char>(c);
        printable = printable && u >= 0x20 && u != 0x7F;
    }
    require(printable, [&] {
        return "the command line " + quotedBytes(line) + " is refused with " + quotedBytes(message);
    });
}

// Every row of a table is answered, as its own request would be. Each table is checked once.
void checkTable(CalculatorKind calculator, int dslamVlan) {
    static std::set<std::pair<CalculatorKind, int>> checked;
    if (!checked.insert({calculator, dslamVlan}).second) {
        return;
    }
    const std::vector<std::string> requests = cli::tableRequests(calculator, dslamVlan);
    require(!requests.empty(), [&] {
        return "the table of " + std::string(cli::calculatorName(calculator)) + " " +
               std::to_string(dslamVlan) + " has no rows";
    });
    Answerer answerer(calculator);
    Words words;
    for (const std::string& request : requests) {
        cli::splitWords(request, words);
        require(answerer.answer(request, words).error.empty(),
                [&] { return "the table row " + quotedBytes(request) + " is refused"; });
        checkLine(calculator, request);
    }
}

void checkCommandLine(std::string_view line) {
    Words args;
    cli::splitWords(line, args);
    cli::CommandLine command;
    if (const std::optional<std::string> why = cli::parseCommandLine(args, command)) {
        checkMessage(*why, line);
        return;
    }
    if (command.help || command.version || command.operands.empty()) {
        return;
    }
    if (cli::sameWord(command.operands[0], "table")) {
        const cli::TableChoice table =
            cli::chooseTable({command.operands.begin() + 1, command.operands.end()});
        require(table.usageError.empty() || table.refusal.empty(), [&] {
            return "the command line " + quotedBytes(line) + " is both malformed and refused";
        });
        if (!table.usageError.empty() || !table.refusal.empty()) {
            checkMessage(table.usageError + table.refusal, line);
            return;
        }
        checkTable(table.calculator, table.dslamVlan);
        return;
    }
    const std::optional<CalculatorKind> calculator = cli::calculatorFromName(command.operands[0]);
    if (!calculator || command.operands.size() == 1 ||
        (command.operands.size() == 2 && command.operands[1] == "-")) {
        return; // an unknown calculator, or a list on standard input
    }
    std::string request;
    for (std::size_t i = 1; i < command.operands.size(); ++i) {
        request += (i > 1 ? " " : "") + std::string(command.operands[i]);
    }
    checkLine(*calculator, request);
}

} // namespace
} // namespace beltrix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using beltrix::cli::CalculatorKind;
    if (size == 0) {
        return 0;
    }
    constexpr CalculatorKind calculators[] = {CalculatorKind::Dslam, CalculatorKind::Port48,
                                              CalculatorKind::Port24};
    const CalculatorKind calculator = calculators[data[0] % 3];
    const std::string_view line(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] / 3 % 3) {
    case 0:
        beltrix::fuzz::checkLine(calculator, line);
        break;
    case 1:
        beltrix::fuzz::checkListLine(calculator, line);
        break;
    default:
        beltrix::fuzz::checkCommandLine(line);
        break;
    }
    return 0;
}
