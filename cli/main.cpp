// beltrix-calc: the calculators of the BELTRIX window on the command line, for one request, a
// whole list read from standard input, or the whole table of a layout.

#include "beltrix/version.h"
#include "calc/shown_text.h"
#include "cli/command_line.h"
#include "cli/line_reader.h"
#include "cli/sheet_commands.h"
#include "lists/csv_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>
#else
#include <unistd.h>
#endif

namespace {

using namespace beltrix::cli;
using beltrix::LineReader;
using beltrix::shownText;
using beltrix::useBinaryStandardStreams;

// Prefixes every standard-error line and appears in the --help hint and the --version line.
constexpr std::string_view program = "beltrix-calc";

// Written to standard output as it stands by --help, so that exit status depends only on whether
// the write succeeded.
constexpr std::string_view usage =
    R"(Usage: beltrix-calc [OPTION]... CALCULATOR [REQUEST | -]
       beltrix-calc [OPTION]... dslam DSLAM_VLAN
       beltrix-calc [OPTION]... table {port48 | port24 | dslam DSLAM_VLAN}
       beltrix-calc [OPTION]... layouts
       beltrix-calc [OPTION]... {sheets | sheet NAME | find TEXT...}
Answer the calculations of the BELTRIX window: one request, a list of requests read from
standard input (one a line), or every row of a layout.

Calculators and their requests:
  dslam DSLAM_VLAN INNER_VLAN        tag block, slot and port on the DSLAM's card layout
  dslam DSLAM_VLAN slot S port P     inner VLAN and tag block of a slot and port
  port48 vlan V | V                  48-port cards: slot and port of a VLAN
  port48 tag T                       ... of a tag block (VLAN - 127)
  port48 slot S P                    tag block and VLAN of a slot and port
  port24 vlan V | tag T | slot S P   the same for 24-port cards, in the first or second frame
  layouts                            every DSLAM VLAN BELTRIX knows, with its card layout

The reference sheets' lists:
  sheets                             every sheet: its file, its button, where its list comes from
  sheet NAME                         the list the sheet NAME (its file without .csv) shows, as CSV
  find TEXT...                       the rows of every list that hold the text, whatever the case
                                     and the accents: the sheet, the row and its cells
An office's own list replaces a sheet's built-in one: a CSV file named after the sheet
(officers-landline-a-m.csv, ...; "beltrix-calc sheets" names them all) in the first of these
folders that holds one: --sheets DIR or else $BELTRIX_SHEETS; the user's folder
($XDG_DATA_HOME/beltrix/sheets, ~/.local/share/beltrix/sheets; on Windows
%APPDATA%\BELTRIX\sheets); the machine's (/usr/local/share/beltrix/sheets and
/usr/share/beltrix/sheets, after $XDG_DATA_DIRS; on Windows %PROGRAMDATA%\BELTRIX\sheets).

The DSLAM VLAN selects the card layout: 48-port cards in slots 1 to 16; 24-port cards in two
frames, slots 17 to 32 naming slots 1 to 16 of the second frame; or cards in slots 0 to 6 and
9 to 15, ports 0 to 47, with the control cards in slots 7 and 8. In the second frame an answer
shows what the window shows: the tag block, slot and port within the frame and the VLAN minus
127 counted over both frames, and the answer gives the frame and the line's own VLAN.
An answer whose line cannot exist on its layout, or that read an input only in part (300abc
as 300), carries a warning.

With no request, or "-", requests are read from standard input, one a line in the same words
("2002 200", "vlan 300" or "300", "slot 4 29"); each line gets one answer line, and blank lines
and lines starting with "#" are skipped. "dslam DSLAM_VLAN" alone reads that DSLAM's inner VLANs.
Calculator names and request words may be in any case; blanks or tabs part the words.

Options:
      --csv      comma-separated values with a header line
      --json     one JSON object a line; values are numbers, or null where there is none
      --strict   refuse an answer that carries a warning
      --sheets DIR  look for the sheets' lists in DIR first
  -h, --help     display this help and exit
      --version  output version information and exit
Options may stand anywhere; "--" ends them. A negative number is a request word, not an option.

Examples:
  beltrix-calc dslam 2002 200              tag block 73, slot 2, port 25
  beltrix-calc dslam 2002 slot 2 port 25   inner VLAN 200
  beltrix-calc port24 vlan 600             second frame: tag block 89, slot 4, port 17
  beltrix-calc --csv port48 < vlans.txt
  beltrix-calc --csv table dslam 3900 > dslam3900.csv

Exit status: 0 when every request was answered, 1 when one was refused (its reason goes to
standard error, or into the error column of a list) or find found nothing, 2 when the command
is malformed.
)";

// ---- standard input and output ------------------------------------------------------------

// Answers go out in large blocks; flush() also runs whenever no more input is waiting, so a
// program that feeds one line at a time still gets each answer at once.
class Output {
public:
    // Every answer, list and table row is appended here; only flush() writes it out, and flush()
    // empties it even when the write fails, so memory stays bounded.
    std::string buffer;

    // The threshold is 65536 bytes, checked after each answer, so the buffer can pass it by at
    // most one answer before it is written.
    void flushIfFull() {
        if (buffer.size() >= (1u << 16)) {
            flush();
        }
    }

    // Loops because one write may take fewer bytes than asked; the rest goes out from offset
    // `done` on the next turn.
    void flush() {
        std::size_t done = 0;
        while (done < buffer.size()) {
#ifdef _WIN32
            // _write takes an unsigned count, so each call is capped at 2^30 bytes and the loop
            // writes whatever is left.
            const int n = _write(
                1, buffer.data() + done,
                static_cast<unsigned>(std::min<std::size_t>(buffer.size() - done, 1u << 30)));
#else
            const ssize_t n = write(1, buffer.data() + done, buffer.size() - done);
#endif
            // An interrupted write is tried again from the same offset.
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // A zero-byte write counts as a failure as well, otherwise the loop could spin forever
            // without progress.
            if (n <= 0) {
                failed = true;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // Cleared whether or not everything went out; `failed` is the only record of the loss.
        buffer.clear();
    }

    // Stays set once set; later flushes still try to write. main checks it after --help and
    // --version, and once at the end of every other command.
    bool failed = false;
};

// Goes straight to stderr, not through Output, so an error can appear before earlier answers that
// are still waiting in the buffer.
void toStandardError(std::string_view message) {
    std::string line = std::string(program) + ": " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// One line saying what is wrong and one saying where help is, as GNU programs do.
int usageError(std::string_view why) {
    // Status 2 is the exit status for a malformed command, as the usage text states.
    toStandardError(why);
    const std::string hint = "Try '" + std::string(program) + " --help'.\n";
    std::fwrite(hint.data(), 1, hint.size(), stderr);
    return 2;
}

// ---- the command line -----------------------------------------------------------------------

std::string joined(const std::vector<std::string_view>& words) {
    // Single spaces between words, so "2002   200" becomes the answer's input "2002 200"; no words
    // gives an empty string.
    std::string text;
    for (std::string_view word : words) {
        text += text.empty() ? "" : " ";
        text += word;
    }
    return text;
}

// ---- the three ways to ask --------------------------------------------------------------------

int answerOne(Answerer& answerer, Format format, const std::vector<std::string_view>& words,
              Output& out) {
    // On the command line a request of the wrong shape is a usage error (status 2); in a list the
    // same request only gets an answer with an error.
    if (std::optional<std::string> why = answerer.malformed(words)) {
        return usageError(std::string(calculatorName(answerer.calculator())) + ": " + *why);
    }
    // The Answer belongs to the answerer and is valid only until its next call.
    const Answer& answer = answerer.answer(joined(words), words);
    // In text format a refusal goes only to standard error and prints no answer; in CSV and JSON
    // it also goes out as a row, whose error column carries it.
    if (!answer.error.empty()) {
        toStandardError(answer.error);
        if (format == Format::Text) {
            return 1;
        }
    }
    appendAnswer(answer, answerer.calculator(), format, out.buffer);
    return answer.error.empty() ? 0 : 1;
}

// Lines longer than this are answered with an error instead of being held in memory.
constexpr std::size_t longestLine = 1u << 20;

// Each line a request; with a DSLAM VLAN given, each line the rest of a request for that DSLAM
// (an inner VLAN, or "slot S port P").
int answerList(Answerer& answerer, Format format, Output& out,
               std::optional<std::string_view> dslamVlan = std::nullopt) {
    // Collects refusals over the whole list: a refused line does not stop the lines after it, but
    // it makes the exit status 1.
    bool refused = false;
    // Reused for every line; splitWords clears it and fills it with views into the line, which
    // hold only until the reader's next call, and answerLine is done with them before then.
    Words words;
    auto answerLine = [&](std::string_view line) {
        // Lines for which requestOfListLine gives nothing are skipped without an answer line.
        const std::optional<std::string_view> request = requestOfListLine(line);
        if (!request) {
            return;
        }
        splitWords(*request, words);
        if (dslamVlan) {
            // Puts the DSLAM VLAN in front, so "200" becomes "2002 200" and "slot 4 port 29" the
            // five words that a dslam request takes; the answer's input stays the line as written.
            words.insert(words.begin(), *dslamVlan);
        }
        // Called even for a malformed line, because answer() turns the wrong shape into an error
        // answer, so each request line still gets one answer line.
        const Answer& answer = answerer.answer(*request, words);
        refused = refused || !answer.error.empty();
        appendAnswer(answer, answerer.calculator(), format, out.buffer);
        out.flushIfFull();
    };

    // The flush before waiting is what lets a program that feeds one line and waits for its answer
    // see that answer; without it the answer could sit in the buffer while the reader blocks.
    LineReader reader(longestLine);
    reader.beforeWaiting([&] { out.flush(); });
    std::string_view line;
    // Runs until End; every other status is handled in the loop body.
    for (LineReader::Status status; (status = reader.next(line)) != LineReader::Status::End;) {
        // A read error stops the list at once with status 1, after the answers given so far are
        // written out.
        if (status == LineReader::Status::Error) {
            toStandardError(std::string("cannot read standard input: ") + std::strerror(errno));
            out.flush();
            return 1;
        }
        // The reader has already skipped the long line; it still gets an error answer with an
        // empty input, so the output keeps one answer line for each request line.
        if (status == LineReader::Status::TooLong) {
            refused = true;
            answerer.refuse("", "line longer than " + std::to_string(longestLine) + " bytes");
            appendAnswer(answerer.last(), answerer.calculator(), format, out.buffer);
            continue;
        }
        answerLine(line);
    }
    // The last answers may be below the flush threshold, so they are written here.
    out.flush();
    return refused ? 1 : 0;
}

int answerTable(const std::vector<std::string_view>& operands, Format format, bool strict,
                const beltrix::lists::SheetFolders& folders, Output& out) {
    // chooseTable is given the words after "table".
    const TableChoice table = chooseTable({operands.begin() + 1, operands.end()});
    // A malformed table choice exits 2; a refusal exits 1 with only its reason on standard error.
    if (!table.usageError.empty()) {
        return usageError(table.usageError);
    }
    if (!table.refusal.empty()) {
        toStandardError(table.refusal);
        return 1;
    }
    // The header goes out once, before the first row.
    if (format == Format::Csv) {
        out.buffer += csvHeader(table.calculator) + "\n";
    }
    Answerer answerer(table.calculator, strict);
    // The lists live in this optional for the whole function, so the pointer handed to the
    // answerer stays valid through every row.
    std::optional<beltrix::lists::DslamSites> sites;
    if (table.calculator == CalculatorKind::Dslam) {
        answerer.useDslamSites(&sites.emplace(folders));
    }
    Words words;
    bool refused = false;
    // The range-for keeps the returned vector alive, so the views splitWords takes into `request`
    // hold while that row is answered.
    for (const std::string& request : tableRequests(table.calculator, table.dslamVlan)) {
        splitWords(request, words);
        const Answer& answer = answerer.answer(request, words);
        refused = refused || !answer.error.empty();
        appendAnswer(answer, table.calculator, format, out.buffer);
        out.flushIfFull();
    }
    out.flush();
    return refused ? 1 : 0;
}

// The words of the command line after the program's name, as UTF-8: on Windows from the wide
// command line, since the narrow one holds only what the ANSI code page can ("José", a path in
// Cyrillic); elsewhere as they came.
std::vector<std::string> commandLineWords(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    // Index 0 of the wide arguments is the program's name, which the other platforms drop as well.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> words;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        // With a length of -1 the returned size counts the terminating NUL, so the string gets
        // size - 1 bytes and the second call writes the NUL into the byte std::string keeps past
        // its end; a failed size of 0 gives an empty word.
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string word(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, word.data(), size, nullptr, nullptr);
        words.push_back(std::move(word));
    }
    LocalFree(wide);
    return words;
#else
    // Everything after argv[0], copied as it came.
    return {argv + 1, argv + argc};
#endif
}

} // namespace

// Dispatches on the first operand: the sheet and layout commands first, then any calculator name;
// each branch returns its exit status or leaves it in `status`.
int main(int argc, char** argv) {
    // The same bytes as on Linux: no "\r\n" for "\n" either way (a "\r" before a line's end is
    // dropped when the line is read).
    useBinaryStandardStreams();
    // Owns the argument texts; the string_views in `line` point into it, so it must outlive every
    // use of `line`.
    const std::vector<std::string> words = commandLineWords(argc, argv);
    CommandLine line;
    if (std::optional<std::string> why =
            parseCommandLine(std::vector<std::string_view>(words.begin(), words.end()), line)) {
        return usageError(*why);
    }
    Output out;
    // Help and version ignore any operands and exit 1 only when their output could not be written.
    if (line.help) {
        out.buffer = usage;
        out.flush();
        return out.failed ? 1 : 0;
    }
    if (line.version) {
        out.buffer = std::string(program) + " " + std::string(beltrix::version) + "\n";
        out.flush();
        return out.failed ? 1 : 0;
    }
    // Text unless --csv or --json was given.
    const Format format = line.format.value_or(Format::Text);
    if (line.operands.empty()) {
        return usageError("no calculator named");
    }

    int status = 0;
    // A --sheets folder, converted from UTF-8 to a path, is searched before the usual folders.
    const beltrix::lists::SheetFolders folders = beltrix::lists::sheetFolders(
        line.sheets ? std::optional(beltrix::lists::pathFromUtf8(*line.sheets)) : std::nullopt);
    // Command words match in any case and are checked before calculator names.
    if (sameWord(line.operands[0], "sheets")) {
        if (line.operands.size() != 1) {
            return usageError("sheets: expected nothing after it");
        }
        appendSheets(folders, format, out.buffer);
        out.flush();
    } else if (sameWord(line.operands[0], "sheet")) {
        if (line.operands.size() != 2) {
            return usageError("sheet: expected one sheet's name, such as officers-landline-a-m");
        }
        // An unknown sheet name exits 1, not 2: the command is well formed but names nothing.
        const std::optional<beltrix::lists::Sheet> sheet =
            beltrix::lists::sheetNamed(line.operands[1]);
        if (!sheet) {
            toStandardError("no sheet named '" + shownText(line.operands[1]) +
                            "' (beltrix-calc sheets lists them)");
            return 1;
        }
        const beltrix::lists::LoadedList loaded = beltrix::lists::loadList(*sheet, folders);
        // A problem with an office's list is reported, but the list that was loaded is still
        // written and the exit status stays 0.
        if (loaded.problem) {
            toStandardError(*loaded.problem);
        }
        out.buffer = beltrix::lists::csvOf(loaded.list, false);
        out.flush();
    } else if (sameWord(line.operands[0], "find")) {
        if (line.operands.size() < 2) {
            return usageError("find: no text to find");
        }
        // The words after "find" are joined with single spaces into one text to search for.
        const std::string text = joined({line.operands.begin() + 1, line.operands.end()});
        // Status 1 when appendFound reports no matching rows.
        status = appendFound(folders, text, format, out.buffer) == 0 ? 1 : 0;
        out.flush();
    } else if (sameWord(line.operands[0], "table")) {
        status = answerTable(line.operands, format, line.strict, folders, out);
    } else if (sameWord(line.operands[0], "layouts")) {
        if (line.operands.size() != 1) {
            return usageError("layouts: expected nothing after it");
        }
        appendLayouts(format, out.buffer);
        out.flush();
    } else {
        const std::optional<CalculatorKind> calculator = calculatorFromName(line.operands[0]);
        if (!calculator) {
            return usageError("unknown calculator '" + shownText(line.operands[0]) + "'");
        }
        const std::vector<std::string_view> request(line.operands.begin() + 1, line.operands.end());
        Answerer answerer(*calculator, line.strict);
        // A DSLAM's site and address, from the DSLAM lists as the sheets show them.
        std::optional<beltrix::lists::DslamSites> sites;
        // The lists are declared in main's scope, so they outlive every answer the answerer gives.
        if (*calculator == CalculatorKind::Dslam) {
            answerer.useDslamSites(&sites.emplace(folders));
        }
        // Written before either a list or a single answer, so both kinds of CSV output start with
        // one header line.
        if (format == Format::Csv) {
            out.buffer += csvHeader(*calculator) + "\n";
        }
        // No request words, or a lone "-", reads the requests from standard input.
        if (request.empty() || (request.size() == 1 && request[0] == "-")) {
            status = answerList(answerer, format, out);
        } else if (*calculator == CalculatorKind::Dslam && request.size() == 1) {
            const beltrix::Converted<std::int16_t> dslam = dslamVlanOf(request[0]);
            if (!dslam.ok() || !beltrix::layoutOfDslam(dslam.value)) {
                toStandardError("dslam " + shownText(request[0]) + ": " + unknownDslamMessage());
                return 1;
            }
            status = answerList(answerer, format, out, request[0]);
        } else {
            // answerOne only appends, so the answer is written out here.
            status = answerOne(answerer, format, request, out);
            out.flush();
        }
    }
    // A failed write is reported once, at the end, and overrides any other status with 1.
    if (out.failed) {
        toStandardError(std::string("cannot write the answers: ") + std::strerror(errno));
        return 1;
    }
    return status;
}
