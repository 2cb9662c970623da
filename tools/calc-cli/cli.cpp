/*
 * Runs command-line requests through one of three calculators and formats what comes back. words
 * splits a line, and parseRequest turns the words into field texts and a button. answer types
 * those texts into a fresh MemoryWindow, clicks the button and reads the window's events into an
 * error, a notice and column values. formatAnswer writes the result as CSV, JSON or padded text.
 * The column order comes from fieldColumns, so csvHeader, the values answer fills and each CSV row
 * all line up.
 */
#include "tools/calc-cli/cli.h"

#include "calc/failure.h"
#include "calc/memory_window.h"
#include "calc/notice.h"
#include "tools/replay/json.h"


namespace beltrix::cli {
namespace {

// A notice that refuses the request: its answer is an error, not values.
bool isRejection(Notice notice) {
    // The switch names every Notice. The trailing false covers values outside the enum.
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
    return false;
}

// Either of these notices makes answer report frame 2.
bool isSecondFrame(Notice notice) {
    return notice == Notice::PortInSecondFrame || notice == Notice::SlotPortInSecondFrame;
}

struct Column {
    std::string name;
    Field field;
};

// The vector order sets both the column names and the order of the values. The static vectors live
// as long as the program, so the returned references stay valid.
const std::vector<Column>& fieldColumns(Calculator calculator) {
    static const std::vector<Column> dslam = {
        {"dslam_vlan", Field::Text1}, {"inner_vlan", Field::Text6},
        {"tag_block", Field::Text7},  {"slot", Field::Text11},
        {"port", Field::Text13},      {"vlan_minus_127", Field::Text3},
    };
    static const std::vector<Column> port48 = {
        {"vlan", Field::Text2},
        {"tag_block", Field::Text12},
        {"slot", Field::Text4},
        {"port", Field::Text5},
    };
    static const std::vector<Column> port24 = {
        {"vlan", Field::Text2}, {"tag_block", Field::Text12}, {"vlan_minus_127", Field::Text3},
        {"slot", Field::Text4}, {"port", Field::Text5},
    };
    // Port24, and any value outside the enum, gets the port24 columns; calculatorName and
    // columnsOf use the same fallback.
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

std::string csvCell(const std::string& text) {
    // A cell is quoted only when it holds a comma, a quote, CR or LF, and each inner quote is
    // doubled, so a"b,c becomes "a""b,c".
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// Control characters of a typed input would break a text line; they are shown as U+FFFD.
std::string printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        // Only C0 controls and DEL are replaced, each byte by one U+FFFD. Bytes from 0x80 up pass
        // through, so UTF-8 input is kept.
        out += u < 0x20 || u == 0x7F ? std::string("\uFFFD") : std::string(1, c);
    }
    return out;
}

} // namespace

// Names must match exactly, including case; anything else gives nullopt.
std::optional<Calculator> calculatorFromName(std::string_view name) {
    if (name == "dslam") {
        return Calculator::Dslam;
    }
    if (name == "port48") {
        return Calculator::Port48;
    }
    if (name == "port24") {
        return Calculator::Port24;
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

const std::vector<std::string>& columnsOf(Calculator calculator) {
    // Puts input first, then the field columns, then frame for dslam and port24 only, then notice
    // and error. This is the order in which answer fills values and formatAnswer writes CSV. For
    // dslam the result is input, dslam_vlan, inner_vlan, tag_block, slot, port, vlan_minus_127,
    // frame, notice, error.
    static const auto build = [](Calculator c, bool frame) {
        std::vector<std::string> names{"input"};
        for (const Column& column : fieldColumns(c)) {
            names.push_back(column.name);
        }
        if (frame) {
            names.push_back("frame");
        }
        names.insert(names.end(), {"notice", "error"});
        return names;
    };
    static const std::vector<std::string> dslam = build(Calculator::Dslam, true);
    static const std::vector<std::string> port48 = build(Calculator::Port48, false);
    static const std::vector<std::string> port24 = build(Calculator::Port24, true);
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

// Splits on space, tab and CR, so runs of them collapse and leading or trailing ones vanish; LF is
// not a separator. For example, " vlan  600\r" gives {"vlan", "600"}.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < line.size()) {
        i = line.find_first_not_of(" \t\r", i);
        if (i == std::string_view::npos) {
            break;
        }
        std::size_t end = line.find_first_of(" \t\r", i);
        // When no separator follows, end is npos and substr takes the rest of the line.
        found.emplace_back(line.substr(i, end == std::string_view::npos ? end : end - i));
        i = end;
    }
    return found;
}

// input is the words rejoined with single spaces, which formatAnswer splits again later. Keywords
// are case-sensitive, and the values are passed on unchecked; answer reports whatever the window
// does with them. dslam takes two bare numbers, while the other calculators need vlan, tag or slot
// first.
Parsed parseRequest(Calculator calculator, const std::vector<std::string>& w) {
    std::string input;
    for (const std::string& word : w) {
        input += (input.empty() ? "" : " ") + word;
    }
    auto request = [&](Button button, std::vector<std::pair<Field, std::string>> texts) {
        return Parsed{Request{calculator, input, button, std::move(texts)}, {}};
    };
    if (calculator == Calculator::Dslam) {
        if (w.size() != 2) {
            return {std::nullopt, "expected DSLAM_VLAN INNER_VLAN"};
        }
        return request(Button::Command9, {{Field::Text1, w[0]}, {Field::Text6, w[1]}});
    }
    const bool ports48 = calculator == Calculator::Port48;
    if (w.size() == 2 && w[0] == "vlan") {
        return request(ports48 ? Button::Command6 : Button::Command13, {{Field::Text2, w[1]}});
    }
    if (w.size() == 2 && w[0] == "tag") {
        return request(ports48 ? Button::Command24 : Button::Command18, {{Field::Text12, w[1]}});
    }
    if (w.size() == 3 && w[0] == "slot") {
        return request(ports48 ? Button::Command16 : Button::Command21,
                       {{Field::Text4, w[1]}, {Field::Text5, w[2]}});
    }
    return {std::nullopt, "expected vlan V, tag T or slot S P"};
}

Answer answer(const Request& request) {
    // A fresh window for each request keeps one answer from affecting the next. Every text is
    // typed before the single click.
    MemoryWindow window;
    for (const auto& [field, text] : request.texts) {
        window.type(field, text);
    }
    window.click(request.button);

    Answer result;
    result.input = request.input;
    bool secondFrame = false;
    bool wroteOrShowed = false;
    // A later rejection or failure overwrites an earlier error. The notice keeps the last notice
    // that is not a rejection.
    for (const Event& event : window.events()) {
        switch (event.kind) {
        case Event::Kind::Click:
            break;
        case Event::Kind::Write:
            wroteOrShowed = true;
            break;
        case Event::Kind::Notice:
            wroteOrShowed = true;
            if (isRejection(event.notice)) {
                result.error = noticeText(event.notice);
            } else {
                secondFrame = secondFrame || isSecondFrame(event.notice);
                result.notice = noticeText(event.notice);
            }
            break;
        case Event::Kind::Failure:
            result.error = failureMessage(event.failure());
            break;
        }
    }
    if (result.error.empty() && !wroteOrShowed) {
        // Only a VLAN such as 511.5 does this: it reads below 512 but above 511, and the
        // window does nothing with it.
        result.error = "VLAN: \"" + printable(request.texts.front().second) +
                       "\" lies between the first and the second frame.";
    }
    // When there is an error, the row carries only the error, not a notice as well.
    if (!result.error.empty()) {
        result.notice.clear();
    }
    // On error each value is empty, but every column is still added, so CSV rows keep their width.
    for (const Column& column : fieldColumns(request.calculator)) {
        result.values.emplace_back(column.name, result.error.empty() ? window[column.field]
                                                                     : std::string());
    }
    if (request.calculator != Calculator::Port48) {
        std::string frame;
        // Frame is "2" after a second-frame notice, "1" for port24 otherwise, and empty for dslam
        // without the notice or whenever there is an error.
        if (result.error.empty() && (secondFrame || request.calculator == Calculator::Port24)) {
            frame = secondFrame ? "2" : "1";
        }
        result.values.emplace_back("frame", frame);
    }
    return result;
}

// The names are plain words, so they are joined without csvCell.
std::string csvHeader(Calculator calculator) {
    std::string header;
    for (const std::string& name : columnsOf(calculator)) {
        header += (header.empty() ? "" : ",") + name;
    }
    return header;
}

std::string formatAnswer(const Answer& a, Format format) {
    switch (format) {
    case Format::Csv: {
        // Values are written in a.values order, which answer builds to match columnsOf.
        std::string line = csvCell(a.input);
        for (const auto& [name, value] : a.values) {
            line += "," + csvCell(value);
        }
        return line + "," + csvCell(a.notice) + "," + csvCell(a.error);
    }
    case Format::Json: {
        json::Value::Object object{{"input", a.input}};
        for (const auto& [name, value] : a.values) {
            // In JSON an empty value, notice or error becomes null rather than "".
            object.emplace_back(name, value.empty() ? json::Value(nullptr) : json::Value(value));
        }
        object.emplace_back("notice", a.notice.empty() ? json::Value(nullptr) : a.notice);
        object.emplace_back("error", a.error.empty() ? json::Value(nullptr) : a.error);
        return json::write(object);
    }
    case Format::Text:
        break;
    }
    // Columns padded to a fixed width, so that a batch's answers line up.
    auto pad = [](std::string text, std::size_t width) {
        if (text.size() < width) {
            text.append(width - text.size(), ' ');
        }
        return text;
    };
    // Input longer than 20 characters is not cut, so that line runs wider.
    std::string line = pad(printable(a.input), 20);
    // An error replaces all the values on the line.
    if (!a.error.empty()) {
        return line + " error: " + a.error;
    }
    const std::vector<std::string> typed = words(a.input);
    for (const auto& [name, value] : a.values) {
        // The inputs stand at the start of the line; a second frame rewrites the inner VLAN.
        const bool echo = name == "dslam_vlan" ||
                          (name == "inner_vlan" && typed.size() == 2 && value == typed[1]);
        if (value.empty() || echo) {
            continue;
        }
        std::string label = name == "inner_vlan" ? "first frame inner vlan" : name;
        // Underscores become spaces, so tag_block prints as tag block.
        for (char& c : label) {
            c = c == '_' ? ' ' : c;
        }
        line += " " + label + " " + pad(printable(value), 8);
    }
    if (!a.notice.empty()) {
        line += " (" + a.notice + ")";
    }
    // Strips the spaces the last pad left at the end.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

} // namespace beltrix::cli
