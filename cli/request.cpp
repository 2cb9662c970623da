/*
 * Turns the words of a request into clicks on the window's engine and reads the answer back from
 * the fields the click wrote. Calculator names, answer columns and value names come from one
 * static table indexed by CalculatorKind. An Answerer reuses one Fields host and one Calculator
 * for every request, so each answer first clears the Answer and resets the fields to a newly
 * opened window. `malformed` checks only the shape of the words; `forward` and `reverseDslam` do
 * the typing and clicking, and `readFields` copies notices, errors and field texts into the
 * Answer. An Answer's values view the Answerer's own strings, so they hold only until the next
 * answer.
 */
#include "cli/request.h"

#include "calc/conversions.h"
#include "calc/dslam_layout.h"
#include "calc/shown_text.h"

#include <cmath>

namespace beltrix::cli {
namespace {

// Only ASCII digits count.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A word that starts as a number does: a digit, a sign or point before a digit, or "&H"/"&O". A
// bare word like that on a line of a port list is a VLAN.
bool looksLikeANumber(std::string_view word) {
    // A sign may come first and then a point, and a digit must follow: "-.5" and "7x" qualify,
    // "-." and "+x" do not. Failing that, "&H…" and "&O…" in any case with at least one more
    // character qualify; "&h" alone does not.
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
        ++i;
    }
    if (i < word.size() && word[i] == '.') {
        ++i;
    }
    if (i < word.size() && isDigit(word[i])) {
        return true;
    }
    return word.size() > 2 && word[0] == '&' &&
           (sameWord(word.substr(1, 1), "h") || sameWord(word.substr(1, 1), "o"));
}

// Folds only ASCII A to Z; every other byte, accented letters included, is compared as it is.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A slot or port number: a whole number, read as the window reads its fields.
std::optional<double> wholeNumber(std::string_view text) {
    // The strict reading has to succeed and give no fraction: "4" and "4.0" give 4, "4.5" gives
    // nothing. Huge whole values pass here and are stopped by countable.
    const Converted<double> number = strictNumberFromText(text);
    if (!number.ok() || number.value != std::trunc(number.value)) {
        return std::nullopt;
    }
    return number.value;
}

// A slot or port number as the int the layouts count in, or nothing for one far beyond them.
std::optional<int> countable(double whole) {
    // Keeps the cast to int in range: 5e9 gives nothing, which reverseDslam reports as a slot or
    // port that does not exist.
    if (std::fabs(whole) > 1e9) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

// The index of the value that shows the field.
std::optional<std::size_t> columnOf(CalculatorKind calculator, Field field) {
    // Nothing when the calculator has no column for the field, for example VlanMinus127 in port48.
    const std::vector<Column>& columns = columnsOf(calculator);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].field == field) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

std::string unknownDslamMessage() {
    return std::string(noticeText(Notice::UnknownDslamVlan)) +
           " (beltrix-calc layouts lists the DSLAM VLANs it knows)";
}

// The lenient reading takes the leading number ("2002x" as 2002); integerFromNumber then makes it
// an int16, and a failure at either step is passed on as it is.
Converted<std::int16_t> dslamVlanOf(std::string_view text) {
    const Converted<double> number = numberFromText(text);
    if (!number.ok()) {
        return Converted<std::int16_t>::failed(*number.failure);
    }
    return integerFromNumber(number.value);
}

namespace {

struct CalculatorInfo {
    CalculatorKind kind;
    std::string_view name;
    std::vector<Column> columns;
    std::vector<std::string_view> valueNames; // the columns' names
};

// The value names view the columns' names, which view string literals, so they stay valid after
// the columns are moved.
CalculatorInfo describe(CalculatorKind kind, std::string_view name, std::vector<Column> columns) {
    std::vector<std::string_view> names;
    names.reserve(columns.size());
    for (const Column& column : columns) {
        names.push_back(column.name);
    }
    return {kind, name, std::move(columns), std::move(names)};
}

// Built once, on first use. Its order must match the enum's (Dslam, Port48, Port24), because
// infoOf indexes it by the enum's value.
const std::vector<CalculatorInfo>& calculators() {
    static const std::vector<CalculatorInfo> all = {
        describe(CalculatorKind::Dslam, "dslam",
                 {
                     {"dslam_vlan", Field::DslamVlan, "dslam vlan"},
                     {"inner_vlan", Field::InnerVlan, "inner vlan"},
                     {"tag_block", Field::InnerTagBlock, "tag block"},
                     {"slot", Field::InnerSlot, "slot"},
                     {"port", Field::InnerPort, "port"},
                     {"vlan_minus_127", Field::VlanMinus127, "vlan minus 127"},
                     {"frame", std::nullopt, "frame"},
                     {"line_vlan", std::nullopt, "line vlan"},
                 }),
        describe(CalculatorKind::Port48, "port48",
                 {
                     {"vlan", Field::PortVlan, "vlan"},
                     {"tag_block", Field::PortTagBlock, "tag block"},
                     {"slot", Field::PortSlot, "slot"},
                     {"port", Field::PortPort, "port"},
                 }),
        describe(CalculatorKind::Port24, "port24",
                 {
                     {"vlan", Field::PortVlan, "vlan"},
                     {"tag_block", Field::PortTagBlock, "tag block"},
                     {"vlan_minus_127", Field::VlanMinus127, "vlan minus 127"},
                     {"slot", Field::PortSlot, "slot"},
                     {"port", Field::PortPort, "port"},
                     {"frame", std::nullopt, "frame"},
                     {"line_vlan", std::nullopt, "line vlan"},
                 }),
    };
    return all;
}

// No bounds check: the kind's value is used directly as the index.
const CalculatorInfo& infoOf(CalculatorKind kind) {
    return calculators()[static_cast<std::size_t>(kind)];
}

} // namespace

// Works only because every name in the table is lower case, as sameWord needs its keyword to be.
std::optional<CalculatorKind> calculatorFromName(std::string_view name) {
    for (const CalculatorInfo& info : calculators()) {
        if (sameWord(name, info.name)) {
            return info.kind;
        }
    }
    return std::nullopt;
}

std::string_view calculatorName(CalculatorKind calculator) {
    return infoOf(calculator).name;
}

const std::vector<Column>& columnsOf(CalculatorKind calculator) {
    return infoOf(calculator).columns;
}

const std::vector<std::string_view>& valueNamesOf(CalculatorKind calculator) {
    return infoOf(calculator).valueNames;
}

// Only `word` is lowered, so `keyword` must already be lower case; the sizes are compared first,
// so "vlans" never matches "vlan".
bool sameWord(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lower(word[i]) != keyword[i]) {
            return false;
        }
    }
    return true;
}

// " slot\t4 29\r" gives "slot", "4" and "29": runs of blanks make no empty words, and a trailing
// "\r" from a Windows line end is dropped. The words view `line`, so they last only as long as its
// text.
void splitWords(std::string_view line, Words& words) {
    words.clear();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && !blank(line[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
}

void Answerer::Fields::reset() {
    // The initial texts are built once; assign copies them into each field's existing string, and
    // the notices and failure of the last click are dropped, so no request sees an earlier one's
    // inputs.
    static const Texts opened = initialTexts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i].assign(opened[i]);
    }
    notices.clear();
    failure.reset();
}

// Sized once, one value per column; clear() empties the values but never resizes them.
Answerer::Answerer(CalculatorKind calculator, bool strict)
    : calculator_(calculator), strict_(strict) {
    answer_.values.resize(columnsOf(calculator).size());
}

// Checks only the number and place of the words, not whether they read as numbers. dslam takes 2
// words or "D slot S port P"; the port calculators take a number-like word, "vlan V", "tag T",
// "slot S P" or "slot S port P".
std::optional<std::string> Answerer::malformed(const Words& w) const {
    if (w.empty()) {
        return "empty request";
    }
    if (calculator_ == CalculatorKind::Dslam) {
        if (w.size() == 2 || (w.size() == 5 && sameWord(w[1], "slot") && sameWord(w[3], "port"))) {
            return std::nullopt;
        }
        return "expected DSLAM_VLAN INNER_VLAN or DSLAM_VLAN slot S port P";
    }
    const bool ok = (w.size() == 1 && looksLikeANumber(w[0])) ||
                    (w.size() == 2 && (sameWord(w[0], "vlan") || sameWord(w[0], "tag"))) ||
                    (w.size() == 3 && sameWord(w[0], "slot")) ||
                    (w.size() == 4 && sameWord(w[0], "slot") && sameWord(w[2], "port"));
    if (ok) {
        return std::nullopt;
    }
    return "expected V, vlan V, tag T or slot S P";
}

void Answerer::clear(std::string_view input) {
    // The values view texts owned by the answerer, so they are emptied before anything else, in
    // case this answer ends in an error.
    answer_.input.assign(input);
    answer_.notice.clear();
    answer_.warning.clear();
    answer_.error.clear();
    answer_.site = {};
    answer_.ip = {};
    answer_.innerVlanFound = false;
    answer_.innerVlanAsTyped = false;
    answer_.readWhole.reset();
    for (std::string_view& value : answer_.values) {
        value = {};
    }
}

// Empty values and only an error, the same as a request refused for its shape.
const Answer& Answerer::refuse(std::string_view input, std::string why) {
    clear(input);
    answer_.error = std::move(why);
    return answer_;
}

const Answer& Answerer::answer(std::string_view input, const Words& w) {
    clear(input);
    // The shape is checked before the fields are reset, so a malformed request leaves the fields
    // as the last answer left them; they are never read for it.
    if (std::optional<std::string> why = malformed(w)) {
        answer_.error = std::move(*why);
        return answer_;
    }
    fields_.reset();

    if (calculator_ == CalculatorKind::Dslam) {
        if (w.size() == 5) {
            reverseDslam(w);
            return answer_;
        }
        type(Field::InnerVlan, w[1]);
        forward(Button::CalculateFromDslamVlan, Field::DslamVlan, w[0]);
        // Column 1 is inner_vlan; the flag is set when the click left the typed inner VLAN's text
        // unchanged.
        answer_.innerVlanAsTyped = answer_.values[1] == w[1];
        return answer_;
    }
    const bool ports48 = calculator_ == CalculatorKind::Port48;
    // A lone word already passed looksLikeANumber in malformed().
    if (w.size() == 1) {
        // A bare number, as in a list of VLANs.
        forward(ports48 ? Button::ConvertVlan48 : Button::ConvertVlan24, Field::PortVlan, w[0]);
    } else if (sameWord(w[0], "vlan")) {
        forward(ports48 ? Button::ConvertVlan48 : Button::ConvertVlan24, Field::PortVlan, w[1]);
    } else if (sameWord(w[0], "tag")) {
        forward(ports48 ? Button::ConvertTagBlock48 : Button::ConvertTagBlock24,
                Field::PortTagBlock, w[1]);
        // The window reads a typed tag block whole, so its column is recorded for JSON.
        answer_.readWhole = columnOf(calculator_, Field::PortTagBlock);
    } else {
        // The port is typed before the click and the slot goes through forward; w.back() is the
        // port in both "slot S P" and "slot S port P".
        type(Field::PortPort, w.back());
        forward(ports48 ? Button::ReverseFromSlotAndPort48 : Button::ReverseFromSlotAndPort24,
                Field::PortSlot, w[1]);
    }
    return answer_;
}

// Typing the first field, clicking and reading back is the whole way forward; the fields' other
// texts are as a newly opened window has them.
void Answerer::forward(Button button, Field first, std::string_view firstText) {
    type(first, firstText);
    const ClickOutcome outcome = engine_.click(button);
    readFields(outcome);
    // readFields may already have filled the values, so they are emptied again to leave only the
    // error.
    if (outcome.betweenFrames) {
        answer_.error =
            "VLAN: \"" + shownText(firstText) + "\" lies between the first and the second frame.";
        for (std::string_view& value : answer_.values) {
            value = {};
        }
    }
}

void Answerer::readFields(const ClickOutcome& outcome) {
    // When several notices come, each later one overwrites the error or notice an earlier one set;
    // a reported failure overrides them all.
    for (const Notice notice : fields_.notices) {
        if (notice == Notice::UnknownDslamVlan) {
            answer_.error = unknownDslamMessage();
        } else if (refusesInput(notice)) {
            answer_.error = noticeText(notice);
        } else {
            answer_.notice = noticeText(notice);
        }
    }
    if (fields_.failure) {
        answer_.error = failureMessage(*fields_.failure);
    }
    // Strict mode turns a warning into an error only when there is no other error.
    if (answer_.error.empty() && strict_ && !outcome.warning.empty()) {
        answer_.error = "no such line: " + outcome.warning;
    }
    // An error answer keeps neither a notice nor values; clear() has already emptied the values.
    if (!answer_.error.empty()) {
        answer_.notice.clear();
        return;
    }
    answer_.warning = outcome.warning;
    // Frame 0 is shown as an empty value. The values below view fields_.texts, frame_ and
    // lineVlan_, so they hold until the next answer.
    frame_ = outcome.frame == 0 ? "" : std::to_string(outcome.frame);
    lineVlan_ = outcome.lineVlan;
    const std::vector<Column>& columns = columnsOf(calculator_);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].field) {
            answer_.values[i] = fields_.texts[indexOf(*columns[i].field)];
        } else {
            // The two columns without a field are told apart by name: "frame", and anything else
            // is the line's VLAN.
            answer_.values[i] = columns[i].name == "frame" ? frame_ : lineVlan_;
        }
    }
    if (calculator_ == CalculatorKind::Dslam && sites_ != nullptr) {
        // Looked up by the DSLAM VLAN the engine read, not by the typed text.
        const lists::DslamSites::Joined& joined = sites_->joinedOf(engine_.work().dslamVlan);
        answer_.site = joined.sites;
        answer_.ip = joined.ips;
    }
}

void Answerer::reverseDslam(const Words& w) {
    // The checks run in order — DSLAM VLAN, layout, slot whole, port whole, slot on the layout,
    // port on the layout — and the first to fail gives the error.
    const Converted<std::int16_t> dslam = dslamVlanOf(w[0]);
    if (!dslam.ok()) {
        answer_.error =
            failureMessage(Failure{Field::DslamVlan, *dslam.failure, std::string(w[0])});
        return;
    }
    const std::optional<DslamLayout> layout = layoutOfDslam(dslam.value);
    if (!layout) {
        answer_.error = unknownDslamMessage();
        return;
    }
    const std::optional<double> slot = wholeNumber(w[2]);
    const std::optional<double> port = wholeNumber(w[4]);
    if (!slot) {
        answer_.error = "slot \"" + shownText(w[2]) + "\" is not a whole number";
        return;
    }
    if (!port) {
        answer_.error = "port \"" + shownText(w[4]) + "\" is not a whole number";
        return;
    }
    const std::string dslamHas =
        "DSLAM " + std::to_string(dslam.value) + " has " + describeLayout(*layout);
    const std::optional<int> slotNumber = countable(*slot);
    const std::optional<int> portNumber = countable(*port);
    if (!slotNumber || !hasSlot(*layout, *slotNumber)) {
        // textFromNumber shows the number that was read, so "slot 40.0" is reported as slot 40 in
        // the number's own text form.
        answer_.error = dslamHas + ": there is no slot " + textFromNumber(*slot);
        return;
    }
    if (!portNumber || !hasPort(*layout, *portNumber)) {
        answer_.error = dslamHas + ": there is no port " + textFromNumber(*port);
        return;
    }
    // Held in a member, because the field texts and the answer's value view it. The found inner
    // VLAN is then answered the forward way, with the same button, so the result matches "dslam D
    // INNER".
    innerVlan_ = std::to_string(*innerVlanAt(*layout, *slotNumber, *portNumber));
    type(Field::InnerVlan, innerVlan_);
    type(Field::DslamVlan, w[0]);
    readFields(engine_.click(Button::CalculateFromDslamVlan));
    if (!answer_.error.empty()) {
        return;
    }
    // A second-frame answer puts the first frame's inner VLAN into the field; the answer here
    // is the inner VLAN of the line itself.
    answer_.values[1] = innerVlan_;
    // Tells the output that the inner VLAN was found rather than typed.
    answer_.innerVlanFound = true;
}

} // namespace beltrix::cli
