#pragma once

// beltrix-calc's requests and answers. A request names a calculator and its inputs in the words
// an operator types ("dslam 2002 200", "dslam 2002 slot 4 port 29", "port48 vlan 300",
// "port24 slot 17 16"). Its answer comes from clicking the window's own button on the engine
// with those inputs in a newly opened window's fields, and reads the fields the click wrote, so
// the command line and the window cannot disagree. The way back from a DSLAM's slot and port
// finds the inner VLAN first (calc/dslam_layout.h) and then answers that inner VLAN.

#include "calc/calculator.h"
#include "calc/conversions.h"
#include "calc/failure.h"
#include "calc/memory_window.h"
#include "calc/notice.h"
#include "lists/dslam_sites.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace beltrix::cli {

// The calculators of the window that beltrix-calc answers for: the VLAN-based calculator, and
// the 48-port row and the 24-port frame of the port calculator.
enum class CalculatorKind { Dslam, Port48, Port24 };

// Names are matched without regard to case: "dslam", "PORT48".
std::optional<CalculatorKind> calculatorFromName(std::string_view name);
std::string_view calculatorName(CalculatorKind calculator);

// A value of an answer: the field it is read from, or the frame, which no field holds.
struct Column {
    std::string_view name;      // in CSV headers and JSON: "tag_block"
    std::optional<Field> field; // none for the frame and the line's own VLAN
    std::string_view label;     // in text answers: "tag block"
};
const std::vector<Column>& columnsOf(CalculatorKind calculator);

// The names of an answer's values, in order: the columns between "input" and "notice".
const std::vector<std::string_view>& valueNamesOf(CalculatorKind calculator);

struct Answer {
    std::string input;                    // the request as typed
    std::vector<std::string_view> values; // one per column, empty where there is none
    std::string notice;                   // what the window announces and goes on with
    std::string warning; // why the line the answer names cannot exist, or an input was read in part
    std::string error;   // why there is no answer; empty when answered
    // Where the DSLAM of a dslam answer stands, by the DSLAM lists: its site and its address,
    // each DSLAM list's row that has its VLAN parted by "; "; empty when no list has it. They
    // view the DSLAM lists the answerer was given.
    std::string_view site;
    std::string_view ip;
    bool innerVlanFound = false;   // the inner VLAN is the answer, not an input
    bool innerVlanAsTyped = false; // the inner VLAN is the input, unchanged
    // The value whose text the window's calculation read whole (a typed tag block); it read every
    // other input by its leading number. JSON gives each input as the number so read.
    std::optional<std::size_t> readWhole;
};

// A DSLAM VLAN as the window's calculation reads its field: the leading number, rounded, so that
// the way back and the tables take a DSLAM VLAN word as the window takes the same text.
Converted<std::int16_t> dslamVlanOf(std::string_view text);

// The message for a DSLAM VLAN that no known DSLAM has: the window's notice, and where the known
// ones are listed.
std::string unknownDslamMessage();

using Words = std::vector<std::string_view>;

// Whether a word is the given lower-case keyword, in any case: sameWord("VLAN", "vlan").
bool sameWord(std::string_view word, std::string_view keyword);

// Splits a line at blanks, tabs and carriage returns.
void splitWords(std::string_view line, Words& words);

// Answers the requests of one calculator, one after another, each in a newly opened window.
class Answerer {
public:
    // A strict answerer refuses an answer with a warning, as scripts that must never pass one on
    // ask for (--strict).
    explicit Answerer(CalculatorKind calculator, bool strict = false);

    // The words of a request after the calculator's name. The answer stays valid until the
    // next call. A request whose words are not a request of this calculator is answered with
    // an error saying what was expected.
    const Answer& answer(std::string_view input, const Words& words);

    // Whether the words are a request of this calculator at all (rather than a request whose
    // inputs the calculation refuses), and if not, what was expected.
    std::optional<std::string> malformed(const Words& words) const;

    // An answer that is only an error, for a line that cannot be taken as a request at all.
    const Answer& refuse(std::string_view input, std::string why);
    const Answer& last() const { return answer_; }

    CalculatorKind calculator() const { return calculator_; }

    // The DSLAM lists that give a dslam answer its site and address; none: no site is given.
    void useDslamSites(const lists::DslamSites* sites) { sites_ = sites; }

private:
    // The window's fields for one answer, and the notices and the failure of its click; unlike
    // MemoryWindow it keeps no record of the writes, which an answer never reads.
    class Fields final : public FieldHost {
    public:
        Texts texts = initialTexts();
        std::vector<Notice> notices;
        std::optional<Failure> failure;

        void reset();
        std::string text(Field field) const override { return texts[indexOf(field)]; }
        void setText(Field field, const std::string& text) override {
            texts[indexOf(field)] = text;
        }
        void showNotice(Notice notice) override { notices.push_back(notice); }
        void reportFailure(const Failure& failure) override { this->failure = failure; }
    };

    void clear(std::string_view input);
    void type(Field field, std::string_view text) { fields_.texts[indexOf(field)] = text; }
    void forward(Button button, Field first, std::string_view firstText);
    void reverseDslam(const Words& words);
    void readFields(const ClickOutcome& outcome);

    CalculatorKind calculator_;
    Fields fields_;
    beltrix::Calculator engine_{fields_};
    bool strict_;
    std::string innerVlan_; // found by the way back from a slot and port
    std::string frame_;     // the frame and the line's VLAN of the last answer, which no
    std::string lineVlan_;  // field holds
    const lists::DslamSites* sites_ = nullptr;
    Answer answer_;
};

} // namespace beltrix::cli
