/*
 * Writes answers as text or CSV lines and lists the known DSLAM layouts, with appendAnswer
 * choosing the form; JSON lines come from appendJsonAnswer and appendJsonLayout. Each cell or
 * value goes through appendShown unless it is plain printable ASCII, so that an answer stays one
 * line. The CSV columns that csvHeader names follow the same order appendCsvAnswer writes: the
 * input, the values, site and ip for dslam only, then notice, warning and error.
 */
#include "cli/format.h"

#include "calc/dslam_layout.h"
#include "calc/shown_text.h"

#include <algorithm>

namespace beltrix::cli {
namespace {

// True for bytes 0x20 to 0x7E, except the comma and the double quote.
constexpr std::array<bool, 256> plainCsvByte = plainBytesBut(',', '"');

// A cell of a CSV row: shown as text answers show it, so that each answer stays one line for
// line-based tools, and quoted where it holds a comma or a quote.
void appendCsvCell(std::string_view text, std::string& out) {
    // Printable ASCII with no comma or quote, as nearly every cell is, stands as it is.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return plainCsvByte[static_cast<unsigned char>(c)];
    });
    if (plain) {
        out += text;
        return;
    }
    // Text that is not plain but holds no comma or quote is written in its shown form, without
    // quotes.
    if (text.find_first_of(",\"") == std::string_view::npos) {
        appendShown(text, out);
        return;
    }
    // Quotes are doubled in the shown text, after appendShown, so a"b is written as "a""b".
    std::string shown;
    appendShown(text, shown);
    out += '"';
    for (char c : shown) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

// The width counts the bytes appendShown appended, so "2002" padded to 8 gets four blanks; longer
// text is kept whole, not cut.
void appendPadded(std::string_view text, std::size_t width, std::string& out) {
    const std::size_t start = out.size();
    appendShown(text, out);
    if (out.size() - start < width) {
        out.append(width - (out.size() - start), ' ');
    }
}

} // namespace

std::string csvHeader(CalculatorKind calculator) {
    std::string header = "input";
    for (std::string_view name : valueNamesOf(calculator)) {
        header += ',';
        header += name;
    }
    if (calculator == CalculatorKind::Dslam) {
        header += ",site,ip";
    }
    return header + ",notice,warning,error";
}

void appendAnswer(const Answer& answer, CalculatorKind calculator, Format format,
                  std::string& out) {
    // Text leaves the switch and falls through to the call after it.
    switch (format) {
    case Format::Csv:
        appendCsvAnswer(answer, calculator, out);
        return;
    case Format::Json:
        appendJsonAnswer(answer, calculator, out);
        return;
    case Format::Text:
        break;
    }
    appendTextAnswer(answer, calculator, out);
}

void appendCsvAnswer(const Answer& a, CalculatorKind calculator, std::string& out) {
    appendCsvCell(a.input, out);
    // One cell for each entry of a.values, so the row lines up with csvHeader only when values
    // holds one entry per value name.
    for (std::string_view value : a.values) {
        out += ',';
        appendCsvCell(value, out);
    }
    if (calculator == CalculatorKind::Dslam) {
        out += ',';
        appendCsvCell(a.site, out);
        out += ',';
        appendCsvCell(a.ip, out);
    }
    out += ',';
    appendCsvCell(a.notice, out);
    out += ',';
    appendCsvCell(a.warning, out);
    out += ',';
    appendCsvCell(a.error, out);
    out += '\n';
}

void appendTextAnswer(const Answer& a, CalculatorKind calculator, std::string& out) {
    // Remembers where this line starts, so the trimming of trailing blanks below never reaches
    // earlier lines in out.
    const std::size_t start = out.size();
    appendPadded(a.input, 20, out);
    // An error answer shows only the padded input and the error.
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
        // The DSLAM VLAN is always the typed input, and so is the inner VLAN when it was typed
        // unchanged; both are already visible in the padded input.
        const bool echo = columns[i].field == Field::DslamVlan ||
                          (columns[i].field == Field::InnerVlan && a.innerVlanAsTyped);
        if (value.empty() || echo) {
            continue;
        }
        out += ' ';
        // The inner VLAN is labelled "inner vlan" when it was found from a slot and port, and
        // "first frame inner vlan" otherwise.
        if (columns[i].field == Field::InnerVlan) {
            out += a.innerVlanFound ? "inner vlan" : "first frame inner vlan";
        } else {
            out += columns[i].label;
        }
        out += ' ';
        appendPadded(value, 8, out);
    }
    if (!a.site.empty()) {
        out += " site ";
        out += a.site;
        out += " ip ";
        out += a.ip;
    }
    if (!a.notice.empty()) {
        out += " (";
        out += a.notice;
        out += ')';
    }
    if (!a.warning.empty()) {
        out += " warning: ";
        out += a.warning;
    }
    // Removes the blanks that padding left after the last value, for example after a value padded
    // to 8.
    while (out.size() > start && out.back() == ' ') {
        out.pop_back();
    }
    out += '\n';
}

void appendLayouts(Format format, std::string& out) {
    if (format == Format::Csv) {
        // Only CSV has a header; JSON writes one self-describing object per line.
        out += "dslam_vlan,layout,cards\n";
    }
    for (const KnownDslams& run : knownDslams()) {
        const std::string name(layoutName(run.layout));
        const std::string cards = describeLayout(run.layout);
        // Each run covers an inclusive range of VLANs, with one line per VLAN.
        for (int vlan = run.firstVlan; vlan <= run.lastVlan; ++vlan) {
            const std::string number = std::to_string(vlan);
            switch (format) {
            case Format::Csv:
                out += number + "," + name + ",";
                appendCsvCell(cards, out);
                out += '\n';
                break;
            case Format::Json:
                appendJsonLayout(vlan, name, cards, out);
                break;
            case Format::Text:
                // Pads the layout name to 14 characters, so "48-port" (7) is followed by 7 blanks
                // and the card descriptions line up.
                out += number + "  " + name + std::string(14 - name.size(), ' ') + cards + "\n";
                break;
            }
        }
    }
}

} // namespace beltrix::cli
