#include "tools/replay/json.h"

#include "calc/utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>
#include <vector>

namespace beltrix::json {

namespace {

// Adds a member at the end of an object without looking for its key first: the library's own
// insertion searches the members one by one, which a long object would pay for each member.
Value& appendMember(Value& object, std::string key, Value&& member) {
    auto& members = static_cast<Value::object_t::Container&>(object.get_ref<Value::object_t&>());
    members.emplace_back(std::move(key), std::move(member));
    return members.back().second;
}

// A pointer into the text that also counts the bytes the library has taken, so that a value can
// be refused at the offset where it stands. The library reads through it one byte at a time.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, std::size_t* taken) : at_(at), taken_(taken) {}

    const char& operator*() const { return *at_; }
    CountingIterator& operator++() {
        ++at_;
        ++*taken_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    std::size_t* taken_;
};

// The library's out_of_range exception for a number beyond a double ("number overflow").
constexpr int numberOverflowId = 406;

// The offset of the first byte that is not UTF-8, or the text's length.
std::size_t firstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = utf8SequenceLength(text, i);
        if (length == 0) {
            return i;
        }
        i += length;
    }
    return text.size();
}

// Builds the library's value through its SAX interface, refusing what the library would let
// through: duplicate keys, nesting beyond maxDepth and numbers a double cannot hold.
class Builder : public nlohmann::json_sax<Value> {
public:
    Builder(std::string_view text, const std::size_t& taken) : text_(text), taken_(taken) {}

    Value value;
    std::string error;

    bool null() override { return add(nullptr); }
    bool boolean(bool b) override { return add(b); }
    bool number_integer(number_integer_t n) override { return add(n); }
    bool number_unsigned(number_unsigned_t n) override { return add(n); }
    bool number_float(number_float_t, const string_t& written) override {
        // The library takes what strtod makes of the text; out of range means refused here, as
        // for a number too small to be told from zero.
        double number = 0;
        const auto [end, ec] =
            std::from_chars(written.data(), written.data() + written.size(), number);
        if (ec != std::errc() || end != written.data() + written.size()) {
            return fail("number out of range", numberStart(written));
        }
        return add(number);
    }
    bool string(string_t& s) override { return add(std::move(s)); }
    bool binary(binary_t&) override { return false; } // JSON text has no binary values

    bool start_object(std::size_t) override { return open(Value::object()); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        if (!keys_.back().insert(name).second) {
            return fail("duplicate key " + quote(name), keyStart());
        }
        key_ = std::move(name);
        return true;
    }

    // The offset in a reason is the byte at which the library gave up, or the length of the text
    // when it ran out of it; a number out of range is refused at its start.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& exception) override {
        if (exception.id == numberOverflowId) {
            return fail("number out of range", position - lastToken.size());
        }
        const std::size_t stopped = position - 1;
        const std::size_t invalid = firstInvalidUtf8(text_);
        if (invalid < text_.size() && invalid <= stopped) {
            return fail("invalid UTF-8", stopped);
        }
        // The library also takes a NUL byte between tokens for the end.
        return fail(stopped < text_.size() ? "unexpected character" : "unexpected end of input",
                    stopped);
    }

    // A NUL byte after the value ends the library's input early.
    bool endedEarly() const { return taken_ > 0 && text_[taken_ - 1] == '\0'; }

private:
    std::string_view text_;
    const std::size_t& taken_; // bytes the library has read so far
    std::vector<Value*> open_; // the arrays and objects being read, innermost last
    std::vector<std::unordered_set<std::string>> keys_; // the keys read so far in each of them
    std::string key_; // the key of the next member of the innermost object

    bool fail(std::string_view what, std::size_t offset) {
        error = "bad JSON: ";
        error += what;
        error += " at offset ";
        error += std::to_string(offset);
        return false;
    }

    // Places an item in the innermost open array or object; returns where it now stands.
    Value* place(Value&& item) {
        if (open_.empty()) {
            value = std::move(item);
            return &value;
        }
        Value& container = *open_.back();
        if (container.is_object()) {
            return &appendMember(container, std::move(key_), std::move(item));
        }
        container.push_back(std::move(item));
        return &container.back();
    }

    bool add(Value&& item) {
        place(std::move(item));
        return true;
    }

    bool open(Value&& container) {
        if (open_.size() == maxDepth) {
            // The library has just read the bracket.
            return fail("nesting deeper than " + std::to_string(maxDepth), taken_ - 1);
        }
        open_.push_back(place(std::move(container)));
        keys_.emplace_back();
        return true;
    }

    bool close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }

    // A number is known only once the library has read the byte after it, if there is one.
    std::size_t numberStart(const std::string& written) const {
        const bool readPast = text_.substr(taken_ - written.size(), written.size()) != written;
        return taken_ - written.size() - (readPast ? 1 : 0);
    }

    // A key is known once the library has read its closing quote; its opening quote is the
    // nearest quote before that is not escaped by an odd run of backslashes.
    std::size_t keyStart() const {
        std::size_t quote = taken_ - 1;
        while (true) {
            quote = text_.rfind('"', quote - 1);
            std::size_t backslashes = 0;
            while (text_[quote - 1 - backslashes] == '\\') {
                ++backslashes;
            }
            if (backslashes % 2 == 0) {
                return quote;
            }
        }
    }
};

// Integral numbers are written without a decimal point, as the library writes integers;
// non-finite ones, which JSON cannot express, as null.
Value withIntegralNumbers(const Value& value) {
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) {
            return nullptr;
        }
        // Below 2^53 every integral double is exact, so it can go through an integer.
        if (number == std::trunc(number) && std::fabs(number) < 9007199254740992.0) {
            return static_cast<std::int64_t>(number);
        }
        return value;
    }
    if (value.is_structured()) {
        Value copy = value.is_array() ? Value::array() : Value::object();
        for (const auto& [key, member] : value.items()) {
            if (value.is_array()) {
                copy.push_back(withIntegralNumbers(member));
            } else {
                appendMember(copy, key, withIntegralNumbers(member));
            }
        }
        return copy;
    }
    return value;
}

} // namespace

ParseResult parse(std::string_view text) {
    ParseResult result;
    // The library skips a byte order mark; inside a line it is a stray character.
    if (text.starts_with('\xEF')) {
        result.error = "bad JSON: unexpected character at offset 0";
        return result;
    }
    std::size_t taken = 0;
    Builder builder(text, taken);
    const CountingIterator begin(text.data(), &taken);
    const CountingIterator end(text.data() + text.size(), &taken);
    if (Value::sax_parse(begin, end, &builder)) {
        if (builder.endedEarly()) {
            result.error = "bad JSON: unexpected character at offset " + std::to_string(taken - 1);
            return result;
        }
        result.value = std::move(builder.value);
    } else {
        result.error = std::move(builder.error);
    }
    return result;
}

std::string write(const Value& value) {
    // Indented by zero, the library puts each member on a line of its own after ": ". Strings
    // never hold a raw line break (the library escapes it), so every line break is layout: one
    // after a comma becomes a blank, the others go.
    const std::string lines =
        withIntegralNumbers(value).dump(0, ' ', false, Value::error_handler_t::replace);
    std::string out;
    out.reserve(lines.size());
    for (const char c : lines) {
        if (c != '\n') {
            out += c;
        } else if (!out.empty() && out.back() == ',') {
            out += ' ';
        }
    }
    return out;
}

std::string quote(std::string_view text) {
    return write(Value(std::string(text)));
}

} // namespace beltrix::json
