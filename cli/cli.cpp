/*
 * Answers one-line requests by driving a window_: typing the words into its fields, clicking a
 * button, then turning the window's events and fields into an Answer. appendAnswer writes that
 * Answer as text, CSV or JSON. The Column tables tie each index of Answer.values to a field, a
 * name and a label, so the values, the CSV header and the JSON keys all follow one order. Each
 * answer() call clears the previous answer and resets the window's fields before typing. Around
 * this, the file parses the command line, reads list lines and builds the request lists of the
 * tables.
 */
#include "cli/cli.h"

#include "calc/conversions.h"
#include "calc/dslam_layout.h"
#include "calc/failure.h"
#include "calc/notice.h"
#include "calc/utf8.h"

#include <charconv>
#include <cmath>

namespace beltrix::cli {
namespace {

// A notice that refuses the request: its answer is an error, not values.
bool isRejection(Notice notice) {
    // Rejections become the answer's error in readFields. The other notices become its notice,
    // beside the values.
    switch (notice) {
    case Notice::UnknownDslamVlan:
    case Notice::EnterValidPort:
    case Notice::EnterValidPortCapital:
        return true;
    case Notice::PortInSecondFrame:
    case Notice::SlotPortInSecondFrame:
    case Notice::ControlCardSlots:
        return false;
    }
    // Reached only for a value outside the listed notices.
    return false;
}

// Either notice makes readFields report frame 2 instead of 1.
bool isSecondFrame(Notice notice) {
    return notice == Notice::PortInSecondFrame || notice == Notice::SlotPortInSecondFrame;
}

// A value of an answer: the field it is read from, or the frame, which no field holds.
struct Column {
    std::string_view name;
    std::optional<Field> field;
    std::string_view label; // in text answers
};

// The order of each list is the order of Answer.values. In dslam, answer() and reverseDslam rely
// on the inner VLAN being index 1.
const std::vector<Column>& columnsOf(Calculator calculator) {
    static const std::vector<Column> dslam = {
        {"dslam_vlan", Field::DslamVlan, "dslam vlan"},
        {"inner_vlan", Field::InnerVlan, "inner vlan"},
        {"tag_block", Field::InnerTagBlock, "tag block"},
        {"slot", Field::InnerSlot, "slot"},
        {"port", Field::InnerPort, "port"},
        {"vlan_minus_127", Field::VlanMinus127, "vlan minus 127"},
        {"frame", std::nullopt, "frame"},
    };
    static const std::vector<Column> port48 = {
        {"vlan", Field::PortVlan, "vlan"},
        {"tag_block", Field::PortTagBlock, "tag block"},
        {"slot", Field::PortSlot, "slot"},
        {"port", Field::PortPort, "port"},
    };
    static const std::vector<Column> port24 = {
        {"vlan", Field::PortVlan, "vlan"},
        {"tag_block", Field::PortTagBlock, "tag block"},
        {"vlan_minus_127", Field::VlanMinus127, "vlan minus 127"},
        {"slot", Field::PortSlot, "slot"},
        {"port", Field::PortPort, "port"},
        {"frame", std::nullopt, "frame"},
    };
    // Port24, and any value outside the listed calculators, gets the port24 columns.
    switch (calculator) {
    case Calculator::Dslam:
        return dslam;
    case Calculator::Port48:
        return port48;
    case Calculator::Port24:
        break;
    }
    return port24;
}

// Lowers ASCII letters only. sameWord applies it to the typed word alone, so keywords must be
// written in lower case.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A slot or port number: a whole number, read as the window reads its fields.
std::optional<double> wholeNumber(std::string_view text) {
    // "3.0" is taken as 3. "3.5" is refused, as is whatever StrictNumberFromText refuses.
    const Converted<double> number = StrictNumberFromText(text);
    if (!number.ok() || number.value != std::trunc(number.value)) {
        return std::nullopt;
    }
    return number.value;
}

// A DSLAM VLAN as the window's calculation reads its field: the leading number, rounded, so that
// the way back and the tables take a DSLAM VLAN word as the window takes the same text.
Converted<std::int16_t> dslamVlanOf(std::string_view text) {
    const Converted<double> number = NumberFromText(text);
    if (!number.ok()) {
        return Converted<std::int16_t>::failed(*number.failure);
    }
    return IntegerFromNumber(number.value);
}

// A slot or port number as the int the layouts count in, or nothing for one far beyond them.
std::optional<int> countable(double whole) {
    // The bound keeps the cast within int range. A number beyond it is reported by reverseDslam as
    // no such slot or port.
    if (std::fabs(whole) > 1e9) {
        return std::nullopt;
    }
    return static_cast<int>(whole);
}

std::string range(int first, int last) {
    return std::to_string(first) + " to " + std::to_string(last);
}

// "48-port cards in slots 1 to 16, ports 1 to 48", from the layout's own numbering.
std::string describeLayout(DslamLayout layout) {
    // Walks the slots, joins each run of slots that hasSlot accepts into one range, and collects
    // the slots it refuses. For slots 0 to 17 where 7 and 8 are refused, slots reads "0 to 6 and 9
    // to 17" and withoutPorts reads "7 and 8".
    const LayoutNumbering n = numberingOf(layout);
    std::string slots;
    std::string withoutPorts;
    for (int slot = n.firstSlot; slot <= n.lastSlot; ++slot) {
        if (!hasSlot(layout, slot)) {
            withoutPorts += (withoutPorts.empty() ? "" : " and ") + std::to_string(slot);
            continue;
        }
        int last = slot;
        while (last < n.lastSlot && hasSlot(layout, last + 1)) {
            ++last;
        }
        slots += (slots.empty() ? "" : " and ") + range(slot, last);
        // Jumping to the end of the run lets the loop's ++slot continue after the range.
        slot = last;
    }
    const int portsPerCard = n.lastPort - n.firstPort + 1;
    std::string text = std::to_string(portsPerCard) + "-port cards in slots " + slots;
    if (layout == DslamLayout::Ports24) {
        // The second frame is the upper half of the slots. Slots 1 to 16 give 9 to 16. With an odd
        // count such as 1 to 17, integer division gives 9, so the extra slot falls in the second
        // frame.
        const int firstOfSecond = (n.lastSlot - n.firstSlot + 1) / 2 + n.firstSlot;
        text += " (" + range(firstOfSecond, n.lastSlot) + " are the second frame)";
    }
    if (!withoutPorts.empty()) {
        text += " (" + withoutPorts + " hold the control cards)";
    }
    return text + ", ports " + range(n.firstPort, n.lastPort);
}

// Control characters of a typed input would break a text line; they are shown as U+FFFD.
void appendPrintable(std::string_view text, std::string& out) {
    // Bytes from 0x80 up pass through unchanged, so only ASCII control characters and DEL are
    // replaced. The first pass lets plain text be appended in one step.
    bool plain = true;
    for (char c : text) {
        plain = plain && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
    }
    if (plain) {
        out += text;
        return;
    }
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            out += "\uFFFD";
        } else {
            out += c;
        }
    }
}

// A cell of a CSV row: quoted where it holds a comma or a quote, and, as in the text form, with
// control characters shown as U+FFFD, so that each answer stays one line for line-based tools.
void appendCsvCell(std::string_view text, std::string& out) {
    // Control characters are replaced before quoting, and U+FFFD holds no comma or quote, so
    // quoting depends only on the typed commas and quotes. A quote is doubled inside the quotes:
    // a"b becomes "a""b".
    bool plain = true;
    bool printable = true;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        plain = plain && c != ',' && c != '"';
        printable = printable && u >= 0x20 && u != 0x7F;
    }
    if (plain && printable) {
        out += text;
        return;
    }
    std::string shown;
    appendPrintable(text, shown);
    if (plain) {
        out += shown;
        return;
    }
    out += '"';
    for (char c : shown) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

// A JSON string: quotes, backslashes and control characters escaped, other characters as raw
// UTF-8, and each byte that does not start a well-formed UTF-8 sequence as U+FFFD, so that the
// line is always valid JSON.
void appendJsonString(std::string_view text, std::string& out) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        // An invalid byte is replaced on its own and the scan moves one byte on, so a valid
        // sequence right after it is still kept.
        if (u >= 0x80) {
            const std::size_t length = utf8SequenceLength(text, i);
            out += length == 0 ? std::string_view("\uFFFD") : text.substr(i, length);
            i += length == 0 ? 1 : length;
            continue;
        }
        ++i;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20 || u == 0x7F) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number as JSON writes one: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view s) {
    // A leading 0 is taken alone, so "01" fails with the 1 left over. "-", "1.", "+1" and ".5"
    // fail too.
    std::size_t i = 0;
    auto digits = [&] {
        const std::size_t start = i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
        }
        return i > start;
    };
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    if (i < s.size() && s[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (!digits()) {
            return false;
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        if (!digits()) {
            return false;
        }
    }
    return i == s.size();
}

// A value of an answer is a number as the window writes it, or the text of an input field as
// typed. Written numbers are already JSON numbers; an input is written as the number the
// window's calculation read from it: the whole text where it read the whole, else its leading
// number (as "200,5" is read as 200 where the window takes the leading number).
void appendJsonValue(std::string_view text, bool readWhole, std::string& out) {
    // An empty value is a field the answer left empty, or a frame with no frame.
    if (text.empty()) {
        out += "null";
        return;
    }
    // A short plain decimal, as the window writes most numbers, is a JSON number as it stands.
    // One with an exponent or many digits may lie beyond the doubles a JSON reader takes (1E-399,
    // 1E400): it is written as the number the window reads from it, and null where that fails.
    if (text.size() <= 20 && text.find_first_of("eE") == std::string_view::npos &&
        isJsonNumber(text)) {
        out += text;
        return;
    }
    // std::to_chars writes the shortest form that reads back as the same double. A failed
    // conversion or a full buffer gives null.
    const Converted<double> number = readWhole ? StrictNumberFromText(text) : NumberFromText(text);
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number.value);
    if (!number.ok() || ec != std::errc()) {
        out += "null";
        return;
    }
    out.append(buffer, end);
}

// The width counts bytes of output, so a U+FFFD counts as three and leaves less padding.
void appendPadded(std::string_view text, std::size_t width, std::string& out) {
    const std::size_t start = out.size();
    appendPrintable(text, out);
    if (out.size() - start < width) {
        out.append(width - (out.size() - start), ' ');
    }
}

// The typed input is padded to 20, and an error line carries no values. Empty values are left out,
// and so are the ones that only repeat the input.
void appendText(const Answer& a, Calculator calculator, std::string& out) {
    const std::size_t start = out.size();
    appendPadded(a.input, 20, out);
    if (!a.error.empty()) {
        out += " error: ";
        out += a.error;
        out += '\n';
        return;
    }
    // The inputs stand at the start of the line; only a second frame rewrites the inner VLAN.
    const std::vector<Column>& columns = columnsOf(calculator);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string_view value = a.values[i];
        const bool echo = columns[i].name == "dslam_vlan" ||
                          (columns[i].name == "inner_vlan" && a.innerVlanAsTyped);
        if (value.empty() || echo) {
            continue;
        }
        out += ' ';
        // The label names the first frame when the window rewrote a typed inner VLAN. reverseDslam
        // sets innerVlanFound because its value is the line's own inner VLAN.
        if (columns[i].name == "inner_vlan") {
            out += a.innerVlanFound ? "inner vlan" : "first frame inner vlan";
        } else {
            out += columns[i].label;
        }
        out += ' ';
        appendPadded(value, 8, out);
    }
    if (!a.notice.empty()) {
        out += " (";
        out += a.notice;
        out += ')';
    }
    // Only the padding of this line is trimmed; text before start stays untouched.
    while (out.size() > start && out.back() == ' ') {
        out.pop_back();
    }
    out += '\n';
}

} // namespace

// Case-insensitive for the typed word only: "VLAN" matches "vlan", but a keyword with capitals
// would never match.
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

std::optional<Calculator> calculatorFromName(std::string_view name) {
    for (Calculator c : {Calculator::Dslam, Calculator::Port48, Calculator::Port24}) {
        if (sameWord(name, calculatorName(c))) {
            return c;
        }
    }
    return std::nullopt;
}

std::string_view calculatorName(Calculator calculator) {
    switch (calculator) {
    case Calculator::Dslam:
        return "dslam";
    case Calculator::Port48:
        return "port48";
    case Calculator::Port24:
        break;
    }
    return "port24";
}

// Built once from the Column tables. The names view string literals, so they stay valid.
const std::vector<std::string_view>& valueNamesOf(Calculator calculator) {
    static const auto build = [](Calculator c) {
        std::vector<std::string_view> names;
        for (const Column& column : columnsOf(c)) {
            names.push_back(column.name);
        }
        return names;
    };
    static const std::vector<std::string_view> dslam = build(Calculator::Dslam);
    static const std::vector<std::string_view> port48 = build(Calculator::Port48);
    static const std::vector<std::string_view> port24 = build(Calculator::Port24);
    switch (calculator) {
    case Calculator::Dslam:
        return dslam;
    case Calculator::Port48:
        return port48;
    case Calculator::Port24:
        break;
    }
    return port24;
}

// Blanks are space, tab and CR, so a trailing CR never ends up in a word. The words view the
// line's characters, so the line must outlive them.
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

namespace {

// The index of the value that shows the field.
std::optional<std::size_t> columnOf(Calculator calculator, Field field) {
    // The frame column has no field, so it never matches.
    const std::vector<Column>& columns = columnsOf(calculator);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].field == field) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

// values is sized once here. clear() only empties its entries, so index i keeps matching column i.
Answerer::Answerer(Calculator calculator) : calculator_(calculator) {
    // An answer reads the fields, the notices and the failures; the writes are only counted.
    window_.keepWrites(false);
    answer_.values.resize(columnsOf(calculator).size());
}

// Checks only the count of words and the keywords. The numbers are read by the window or by
// reverseDslam.
std::optional<std::string> Answerer::malformed(const Words& w) const {
    if (w.empty()) {
        return "empty request";
    }
    if (calculator_ == Calculator::Dslam) {
        if (w.size() == 2 || (w.size() == 5 && sameWord(w[1], "slot") && sameWord(w[3], "port"))) {
            return std::nullopt;
        }
        return "expected DSLAM_VLAN INNER_VLAN or DSLAM_VLAN slot S port P";
    }
    // "slot S P" has three words and "slot S port P" has four. In both, the port is the last word,
    // which is what answer() types.
    const bool ok = (w.size() == 2 && (sameWord(w[0], "vlan") || sameWord(w[0], "tag"))) ||
                    (w.size() == 3 && sameWord(w[0], "slot")) ||
                    (w.size() == 4 && sameWord(w[0], "slot") && sameWord(w[2], "port"));
    if (ok) {
        return std::nullopt;
    }
    return "expected vlan V, tag T or slot S P";
}

void Answerer::clear(std::string_view input) {
    answer_.input.assign(input);
    answer_.notice.clear();
    answer_.error.clear();
    answer_.innerVlanFound = false;
    answer_.innerVlanAsTyped = false;
    answer_.readWhole.reset();
    for (std::string_view& value : answer_.values) {
        value = {};
    }
}

const Answer& Answerer::refuse(std::string_view input, std::string why) {
    clear(input);
    answer_.error = std::move(why);
    return answer_;
}

// The order is clear, check the shape, reset the fields, then type and click, so no field keeps
// text from the previous request.
const Answer& Answerer::answer(std::string_view input, const Words& w) {
    clear(input);
    if (std::optional<std::string> why = malformed(w)) {
        answer_.error = std::move(*why);
        return answer_;
    }
    window_.resetFields();

    if (calculator_ == Calculator::Dslam) {
        if (w.size() == 5) {
            reverseDslam(w);
            return answer_;
        }
        window_.type(Field::InnerVlan, w[1]);
        forward(Button::CalculateFromDslamVlan, Field::DslamVlan, w[0]);
        // The field differs from the typed word when the window rewrote it for the second frame,
        // as 600 becomes 216. It also differs when the answer failed and the values were left
        // empty.
        answer_.innerVlanAsTyped = answer_.values[1] == w[1];
        return answer_;
    }
    const bool ports48 = calculator_ == Calculator::Port48;
    if (sameWord(w[0], "vlan")) {
        forward(ports48 ? Button::ConvertVlan48 : Button::ConvertVlan24, Field::PortVlan, w[1]);
    } else if (sameWord(w[0], "tag")) {
        forward(ports48 ? Button::ConvertTagBlock48 : Button::ConvertTagBlock24,
                Field::PortTagBlock, w[1]);
        // The tag block column is then written to JSON through StrictNumberFromText, which reads
        // the whole text.
        answer_.readWhole = columnOf(calculator_, Field::PortTagBlock);
    } else {
        window_.type(Field::PortPort, w.back());
        forward(ports48 ? Button::ReverseFromSlotAndPort48 : Button::ReverseFromSlotAndPort24,
                Field::PortSlot, w[1]);
    }
    return answer_;
}

void Answerer::forward(Button button, Field first, std::string_view firstText) {
    window_.type(first, firstText);
    window_.click(button);
    readFields();
    // Writes are counted, not kept; anything else the click did follows the click's own event.
    const bool wroteOrShowed = window_.writeCount() > 0 || window_.events().size() > 1;
    if (answer_.error.empty() && !wroteOrShowed) {
        // Only a VLAN such as 511.5 does this: it reads below 512 but above 511, and the
        // window does nothing with it.
        answer_.error = "VLAN: \"";
        appendPrintable(firstText, answer_.error);
        answer_.error += "\" lies between the first and the second frame.";
        // No partial values are left beside the error.
        for (std::string_view& value : answer_.values) {
            value = {};
        }
    }
}

// Each notice or failure overwrites the one before, so the last of each kind wins. An error then
// drops any notice.
void Answerer::readFields() {
    bool secondFrame = false;
    for (const Event& event : window_.events()) {
        if (event.kind == Event::Kind::Notice) {
            if (isRejection(event.notice)) {
                answer_.error = noticeText(event.notice);
            } else {
                secondFrame = secondFrame || isSecondFrame(event.notice);
                answer_.notice = noticeText(event.notice);
            }
        } else if (event.kind == Event::Kind::Failure) {
            answer_.error = failureMessage(event.failure());
        }
    }
    if (!answer_.error.empty()) {
        answer_.notice.clear();
        return;
    }
    // The frame is shown for port24 answers, and for dslam answers whose workC has a Ports24
    // layout according to layoutOfDslam.
    const bool framed = calculator_ == Calculator::Port24 ||
                        layoutOfDslam(window_.work().workC) == DslamLayout::Ports24;
    const std::vector<Column>& columns = columnsOf(calculator_);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].field) {
            answer_.values[i] = window_[*columns[i].field];
        } else if (framed) {
            answer_.values[i] = secondFrame ? "2" : "1";
        }
    }
}

// The checks run in order: the DSLAM VLAN is read as the window would read it, then its layout,
// then whether slot and port are whole, then whether the layout has them. The first check that
// fails gives the error. dslamHas is used only in the last two messages.
void Answerer::reverseDslam(const Words& w) {
    const Converted<std::int16_t> dslam = dslamVlanOf(w[0]);
    if (!dslam.ok()) {
        answer_.error =
            failureMessage(Failure{Field::DslamVlan, *dslam.failure, std::string(w[0])});
        return;
    }
    const std::optional<DslamLayout> layout = layoutOfDslam(dslam.value);
    if (!layout) {
        answer_.error = noticeText(Notice::UnknownDslamVlan);
        return;
    }
    const std::optional<double> slot = wholeNumber(w[2]);
    const std::optional<double> port = wholeNumber(w[4]);
    const std::string dslamHas =
        "DSLAM " + std::to_string(dslam.value) + " has " + describeLayout(*layout);
    if (!slot) {
        answer_.error = "slot \"";
        appendPrintable(w[2], answer_.error);
        answer_.error += "\" is not a whole number";
        return;
    }
    if (!port) {
        answer_.error = "port \"";
        appendPrintable(w[4], answer_.error);
        answer_.error += "\" is not a whole number";
        return;
    }
    const std::optional<int> slotNumber = countable(*slot);
    const std::optional<int> portNumber = countable(*port);
    if (!slotNumber || !hasSlot(*layout, *slotNumber)) {
        answer_.error = dslamHas + ": there is no slot " + TextFromNumber(*slot);
        return;
    }
    if (!portNumber || !hasPort(*layout, *portNumber)) {
        answer_.error = dslamHas + ": there is no port " + TextFromNumber(*port);
        return;
    }
    // innerVlan_ is a member, so values[1], a view of it, stays valid after this call returns.
    innerVlan_ = std::to_string(*innerVlanAt(*layout, *slotNumber, *portNumber));
    window_.type(Field::InnerVlan, innerVlan_);
    // The DSLAM VLAN is typed as the original word, so the window reads it just as reverseDslam
    // did.
    window_.type(Field::DslamVlan, std::string(w[0]));
    window_.click(Button::CalculateFromDslamVlan);
    readFields();
    // A second-frame answer puts the first frame's inner VLAN into the field; the answer here
    // is the inner VLAN of the line itself.
    answer_.values[1] = innerVlan_;
    answer_.innerVlanFound = true;
}

// The same column order as the CSV rows of appendAnswer.
std::string csvHeader(Calculator calculator) {
    std::string header = "input";
    for (std::string_view name : valueNamesOf(calculator)) {
        header += ',';
        header += name;
    }
    return header + ",notice,error";
}

void appendAnswer(const Answer& a, Calculator calculator, Format format, std::string& out) {
    switch (format) {
    case Format::Csv:
        appendCsvCell(a.input, out);
        for (std::string_view value : a.values) {
            out += ',';
            appendCsvCell(value, out);
        }
        out += ',';
        appendCsvCell(a.notice, out);
        out += ',';
        appendCsvCell(a.error, out);
        out += '\n';
        return;
    case Format::Json: {
        out += "{\"input\": ";
        appendJsonString(a.input, out);
        const std::vector<std::string_view>& names = valueNamesOf(calculator);
        for (std::size_t i = 0; i < names.size(); ++i) {
            out += ", \"";
            out += names[i];
            out += "\": ";
            // readWhole == i is false when readWhole holds no index.
            appendJsonValue(a.values[i], a.readWhole == i, out);
        }
        out += ", \"notice\": ";
        // The void cast gives both branches of the conditional the same type.
        a.notice.empty() ? void(out += "null") : appendJsonString(a.notice, out);
        out += ", \"error\": ";
        a.error.empty() ? void(out += "null") : appendJsonString(a.error, out);
        out += "}\n";
        return;
    }
    case Format::Text:
        break;
    }
    appendText(a, calculator, out);
}

std::string printable(std::string_view text) {
    std::string out;
    appendPrintable(text, out);
    return out;
}

namespace {

// "-h", "--json": a dash and a letter, or two dashes. "-5" and "-" are operands.
bool looksLikeOption(std::string_view word) {
    if (word.size() < 2 || word[0] != '-') {
        return false;
    }
    const char c = word[1];
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

// Words after "--" are operands even when they start with a dash. Repeating the same format is
// accepted. The first unrecognized option returns its message at once, so line may be only partly
// filled.
std::optional<std::string> parseCommandLine(const std::vector<std::string_view>& args,
                                            CommandLine& line) {
    bool optionsEnded = false;
    for (const std::string_view word : args) {
        if (optionsEnded || !looksLikeOption(word)) {
            line.operands.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
        } else if (word == "-h" || word == "--help") {
            line.help = true;
        } else if (word == "--version") {
            line.version = true;
        } else if (word == "--csv" || word == "--json") {
            const Format format = word == "--csv" ? Format::Csv : Format::Json;
            if (line.format && *line.format != format) {
                return std::string("--csv and --json cannot be used together");
            }
            line.format = format;
        } else if (word.starts_with("--")) {
            return "unrecognized option '" + printable(word) + "'";
        } else {
            return "invalid option -- '" + printable(word.substr(1)) + "'";
        }
    }
    return std::nullopt;
}

// A trailing CR is dropped, and blank lines and lines starting with '#' give no request. "  vlan
// 200 \r" gives "vlan 200". The end found by find_last_not_of always exists, because begin found a
// non-blank character.
std::optional<std::string_view> requestOfListLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    const std::size_t begin = line.find_first_not_of(" \t");
    if (begin == std::string_view::npos || line[begin] == '#') {
        return std::nullopt;
    }
    return line.substr(begin, line.find_last_not_of(" \t") + 1 - begin);
}

// usageError reports a badly formed command. refusal is kept for a DSLAM VLAN with no layout, and
// is read with dslamVlanOf, as reverseDslam reads one.
TableChoice chooseTable(const std::vector<std::string_view>& operands) {
    TableChoice choice;
    const std::optional<Calculator> calculator =
        operands.empty() ? std::nullopt : calculatorFromName(operands[0]);
    if (!calculator) {
        choice.usageError = operands.empty()
                                ? "table: no calculator named"
                                : "table: unknown calculator '" + printable(operands[0]) + "'";
        return choice;
    }
    choice.calculator = *calculator;
    const std::size_t wanted = *calculator == Calculator::Dslam ? 2 : 1;
    if (operands.size() != wanted) {
        choice.usageError = *calculator == Calculator::Dslam
                                ? "table dslam: expected one DSLAM_VLAN"
                                : "table " + std::string(calculatorName(*calculator)) +
                                      ": expected nothing after the calculator";
        return choice;
    }
    if (*calculator == Calculator::Dslam) {
        const Converted<std::int16_t> vlan = dslamVlanOf(operands[1]);
        if (!vlan.ok() || !layoutOfDslam(vlan.value)) {
            choice.refusal = "table dslam " + printable(operands[1]) + ": " +
                             std::string(noticeText(Notice::UnknownDslamVlan));
            return choice;
        }
        choice.dslamVlan = vlan.value;
    }
    return choice;
}

// The port calculators get one request per VLAN from 128 to 895: 768 requests. A dslam table gets
// one request per slot and port for which innerVlanAt gives a value. An unknown DSLAM VLAN gives
// none.
std::vector<std::string> tableRequests(Calculator calculator, int dslamVlan) {
    std::vector<std::string> requests;
    if (calculator != Calculator::Dslam) {
        for (int vlan = 128; vlan <= 895; ++vlan) {
            requests.push_back("vlan " + std::to_string(vlan));
        }
        return requests;
    }
    const std::optional<DslamLayout> layout = layoutOfDslam(dslamVlan);
    if (!layout) {
        return requests;
    }
    const LayoutNumbering n = numberingOf(*layout);
    for (int slot = n.firstSlot; slot <= n.lastSlot; ++slot) {
        for (int port = n.firstPort; port <= n.lastPort; ++port) {
            if (innerVlanAt(*layout, slot, port)) {
                requests.push_back(std::to_string(dslamVlan) + " slot " + std::to_string(slot) +
                                   " port " + std::to_string(port));
            }
        }
    }
    return requests;
}

} // namespace beltrix::cli
